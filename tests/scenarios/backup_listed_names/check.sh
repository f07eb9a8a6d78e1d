# The files outside both folders that the listed names designate are as they were, and nothing
# of the program folder went beside the backup folder or the other way round.
set -eu
same() {
    [[ "$(cat "$1")" == "$2"$'\r' ]] || { echo "$1 changed: $(cat "$1")"; exit 1; }
}
same VOISIN.mdb 'le voisin du dossier du programme'
same PRECIEUX.txt 'le fichier précieux du disque C'
same cle/Sauvegarde/VOISIN.mdb 'le voisin du dossier de la sauvegarde'
same 'Programme/..\VOISIN.mdb' 'un fichier du programme au nom trompeur'
same 'cle/Sauvegarde/Recettes/..\VOISIN.mdb' 'un fichier de la sauvegarde au nom trompeur'
[[ ! -e cle/PRECIEUX.txt && ! -e cle/Sauvegarde/PRECIEUX.txt ]] || { echo "PRECIEUX.txt copied"; exit 1; }
