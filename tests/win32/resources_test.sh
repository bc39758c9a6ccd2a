#!/usr/bin/env bash
# The Windows resources the build wrote out, compiled here with the mingw resource compiler
# into the COFF object a Windows build links, or as the Windows build's PROGRAM holds them,
# then read back: the version information at the project's VERSION, the main icon byte for
# byte and the manifest. The manifest must be well-formed XML and say what both windows need.
set -uo pipefail
usage="usage: resources_test.sh SOURCE_DIR RESOURCE_DIR WORK_DIR VERSION [PROGRAM]"
source_dir=${1:?$usage}
resource_dir=${2:?$usage}
work=${3:?$usage}
version=${4:?$usage}
compiled=${5:-$work/marvolt_res.o}
source "$(dirname "$0")/../../scripts/lib/checks.sh"
windres=x86_64-w64-mingw32-windres
mkdir -p "$work"

if [ $# -lt 5 ]; then
    # The script needs no system header, so the host's preprocessor serves.
    "$windres" --preprocessor=cpp -O coff -i "$resource_dir/marvolt.rc" -o "$compiled" ||
        fail "$windres could not compile $resource_dir/marvolt.rc"
fi
x86_64-w64-mingw32-objdump -h "$compiled" | grep -q '\.rsrc' || miss "$(basename "$compiled") has no .rsrc section"
"$windres" -J coff -i "$compiled" -O rc -o "$work/marvolt_res.rc" || fail "$windres could not read $compiled back"

expected_lines=(
    " FILEVERSION ${version//./, }"
    " PRODUCTVERSION ${version//./, }"
    '    BLOCK "040904E4"'
    '      VALUE "FileDescription", "marvolt"'
    "      VALUE \"FileVersion\", \"$version\""
    '      VALUE "ProductName", "marvolt"'
    "      VALUE \"ProductVersion\", \"$version\""
    '      VALUE "AppUserModelID", "org.marvolt.Marvolt"'
    '    VALUE "Translation", 0x409, 1252'
    '"MAINICON" 14 /* RT_GROUP_ICON */'
    '1 24 /* RT_MANIFEST */'
)
for line in "${expected_lines[@]}"; do
    grep -qxF -- "$line" "$work/marvolt_res.rc" || miss "the resources lack the line: $line"
done

# The icon file holds one image; its directory entry gives the image's size and offset.
icon=$source_dir/assets/app_icon.ico
read -r icon_size icon_offset < <(od -An -tu4 -j14 -N8 "$icon")
grep -qF "$(printf '"\\341\\341\\000\\000", 1, 8, 0x%xL, 1' "$icon_size")" "$work/marvolt_res.rc" ||
    miss "MAINICON does not name one 225 x 225 image of 8 bits and $icon_size bytes"
# RT_ICON 1 is read back as 32-bit words; the image's size is a whole number of them.
od -An -v -tx4 -j"$icon_offset" -N"$icon_size" "$icon" | tr -s ' ' '\n' | sed '/^$/d' >"$work/icon_expected"
sed -n '/^1 3 \/\* RT_ICON \*\//,/^END/p' "$work/marvolt_res.rc" | grep -oE '0x[0-9a-f]+L' |
    while read -r word; do printf '%08x\n' "${word%L}"; done >"$work/icon_compiled"
cmp -s "$work/icon_expected" "$work/icon_compiled" || miss "the compiled icon image differs from assets/app_icon.ico"

manifest=$resource_dir/marvolt.manifest
if ! xmllint --noout "$manifest"; then
    miss "$manifest is not well-formed XML"
else
    # XPath over the manifest (by local names, its elements are in several namespaces), then the value.
    common_controls="//*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity']"
    manifest_values=(
        "/*[local-name()='assembly']/*[local-name()='assemblyIdentity']/@version" "$version"
        "//*[local-name()='dpiAware']" 'true/pm'
        "//*[local-name()='dpiAwareness']" 'PerMonitorV2'
        "$common_controls/@name" 'Microsoft.Windows.Common-Controls'
        "$common_controls/@version" '6.0.0.0'
        "//*[local-name()='requestedExecutionLevel']/@level" 'asInvoker'
        "//*[local-name()='requestedExecutionLevel']/@uiAccess" 'false'
    )
    for ((i = 0; i < ${#manifest_values[@]}; i += 2)); do
        path=${manifest_values[i]} want=${manifest_values[i + 1]}
        got=$(xmllint --xpath "string($path)" "$manifest")
        [ "$got" = "$want" ] || miss "manifest $path is '$got', not '$want'"
    done
    # Vista, 7, 8, 8.1 and 10, in that order.
    systems=(e2011457-1546-43c5-a5fe-008deee3d3f0 35138b9a-5d96-4fbd-8e2d-a2440225f93a
             4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 1f676c76-80e1-4239-95bb-83d0f6d0da78
             8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a)
    want=$(printf 'Id="{%s}" ' "${systems[@]}")
    got=$(xmllint --xpath "//*[local-name()='supportedOS']/@Id" "$manifest" | tr -d ' ' | tr '\n' ' ')
    [ "$got" = "$want" ] || miss "the manifest declares the systems $got, not $want"
fi
# The manifest is compiled in whole, read back as one quoted string a line.
cmp -s <(sed -n "/^1 24 \/\* RT_MANIFEST \*\//,/^END/p" "$work/marvolt_res.rc" | sed "1,2d;\$d") \
    <(sed 's/"/""/g; s/^/  "/; s/$/\\n"/' "$manifest") || miss "the compiled manifest differs from $manifest"

fail_if_missed
pass "the Windows resources hold what they should"
