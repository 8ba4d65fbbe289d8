/*
 * Puts a wrapper around SQLite's default file layer. Open() uses the front of the buffer SQLite
 * allocates for a DyingFile and opens the real file in the space behind it; from then on kMethods
 * forwards each operation to that inner file. Write, Truncate and Sync ask Count() first. The
 * counter is global to the process, so all files opened through the layer, such as a database and
 * its log, share one sequence of calls.
 */
#include "DyingVfs.h"

#include <signal.h>
#include <sqlite3.h>

namespace {

int callCount = 0;
// 0 never matches, because Count() increments before it compares.
int dieAtCall = 0;
sqlite3_vfs* realVfs = nullptr;
// Static because SQLite keeps the pointer it is given at registration.
sqlite3_vfs dyingVfs;

struct DyingFile {
  // Must stay the first member: SQLite knows only a sqlite3_file*, and Real() casts that same
  // address back to DyingFile.
  sqlite3_file base;
  sqlite3_file* real;  // lives in the same allocation, right after this struct
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<DyingFile*>(file)->real; }

// True when this call is the one that must die.
bool Count() { return ++callCount == dieAtCall; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), out, n, at); }
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  if (Count()) {
    // Of a 4096-byte page, 2048 bytes reach the file. They outlive the process, since the system
    // already holds them when the signal strikes.
    Real(f)->pMethods->xWrite(Real(f), in, n / 2, at);
    ::raise(SIGKILL);
  }
  return Real(f)->pMethods->xWrite(Real(f), in, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  // Dies before the real call, so the file keeps its old length.
  if (Count()) ::raise(SIGKILL);
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (Count()) ::raise(SIGKILL);
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

// Filled by position, so the order must follow SQLite's struct. Version 3 announces the
// shared-memory calls and Fetch/Unfetch; they are forwarded unchecked, so the real file's table
// has to offer them too.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* dying = reinterpret_cast<DyingFile*>(file);
  dying->real = reinterpret_cast<sqlite3_file*>(dying + 1);
  const int rc = realVfs->xOpen(realVfs, name, dying->real, flags, outFlags);
  // SQLite calls xClose after a failed open if pMethods is set, so this mirrors what the real
  // layer left there.
  dying->base.pMethods = dying->real->pMethods ? &kMethods : nullptr;
  return rc;
}

}  // namespace

// Call once per process: a second call would find dyingVfs as the default and make it forward to
// itself.
void DyingVfs::Install() {
  realVfs = sqlite3_vfs_find(nullptr);
  // The copy keeps the real functions for everything but opening, such as deleting files.
  dyingVfs = *realVfs;
  dyingVfs.zName = "dying";
  // Room for both parts: a struct of 16 bytes and a real file of 120 would need 136.
  dyingVfs.szOsFile = static_cast<int>(sizeof(DyingFile)) + realVfs->szOsFile;
  dyingVfs.xOpen = Open;
  sqlite3_vfs_register(&dyingVfs, 1);
}

void DyingVfs::DieAt(int call) {
  callCount = 0;
  dieAtCall = call;
}

int DyingVfs::calls() { return callCount; }
