#include "platform/data/base_files.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/error.h"
#include "platform/data/connection.h"
#include "platform/data/copy_vfs.h"
#include "platform/data/errors.h"
#include "platform/files/disk_names.h"
#include "platform/files/faults.h"
#include "platform/files/names.h"
#include "platform/files/operations.h"
#include "platform/files/working_names.h"

namespace platform::data {

namespace {

// The side files SQLite names after the base's path as the disk spells it.
std::vector<QString> existingSideFiles(const QString& path) {
    std::vector<QString> found;
    for (const char* suffix : files::sideFileSuffixes) {
        const QString side = path + QLatin1StringView(suffix);
        if (files::entryExists(side)) {
            found.push_back(side);
        }
    }
    return found;
}

void removeSideFiles(const QString& path) {
    for (const QString& side : existingSideFiles(path)) {
        files::beforeDiskChange("remove", side);
        if (::unlink(files::nativePath(side).constData()) != 0 && errno != ENOENT) {
            files::raiseSystemError(errno, files::Action::Remove, side);
        }
        files::noteRemovedEntry(side);
    }
}

// Whether a failure of the copy comes from reading the source rather than writing the copy.
bool sourceFailure(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return true;
        default:
            return rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ;
    }
}

// Every page of the base open on `from` into the empty working file `target`.
void writeCopy(sqlite3* from, const QByteArray& target, const QString& source,
               const QString& destination) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(target.constData(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, copyVfs());
    const Connection to(raw);
    if (opened != SQLITE_OK) {
        raiseSqlite(opened, raw, destination);
    }
    sqlite3_extended_result_codes(raw, 1);
    // The working file is the copy's alone and is flushed whole before it is renamed: SQLite
    // needs no journal beside it, nor syncs of its own.
    execute(raw, "PRAGMA journal_mode=OFF", destination);
    execute(raw, "PRAGMA synchronous=OFF", destination);
    sqlite3_backup* backup = sqlite3_backup_init(raw, "main", from, "main");
    if (backup == nullptr) {
        raiseSqlite(sqlite3_extended_errcode(raw), raw, destination);
    }
    // In one step: the source's read lock is held from the first page to the last, so that the
    // copy is one state of the base, whatever another program commits meanwhile.
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        if (sourceFailure(rc)) {
            raiseSqlite(rc, from, source);
        }
        raiseSqlite(rc, raw, destination);
    }
    // The copy's last piece written now, its failure seen: SQLite asks the file's size at the end
    // of a copy, which writes it, but would drop a failure left for the close.
    if (const int flushed = flushCopy(raw); flushed != SQLITE_OK) {
        raiseSqlite(flushed, raw, destination);
    }
}

}  // namespace

bool isSqliteFile(const QString& name) {
    std::optional<QByteArray> header;
    ignoreErrors([&] { header = files::readFirstBytes(files::resolve(name), 16); });
    return header && header->startsWith(QByteArrayLiteral("SQLite format 3\0"));
}

void copyBase(const QString& source, const QString& destination, files::Flush flush) {
    const QString from = files::resolve(source);
    const QString to = files::resolve(destination);
    if (files::kindOf(to) == files::Kind::Folder) {
        throw Error(
            err::PathFileAccess,
            QStringLiteral("%1 est un dossier, pas un fichier").arg(files::displayName(to)));
    }
    files::beforeDiskChange("copy", to);
    const Connection db = openConnection(from, source);
    struct stat st {};
    if (::stat(files::nativePath(from).constData(), &st) != 0) {
        files::raiseSystemError(errno, files::Action::Read, from);
    }
    files::StagedFile copy(to, files::Action::Copy);
    copy.setMode(st.st_mode & 07777);
    writeCopy(db.get(), copy.nativePath(), source, files::displayName(to));
    const BaseFileChange change(destination);
    copy.commit(flush);
}

void copyBaseOrFile(const QString& source, const QString& destination, files::Flush flush) {
    if (isSqliteFile(source)) {
        copyBase(source, destination, flush);
        return;
    }
    const BaseFileChange change(destination);
    files::copyFile(source, destination, flush);
}

BaseFileChange::BaseFileChange(const QString& name) {
    const QString path = files::resolve(name);
    if (existingSideFiles(path).empty()) {
        return;
    }
    Connection db;
    if (files::kindOf(path) == files::Kind::File && isSqliteFile(path)) {
        try {
            // Opening plays a hot journal back; the write transaction waits for another
            // program's change to end, and keeps the next one out until the name has changed.
            db = openConnection(path, name);
            execute(db.get(), "BEGIN IMMEDIATE", name);
        } catch (const Error& e) {
            // A file that SQLite cannot read as a base has no committed state to keep.
            if (e.number() != err::DatabaseDamaged && e.number() != err::UnrecognizedDatabase) {
                throw;
            }
            db.reset();
        }
    }
    removeSideFiles(path);
    lock_ = db.release();
}

BaseFileChange::~BaseFileChange() {
    if (lock_ != nullptr) {
        // Nothing was written through this connection: ending its transaction frees the lock.
        sqlite3_exec(lock_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(lock_);
    }
}

}  // namespace platform::data
