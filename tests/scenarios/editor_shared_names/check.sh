# The placeholder and the category's text are as they were; no recipe text file was written.
set -e
cmp Images/PAS.jpg .avant/PAS.jpg
cmp AGNEAU.txt .avant/AGNEAU.txt
test -z "$(find . -maxdepth 1 -iname 'agneau.txt' ! -name AGNEAU.txt)"
test -f Images/TARTE.jpg && test -f Images/FLAN.jpg
