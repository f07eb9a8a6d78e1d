#!/usr/bin/env bash
# Checks the Debian package in DEB_DIR as Debian would take it: lintian finds no error; no
# maintainer script; its libraries are those dpkg-shlibdeps found in the binary; the installed
# tree holds the program, its read-only files, and a menu entry and metadata that their
# validators accept.
#   check_package.sh DEB_DIR
set -euo pipefail
deb=$(echo "$1"/recette_*.deb)
[[ -f "$deb" ]] || { echo "no package in $1"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

lintian --fail-on error "$deb"

dpkg-deb -e "$deb" "$work/control"
diff <(ls "$work/control") - <<'END'
control
md5sums
END
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6core6 libqt6widgets6 libsqlite3-0 libmdb3; do
    [[ "$depends" == *"$library ("* ]] || { echo "Depends lacks $library: $depends"; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
share="$work/root/usr/share"
for file in usr/bin/recette usr/share/recette/Base.kov usr/share/recette/Images/PAS.jpg \
    usr/share/recette/Lisez-Moi.html usr/share/recette/Lisez-Moi.chm \
    usr/share/recette/CUISINE.mdb usr/share/recette/FAMILLE.mdb \
    usr/share/icons/hicolor/scalable/apps/fr.orvale.Recette.svg \
    usr/share/icons/hicolor/48x48/apps/fr.orvale.Recette.png \
    usr/share/icons/hicolor/256x256/apps/fr.orvale.Recette.png; do
    [[ -f "$work/root/$file" ]] || { echo "missing: $file"; exit 1; }
done
texts=$(find "$share/recette" -maxdepth 1 -name '*.txt' | wc -l)
[[ "$texts" -eq 28 ]] || { echo "$texts category texts instead of 28"; exit 1; }
[[ ! -e "$share/recette/demo.script" ]] || { echo "the demo script is no installed file"; exit 1; }

desktop-file-validate "$share/applications/fr.orvale.Recette.desktop"
appstreamcli validate-tree --no-net "$work/root"
