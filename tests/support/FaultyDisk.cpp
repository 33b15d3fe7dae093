/*
 * Registers a shim as SQLite's default file layer, which passes calls on to the real one unless
 * the current fault refuses them. Opening a file through the shim puts a small record in front of
 * the real layer's record and hands SQLite the shim's method table, so later reads, writes and
 * syncs come here first. The fault and the commit countdown are globals shared by all open files,
 * so a change takes effect on files already open, and one FaultyDisk should live at a time.
 */
#include "tests/support/FaultyDisk.h"

#include <sqlite3.h>

#include <cstring>

namespace gw::test {
namespace {

using Fault = FaultyDisk::Fault;

Fault fault = Fault::None;
int commitsLeft = -1;  // -1: not counting
sqlite3_vfs* real = nullptr;
sqlite3_vfs shim{};
sqlite3_io_methods methods{};

// Our file record, with the real layer's record right behind it.
struct File {
    // Has to stay the first member: SQLite holds a sqlite3_file pointer, and of() casts it back to
    // File.
    sqlite3_file base;
    bool wal;
    bool commitFrame;  // the frame header just written closes a transaction
    // The real record starts one File further on, in the extra room that szOsFile asks SQLite to
    // allocate.
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* inner(sqlite3_file* f) { return of(f)->inner(); }

// Unreadable is absent because it acts on opening and deleting; files already open can still be
// written.
bool refusesWrites() { return fault == Fault::Full || fault == Fault::ReadOnly || fault == Fault::IoError; }

int writeError() {
    switch (fault) {
        case Fault::Full: return SQLITE_FULL;
        case Fault::IoError: return SQLITE_IOERR_WRITE;
        default: return SQLITE_IOERR_WRITE;  // what a file system remounted read-only answers
    }
}

// A real file without methods was not opened, so there is nothing to close beneath it.
int xClose(sqlite3_file* f) {
    const int rc = inner(f)->pMethods ? inner(f)->pMethods->xClose(inner(f)) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 off) {
    if (fault == Fault::IoError) return SQLITE_IOERR_READ;
    return inner(f)->pMethods->xRead(inner(f), p, n, off);
}
// A frame header of a write-ahead log names the database size only on the frame
// that commits; SQLite writes each header just before its page.
constexpr int kWalHeader = 32, kFrameHeader = 24;

// Bytes 4 to 7 of a frame header hold the database size in pages, or zero when more frames of the
// transaction follow. A commit that leaves 5 pages stores 0, 0, 0, 5 and gives true. The offset
// test keeps out writes inside the log's own header.
bool commitsHere(const void* p, int n, sqlite3_int64 off) {
    if (n != kFrameHeader || off < kWalHeader) return false;
    const auto* b = static_cast<const unsigned char*>(p);
    return (b[4] | b[5] | b[6] | b[7]) != 0;
}

int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
    if (refusesWrites()) return writeError();
    File* file = of(f);
    const int rc = inner(f)->pMethods->xWrite(inner(f), p, n, off);
    // Only successful writes to a log count, and only while a countdown runs.
    if (rc != SQLITE_OK || !file->wal || commitsLeft < 0) return rc;
    if (commitsHere(p, n, off)) {
        file->commitFrame = true;
    } else if (file->commitFrame) {  // the committing page itself: the commit is whole
        file->commitFrame = false;
        // Counting waits for the page after the header, so the last permitted commit is complete
        // on disk. With commitsLeft at 2, the first commit leaves 1, the second reaches 0 and sets
        // Full; that write still returns OK and the next one fails.
        if (--commitsLeft <= 0) {
            commitsLeft = -1;
            fault = Fault::Full;
        }
    }
    return rc;
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (refusesWrites()) return SQLITE_IOERR_TRUNCATE;
    return inner(f)->pMethods->xTruncate(inner(f), size);
}
// A full or read-only disk still syncs, since that adds no data.
int xSync(sqlite3_file* f, int flags) {
    if (fault == Fault::IoError) return SQLITE_IOERR_FSYNC;
    return inner(f)->pMethods->xSync(inner(f), flags);
}
// From here on calls go straight through, but with inner(f): the real layer expects its own
// record, not ours.
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); }
int xLock(sqlite3_file* f, int level) { return inner(f)->pMethods->xLock(inner(f), level); }
int xUnlock(sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return inner(f)->pMethods->xCheckReservedLock(inner(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return inner(f)->pMethods->xFileControl(inner(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) { return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags); }
void xShmBarrier(sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
int xShmUnmap(sqlite3_file* f, int del) { return inner(f)->pMethods->xShmUnmap(inner(f), del); }
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** p) { return inner(f)->pMethods->xFetch(inner(f), off, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return inner(f)->pMethods->xUnfetch(inner(f), off, p); }

bool exists(const char* name) {
    int found = 0;
    return real->xAccess(real, name, SQLITE_ACCESS_EXISTS, &found) == SQLITE_OK && found;
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // open succeeds.
    f->pMethods = nullptr;
    // Temporary files may come without a name; they bypass the open faults.
    if (name) {
        if (fault == Fault::Unreadable) return SQLITE_CANTOPEN;
        const bool fresh = !exists(name);
        // Existing files still open on a full disk; only their writes fail later.
        if ((fault == Fault::Full || fault == Fault::ReadOnly) && fresh) return SQLITE_CANTOPEN;
        // CREATE goes together with READWRITE, as SQLite allows it only in that pairing.
        if (fault == Fault::ReadOnly && (flags & SQLITE_OPEN_READWRITE))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = real->xOpen(real, name, inner(f), flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    f->pMethods = &methods;
    of(f)->wal = (flags & SQLITE_OPEN_WAL) != 0;
    of(f)->commitFrame = false;
    return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    if (fault == Fault::ReadOnly || fault == Fault::Unreadable) return SQLITE_IOERR_DELETE;
    return real->xDelete(real, name, syncDir);
}

}  // namespace

FaultyDisk::FaultyDisk() {
    // Looked up before the shim is registered; afterwards the default would be the shim, and it
    // would forward to itself.
    real = sqlite3_vfs_find(nullptr);
    // The copy keeps the real layer's other functions, such as access checks and the clock.
    shim = *real;
    shim.zName = "gravewake-faulty-disk";
    // If File takes 16 bytes and the real record 120, SQLite allocates 136 for each file.
    shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    shim.xOpen = xOpen;
    shim.xDelete = xDelete;
    shim.pNext = nullptr;
    methods = sqlite3_io_methods{3,        xClose,      xRead,   xWrite,      xTruncate,
                                 xSync,    xFileSize,   xLock,   xUnlock,     xCheckReservedLock,
                                 xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                 xShmBarrier,  xShmUnmap,   xFetch, xUnfetch};
    fault = Fault::None;
    commitsLeft = -1;
    // The 1 makes it the default, so code that opens a database without naming a layer gets the
    // shim.
    sqlite3_vfs_register(&shim, 1);
}

FaultyDisk::~FaultyDisk() {
    fault = Fault::None;
    commitsLeft = -1;
    sqlite3_vfs_unregister(&shim);
    sqlite3_vfs_register(real, 1);
}

// Also cancels a running countdown, so a later commit cannot replace the fault chosen here.
void FaultyDisk::set(Fault f) {
    fault = f;
    commitsLeft = -1;
}

// Zero or less fills the disk at once. Otherwise any current fault is lifted, because the commits
// to be counted must first succeed.
void FaultyDisk::fillAfterCommits(int commits) {
    fault = commits <= 0 ? Fault::Full : Fault::None;
    commitsLeft = commits <= 0 ? -1 : commits;
}

}  // namespace gw::test
