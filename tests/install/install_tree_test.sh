#!/usr/bin/env bash
# `cmake --install` into a scratch folder puts exactly the program, its fanfare, its menu
# entry, its metainfo, its copyright file and its icon at every hicolor size in place; the
# desktop file and the metainfo pass their validators, and the metainfo's release is the
# project's VERSION; the copyright file is Debian's machine-readable one and gives the program
# the licence the metainfo names; the installed program opens the fanfare from share/marvolt/.
set -euo pipefail
usage="usage: install_tree_test.sh CMAKE BUILD_DIR VERSION"
cmake=${1:?$usage}
build=${2:?$usage}
version=${3:?$usage}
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
    share/doc/marvolt/copyright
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
release=$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$prefix/share/metainfo/org.marvolt.Marvolt.metainfo.xml")
[ "$release" = "$version" ] || fail "the metainfo's release is '$release', not the project's $version"
pass "the metainfo's release is $version"

copyright=$prefix/share/doc/marvolt/copyright
[ "$(head -1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file does not start with the machine-readable format's line"
# Each licence a Files paragraph names is written out, in that paragraph or in one of its own.
unwritten=$(awk -v RS= -F'\n' '
    {
        for (i = 1; i <= NF; i++) {
            if ($i !~ /^License: /) continue
            name = substr($i, 10)
            named[name] = 1
            if (i < NF && $(i + 1) ~ /^ /) written[name] = 1
        }
    }
    END { for (name in named) if (!(name in written)) print name }' "$copyright")
[ -z "$unwritten" ] || fail "the copyright file names licences it does not write out: $unwritten"
program_license=$(awk -v RS= '/^Files: \*\n/' "$copyright" | sed -n 's/^License: //p')
project_license=$(xmllint --xpath 'string(/component/project_license)' "$prefix/share/metainfo/org.marvolt.Marvolt.metainfo.xml")
[ "$program_license" = GPL-3.0-or-later ] && [ "$project_license" = GPL-3.0-or-later ] ||
    fail "the copyright file gives the program '$program_license' and the metainfo '$project_license', not GPL-3.0-or-later"
pass "the copyright file and the metainfo both give the program GPL-3.0-or-later"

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
