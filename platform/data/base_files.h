// A base as a file among the files of a folder: copied through SQLite, so that a copy is always
// the last committed state and never a file caught half-way through a change; and replaced,
// removed or created only once the files SQLite keeps beside it (its journal) are settled, so
// that a stale journal is never played into another file of the same name.
#pragma once

#include <QString>

#include "platform/files/posix_file.h"

struct sqlite3;

namespace platform::data {

// Whether the file `name` begins as an SQLite base does (a base, the template); a file that
// cannot be read does not.
bool isSqliteFile(const QString& name);

// Copies the base `source` to `destination` through SQLite's online backup, which first plays
// back a journal left by a process killed in the middle of a change: the copy is the base's last
// committed state. Like files::copyFile, the copy is staged beside the destination under a
// working name and renamed onto it, the destination's side files settled first (BaseFileChange).
// A source that SQLite cannot read as a base raises its error, naming it; nothing is written.
// Disk-change hook: "copy" with the destination.
void copyBase(const QString& source, const QString& destination,
              files::Flush flush = files::Flush::Now);

// Copies a file of the recipe book: a base through SQLite (copyBase), any other file byte for
// byte (files::copyFile), over a destination whose side files are settled first.
void copyBaseOrFile(const QString& source, const QString& destination,
                    files::Flush flush = files::Flush::Now);

// While it lives, the file `name` may be replaced, removed or created: built before that, it has
// settled the side files SQLite keeps beside that name. The journal of an existing base is played
// back into it, so that the base holds its last committed state until it is replaced, and the
// base's write lock is held, so that no other program is in the middle of a change; side files
// that are then left, or that belong to no readable base (a base gone, a damaged or foreign
// file), are removed, as they could only damage the file that takes the name. A base in use by
// another program that does not let go within the busy timeout raises "in use".
class BaseFileChange {
public:
    explicit BaseFileChange(const QString& name);
    BaseFileChange(const BaseFileChange&) = delete;
    BaseFileChange& operator=(const BaseFileChange&) = delete;
    ~BaseFileChange();

private:
    sqlite3* lock_ = nullptr;  // a connection in a write transaction on the old base, if any
};

}  // namespace platform::data
