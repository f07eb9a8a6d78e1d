// A look at one column of a base that is not opened for the windows: a question about every base
// of the folder (does any card still bear this title?) answered without changing any of them.
#pragma once

#include <QString>
#include <QStringList>

namespace platform::data {

// The texts of column `column` of table `table` in the base `name`, in no particular order (an
// index that holds the column is read rather than the records, when there is one), on a
// read-only connection of its own: the base's committed state (the open base's too), with no
// index added. A null reads as an empty text. Raises as OpenDatabase for a file that is no
// SQLite base (a Jet file of the Windows version: 3343), and the engine's error for a missing
// table or column, a base left with a hot journal by a crash, or one locked past the busy
// timeout.
QStringList readColumn(const QString& name, const QString& table, const QString& column);

}  // namespace platform::data
