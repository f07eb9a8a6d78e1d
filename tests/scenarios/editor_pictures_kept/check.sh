# Every picture keeps its bytes, however often its card was saved; none was written for CREPE.
set -e
md5sum --quiet -c attendu.md5
test -z "$(find Images -iname 'CREPE*')"
