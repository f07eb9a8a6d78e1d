// The names of the working files this program makes beside the files it writes (a copy in
// progress, a compaction's copy): hidden, a fixed prefix and a random tail, so that no base or
// side file bears one. A working file left by a process that was killed is not the user's: the
// file lists never show one, so no backup or restore copies it.
#pragma once

#include <QString>

namespace platform::files {

// The prefix of every working name; the tail is six (mkstemp) or eight letters or digits.
inline constexpr char workingPrefix[] = ".recette-";

// The files SQLite keeps beside a base, named after it: its rollback journal, and a write-ahead
// log with the log's index.
inline constexpr const char* sideFileSuffixes[] = {"-journal", "-wal", "-shm"};

// Whether `name`, one component, is a working name: the prefix, then six to eight letters or
// digits and nothing else (".recette-notes.txt" is a user's file), or such a name followed by a
// side-file suffix (the journal of a working base).
bool isWorkingName(const QString& name);

// The working file a side file of a working base belongs to (".recette-a1B2c3d4" for
// ".recette-a1B2c3d4-journal"), or an empty text when `name` is no such side file.
QString workingBaseOf(const QString& name);

}  // namespace platform::files
