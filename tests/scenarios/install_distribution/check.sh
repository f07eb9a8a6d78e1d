# The recipe book on D:\Orvale\Recette as the manifest lists it, its icon among its files,
# Tamrok.dll ending with D:, the two shortcuts of the group Orvale\Recette, each with the icon
# installed and filed among the utilities. The recipe book, started by its shortcut as a menu
# would start it, plays recette.script on its installed folder; gio launches both shortcuts.
set -euo pipefail
drive="clé 100% sûre"
installed="$PWD/$drive/Orvale/Recette"
diff <(cd "$drive" && find . | LC_ALL=C sort) - <<'END'
.
./Orvale
./Orvale/Recette
./Orvale/Recette/AGNEAU.txt
./Orvale/Recette/ASTUCE.txt
./Orvale/Recette/BEURRE.txt
./Orvale/Recette/BOEUF.txt
./Orvale/Recette/Base.kov
./Orvale/Recette/CANARD.txt
./Orvale/Recette/COMPOSE.txt
./Orvale/Recette/COQ.txt
./Orvale/Recette/CRUSTACE.txt
./Orvale/Recette/CUISINE.mdb
./Orvale/Recette/DESSERT.txt
./Orvale/Recette/ENTREE CHAUDE.txt
./Orvale/Recette/ENTREE FROIDE.txt
./Orvale/Recette/FOIS GRAS.txt
./Orvale/Recette/FOND DE SAUCE.txt
./Orvale/Recette/FROMAGE.txt
./Orvale/Recette/GIBIER.txt
./Orvale/Recette/HORS D'OEUVRE.txt
./Orvale/Recette/Images
./Orvale/Recette/Images/COQ AU VIN.jpg
./Orvale/Recette/Images/CRÈME BRÛLÉE.jpg
./Orvale/Recette/Images/PAS.jpg
./Orvale/Recette/Images/RATATOUILLE.jpg
./Orvale/Recette/Images/TARTE TATIN.jpg
./Orvale/Recette/LAPIN.txt
./Orvale/Recette/LEGUME.txt
./Orvale/Recette/Lire.pie
./Orvale/Recette/Lisez-Moi.chm
./Orvale/Recette/Lisez-Moi.html
./Orvale/Recette/NOUGAT.txt
./Orvale/Recette/PAIN.txt
./Orvale/Recette/PLAT COMPLET.txt
./Orvale/Recette/POISSON.txt
./Orvale/Recette/PORC.txt
./Orvale/Recette/POULET.txt
./Orvale/Recette/Recette
./Orvale/Recette/SAUCE.txt
./Orvale/Recette/TERRINE DE VIANDE.txt
./Orvale/Recette/Tamrok.dll
./Orvale/Recette/VEAU.txt
./Orvale/Recette/VERRINE.txt
./Orvale/Recette/recette.svg
END
cmp TERRINE.txt "$installed/TERRINE DE VIANDE.txt"
cmp recette.svg "$installed/recette.svg"
printf 'Recette\r\nD:\r\n' | cmp - "$installed/Tamrok.dll"
menu=.local/share/applications/Orvale/Recette
diff <(cd "$menu" && ls) - <<'END'
Lisez-Moi.desktop
Recette.desktop
END
for entry in "$menu"/*.desktop; do
    [[ "$(sed -n 's/^Icon=//p' "$entry")" == "$installed/recette.svg" ]]
    [[ "$(sed -n 's/^Categories=//p' "$entry")" == "Utility;" ]]
done
[[ "$(sed -n 's/^Exec=//p' "$menu/Lisez-Moi.desktop")" == \
   "xdg-open \"${installed//%/%%}/Lisez-Moi.html\"" ]]

# The installed program, on the folder it finds for itself: without its base there, the
# transcript differs.
"$TOOLS/start_desktop_entry.sh" "$menu/Recette.desktop" --script "$PWD/recette.script" \
    >recette.actual
diff -u recette.transcript recette.actual

# gio starts the recipe book from its folder, and hands the help to the desktop's opener (here
# one that notes what it was given).
mkdir -p opener
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/opened"\n' "$PWD" >opener/xdg-open
chmod +x opener/xdg-open
"$TOOLS/with_xvfb.sh" "$TOOLS/gio_launch.sh" "$menu/Recette.desktop" "$installed/Recette" \
    "$installed"
PATH="$PWD/opener:$PATH" gio launch "$menu/Lisez-Moi.desktop"
for _ in $(seq 100); do
    [[ -e opened ]] && break
    sleep 0.1
done
[[ "$(cat opened)" == "$installed/Lisez-Moi.html" ]]
