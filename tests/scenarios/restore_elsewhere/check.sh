# Nothing was written outside the program folder.
set -eu
[[ ! -e Ancien ]] || { echo "the old program folder was made again"; exit 1; }
cmp Ailleurs/AGNEAU.txt attendu/AGNEAU.txt
[[ "$(ls Ailleurs)" == AGNEAU.txt ]] || { echo "Ailleurs: $(ls Ailleurs)"; exit 1; }
