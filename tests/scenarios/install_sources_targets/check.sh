# Nothing but what the installer's folder holds was copied, and only the shortcut to the program
# installed was made.
set -euo pipefail
diff <(cd cle && find . | LC_ALL=C sort) - <<'END'
.
./Orvale
./Orvale/Recette
./Orvale/Recette/Lire.pie
./Orvale/Recette/Recette.exe
./Orvale/Recette/Tamrok.dll
END
diff <(cd .local/share/applications && find . -name '*.desktop') - <<'END'
./Orvale/Recette/Recette.desktop
END
