# The originals are kept byte for byte beside the converted bases, each converted base holds
# exactly the rows of the old one, field by field and in stored order, and no working file of
# the conversions is left.
set -euo pipefail
jet="$TOOLS/../tests/fixtures/jet"
cmp CUISINE.mdb.jet "$jet/cuisine-jet4.mdb"
cmp FAMILLE.MDB.jet "$jet/cuisine-jet3.mdb"
cmp VIDE.mdb.jet "$jet/cuisine-jet4-empty.mdb"
[[ -z "$(find . -maxdepth 1 -name '.recette-*')" ]]
python3 - "$jet/cuisine-expected.json" <<'PYTHON'
import json, sqlite3, sys
expected = json.load(open(sys.argv[1], encoding="utf-8"))
columns = ", ".join(expected["columns"])
for base, rows in (("CUISINE.mdb", expected["rows"]), ("FAMILLE.MDB", expected["rows"]),
                   ("VIDE.mdb", [])):
    stored = sqlite3.connect(base).execute(f"SELECT {columns} FROM Cuisine ORDER BY rowid")
    stored = [list(row) for row in stored]
    if stored != rows:
        wrong = next((i for i, (a, b) in enumerate(zip(stored, rows)) if a != b), len(rows))
        sys.exit(f"{base}: {len(stored)} rows, {len(rows)} expected; first difference at row {wrong}")
PYTHON
