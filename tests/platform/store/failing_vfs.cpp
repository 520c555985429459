/*
 * Puts a layer between SQLite and its real file system that refuses chosen calls on files whose
 * path starts with a prefix. The constructor registers a table of functions as the default VFS;
 * Open then wraps each real file in a File and hands out kMethods, so later calls on that file
 * arrive here first. They return an SQLite error code or forward to the real file. The refusals
 * read the shared State through g, so Set takes effect at once on files already open, and
 * connections must be closed before the FailingVfs goes.
 */
#include "tests/platform/store/failing_vfs.h"

#include <sqlite3.h>

#include <cstring>

namespace cb::test {

namespace {

// real must be looked up before the new VFS is registered, or calls would be forwarded to
// themselves. refused grows by one per refused call, and Set does not reset it.
struct State {
  sqlite3_vfs* real = nullptr;
  std::string prefix;
  FailingVfs::Failure failure = FailingVfs::Failure::None;
  int refused = 0;
};
State* g = nullptr;  // one at a time: SQLite's default is process-wide

// base must stay the first member: SQLite passes a pointer to it and Of casts that back to the
// File. SQLite allocates the block, so nothing here is constructed or freed.
struct File {
  sqlite3_file base;
  bool watched;        // under the prefix
  sqlite3_file* real;  // the real file's own structure follows this one
};

File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real; }
// Counts as well as tests. Since failure holds one value, NoAccess(f) || OutOfSpace(f) adds at
// most one to refused per call.
bool Failing(sqlite3_file* f, FailingVfs::Failure kind) {
  if (!Of(f)->watched || g->failure != kind) return false;
  ++g->refused;
  return true;
}
bool NoAccess(sqlite3_file* f) { return Failing(f, FailingVfs::Failure::NoAccess); }
bool OutOfSpace(sqlite3_file* f) { return Failing(f, FailingVfs::Failure::OutOfSpace); }

int Close(sqlite3_file* f) {
  const int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
  return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
  if (NoAccess(f)) return SQLITE_IOERR_READ;
  return Real(f)->pMethods->xRead(Real(f), p, n, at);
}
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  if (NoAccess(f)) return SQLITE_IOERR_WRITE;
  if (OutOfSpace(f)) return SQLITE_FULL;
  return Real(f)->pMethods->xWrite(Real(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (NoAccess(f) || OutOfSpace(f)) return SQLITE_IOERR_TRUNCATE;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (NoAccess(f)) return SQLITE_IOERR_FSYNC;
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  if (NoAccess(f)) return SQLITE_IOERR_FSTAT;
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// The -shm file of a WAL database is made and grown here: what a full disk refuses first.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
  if (NoAccess(f) || OutOfSpace(f)) return SQLITE_IOERR_SHMSIZE;
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, p);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

// Version 2 covers the shared-memory methods that WAL needs. The two nulls at the end are the
// memory-mapping methods of version 3, so page reads cannot bypass Read.
const sqlite3_io_methods kMethods = {2,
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
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = Of(f);
  // After a failed open SQLite calls xClose only if pMethods is set, so it is cleared before any
  // return.
  file->base.pMethods = nullptr;
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->real->pMethods = nullptr;
  // A temporary file has a null name and is not watched. The match is by plain prefix, so a
  // database's -wal and -shm are watched along with it.
  file->watched = name && std::strncmp(name, g->prefix.c_str(), g->prefix.size()) == 0;
  if (file->watched && g->failure == FailingVfs::Failure::NoAccess) {
    ++g->refused;
    return SQLITE_CANTOPEN;
  }
  const int rc = g->real->xOpen(g->real, name, file->real, flags, outFlags);
  // Follows the real file's pMethods and not rc: an open may fail and still need its xClose, which
  // is reached only through this table.
  if (file->real->pMethods) file->base.pMethods = &kMethods;
  return rc;
}

// Deletes and existence checks are forwarded in every mode, even for watched paths, and do not
// count as refused.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g->real->xDelete(g->real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g->real->xAccess(g->real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g->real->xFullPathname(g->real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g->real->xDlOpen(g->real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g->real->xDlError(g->real, n, out); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g->real->xDlSym(g->real, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { g->real->xDlClose(g->real, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g->real->xRandomness(g->real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g->real->xSleep(g->real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g->real->xCurrentTime(g->real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g->real->xGetLastError(g->real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g->real->xCurrentTimeInt64(g->real, out); }

}  // namespace

FailingVfs::FailingVfs(std::string pathPrefix) : vfs_(new sqlite3_vfs{}) {
  sqlite3_initialize();
  g = new State{sqlite3_vfs_find(nullptr), std::move(pathPrefix), Failure::None, 0};
  sqlite3_vfs& v = *vfs_;
  v.iVersion = 2;
  // Room for the File and, right behind it, the real VFS's own structure, where Open points real.
  v.szOsFile = static_cast<int>(sizeof(File)) + g->real->szOsFile;
  v.mxPathname = g->real->mxPathname;
  v.zName = "curbside-failing";
  v.xOpen = Open;
  v.xDelete = Delete;
  v.xAccess = Access;
  v.xFullPathname = FullPathname;
  v.xDlOpen = DlOpen;
  v.xDlError = DlError;
  v.xDlSym = DlSym;
  v.xDlClose = DlClose;
  v.xRandomness = Randomness;
  v.xSleep = Sleep;
  v.xCurrentTime = CurrentTime;
  v.xGetLastError = GetLastError;
  v.xCurrentTimeInt64 = CurrentTimeInt64;
  sqlite3_vfs_register(vfs_, 1);
}

FailingVfs::~FailingVfs() {
  sqlite3_vfs_unregister(vfs_);
  // Makes the real one the default again by name, instead of whichever VFS SQLite would pick. This
  // needs g, so g is deleted afterwards.
  sqlite3_vfs_register(g->real, 1);
  delete g;
  g = nullptr;
  delete vfs_;
}

void FailingVfs::Set(Failure failure) { g->failure = failure; }
FailingVfs::Failure FailingVfs::failure() const { return g->failure; }
int FailingVfs::refused() const { return g->refused; }

}  // namespace cb::test
