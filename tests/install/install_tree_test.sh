#!/usr/bin/env bash
# `cmake --install` into a scratch folder puts exactly the program, its fanfare, its menu
# entry, its metainfo and its icon at every hicolor size in place; the desktop file and the
# metainfo pass their validators; the installed program opens the fanfare from share/marvolt/.
set -euo pipefail
cmake=${1:?usage: install_tree_test.sh CMAKE BUILD_DIR}
build=${2:?usage: install_tree_test.sh CMAKE BUILD_DIR}
source "$(dirname "$0")/../../scripts/lib/checks.sh"
scratch=$(mktemp -d)
on_exit rm -rf "$scratch"
prefix=$scratch/prefix
trace=$scratch/trace

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

sizes=(16 24 32 48 64 128 256)
expected=(
    bin/marvolt
    share/applications/org.marvolt.Marvolt.desktop
    share/marvolt/fanfare.wav
    share/metainfo/org.marvolt.Marvolt.metainfo.xml
)
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/org.marvolt.Marvolt.png"); done
installed=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$installed" = "$wanted" ] || fail "the installed tree differs from the expected one:
$(diff <(echo "$wanted") <(echo "$installed") || true)"
[ -x "$prefix/bin/marvolt" ] || fail "bin/marvolt is not executable"
pass "the installed tree holds exactly the ${#expected[@]} files"

for size in "${sizes[@]}"; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/org.marvolt.Marvolt.png"
    geometry=$(identify -format '%m %wx%h' "$icon")
    [ "$geometry" = "PNG ${size}x${size}" ] || fail "the ${size}x${size} icon is $geometry"
done
pass "every icon is a PNG of its theme size"

desktop-file-validate "$prefix/share/applications/org.marvolt.Marvolt.desktop" ||
    fail "desktop-file-validate rejects the desktop file"
appstreamcli validate --no-net "$prefix/share/metainfo/org.marvolt.Marvolt.metainfo.xml" >/dev/null ||
    fail "appstreamcli rejects the metainfo: $(appstreamcli validate --no-net "$prefix/share/metainfo/org.marvolt.Marvolt.metainfo.xml")"
pass "the desktop file and the metainfo pass their validators"

# Nothing lies beside the installed program, so it must find the sound under share/marvolt/.
# The program reads the file's length when it starts, before it opens a window, so the
# offscreen platform will do.
QT_QPA_PLATFORM=offscreen strace -f -e trace=openat -o "$trace" "$prefix/bin/marvolt" >/dev/null 2>&1 &
tracer=$!
# The trace's first line is the program's, which goes on running once it has opened the file.
end_trace() {
    [ ! -s "$trace" ] || end_processes "$(head -1 "$trace" | cut -d' ' -f1)"
    end_processes "$tracer"
    wait "$tracer" 2>/dev/null
}
on_exit end_trace
opens_fanfare() {
    grep -q "openat(AT_FDCWD, \"$prefix/share/marvolt/fanfare.wav\", O_RDONLY) = [0-9]" "$trace" 2>/dev/null ||
        { echo "it opened $(grep -i 'wav' "$trace" 2>/dev/null || echo 'no .wav file')"; return 1; }
}
wait_until 10 "the installed program opens $prefix/share/marvolt/fanfare.wav" opens_fanfare
pass "the installed program opens its fanfare from share/marvolt/"
