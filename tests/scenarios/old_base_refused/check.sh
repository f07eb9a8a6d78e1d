# Every old base refused, or left alone on No, is byte for byte as it was, and no working file of
# a conversion is left.
set -euo pipefail
for base in COUPEE.mdb CUISINE.mdb NWIND.mdb PERDUE.mdb SANSVIN.mdb; do
    cmp "$base" "$TOOLS/../tests/scenarios/old_base_refused/$base"
done
[[ -z "$(find . -maxdepth 1 -name '.recette-*')" ]]
