// Low-level file access on POSIX calls, so that every failure keeps its exact cause (a full
// disk, a read-only folder) for the platform error; Qt's file classes lose errno.
#pragma once

#include <sys/types.h>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

#include "platform/files/system_error.h"

namespace platform::files {

// An open file descriptor, closed when it goes out of scope.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    int release();
    void reset();

private:
    int fd_ = -1;
};

// Opens `posixPath` with open(2) flags; raises the matching error on failure.
Descriptor openFile(const QString& posixPath, int flags, Action action, mode_t mode = 0666);

// The whole content of a regular file.
QByteArray readWholeFile(const QString& posixPath);

// The first `count` bytes of a file (fewer when it is shorter), or none when it cannot be
// opened: for a look at a header, which needs no cause for its failure.
std::optional<QByteArray> readFirstBytes(const QString& posixPath, qsizetype count);

// Writes every byte, retrying short writes; raises on failure.
void writeAll(int fd, QByteArrayView bytes, Action action, const QString& posixPath);

// When a staged file's content must be on the disk.
enum class Flush {
    Now,    // before its name points at it: after a crash the target is the old or the new file
    Later,  // the caller flushes the whole file system once (flushFileSystem), after many files
};

// A file written under a working name in the target's folder (locked while it lives, see
// working_files.h) and renamed onto the target by commit(), so that the target is either untouched
// or complete, never half written. Dropped without commit, the working file is removed.
class StagedFile {
public:
    StagedFile(const QString& targetPath, Action action);
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();

    void write(QByteArrayView bytes);
    // Writes the whole content of the open file `in` (`from` in messages): a clone of its blocks
    // where the file system shares them, else a copy inside the kernel, else through a buffer.
    // A failure after the first bytes (a full disk) is raised.
    void writeContentOf(int in, const QString& from);
    void setMode(mode_t mode) { mode_ = mode; }
    void commit(Flush flush = Flush::Now);
    // Gives the file, flushed, the target's name only if no file bears it: false when one does,
    // which stays as it is. A hard link made while the working file is still locked, or on a file
    // system without links (a FAT memory stick) a rename that replaces nothing.
    bool commitAsNew();
    bool isOpen() const { return fd_.isOpen(); }
    int fd() const { return fd_.get(); }
    // The working file's path as the disk spells it, for another writer of its content (SQLite).
    const QByteArray& nativePath() const { return temp_; }

private:
    // Gives the file its mode and, with Flush::Now, puts its content on the disk.
    void settle(Flush flush);

    QString target_;
    QByteArray temp_;  // the temporary file's path as the disk spells it; empty once committed
    Action action_;
    std::optional<mode_t> mode_;  // set by the writer; else the replaced file's, or the umask's
    Descriptor fd_;
};

}  // namespace platform::files
