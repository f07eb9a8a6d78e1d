# The user's files are as they were, byte for byte; the backup went into its own folder.
set -eu
cmp Dessert.TXT attendu/Dessert.TXT
cmp Images/Ratatouille.jpg attendu/Ratatouille.jpg
cmp Documents/AGNEAU.txt attendu/AGNEAU.txt
cmp "Sauvegarde Recette/Images/RATATOUILLE.jpg" Recette/Images/RATATOUILLE.jpg
cmp "Sauvegarde Recette/DESSERT.txt" Recette/DESSERT.txt
