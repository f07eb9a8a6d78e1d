// The files a backup copies and a restore brings back, and what is checked of them before the
// first copy: names that reach outside their folder, two names that would make one copy, and a
// file of someone else's in the way.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/forms/lists.h"

namespace Fichiers {

// The bases and the side files of a folder: the only kinds a backup writes and a restore reads.
inline const QString motifs = QStringLiteral("*.mdb ;*.let ;*.kov ;*.txt");

// The names `liste` shows, but hidden files (".bashrc", ".notes.txt"): those a backup copies
// from its folder. A name that is a dot and an extension alone (".MDB", a base made from an
// empty name) is the program's own file.
QStringList ACopier(const platform::forms::FileListBox& liste);

// Raises, naming the culprit and `dossier`, when a name of `noms` (the files of `dossier`, hidden
// ones included) reads as a path ("..\VOISIN.mdb", "C:X"), or when two of them differ only in
// letter case: their copies would be one file, on a disk that matches names without regard to case.
void VerifieLesNoms(const QStringList& noms, const QString& dossier);

// Raises, naming it, when a file of `noms` already lies in `dossier`: a backup writes only where
// no file is in its way, unless the folder holds a backup of its own.
void VerifieLaPlace(const QStringList& noms, const QString& dossier);

}  // namespace Fichiers
