#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and
# runs the whole suite there, headless and Qt. A report ends its process, so that the test that
# started it fails; the only ones let through are those of tools/sanitize/suppressions.txt.
# Needs the packages of tools/packages.txt (./test installs them).
#   tools/test_sanitized.sh [CTEST_ARG...]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$top/build-sanitize
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRECETTE_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
