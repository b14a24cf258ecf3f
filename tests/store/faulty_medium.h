#pragma once
// A storage medium that misbehaves on demand, for the save store's tests.
// Tests run as root, where file permissions stop nothing, so a full disk and
// a read-only mount are played by a layer over SQLite's own file access.
#include <sqlite3.h>

namespace gg::test {

// While alive, every SQLite connection opened in the process goes through
// this medium, which passes all file access to the real one unless told to
// fail. Only one may exist at a time.
class FaultyMedium {
public:
  FaultyMedium();
  ~FaultyMedium();
  FaultyMedium(const FaultyMedium&) = delete;
  FaultyMedium& operator=(const FaultyMedium&) = delete;

  // Every write to a file fails as on a full disk.
  void refuseWrites(bool refuse) { refuseWrites_ = refuse; }
  // The next `writes` writes go through, then every one fails as on a full
  // disk: a disk that fills in the middle of a transaction.
  void refuseWritesAfter(int writes) { writesLeft_ = writes; }
  // Files open as on a read-only mount: nothing can be created, existing
  // files open read-only, and the log's shared-memory file cannot be made.
  void beReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // How many times a file has been flushed to the disk so far.
  int syncs() const { return syncs_; }

private:
  struct File;
  static File* fileOf(sqlite3_file* file);
  static sqlite3_file* realOf(sqlite3_file* file);
  static FaultyMedium* mediumOf(sqlite3_vfs* vfs);
  static sqlite3_vfs* realOf(sqlite3_vfs* vfs);
  static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags);
  static const sqlite3_io_methods kMethods;

  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  bool refuseWrites_ = false;
  int writesLeft_ = -1; // -1: no limit
  bool readOnly_ = false;
  int syncs_ = 0;
};

} // namespace gg::test
