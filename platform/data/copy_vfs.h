// The SQLite VFS of a base's copy (base_files.h): the default one, with the copy's file written
// in pieces of 64 KB rather than a page at a time. SQLite's online backup writes every page of
// the copy in order, and a system call per page of four kilobytes cost the copy a third more
// time than cp takes. Internal to platform/data.
#pragma once

struct sqlite3;

namespace platform::data {

// The name of the VFS, registered at the first call, for sqlite3_open_v2.
const char* copyVfs();

// Writes what the copy's file `db` still holds back, and gives SQLite's result: SQLite would
// drop a failure that came only when the file is closed.
int flushCopy(sqlite3* db);

}  // namespace platform::data
