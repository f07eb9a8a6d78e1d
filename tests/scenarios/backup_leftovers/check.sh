# Each working file is where it was left, and nowhere else.
set -eu
found=$(cd . && find . -name '.recette-*' | sort | tr '\n' ' ')
expected='./Programme/Images/.recette-a1B2c3 ./cle/Sauvegarde/Recettes/.recette-Zz9Yy8Xx '
[[ "$found" == "$expected" ]] || { echo "working files: $found"; exit 1; }
