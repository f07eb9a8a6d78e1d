#include "platform/desktop/user_folder.h"

#include <QDir>

#include "platform/core/error.h"
#include "platform/desktop/desktop.h"
#include "platform/files/disk_names.h"
#include "platform/files/installed_files.h"
#include "platform/files/names.h"

namespace platform::desktop {

QString userProgramFolder(const QString& name) {
    return QDir::cleanPath(QDir::homePath() + u'/' + name);
}

void prepareUserFolder(const QString& shared, const QString& folder) {
    try {
        files::fillProgramFolder(shared, folder);
    } catch (const Error& e) {
        MsgBox(QStringLiteral("Le dossier de vos recettes, %1, n'a pas pu être préparé :\n%2")
                   .arg(files::displayName(folder), e.description()));
        // The bases already there still open; without the folder there is nothing to show.
        if (files::kindOf(folder) != files::Kind::Folder) {
            End();
        }
    }
}

}  // namespace platform::desktop
