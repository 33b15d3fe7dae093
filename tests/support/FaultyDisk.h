#pragma once

// Stands in front of SQLite's own file system layer while it lives, so a test can
// give the settings store a full disk, a read-only disk, an unreadable file or
// failing reads and writes, as a phone would, without root or a special mount.
namespace gw::test {

class FaultyDisk {
public:
    enum class Fault {
        None,
        Full,        // new files cannot be created, writes fail with "disk full"
        ReadOnly,    // new files cannot be created, files open read-only, writes fail
        Unreadable,  // no file can be opened at all, as with no read permission
        IoError,     // every read and write fails
    };

    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void set(Fault fault);
    // The disk fills up once this many more commits have reached a write-ahead log,
    // so an event's writes can meet a full disk between two of its commits.
    void fillAfterCommits(int commits);
};

}  // namespace gw::test
