#!/usr/bin/env bash
# Runs a command on the X server of DISPLAY under the window manager openbox, as a desktop runs
# the program: windows get frames, are raised and given the focus by the manager.
#   with_openbox.sh COMMAND [ARG...]        (usually under with_xvfb.sh)
# openbox reads no configuration of the user's; the command starts once openbox manages the
# screen, and openbox goes with the command however it ends.
set -euo pipefail
dir=$(mktemp -d "${TMPDIR:-/tmp}/openbox.XXXXXX")
manager=""
stop() {
    if [[ -n "$manager" ]]; then
        kill "$manager" 2>/dev/null || true
        wait "$manager" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap stop EXIT
trap 'exit 130' INT TERM HUP

export XDG_CONFIG_HOME="$dir/config"
mkdir -p "$XDG_CONFIG_HOME"
setpriv --pdeathsig TERM openbox --sm-disable --startup "touch $dir/ready" >"$dir/openbox.log" 2>&1 &
manager=$!
for _ in $(seq 300); do
    [[ -e "$dir/ready" ]] && break
    if ! kill -0 "$manager" 2>/dev/null; then
        cat "$dir/openbox.log" >&2
        echo "openbox did not start" >&2
        exit 1
    fi
    sleep 0.1
done
if [[ ! -e "$dir/ready" ]]; then
    echo "openbox did not start" >&2
    exit 1
fi
status=0
"$@" || status=$?
exit "$status"
