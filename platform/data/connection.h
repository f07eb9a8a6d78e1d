// Opening a base file with SQLite, for the pieces of platform/data that reach a base apart from
// the Database handle (a copy, the settling of a journal). Internal to platform/data.
#pragma once

#include <QString>

#include "platform/data/statement.h"

namespace platform::data {

// Opens an existing SQLite file read-write (never creating it) and reads its schema, which
// plays back a hot journal left by a crash before anything else looks at the file. `path` is
// the POSIX path, `name` the name as the caller wrote it, for messages.
Connection openConnection(const QString& path, const QString& name);

}  // namespace platform::data
