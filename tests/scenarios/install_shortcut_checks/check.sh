# The program was installed, and no shortcut was made.
set -euo pipefail
[[ -x cle/Orvale/Recette/Recette.exe ]]
[[ -z "$(find . -name '*.desktop')" ]]
