#include "platform/files/installed_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <QDir>
#include <cerrno>

#include "platform/core/error.h"
#include "platform/files/disk_names.h"
#include "platform/files/faults.h"
#include "platform/files/names.h"
#include "platform/files/operations.h"
#include "platform/files/posix_file.h"
#include "platform/files/system_error.h"

namespace platform::files {

namespace {

bool isBase(const QString& name) {
    return name.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive);
}

// Copies `source` to `target`, which nothing bears yet, without ever replacing what another start
// of the program may put there meanwhile: the copy is made whole under a working name, locked
// against the clean-up of that other start, and then takes the name only if it is still free.
void copyAsNew(const QString& source, const QString& target) {
    beforeDiskChange("copy", target);
    const Descriptor in = openFile(source, O_RDONLY, Action::Read);
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) {
        raiseSystemError(errno, Action::Read, source);
    }
    StagedFile copy(target, Action::Copy);
    // An installed file may be read-only (a tree unpacked from a CD); the user's copy must not be.
    copy.setMode((st.st_mode & 07777) | S_IWUSR);
    copy.writeContentOf(in.get(), source);
    beforeDiskChange("link", target);
    copy.commitAsNew();  // false: the other start put it there first, and it is kept
}

// Makes the folder `path` unless something bears its name; returns whether it made it. Another
// start of the program making it at the same moment is no failure.
bool makeMissingFolder(const QString& path) {
    if (entryExists(path)) {
        return false;
    }
    try {
        makeFolder(path);
        return true;
    } catch (const Error&) {
        if (kindOf(path) != Kind::Folder) {
            throw;
        }
        return false;
    }
}

void copyWhatIsMissing(const QString& shared, const QString& folder, bool withBases) {
    for (const FolderEntry& entry : readFolder(shared)) {
        const QString source = shared + u'/' + entry.name;
        // The name the program would find, in whatever letter case the user's folder spells it.
        const QString target = resolve(folder + u'/' + entry.name);
        if (entry.kind == Kind::Folder) {
            makeMissingFolder(target);
            if (kindOf(target) == Kind::Folder) {
                copyWhatIsMissing(source, target, withBases);
            }
        } else if (entry.kind == Kind::File && !entryExists(target) &&
                   (withBases || !isBase(entry.name))) {
            copyAsNew(source, target);
        }
    }
}

}  // namespace

QString sharedFolder(const QString& executableFolder, const QString& name) {
    const QString folder = QDir::cleanPath(executableFolder + QStringLiteral("/../share/") + name);
    return kindOf(folder) == Kind::Folder ? folder : QString();
}

void fillProgramFolder(const QString& shared, const QString& folder) {
    const bool madeNow = makeMissingFolder(folder);
    if (kindOf(folder) != Kind::Folder) {
        raise(err::PathFileAccess,
              QStringLiteral("%1 n'est pas un dossier").arg(displayName(folder)));
    }
    copyWhatIsMissing(shared, folder, madeNow);
}

}  // namespace platform::files
