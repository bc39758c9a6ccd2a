#!/usr/bin/env bash
# A Windows program of ours needs no DLL beyond Windows' own: one that is missing (the C++
# runtime's, winpthreads', zlib's) stops the program before main with no message at all.
#   own_dlls_test.sh PROGRAM...
source "$(dirname "$0")/../../scripts/lib/checks.sh"
set -uo pipefail
[ $# -gt 0 ] || fail "usage: own_dlls_test.sh PROGRAM..."

# The system's libraries that a Win32 program of ours may ask for.
windows_own=" advapi32.dll comctl32.dll comdlg32.dll dwmapi.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll
  oleacc.dll ole32.dll oleaut32.dll shcore.dll shell32.dll shlwapi.dll user32.dll usp10.dll uxtheme.dll version.dll winmm.dll "
windows_own=$(tr -s ' \n' ' ' <<<"$windows_own")

for program; do
  names=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p') ||
    fail "objdump could not read $program"
  [ -n "$names" ] || miss "$program names no DLL at all"
  for name in $names; do
    [[ $windows_own == *" ${name,,} "* ]] || miss "$(basename "$program") needs $name, which Windows does not have"
  done
done
fail_if_missed
pass "each program needs Windows' own DLLs alone"
