# The user's file is as it was, the Latin-1 base kept its bytes, its original beside it under a
# new name in UTF-8, and no working file of the conversions is left.
set -euo pipefail
printf 'Mes notes sur la conversion de CUISINE, à garder.\r\n' | cmp - CUISINE.mdb.conversion
[[ -f $'CR\xC8ME.mdb' && -f $'CR\xC3\x88ME.mdb.jet' ]]
[[ "$(head -c 16 $'CR\xC8ME.mdb')" == "SQLite format 3" ]]
[[ -z "$(find . -maxdepth 1 -name '.recette-*')" ]]
