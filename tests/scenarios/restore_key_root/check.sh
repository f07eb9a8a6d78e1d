# The installed program and its help are as they were; nothing else of the key came in.
set -eu
cmp Recette/Recette attendu/Recette
cmp Recette/Lisez-Moi.html attendu/Lisez-Moi.html
for f in .bashrc .notes.txt CV.pdf; do
    [[ ! -e "Recette/$f" ]] || { echo "$f restored"; exit 1; }
done
