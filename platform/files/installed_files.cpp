#include "platform/files/installed_files.h"

#include <sys/stat.h>
#include <QDir>
#include <cerrno>

#include "platform/core/error.h"
#include "platform/files/disk_names.h"
#include "platform/files/names.h"
#include "platform/files/operations.h"
#include "platform/files/system_error.h"

namespace platform::files {

namespace {

bool isBase(const QString& name) {
    return name.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive);
}

// An installed file may be read-only (a tree unpacked from a CD); the user's copy must not be.
void makeWritable(const QString& path) {
    const QByteArray native = nativePath(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 ||
        ((st.st_mode & S_IWUSR) == 0 && ::chmod(native.constData(), st.st_mode | S_IWUSR) != 0)) {
        raiseSystemError(errno, Action::Write, path);
    }
}

// Copies `source` to `target`, which nothing bears yet, without ever replacing what another start
// of the program may put there meanwhile: the copy is made whole under a working name and then
// linked into place, which fails rather than replace.
void copyAsNew(const QString& source, const QString& target) {
    const QString working = newWorkingName(target);
    try {
        copyFile(source, working);
        makeWritable(working);
        linkFile(working, target);
    } catch (const Error&) {
        ignoreErrors([&] { removeFile(working); });
        if (entryExists(target)) {
            return;  // the other start put it there first
        }
        throw;
    }
    removeFile(working);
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
