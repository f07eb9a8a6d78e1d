# The program's own files as they were, for check.sh.
set -e
mkdir .avant
cp Images/PAS.jpg AGNEAU.txt .avant/
