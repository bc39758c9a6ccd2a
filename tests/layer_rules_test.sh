#!/usr/bin/env bash
# Each folder is a layer and may include only the layers beneath it: the match logic
# nothing but the standard library, the picture code no toolkit, the toolkit no form.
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

# rule FOLDER LAYERS SYSTEM WHAT: the files of FOLDER may include, in quotes, their own folder and LAYERS
# only; a layer may be a folder within a top-level one ("tests/support"). SYSTEM says which <...> headers
# they may include: "standard" (the C++ standard library only), "no-qt" (anything but Qt) or "any". WHAT
# is the rule in words. A folder not yet written passes.
rule() {
    local folder=$1 layers=("$1" $2) system=$3 what=$4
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
    done < <(grep -rnE '^\s*#\s*include' "$folder" --include='*.h' --include='*.cpp' || true)
}

rule match "" standard "match/ may include only the C++ standard library and match/"
rule raster "" no-qt "raster/ may include the standard library, zlib and libjpeg, never Qt or another layer"
rule toolkit "raster" any "toolkit/ may include Qt and raster/, never match/ or a form"
rule sound "" no-qt "sound/ may include the standard library and the audio library, never Qt or another layer"
rule scoreboard "toolkit raster assets" any "scoreboard/ may include toolkit/, raster/ and assets/, never panel/ or match/"
rule panel "toolkit raster assets match sound scoreboard" any "panel/ may include every layer but app/"
rule app "match raster assets toolkit sound scoreboard panel" any "app/ may include every layer, never the tests"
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
