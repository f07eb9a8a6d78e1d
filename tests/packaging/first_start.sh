#!/usr/bin/env bash
# The package unpacked into a temporary root, and its recipe book started as the menu starts it
# (its desktop entry's command: no folder, no script), offscreen, by a user with a new home:
# - the first start makes ~/Recettes with everything of usr/share/recette, the demo bases
#   included; a session played on that folder lists the demo base and opens it with its count;
# - the user then changes, deletes and adds files; a second start brings back the category text
#   the user lost and replaces nothing else, the demo base the user deleted included.
#   first_start.sh DEB_DIR SCENARIO_DIR TOOLS_DIR
set -euo pipefail
deb=$(echo "$1"/recette_*.deb)
scenario=$2
tools=$3
[[ -f "$deb" ]] || { echo "no package in $1"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

dpkg-deb -x "$deb" "$work/root"
shared="$work/root/usr/share/recette"
entry="$work/root/usr/share/applications/fr.orvale.Recette.desktop"
export HOME="$work/home"
export PATH="$work/root/usr/bin:$PATH"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/run"
unset RECETTE_LECTEURS XDG_DATA_HOME
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
folder="$HOME/Recettes"

# Starts the recipe book from its menu entry, waits until the command given holds (a minute at
# most), then closes it; it must still have been running, neither crashed nor ended on its own.
start_from_the_menu_until() {
    (cd / && exec "$tools/start_desktop_entry.sh" "$entry") >>"$work/session.log" 2>&1 &
    local pid=$!
    for _ in $(seq 600); do
        "$@" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -TERM "$pid" 2>/dev/null || true
    local status=0
    wait "$pid" || status=$?
    if [[ $status -ne 143 ]]; then
        echo "the recipe book ended by itself (status $status):"
        cat "$work/session.log"
        exit 1
    fi
    "$@" || { echo "not done before the recipe book was closed: $*"; exit 1; }
}

same_as_shared() {
    diff -r "$shared" "$folder" >/dev/null 2>&1
}

# First start: the folder made, with every file of the installed tree, identical.
start_from_the_menu_until same_as_shared
if find "$folder" -name '.recette-*' | grep -q .; then
    echo "working files left in the folder"
    exit 1
fi

# The demo base listed and opened with its count, by the installed program on that folder.
cp "$scenario/first_start.script" "$folder/"
recette --script "$folder/first_start.script" >"$work/actual.transcript" 2>&1 || true
rm "$folder/first_start.script"
diff -u "$scenario/first_start.transcript" "$work/actual.transcript"

# The user's own changes: a text and the placeholder rewritten, a recipe deleted, a base made,
# the demo base deleted, a category text lost.
printf 'Mes desserts\r\n' >"$folder/DESSERT.txt"
cp "$folder/Images/TARTE TATIN.jpg" "$folder/Images/PAS.jpg"
sqlite3 "$folder/FAMILLE.mdb" "DELETE FROM Cuisine WHERE rowid = (SELECT MAX(rowid) FROM Cuisine)"
cp "$folder/Base.kov" "$folder/MES RECETTES.mdb"
rm "$folder/CUISINE.mdb" "$folder/AGNEAU.txt"
cp -a "$folder" "$work/before"

# Second start: the lost text back, as installed; nothing else changed.
start_from_the_menu_until test -e "$folder/AGNEAU.txt"
cmp "$shared/AGNEAU.txt" "$folder/AGNEAU.txt"
diff <(diff -r "$work/before" "$folder" || true) - <<END
Only in $folder: AGNEAU.txt
END
