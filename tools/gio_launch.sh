#!/usr/bin/env bash
# Launches a desktop entry with gio, as GLib's launchers (GNOME's menus) launch it, and checks
# that it starts PROGRAM from FOLDER; the program is then stopped. A program with windows needs
# an X server (tools/with_xvfb.sh).
#   gio_launch.sh ENTRY PROGRAM FOLDER
# gio refuses an entry whose program it cannot find, which desktop-file-validate does not see.
set -euo pipefail
entry=$1
program=$(readlink -f "$2")
folder=$(readlink -f "$3")

gio launch "$entry"
# gio leaves the program running on its own: it is found by its executable, which lies in this
# test's folder and belongs to no other process.
pid=""
for _ in $(seq 300); do
    for proc in /proc/[0-9]*; do
        if [[ "$(readlink "$proc/exe" 2>/dev/null)" == "$program" ]]; then
            pid=${proc#/proc/}
            break 2
        fi
    done
    sleep 0.1
done
[[ -n "$pid" ]] || { echo "$entry: $program did not start" >&2; exit 1; }
started_in=$(readlink "/proc/$pid/cwd" || true)
# Still there a moment later: it started, rather than failing at once.
sleep 1
alive=0
kill -0 "$pid" 2>/dev/null && alive=1
kill "$pid" 2>/dev/null || true
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -KILL "$pid" 2>/dev/null || true
[[ "$started_in" == "$folder" ]] || { echo "$entry: started in $started_in, not $folder" >&2; exit 1; }
[[ $alive == 1 ]] || { echo "$entry: $program ended at once" >&2; exit 1; }
