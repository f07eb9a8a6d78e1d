# No working file of the compactions is left: the file lists never show one, so look at the disk.
set -euo pipefail
[[ -z "$(find . -name '.recette-*')" ]]
