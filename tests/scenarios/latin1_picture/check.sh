# The picture is still the one file of its Latin-1 name: no second file under the UTF-8 spelling.
set -euo pipefail
[[ -f $'Images/CR\xC8ME BR\xDBL\xC9E.jpg' && ! -e $'Images/CR\xC3\x88ME BR\xC3\x9BL\xC3\x89E.jpg' ]]
[[ $(find Images -name 'CR*' | wc -l) == 1 ]]
