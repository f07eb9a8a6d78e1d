// The program folder of an installed program started without one: the user's own folder in the
// home folder, made and completed from the program's read-only files before the first window.
#pragma once

#include <QString>

namespace platform::desktop {

// The user's own program folder: `name` in the home folder ($HOME), as an absolute POSIX path.
QString userProgramFolder(const QString& name);

// Makes and completes `folder` from `shared` (files::fillProgramFolder). A failure is told to the
// user in a message box; when no folder is left to open, the program ends there (End).
void prepareUserFolder(const QString& shared, const QString& folder);

}  // namespace platform::desktop
