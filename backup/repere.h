// The marker Sauve.kov: four lines in the code page of the system, the date of the last backup,
// the drive root and the rest of its folder, and the program folder. The program folder holds
// the one that the window reads; each backup folder holds a copy naming that folder, which marks
// it as a backup of this program.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace Repere {

// The marker's name, in the program folder and in a backup folder.
inline const QString nom = QStringLiteral("Sauve.kov");

// The folder a first backup is proposed: one of its own, where no file of the user's lies.
inline const QString dossierPropose = QStringLiteral("C:\\Sauvegarde Recette");

// The first four lines of the marker `fichier` (at least three), or none when it cannot be
// read or is no marker: a line too long for a folder's name, or holding control characters.
std::optional<QStringList> Lignes(const QString& fichier = nom);

// Replaces the marker `fichier` by `lignes`, in one rename once they are on the disk.
void Ecrit(const QStringList& lignes, const QString& fichier = nom);

// The lines of a backup made today into the folder typed as `dossier`, split after its drive
// root as the marker keeps it.
QStringList Sauvegarde(const QString& dossier);

// The lines a backup into `dossier` writes there before its first copy, so that the folder is
// known as its own even if it never ends: those of Sauvegarde, without a date, since no backup
// is finished there yet.
QStringList SauvegardeCommencee(const QString& dossier);

// The lines of a first use: today's date and the proposed folder.
QStringList ParDefaut();

// The backup folder that `lignes` name: lines 2 and 3 joined, spaces around trimmed.
QString Dossier(const QStringList& lignes);

// Whether a backup was begun in `dossier`: it holds a copy of the marker naming it. Such a folder
// is a backup folder of this program, whose files a backup may replace.
bool DossierDeSauvegarde(const QString& dossier);

// The date of the backup made into `dossier`, or none when no backup ended there: it holds a copy
// of the marker naming it, with the date a backup writes there once its copies are on the disk.
std::optional<QString> DateDeLaSauvegarde(const QString& dossier);

// Whether a backup was made into `dossier` (it has a DateDeLaSauvegarde).
bool SauvegardeFaiteDans(const QString& dossier);

// Whether no backup has written `lignes` yet: they name the folder a first use proposes (or the
// root of C:, which the first use proposed before), and no backup was made there.
bool PremiereUtilisation(const QStringList& lignes);

}  // namespace Repere
