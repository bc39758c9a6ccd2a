#!/usr/bin/env bash
# Scales the program's 225 x 225 icon to the sizes a desktop's icon theme wants, into
# assets/icons/. Run it once after app_icon.ico changes and commit what it writes; the
# build installs the files as they are. Needs ImageMagick's convert.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for size in 16 24 32 48 64 128 256; do
    # -strip leaves out the time stamps, so two runs write the same bytes.
    convert "$here/app_icon.ico[0]" -filter Lanczos -resize "${size}x${size}" -strip \
        "PNG32:$here/icons/${size}x${size}.png"
done
