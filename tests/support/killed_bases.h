// Bases as a process killed in the middle of a change leaves them, and what a test reads of a
// base file without the program's own code: its integrity and its cards.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace test_support {

// A base file `path` of `recipes` cards numbered from 1, titled "GÂTEAU i", alternately DES and
// AGN, each with a preparation of `bytes` characters.
void makeCardBase(const QString& path, int recipes, int bytes = 1000);

// Leaves the base `path` as "Effacer" of card 1 leaves it when the process is killed before its
// commit: the deletion and the renumbering of the other cards written in part into the file, and
// beside it the hot journal `path-journal` that undoes them.
void leaveHotJournal(const QString& path);

// "ok" when the file passes SQLite's integrity_check, else its first complaint. The file is
// opened as it is: a journal beside it is played back first. A standard text, so that a test's
// failure prints it.
std::string integrityOf(const QString& path);

// The cards of a base in stored order, "NUMERO TITRE" each; empty when it cannot be read.
QStringList cardsOf(const QString& path);

}  // namespace test_support
