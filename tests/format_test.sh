#!/usr/bin/env bash
# The C++ of the tree is laid out as .clang-format says: a file that drifts from it is
# named, with what clang-format would change. Tables laid out by hand are fenced with
# "// clang-format off" and "// clang-format on".
set -euo pipefail
cd "${1:?usage: format_test.sh SOURCE_DIR}"
# The build trees are not the project's.
find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
    xargs -0 clang-format --dry-run --Werror
