// The read-only files of a program installed under a prefix (/usr, or a tree unpacked anywhere),
// and the user's own program folder filled from them.
#pragma once

#include <QString>

namespace platform::files {

// The folder of an installed program's read-only files: `../share/NAME` from the folder of its
// executable (/usr/bin finds /usr/share/NAME), so that an installed tree works wherever it is
// unpacked. Empty when there is no such folder: the program then runs from a folder of its own
// (a build, or the folder the installer made).
QString sharedFolder(const QString& executableFolder, const QString& name);

// Makes the program folder `folder` (an absolute POSIX path whose parent exists) when it is
// missing, then copies into it each file of `shared` that it lacks, in the same layout
// (Images/PAS.jpg). A file already there, in whatever letter case, is the user's and is never
// replaced. The bases of `shared` (the demo bases) go only into a folder made now, so that a base
// the user deleted does not come back at the next start. Each copy is whole or absent, and
// writable by the user even when `shared` is not. A failure raises the platform error naming the
// file; what was copied before it stays.
void fillProgramFolder(const QString& shared, const QString& folder);

}  // namespace platform::files
