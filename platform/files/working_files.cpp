#include "platform/files/working_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

#include "platform/core/error.h"
#include "platform/files/disk_names.h"
#include "platform/files/faults.h"
#include "platform/files/names.h"
#include "platform/files/working_names.h"

namespace platform::files {

namespace {

// flock locks are the kernel's, apart from the fcntl locks SQLite takes on the same files, and go
// with the process however it ends.
bool lockWithoutWaiting(int fd) {
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// Removes the working file `posixPath` when no process locks it. The lock is taken first and
// kept while the name is removed, and the name must still be the file that was locked: a writer
// that renamed it into place meanwhile keeps its file.
void removeIfUnlocked(const QString& posixPath) {
    const QByteArray native = nativePath(posixPath);
    const Descriptor fd(::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen() || !lockWithoutWaiting(fd.get())) {
        return;
    }
    struct stat locked {};
    struct stat named {};
    if (::fstat(fd.get(), &locked) != 0 || ::lstat(native.constData(), &named) != 0 ||
        locked.st_dev != named.st_dev || locked.st_ino != named.st_ino || !S_ISREG(named.st_mode)) {
        return;
    }
    beforeDiskChange("remove", posixPath);
    if (::unlink(native.constData()) == 0) {
        noteRemovedEntry(posixPath);
    }
}

}  // namespace

Descriptor createWorkingFile(const QString& posixFolder, QByteArray& nativePathOut, Action action,
                             const QString& target) {
    for (;;) {
        // Hidden, so that file lists never show it; short and of a fixed length, so that any name
        // the disk accepts can be written.
        QByteArray pattern = nativePath(posixFolder) + '/' + workingPrefix + "XXXXXX";
        Descriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
        if (!fd.isOpen()) {
            raiseSystemError(errno, action, target);
        }
        int rc = 0;
        do {
            rc = ::flock(fd.get(), LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        // A file system without locks (some network shares) still takes the file: no cleaner
        // removes a file it cannot lock either.
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0) {
            raiseSystemError(errno, action, target);
        }
        // A cleaner may have found it unlocked between its creation and the lock, and removed it:
        // then it has no name left, and another one is made.
        if (st.st_nlink > 0) {
            nativePathOut = pattern;
            return fd;
        }
    }
}

void removeLeftoverWorkingFiles(const QString& folder) {
    ignoreErrors([&] {
        const QString path = resolve(folder);
        std::vector<FolderEntry> sideFiles;
        for (const FolderEntry& entry : readFolder(path)) {
            if (entry.kind != Kind::File || !isWorkingName(entry.name)) {
                continue;
            }
            if (workingBaseOf(entry.name).isEmpty()) {
                ignoreErrors([&] { removeIfUnlocked(path + u'/' + entry.name); });
            } else {
                sideFiles.push_back(entry);
            }
        }
        // The journal of a working base that is gone, or was just removed, belongs to nothing.
        for (const FolderEntry& entry : sideFiles) {
            const QString base = path + u'/' + workingBaseOf(entry.name);
            if (!entryExists(base)) {
                ignoreErrors([&] { removeIfUnlocked(path + u'/' + entry.name); });
            }
        }
    });
}

}  // namespace platform::files
