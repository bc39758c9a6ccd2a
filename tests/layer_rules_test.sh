#!/usr/bin/env bash
# Each folder is a layer and may include only the layers beneath it: the match logic
# nothing but the standard library, the picture code no toolkit, the toolkit no form.
# The toolkit's interface (the headers in toolkit/ itself) and the forms name no window
# system; only a face of the toolkit and the files of one system include its headers.
# A broken rule is printed as FILE:LINE, the include and the rule it broke.
set -euo pipefail
cd "${1:?usage: layer_rules_test.sh SOURCE_DIR}"

# The C++20 standard library's headers.
standard_headers=" algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono
  cinttypes climits clocale cmath codecvt compare complex concepts condition_variable coroutine csetjmp csignal
  cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution filesystem
  format forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator latch
  limits list locale map memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
  regex scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept stop_token
  streambuf string string_view syncstream system_error thread tuple type_traits typeindex typeinfo unordered_map
  unordered_set utility valarray variant vector version "
standard_headers=$(tr -s ' \n' ' ' <<<"$standard_headers")

status=0

ruled=" "  # the folders a rule names

# within NAME LAYERS...: the quoted include NAME lies in one of the folders LAYERS.
within() {
    local name=$1 layer
    shift
    for layer in "$@"; do [[ $name == "$layer"/* ]] && return 0; done
    return 1
}

# rule FOLDER LAYERS SYSTEM WHAT [FILES...]: the files of FOLDER may include, in quotes, their own folder
# and LAYERS only; a layer may be a folder within a top-level one ("tests/support"), and one written
# "-FOLDER" is one they may not include although a layer holds it. SYSTEM says which <...> headers they
# may include: "standard" (the C++ standard library only), "no-qt" (anything but Qt) or "any". WHAT is
# the rule in words. FILES, when given, are the files the rule is for, in place of all of FOLDER's. A
# folder not yet written passes.
rule() {
    local folder=$1 system=$3 what=$4 layer
    local layers=("$folder") excluded=()
    for layer in $2; do
        if [[ $layer == -* ]]; then excluded+=("${layer#-}"); else layers+=("$layer"); fi
    done
    shift 4
    ruled+="$folder "
    [ -d "$folder" ] || return 0
    local file line text header quote name broken
    while IFS=: read -r file line text; do
        [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*(([<\"])([^>\"]*)[>\"]) ]] || continue
        header=${BASH_REMATCH[1]} quote=${BASH_REMATCH[2]} name=${BASH_REMATCH[3]}
        broken=0
        if [ "$quote" = '"' ]; then
            # a name without a folder is a file beside the includer
            [[ $name != */* ]] || within "$name" "${layers[@]}" || broken=1
            [ ${#excluded[@]} = 0 ] || ! within "$name" "${excluded[@]}" || broken=1
        else
            case $system in
            standard) [[ $standard_headers == *" $name "* ]] || broken=1 ;;
            no-qt) [[ $name != Q* ]] || broken=1 ;;
            esac
        fi
        if [ $broken = 1 ]; then
            echo "$file:$line: #include $header: $what"
            status=1
        fi
    done < <(if [ $# -gt 0 ]; then
        grep -nHE '^\s*#\s*include' "$@" || true
    else
        grep -rnE '^\s*#\s*include' "$folder" --include='*.h' --include='*.cpp' || true
    fi)
}

# system_rule PATTERN OWNERS WHAT: a <...> include matching PATTERN (an extended regular expression) may
# appear only in the files whose paths match OWNERS (another one). WHAT is the rule in words.
system_rule() {
    local pattern=$1 owners=$2 what=$3 file line text
    while IFS=: read -r file line text; do
        [[ $file =~ $owners ]] && continue
        echo "$file:$line: ${text#"${text%%#*}"}: $what"
        status=1
    done < <(grep -rniE "^\s*#\s*include\s*<($pattern)" --include='*.h' --include='*.cpp' --exclude-dir=build . |
        sed 's|^\./||' || true)
}

rule match "" standard "match/ may include only the C++ standard library and match/"
rule raster "" no-qt "raster/ may include the standard library, zlib and libjpeg, never Qt or another layer"
# The toolkit's interface and the code written once for every face, in toolkit/ itself; each face in a
# folder of its own.
rule toolkit "raster -toolkit/qt -toolkit/win32" no-qt \
    "toolkit/'s interface and shared code may include raster/ and toolkit/, never Qt, a face, match/ or a form" \
    $(find toolkit -maxdepth 1 \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
rule toolkit/qt "raster toolkit" any "toolkit/qt/, the Qt face, may include Qt, raster/ and toolkit/, never match/ or a form"
rule toolkit/win32 "raster toolkit -toolkit/qt" no-qt \
    "toolkit/win32/, the Win32 face, may include the Win32 API, raster/ and toolkit/, never Qt, the Qt face, match/ or a form"
rule sound "" no-qt "sound/ may include the standard library and the audio library, never Qt or another layer"
rule scoreboard "toolkit raster assets -toolkit/qt -toolkit/win32" no-qt \
    "scoreboard/ may include toolkit/'s interface, raster/ and assets/, never Qt, panel/ or match/"
rule panel "toolkit raster assets match sound scoreboard -toolkit/qt -toolkit/win32" no-qt \
    "panel/ may include every layer but app/, and of the toolkit its interface alone, never Qt"
rule app "match raster assets toolkit sound scoreboard panel" any "app/ may include every layer, never the tests"
# main and the headers of app/ it includes are the same on every system: the toolkit's interface, never Qt.
main_files=(app/main.cpp $(sed -nE 's|^\s*#\s*include\s*"(app/[^"]*\.h)".*|\1|p' app/main.cpp 2>/dev/null))
rule app "match raster assets toolkit sound scoreboard panel -toolkit/qt -toolkit/win32" no-qt \
    "app/main.cpp and the headers of app/ it includes may include the toolkit's interface, never Qt" "${main_files[@]}"

# Each system's own headers in its own files: Windows' in the Win32 files (their names say win32 or
# windows, or they lie in a win32/ folder), X11's in the X11 files (_x11 or x11_ in their names,
# single_instance, which keeps one program per X display, and the end-to-end tests, which drive X).
system_rule 'windows\.h' '(^|/)win32/|win32|windows' "windows.h belongs to the Win32 files alone"
system_rule 'xcb/|X11/' '_x11|(^|/)x11_|single_instance|^tests/app/' "xcb and Xlib belong to the X11 files alone"
rule assets "" standard "assets/ may include only the C++ standard library"
rule tests "match raster assets toolkit sound scoreboard panel" any "tests/ may include every layer but app/"
rule bench "match raster assets toolkit sound scoreboard panel tests/support" any \
    "bench/ may include every layer but app/, and of the tests only their support library"
rule fuzz "raster" standard "fuzz/ may include the standard library and raster/"

# Every top-level folder that holds C++ has a rule (the build trees are not the project's).
for folder in */; do
    folder=${folder%/}
    [[ $ruled == *" $folder "* || $folder == build ]] && continue
    if [ -n "$(find "$folder" \( -name '*.h' -o -name '*.cpp' \) -print -quit)" ]; then
        echo "$folder/: holds C++ and has no rule"
        status=1
    fi
done
exit $status
