# No working file is left: nobody held them, so they were removed.
set -eu
found=$(find . -name '.recette-*' | sort | tr '\n' ' ')
[[ -z "$found" ]] || { echo "working files left: $found"; exit 1; }
