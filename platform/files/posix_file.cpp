#include "platform/files/posix_file.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

#include "platform/files/disk_names.h"
#include "platform/files/names.h"
#include "platform/files/working_files.h"

namespace platform::files {

namespace {

QByteArray encoded(const QString& path) {
    return nativePath(path);
}

mode_t defaultMode(const QString& target) {
    struct stat st {};
    if (::stat(encoded(target).constData(), &st) == 0) {
        return st.st_mode & 07777;  // a replaced file keeps its permissions
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        reset();
        fd_ = other.release();
    }
    return *this;
}

Descriptor::~Descriptor() {
    reset();
}

int Descriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void Descriptor::reset() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

Descriptor openFile(const QString& posixPath, int flags, Action action, mode_t mode) {
    const int fd = ::open(encoded(posixPath).constData(), flags | O_CLOEXEC, mode);
    if (fd < 0) {
        raiseSystemError(errno, action, posixPath);
    }
    return Descriptor(fd);
}

QByteArray readWholeFile(const QString& posixPath) {
    const Descriptor fd = openFile(posixPath, O_RDONLY, Action::Read);
    QByteArray content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) {
            return content;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            raiseSystemError(errno, Action::Read, posixPath);
        }
        content.append(buffer, n);
    }
}

std::optional<QByteArray> readFirstBytes(const QString& posixPath, qsizetype count) {
    const Descriptor fd(::open(encoded(posixPath).constData(), O_RDONLY | O_CLOEXEC));
    if (!fd.isOpen()) {
        return std::nullopt;
    }
    QByteArray bytes(count, '\0');
    ssize_t n = 0;
    do {
        n = ::pread(fd.get(), bytes.data(), static_cast<size_t>(count), 0);
    } while (n < 0 && errno == EINTR);
    bytes.truncate(n < 0 ? 0 : n);
    return bytes;
}

void writeAll(int fd, QByteArrayView bytes, Action action, const QString& posixPath) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            raiseSystemError(errno, action, posixPath);
        }
        data += n;
        left -= n;
    }
}

StagedFile::StagedFile(const QString& targetPath, Action action)
    : target_(targetPath), action_(action) {
    // Locked from its creation, so that no clean-up takes it for the leftover of a killed process.
    fd_ = createWorkingFile(QFileInfo(targetPath).path(), temp_, action, targetPath);
}

StagedFile::~StagedFile() {
    if (!temp_.isEmpty()) {
        // Removed while still locked: no clean-up races for it.
        ::unlink(temp_.constData());
    }
}

void StagedFile::write(QByteArrayView bytes) {
    writeAll(fd_.get(), bytes, action_, target_);
}

void StagedFile::writeContentOf(int in, const QString& from) {
    if (::ioctl(fd_.get(), FICLONE, in) == 0) {
        // A clone leaves the offset where it was: what is written next goes after the content.
        if (::lseek(fd_.get(), 0, SEEK_END) < 0) {
            raiseSystemError(errno, action_, target_);
        }
        return;
    }
    bool copied = false;
    for (;;) {
        const ssize_t n =
            ::copy_file_range(in, nullptr, fd_.get(), nullptr, std::size_t{1} << 30, 0);
        if (n == 0) {
            return;
        }
        if (n > 0) {
            copied = true;
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        const bool unsupported = errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP ||
                                 errno == EINVAL || errno == EBADF;
        if (unsupported && !copied) {
            break;
        }
        raiseSystemError(errno, action_, target_);
    }
    // Between file systems that copy_file_range refuses: through a buffer of our own.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0) {
            return;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            raiseSystemError(errno, Action::Read, from);
        }
        write(QByteArrayView(buffer, n));
    }
}

void StagedFile::settle(Flush flush) {
    // fsync before the name: after a crash the target is the old file or the whole new one.
    if (::fchmod(fd_.get(), mode_ ? *mode_ : defaultMode(target_)) != 0 ||
        (flush == Flush::Now && ::fsync(fd_.get()) != 0)) {
        raiseSystemError(errno, action_, target_);
    }
    if (flush == Flush::Later) {
        // Its writing to the disk starts now, without waiting for it: the flush that ends the
        // series then finds less to write. A file system that cannot is flushed all the same.
        ::sync_file_range(fd_.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    }
}

void StagedFile::commit(Flush flush) {
    settle(flush);
    // Renamed while still locked, so that no clean-up takes it for a leftover on the way.
    if (::rename(temp_.constData(), encoded(target_).constData()) != 0) {
        raiseSystemError(errno, action_, target_);
    }
    noteNewEntry(target_);
    temp_.clear();
    if (::close(fd_.release()) != 0) {
        raiseSystemError(errno, action_, target_);
    }
}

bool StagedFile::commitAsNew() {
    settle(Flush::Now);
    const QByteArray target = encoded(target_);
    if (::link(temp_.constData(), target.constData()) != 0) {
        const bool withoutLinks = errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK;
        if (!withoutLinks || ::renameat2(AT_FDCWD, temp_.constData(), AT_FDCWD, target.constData(),
                                         RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST) {
                return false;
            }
            raiseSystemError(errno, action_, target_);
        }
        temp_.clear();
    }
    // Linked, the working name goes with the lock, when the file is dropped.
    noteNewEntry(target_);
    return true;
}

}  // namespace platform::files
