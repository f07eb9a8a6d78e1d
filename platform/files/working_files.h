// Working files on the disk: each is locked (flock) by the process writing it, from its creation
// until it is renamed into place or removed, so that a working file left by a process that was
// killed, which no process locks any more, can be told from one being written and removed.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/files/posix_file.h"

namespace platform::files {

// A new, empty working file in the folder `posixFolder`, created and locked; its path as the
// disk spells it goes to `nativePath`. A failure raises the error of `action` on `target`.
Descriptor createWorkingFile(const QString& posixFolder, QByteArray& nativePath, Action action,
                             const QString& target);

// Removes the working files of `folder` (a Windows-style name) that no process locks, and the
// side files of working bases that are gone. What cannot be removed stays, hidden from every
// list as before; a folder that does not exist has none.
void removeLeftoverWorkingFiles(const QString& folder);

}  // namespace platform::files
