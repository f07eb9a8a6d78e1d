#!/usr/bin/env bash
# Makes the Debian package afresh in OUT_DIR with CPack, from the binaries the build already has.
#   build_package.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1
out=$2
rm -rf "$out"
cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake"
