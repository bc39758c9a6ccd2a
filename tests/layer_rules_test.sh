#!/usr/bin/env bash
# Each folder is a layer and may include only the layers beneath it: the match logic
# nothing but the standard library, the picture code no toolkit, the toolkit no form.
set -euo pipefail
cd "${1:?usage: layer_rules_test.sh SOURCE_DIR}"
status=0

# forbid FOLDER PATTERN WHY: no file of FOLDER may have an include matching PATTERN.
forbid() {
  local hits
  hits=$(grep -rnE "^\s*#\s*include\s*$2" "$1" --include='*.h' --include='*.cpp' || true)
  if [ -n "$hits" ]; then
    echo "$1 must not include $3:"
    echo "$hits"
    status=1
  fi
}

forbid match '"(raster|toolkit|sound|scoreboard|panel|app|assets)/' "another layer"
forbid match '<(Q|zlib|jpeglib|canberra)' "anything but the standard library"
forbid raster '<Q' "Qt"
forbid raster '"(match|toolkit|sound|scoreboard|panel|app|assets)/' "another layer"
forbid toolkit '"(match|scoreboard|panel|app)/' "the match logic or a form"
exit $status
