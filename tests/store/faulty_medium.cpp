/*
 * Puts a VFS in front of SQLite's default one and takes its place as the default, so connections
 * that name no VFS pass through it. The constructor registers it, open() builds a File for each
 * file SQLite opens, and kMethods then serves the calls on that file. Calls are passed on with the
 * real VFS or file in place of the wrapper; the faults are decided in open(), xWrite and xShmMap
 * from switches that all files of the medium share. The switches are read at each call, so a test
 * can change them while a connection is open.
 */
#include "tests/store/faulty_medium.h"

#include <cassert>

namespace gg::test {

// An open file of the medium: its own header, then the real file's handle.
struct FaultyMedium::File {
  // Must stay the first member: SQLite only knows the file by this header's address, and fileOf()
  // casts that address back to the whole File.
  sqlite3_file base;
  FaultyMedium* medium;
  // Points into the same block of memory, just past this struct, so it is never freed on its own.
  sqlite3_file* real;
};

FaultyMedium::File* FaultyMedium::fileOf(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
sqlite3_file* FaultyMedium::realOf(sqlite3_file* file) { return fileOf(file)->real; }
// The callbacks are plain functions without captures; pAppData, set in the constructor, is their
// only way to the object.
FaultyMedium* FaultyMedium::mediumOf(sqlite3_vfs* vfs) { return static_cast<FaultyMedium*>(vfs->pAppData); }
sqlite3_vfs* FaultyMedium::realOf(sqlite3_vfs* vfs) { return mediumOf(vfs)->real_; }

// The medium keeps a pointer to itself in the file; the methods below find
// the real file through it and pass the call on.
const sqlite3_io_methods FaultyMedium::kMethods = {
    .iVersion = 3,
    .xClose =
        [](sqlite3_file* file) {
          sqlite3_file* real = realOf(file);
          return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
        },
    .xRead = [](sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
      return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
    },
    .xWrite = [](sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
      FaultyMedium* medium = fileOf(file)->medium;
      // Zero means the allowance is used up, while a negative count means no limit. After
      // refuseWritesAfter(2) the count goes 2, 1, 0 and the third write is refused before it
      // touches the real file. Writes to the database and its log draw on the same count.
      if (medium->refuseWrites_ || medium->writesLeft_ == 0) {
        return SQLITE_FULL;
      }
      // Leaves -1 alone, so an unlimited medium never counts down to a refusal.
      if (medium->writesLeft_ > 0) --medium->writesLeft_;
      return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
    },
    .xTruncate = [](sqlite3_file* file,
                    sqlite3_int64 size) { return realOf(file)->pMethods->xTruncate(realOf(file), size); },
    .xSync =
        [](sqlite3_file* file, int flags) {
          // Counted before the real call, so the total covers syncs of every file whatever their
          // result.
          ++fileOf(file)->medium->syncs_;
          return realOf(file)->pMethods->xSync(realOf(file), flags);
        },
    .xFileSize = [](sqlite3_file* file,
                    sqlite3_int64* size) { return realOf(file)->pMethods->xFileSize(realOf(file), size); },
    .xLock = [](sqlite3_file* file, int level) { return realOf(file)->pMethods->xLock(realOf(file), level); },
    .xUnlock = [](sqlite3_file* file, int level) { return realOf(file)->pMethods->xUnlock(realOf(file), level); },
    .xCheckReservedLock = [](sqlite3_file* file,
                             int* out) { return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out); },
    .xFileControl = [](sqlite3_file* file, int op,
                       void* arg) { return realOf(file)->pMethods->xFileControl(realOf(file), op, arg); },
    .xSectorSize = [](sqlite3_file* file) { return realOf(file)->pMethods->xSectorSize(realOf(file)); },
    .xDeviceCharacteristics =
        [](sqlite3_file* file) { return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file)); },
    .xShmMap =
        [](sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
          // On a read-only mount the shared-memory file beside the log
          // cannot be created.
          if (fileOf(file)->medium->readOnly_) {
            return SQLITE_CANTOPEN;
          }
          return realOf(file)->pMethods->xShmMap(realOf(file), page, pageSize, extend, out);
        },
    .xShmLock = [](sqlite3_file* file, int offset, int n,
                   int flags) { return realOf(file)->pMethods->xShmLock(realOf(file), offset, n, flags); },
    .xShmBarrier = [](sqlite3_file* file) { realOf(file)->pMethods->xShmBarrier(realOf(file)); },
    .xShmUnmap = [](sqlite3_file* file,
                    int deleteFlag) { return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag); },
    .xFetch = [](sqlite3_file* file, sqlite3_int64 offset, int amount,
                 void** out) { return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, out); },
    .xUnfetch = [](sqlite3_file* file, sqlite3_int64 offset,
                   void* page) { return realOf(file)->pMethods->xUnfetch(realOf(file), offset, page); },
};

int FaultyMedium::open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  FaultyMedium* medium = mediumOf(vfs);
  sqlite3_vfs* real = medium->real_;
  File* own = fileOf(file);
  // SQLite calls xClose after a failed open if the methods are set, so they stay null until the
  // real file is open.
  own->base.pMethods = nullptr;
  own->medium = medium;
  own->real = reinterpret_cast<sqlite3_file*>(own + 1);
  // Cleared so that the check after a failed xOpen does not read leftover memory.
  own->real->pMethods = nullptr;

  if (medium->readOnly_ && (flags & SQLITE_OPEN_READWRITE) != 0) {
    // Only an existing save file opens, and then read-only, as SQLite's own
    // file access does when the system refuses it for writing.
    int exists = 0;
    // Logs, journals and unnamed temporary files are refused here when they ask for write access;
    // a request that is already read-only skips this block.
    if ((flags & SQLITE_OPEN_MAIN_DB) == 0 || name == nullptr ||
        real->xAccess(real, name, SQLITE_ACCESS_EXISTS, &exists) != SQLITE_OK || exists == 0) {
      return SQLITE_CANTOPEN;
    }
    // For example, READWRITE | CREATE | MAIN_DB becomes READONLY | MAIN_DB. CREATE has to go too,
    // as it is only valid together with READWRITE.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int rc = real->xOpen(real, name, own->real, flags, outFlags);
  if (rc != SQLITE_OK) {
    // SQLite sees only the wrapper, whose methods are still null, so it will not close a real file
    // left half open; that has to happen here.
    if (own->real->pMethods != nullptr) {
      own->real->pMethods->xClose(own->real);
    }
    return rc;
  }
  own->base.pMethods = &kMethods;
  return SQLITE_OK;
}

// The real VFS is looked up before this one is registered; afterwards the default would be the
// medium itself and each call would lead back to it.
FaultyMedium::FaultyMedium() : real_(sqlite3_vfs_find(nullptr)) {
  assert(sqlite3_vfs_find("gg-faulty-medium") == nullptr && "only one FaultyMedium may exist at a time");
  // Version 2 includes xCurrentTimeInt64 but not the system-call members, which can therefore be
  // null. SQLite allocates szOsFile bytes per file, so it must hold File and the real file behind
  // it: with 8-byte pointers, 24 bytes plus, say, 120 gives 144.
  vfs_ = {
      .iVersion = 2,
      .szOsFile = int(sizeof(File)) + real_->szOsFile,
      .mxPathname = real_->mxPathname,
      .pNext = nullptr,
      .zName = "gg-faulty-medium",
      .pAppData = this,
      .xOpen = &FaultyMedium::open,
      .xDelete = [](sqlite3_vfs* vfs, const char* name,
                    int syncDir) { return realOf(vfs)->xDelete(realOf(vfs), name, syncDir); },
      .xAccess = [](sqlite3_vfs* vfs, const char* name, int what,
                    int* out) { return realOf(vfs)->xAccess(realOf(vfs), name, what, out); },
      .xFullPathname = [](sqlite3_vfs* vfs, const char* name, int size,
                          char* out) { return realOf(vfs)->xFullPathname(realOf(vfs), name, size, out); },
      .xDlOpen = [](sqlite3_vfs* vfs, const char* name) { return realOf(vfs)->xDlOpen(realOf(vfs), name); },
      .xDlError = [](sqlite3_vfs* vfs, int size, char* out) { realOf(vfs)->xDlError(realOf(vfs), size, out); },
      .xDlSym = [](sqlite3_vfs* vfs, void* handle,
                   const char* symbol) { return realOf(vfs)->xDlSym(realOf(vfs), handle, symbol); },
      .xDlClose = [](sqlite3_vfs* vfs, void* handle) { realOf(vfs)->xDlClose(realOf(vfs), handle); },
      .xRandomness = [](sqlite3_vfs* vfs, int size,
                        char* out) { return realOf(vfs)->xRandomness(realOf(vfs), size, out); },
      .xSleep = [](sqlite3_vfs* vfs, int micros) { return realOf(vfs)->xSleep(realOf(vfs), micros); },
      .xCurrentTime = [](sqlite3_vfs* vfs, double* out) { return realOf(vfs)->xCurrentTime(realOf(vfs), out); },
      .xGetLastError = [](sqlite3_vfs* vfs, int size,
                          char* out) { return realOf(vfs)->xGetLastError(realOf(vfs), size, out); },
      .xCurrentTimeInt64 = [](sqlite3_vfs* vfs,
                              sqlite3_int64* out) { return realOf(vfs)->xCurrentTimeInt64(realOf(vfs), out); },
      .xSetSystemCall = nullptr,
      .xGetSystemCall = nullptr,
      .xNextSystemCall = nullptr,
  };
  // SQLite keeps the address of vfs_, not a copy, so the object must stay where it is until it is
  // unregistered.
  sqlite3_vfs_register(&vfs_, 1);
}

// Connections opened through the medium must be closed first, since their files still point to it.
// Declaring the medium before the store gives that order.
FaultyMedium::~FaultyMedium() {
  sqlite3_vfs_register(real_, 1);
  sqlite3_vfs_unregister(&vfs_);
}

} // namespace gg::test
