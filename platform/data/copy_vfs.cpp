#include "platform/data/copy_vfs.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>

namespace platform::data {

namespace {

// Sixteen pages of four kilobytes. The default VFS takes at most 128 KB less a byte at a call
// (it masks the size of each read and write with 0x1ffff).
constexpr int kPiece = 64 << 10;
// A file-control code of our own, which SQLite hands to the file: write what is held.
constexpr int kFlushOp = 0x52430001;

// An open file: the default VFS's file, placed right after this header, and the piece of it
// waiting to be written: consecutive pages, from `start` on.
struct CopyFile {
    sqlite3_file base;    // what SQLite sees; its methods are those below
    sqlite3_file* real;   // the default VFS's file
    char* piece;          // kPiece bytes for a base's file; null for a journal, passed through
    sqlite3_int64 start;  // offset in the file of the piece's first byte
    int length;           // bytes the piece holds, 0 when none waits
};

CopyFile* of(sqlite3_file* file) {
    return reinterpret_cast<CopyFile*>(file);
}

// Writes what the piece holds; every other call on the file comes after it.
int flush(CopyFile* p) {
    if (p->length == 0) {
        return SQLITE_OK;
    }
    const int rc = p->real->pMethods->xWrite(p->real, p->piece, p->length, p->start);
    p->length = 0;
    return rc;
}

int copyClose(sqlite3_file* file) {
    CopyFile* p = of(file);
    flush(p);  // copyBase has flushed and checked before
    const int rc = p->real->pMethods ? p->real->pMethods->xClose(p->real) : SQLITE_OK;
    sqlite3_free(p->piece);
    return rc;
}

int copyRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    CopyFile* p = of(file);
    if (const int rc = flush(p); rc != SQLITE_OK) {
        return rc;
    }
    return p->real->pMethods->xRead(p->real, buffer, amount, offset);
}

int copyWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    CopyFile* p = of(file);
    if (p->piece == nullptr) {
        return p->real->pMethods->xWrite(p->real, data, amount, offset);
    }
    if (p->length > 0 && offset == p->start + p->length && p->length + amount <= kPiece) {
        std::memcpy(p->piece + p->length, data, static_cast<size_t>(amount));
        p->length += amount;
        return SQLITE_OK;
    }
    if (const int rc = flush(p); rc != SQLITE_OK) {
        return rc;
    }
    if (amount >= kPiece) {
        return p->real->pMethods->xWrite(p->real, data, amount, offset);
    }
    std::memcpy(p->piece, data, static_cast<size_t>(amount));
    p->start = offset;
    p->length = amount;
    return SQLITE_OK;
}

int copyTruncate(sqlite3_file* file, sqlite3_int64 size) {
    CopyFile* p = of(file);
    if (const int rc = flush(p); rc != SQLITE_OK) {
        return rc;
    }
    return p->real->pMethods->xTruncate(p->real, size);
}

int copySync(sqlite3_file* file, int flags) {
    CopyFile* p = of(file);
    if (const int rc = flush(p); rc != SQLITE_OK) {
        return rc;
    }
    return p->real->pMethods->xSync(p->real, flags);
}

int copyFileSize(sqlite3_file* file, sqlite3_int64* size) {
    CopyFile* p = of(file);
    if (const int rc = flush(p); rc != SQLITE_OK) {
        return rc;
    }
    return p->real->pMethods->xFileSize(p->real, size);
}

int copyLock(sqlite3_file* file, int level) {
    CopyFile* p = of(file);
    if (const int rc = flush(p); rc != SQLITE_OK) {
        return rc;
    }
    return p->real->pMethods->xLock(p->real, level);
}

int copyUnlock(sqlite3_file* file, int level) {
    CopyFile* p = of(file);
    if (const int rc = flush(p); rc != SQLITE_OK) {
        return rc;
    }
    return p->real->pMethods->xUnlock(p->real, level);
}

int copyCheckReservedLock(sqlite3_file* file, int* reserved) {
    sqlite3_file* real = of(file)->real;
    return real->pMethods->xCheckReservedLock(real, reserved);
}

int copyFileControl(sqlite3_file* file, int op, void* argument) {
    CopyFile* p = of(file);
    const int rc = flush(p);
    if (op == kFlushOp || rc != SQLITE_OK) {
        return rc;
    }
    return p->real->pMethods->xFileControl(p->real, op, argument);
}

int copySectorSize(sqlite3_file* file) {
    sqlite3_file* real = of(file)->real;
    return real->pMethods->xSectorSize(real);
}

int copyDeviceCharacteristics(sqlite3_file* file) {
    sqlite3_file* real = of(file)->real;
    return real->pMethods->xDeviceCharacteristics(real);
}

// Version 1: no shared memory (a copy is never in WAL mode) and no memory map, whose pages an
// I/O error would turn into a crash.
const sqlite3_io_methods kMethods = {
    1,
    copyClose,
    copyRead,
    copyWrite,
    copyTruncate,
    copySync,
    copyFileSize,
    copyLock,
    copyUnlock,
    copyCheckReservedLock,
    copyFileControl,
    copySectorSize,
    copyDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

sqlite3_vfs* root(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

int copyOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
             int* outFlags) {
    CopyFile* p = of(file);
    std::memset(p, 0, sizeof(CopyFile));
    p->real = reinterpret_cast<sqlite3_file*>(p + 1);
    const int rc = root(vfs)->xOpen(root(vfs), name, p->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        return rc;
    }
    if ((flags & SQLITE_OPEN_MAIN_DB) != 0) {
        p->piece = static_cast<char*>(sqlite3_malloc(kPiece));
        if (p->piece == nullptr) {
            p->real->pMethods->xClose(p->real);
            return SQLITE_NOMEM;
        }
    }
    p->base.pMethods = &kMethods;
    return SQLITE_OK;
}

// The rest of the VFS is the default one's.
int copyDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return root(vfs)->xDelete(root(vfs), name, syncDir);
}
int copyAccess(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    return root(vfs)->xAccess(root(vfs), name, flags, result);
}
int copyFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return root(vfs)->xFullPathname(root(vfs), name, size, out);
}
int copyRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return root(vfs)->xRandomness(root(vfs), size, out);
}
int copySleep(sqlite3_vfs* vfs, int microseconds) {
    return root(vfs)->xSleep(root(vfs), microseconds);
}
int copyCurrentTime(sqlite3_vfs* vfs, double* now) {
    return root(vfs)->xCurrentTime(root(vfs), now);
}
int copyGetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return root(vfs)->xGetLastError(root(vfs), size, out);
}
int copyCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    return root(vfs)->xCurrentTimeInt64(root(vfs), now);
}

}  // namespace

const char* copyVfs() {
    static sqlite3_vfs vfs{};
    static std::once_flag registered;
    std::call_once(registered, [] {
        sqlite3_vfs* fallback = sqlite3_vfs_find(nullptr);
        vfs.iVersion = 2;
        vfs.szOsFile = static_cast<int>(sizeof(CopyFile)) + fallback->szOsFile;
        vfs.mxPathname = fallback->mxPathname;
        vfs.zName = "recette-copie";
        vfs.pAppData = fallback;
        vfs.xOpen = copyOpen;
        vfs.xDelete = copyDelete;
        vfs.xAccess = copyAccess;
        vfs.xFullPathname = copyFullPathname;
        vfs.xRandomness = copyRandomness;
        vfs.xSleep = copySleep;
        vfs.xCurrentTime = copyCurrentTime;
        vfs.xGetLastError = copyGetLastError;
        vfs.xCurrentTimeInt64 = copyCurrentTimeInt64;
        sqlite3_vfs_register(&vfs, 0);
    });
    return vfs.zName;
}

int flushCopy(sqlite3* db) {
    return sqlite3_file_control(db, "main", kFlushOp, nullptr);
}

}  // namespace platform::data
