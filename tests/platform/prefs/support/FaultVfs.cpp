/*
 * Wraps SQLite's default VFS and the store's own file operations to inject I/O errors and imitate
 * power cuts on real files. Tracked changes reach the real file at once, while what they replaced
 * is queued by path until a sync drops it; name changes wait in the same way for a sync of their
 * folder. A cut rolls these queues back fully or in part, runs the callback and switches the power
 * off, after which tracked writes, truncates, syncs and deletes fail until Reset. One process-wide
 * State ties the VFS callbacks, the file system object and the FaultVfs controls together.
 */
#include "platform/prefs/support/FaultVfs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <random>
#include <stdexcept>
#include <vector>

namespace Testing {
namespace {

// One change to a file that no sync has made durable yet, with what it replaced.
struct PendingOp {
  enum class Type { Write, Truncate } type;
  sqlite3_int64 offset;  // write offset, or the new size of a truncate
  std::string data;      // bytes written (writes only)
  std::string before;    // bytes the op overwrote or cut off, within the old size
  sqlite3_int64 oldSize;
};

struct Fault {
  int code = SQLITE_OK;
  int skip = 0;
  int count = 0;  // negative: every call
  bool active = false;

  // Decides whether this call fails. With skip 2 and count 1, two calls pass, the third fails and
  // the fault turns itself off. A negative count never reaches the decrement, so it goes on
  // failing until replaced or reset.
  bool Fire() {
    if (!active) return false;
    if (skip > 0) {
      --skip;
      return false;
    }
    if (count > 0 && --count == 0) active = false;
    return true;
  }
};

// A change to a folder's names that no sync of the folder has made durable yet. A removed file, and
// a file a rename replaced, live on under a grave name so that a cut can bring them back.
struct NameOp {
  enum class Type { Create, Remove, Rename } type;
  std::string path;   // the name created or removed; for a rename, the new name
  std::string from;   // for a rename, the old name
  std::string grave;  // where the removed or replaced file is kept; empty when there was none
};

struct State {
  sqlite3_vfs* real = nullptr;
  sqlite3_vfs vfs{};
  std::map<std::string, std::vector<PendingOp>> pending;  // by the file's current full path
  std::vector<NameOp> unsyncedNames;                      // oldest first
  // Reset leaves this counter alone, so grave names stay unique for the whole process.
  long graves = 0;
  Fault writeFault, syncFault;
  int faultsTriggered = 0;
  // When false, the real sync is skipped but the bookkeeping still treats the data as durable.
  bool realSync = true;
  bool readOnlyDatabases = false;
  long ops = 0;
  bool armed = false;
  // Operations left until the cut; it only counts down while armed.
  long cutAt = 0;
  PowerCutMode mode = PowerCutMode::DropUnsynced;
  std::uint64_t seed = 0;
  std::function<void()> onCut;
  bool off = false;
};

State& S() {
  static State state;
  return state;
}

struct FaultFile {
  // Must stay the first member: SQLite only knows a sqlite3_file pointer, and F() casts that same
  // address back to FaultFile.
  sqlite3_file base;
  // Points into the same SQLite allocation, just behind this struct, so it is not freed
  // separately.
  sqlite3_file* real;
  std::string* path;  // null for files that are not tracked
  // A journal or WAL opened to be created: the unix VFS syncs its folder at the file's first sync.
  bool syncFolderOnSync;
};

// Rounds the struct size up to a multiple of 16 so that the real VFS's file object behind it
// starts aligned: 32 stays 32, 40 becomes 48.
constexpr int kRealOffset = (sizeof(FaultFile) + 15) / 16 * 16;

// The VFS runs inside SQLite's C code: a broken test file system ends the test process loudly.
[[noreturn]] void Fatal(const char* what) {
  std::fprintf(stderr, "FaultVfs: %s\n", what);
  std::abort();
}

FaultFile* F(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file); }
sqlite3_file* R(sqlite3_file* file) { return F(file)->real; }

sqlite3_int64 RealSize(sqlite3_file* real) {
  sqlite3_int64 size = 0;
  if (real->pMethods->xFileSize(real, &size) != SQLITE_OK) Fatal("xFileSize failed");
  return size;
}

// Reads the half-open range from `from` to `to`; an empty or reversed range gives no bytes. SQLite
// reports a short read as an error, which is fatal here, so callers must keep `to` within the file
// size.
std::string ReadRange(sqlite3_file* real, sqlite3_int64 from, sqlite3_int64 to) {
  std::string bytes;
  if (to <= from) return bytes;
  bytes.resize(static_cast<std::size_t>(to - from));
  const int rc = real->pMethods->xRead(real, bytes.data(), static_cast<int>(bytes.size()), from);
  if (rc != SQLITE_OK) Fatal("reading a pre-image failed");
  return bytes;
}

// pwrite may accept fewer bytes than asked, so this moves on by what was written until nothing is
// left.
void PWriteAll(int fd, const char* data, std::size_t size, sqlite3_int64 offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, offset);
    if (n <= 0) Fatal("pwrite failed during a power cut");
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
}

void Resize(int fd, sqlite3_int64 size) {
  if (::ftruncate(fd, size) != 0) Fatal("ftruncate failed during a power cut");
}

// Only a write can be applied in part through `writeBytes`. A truncate ignores it, since its
// offset is the new size.
void Apply(int fd, const PendingOp& op, std::size_t writeBytes) {
  if (op.type == PendingOp::Type::Write) {
    PWriteAll(fd, op.data.data(), writeBytes, op.offset);
  } else {
    Resize(fd, op.offset);
  }
}

// Rewrites one file as the disk holds it after the cut: first back to its synced content (undoing
// the pending ops newest first), then the ops the mode lets through, oldest first.
void CutFile(const std::string& path, const std::vector<PendingOp>& ops, PowerCutMode mode, std::mt19937_64& rng) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;  // deleted since: nothing of it survives to rewrite
  // Each pre-image describes the file just before its own operation, so it only fits once all
  // newer ones have been undone.
  for (auto it = ops.rbegin(); it != ops.rend(); ++it) {
    // Both kinds recorded what they replaced at `offset`; the old size undoes any growth.
    PWriteAll(fd, it->before.data(), it->before.size(), it->offset);
    Resize(fd, it->oldSize);
  }
  auto tornLength = [&](const PendingOp& op) {
    // Gives 0 to size - 1 bytes, so a torn write always lacks at least its last byte. The empty
    // case is split off because size - 1 would wrap around.
    return op.data.empty() ? 0 : std::uniform_int_distribution<std::size_t>(0, op.data.size() - 1)(rng);
  };
  switch (mode) {
    case PowerCutMode::DropUnsynced: break;
    case PowerCutMode::TornPrefix: {
      // May equal the number of operations, and then all of them survive. With three operations
      // and kept 1, the first is applied in full, the second is torn if it is a write, and the
      // third is lost.
      const std::size_t kept = std::uniform_int_distribution<std::size_t>(0, ops.size())(rng);
      for (std::size_t i = 0; i < kept; ++i) Apply(fd, ops[i], ops[i].data.size());
      if (kept < ops.size() && ops[kept].type == PendingOp::Type::Write) Apply(fd, ops[kept], tornLength(ops[kept]));
      break;
    }
    case PowerCutMode::Scrambled:
      for (const PendingOp& op : ops) {
        // Each operation draws its own fate: 0 applies it in full, 1 tears a write, 2 drops it. A
        // truncate is dropped on 1 as well. A later write can therefore survive an earlier one
        // that was lost.
        const int choice = std::uniform_int_distribution<int>(0, 2)(rng);
        if (choice == 0) Apply(fd, op, op.data.size());
        if (choice == 1 && op.type == PendingOp::Type::Write) Apply(fd, op, tornLength(op));
      }
      break;
  }
  ::close(fd);
}

std::string FolderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }
// Graves live below the folder of their file because rename and link cannot cross file systems.
std::string GraveFolder(const std::string& folder) { return folder + "/.fault-vfs-graves"; }

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Unsynced writes follow their file to its new name.
void MovePending(const std::string& from, const std::string& to) {
  State& s = S();
  auto found = s.pending.find(from);
  if (found == s.pending.end()) return;
  std::vector<PendingOp> ops = std::move(found->second);
  s.pending.erase(found);
  // Replaces whatever was queued under the new name, so a caller that still needs that queue has
  // to move it away first.
  s.pending[to] = std::move(ops);
}

std::string NewGrave(const std::string& path) {
  // The mkdir result is ignored because the folder usually exists after the first grave.
  const std::string folder = GraveFolder(FolderOf(path));
  ::mkdir(folder.c_str(), 0755);
  return folder + "/" + std::to_string(++S().graves);
}

// Records a removal that only a sync of the folder makes durable; the file is kept under a grave name.
bool RemoveName(const std::string& path) {
  const std::string grave = NewGrave(path);
  if (::rename(path.c_str(), grave.c_str()) != 0) return false;
  // The queue follows the file into its grave, so a cut can still roll back the content before the
  // file gets its old name back.
  MovePending(path, grave);
  S().unsyncedNames.push_back({NameOp::Type::Remove, path, {}, grave});
  return true;
}

bool RenameName(const std::string& from, const std::string& to) {
  std::string grave;
  if (Exists(to)) {
    grave = NewGrave(to);
    // A hard link keeps the old file reachable while its name stays in place, so the rename below
    // still replaces it in one step.
    if (::link(to.c_str(), grave.c_str()) != 0) Fatal("cannot keep a renamed-over file");
  }
  if (::rename(from.c_str(), to.c_str()) != 0) {
    // unlink may overwrite errno, and the caller should see why the rename failed.
    const int error = errno;
    if (!grave.empty()) ::unlink(grave.c_str());
    errno = error;
    return false;
  }
  // The replaced file's queue must leave first; the next call would otherwise overwrite it with
  // the queue of the renamed file.
  if (!grave.empty()) MovePending(to, grave);
  MovePending(from, to);
  S().unsyncedNames.push_back({NameOp::Type::Rename, to, from, grave});
  return true;
}

// A sync of `folder`: every name change in it is now durable and its graves can go.
void SyncNames(const std::string& folder) {
  std::vector<NameOp>& names = S().unsyncedNames;
  for (auto it = names.begin(); it != names.end();) {
    // A rename is matched by the folder of its new name only.
    if (FolderOf(it->path) != folder) {
      ++it;
      continue;
    }
    if (!it->grave.empty()) {
      ::unlink(it->grave.c_str());
      // The grave is gone for good, so writes queued for it have nothing left to undo.
      S().pending.erase(it->grave);
    }
    it = names.erase(it);
  }
}

void UndoName(const NameOp& op) {
  switch (op.type) {
    case NameOp::Type::Create: ::unlink(op.path.c_str()); break;
    case NameOp::Type::Remove: ::rename(op.grave.c_str(), op.path.c_str()); break;
    case NameOp::Type::Rename:
      ::rename(op.path.c_str(), op.from.c_str());
      // Comes after the first rename has freed the name. In the other order the restored file
      // would be moved away under the old name.
      if (!op.grave.empty()) ::rename(op.grave.c_str(), op.path.c_str());
      break;
  }
}

// Name changes reach the disk in order (a journaling file system commits them so): the cut keeps a
// prefix of the unsynced ones, none of them when only synced state survives.
void CutNames(PowerCutMode mode, std::mt19937_64& rng) {
  State& s = S();
  const std::size_t count = s.unsyncedNames.size();
  const std::size_t kept =
      mode == PowerCutMode::DropUnsynced ? 0 : std::uniform_int_distribution<std::size_t>(0, count)(rng);
  // Undoes the newest first, since later changes build on earlier names. With three changes and
  // kept 1, it undoes index 2, then index 1.
  for (std::size_t i = count; i-- > kept;) UndoName(s.unsyncedNames[i]);
  std::vector<std::string> graveFolders;
  for (const NameOp& op : s.unsyncedNames) {
    if (!op.grave.empty()) graveFolders.push_back(FolderOf(op.grave));
  }
  std::error_code ignored;
  // Runs after the undo, which takes files out of these folders. What remains belongs to removals
  // and renames that survived the cut.
  for (const std::string& folder : graveFolders) std::filesystem::remove_all(folder, ignored);
  s.unsyncedNames.clear();
}

void DoCut(PowerCutMode mode, std::uint64_t seed) {
  State& s = S();
  // The queues are walked in path order and the generator is seeded here, so the same operations
  // and seed give the same damage.
  std::mt19937_64 rng(seed);
  // Contents go first because the queues are keyed by current paths, graves included; CutNames
  // then moves files and deletes the graves.
  for (const auto& [path, ops] : s.pending) {
    if (!ops.empty()) CutFile(path, ops, mode, rng);
  }
  s.pending.clear();
  CutNames(mode, rng);
  s.armed = false;
  // Disarmed and with the callback moved out of State, file operations made inside the callback
  // cannot set off this cut again. The power only counts as off once the callback returns.
  std::function<void()> onCut = std::move(s.onCut);
  s.onCut = nullptr;
  if (onCut) onCut();
  s.off = true;
}

// Counts one mutating op; true when it is the one the armed cut waits for.
bool CountOp() {
  State& s = S();
  ++s.ops;
  // With cutAt 1 the very next operation is hit. The check of `armed` comes first, so the
  // countdown stands still while no cut is armed.
  return s.armed && --s.cutAt <= 0;
}

int xClose(sqlite3_file* file) {
  FaultFile* f = F(file);
  int rc = SQLITE_OK;
  if (f->real->pMethods) rc = f->real->pMethods->xClose(f->real);
  // Frees only the path. Queued operations stay in State, because closing a file does not make its
  // data durable.
  delete f->path;
  f->path = nullptr;
  return rc;
}

int xRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  return R(file)->pMethods->xRead(R(file), buffer, amount, offset);
}

int xWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  FaultFile* f = F(file);
  State& s = S();
  if (!f->path) return f->real->pMethods->xWrite(f->real, buffer, amount, offset);
  if (s.off) return SQLITE_IOERR_WRITE;
  // An injected fault comes before the counting and the real write, so a failed call neither
  // changes the file nor brings an armed cut closer.
  if (s.writeFault.Fire()) {
    ++s.faultsTriggered;
    return s.writeFault.code;
  }
  const bool cut = CountOp();
  PendingOp op{PendingOp::Type::Write, offset, std::string(static_cast<const char*>(buffer), static_cast<std::size_t>(amount)),
               {}, RealSize(f->real)};
  // Only bytes inside the old size have a pre-image. Writing 8 bytes at offset 6 of a 10-byte file
  // saves bytes 6 to 9; the undo writes them back and shrinks the file from 14 to 10.
  op.before = ReadRange(f->real, offset, std::min<sqlite3_int64>(offset + amount, op.oldSize));
  const int rc = f->real->pMethods->xWrite(f->real, buffer, amount, offset);
  if (rc == SQLITE_OK) s.pending[*f->path].push_back(std::move(op));
  // The cut comes after the write was queued, so the interrupted write itself may survive, be torn
  // or vanish according to the mode.
  if (cut) {
    DoCut(s.mode, s.seed);
    return SQLITE_IOERR_WRITE;
  }
  return rc;
}

int xTruncate(sqlite3_file* file, sqlite3_int64 size) {
  FaultFile* f = F(file);
  State& s = S();
  if (!f->path) return f->real->pMethods->xTruncate(f->real, size);
  if (s.off) return SQLITE_IOERR_TRUNCATE;
  const bool cut = CountOp();
  PendingOp op{PendingOp::Type::Truncate, size, {}, {}, RealSize(f->real)};
  // Saves the tail that is about to go: cutting 100 bytes to 40 keeps bytes 40 to 99. A truncate
  // that does not shrink the file saves nothing.
  op.before = ReadRange(f->real, size, op.oldSize);
  const int rc = f->real->pMethods->xTruncate(f->real, size);
  if (rc == SQLITE_OK) s.pending[*f->path].push_back(std::move(op));
  if (cut) {
    DoCut(s.mode, s.seed);
    return SQLITE_IOERR_TRUNCATE;
  }
  return rc;
}

int xSync(sqlite3_file* file, int flags) {
  FaultFile* f = F(file);
  State& s = S();
  if (!f->path) return f->real->pMethods->xSync(f->real, flags);
  if (s.off) return SQLITE_IOERR_FSYNC;
  if (s.syncFault.Fire()) {
    ++s.faultsTriggered;
    return s.syncFault.code;
  }
  // Here the cut replaces the sync, so everything still queued for this file counts as unsynced.
  if (CountOp()) {
    DoCut(s.mode, s.seed);
    return SQLITE_IOERR_FSYNC;
  }
  const int rc = s.realSync ? f->real->pMethods->xSync(f->real, flags) : SQLITE_OK;
  if (rc == SQLITE_OK) {
    // From here on a cut can no longer undo these operations. After a failed sync they stay
    // queued.
    s.pending.erase(*f->path);
    if (f->syncFolderOnSync) SyncNames(FolderOf(*f->path));
    f->syncFolderOnSync = false;
  }
  return rc;
}

int xFileSize(sqlite3_file* file, sqlite3_int64* size) { return R(file)->pMethods->xFileSize(R(file), size); }
int xLock(sqlite3_file* file, int level) { return R(file)->pMethods->xLock(R(file), level); }
int xUnlock(sqlite3_file* file, int level) { return R(file)->pMethods->xUnlock(R(file), level); }
int xCheckReservedLock(sqlite3_file* file, int* out) { return R(file)->pMethods->xCheckReservedLock(R(file), out); }
int xFileControl(sqlite3_file* file, int op, void* arg) { return R(file)->pMethods->xFileControl(R(file), op, arg); }
int xSectorSize(sqlite3_file* file) { return R(file)->pMethods->xSectorSize(R(file)); }
int xDeviceCharacteristics(sqlite3_file* file) { return R(file)->pMethods->xDeviceCharacteristics(R(file)); }
// The shared-memory calls go straight through without tracking: SQLite can rebuild the WAL index
// after a crash, so it need not be durable.
int xShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  return R(file)->pMethods->xShmMap(R(file), region, size, extend, out);
}
int xShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return R(file)->pMethods->xShmLock(R(file), offset, n, flags);
}
void xShmBarrier(sqlite3_file* file) { R(file)->pMethods->xShmBarrier(R(file)); }
int xShmUnmap(sqlite3_file* file, int deleteFlag) { return R(file)->pMethods->xShmUnmap(R(file), deleteFlag); }
int xFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  return R(file)->pMethods->xFetch(R(file), offset, amount, out);
}
int xUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  return R(file)->pMethods->xUnfetch(R(file), offset, page);
}

// The entries are positional and must keep the order of sqlite3_io_methods. Version 3 announces
// the shared-memory and fetch calls, so the real file's methods must provide them too.
const sqlite3_io_methods kMethods = {
    3,         xClose,     xRead,       xWrite,         xTruncate,   xSync,
    xFileSize, xLock,      xUnlock,     xCheckReservedLock, xFileControl, xSectorSize,
    xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap, xFetch,
    xUnfetch,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  State& s = S();
  // Dropping the create flag as well means that a missing database is not created in this mode.
  if (s.readOnlyDatabases && (flags & SQLITE_OPEN_MAIN_DB) != 0) {
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  // Constructed in memory that SQLite owns, so no destructor runs; xClose frees the path instead.
  FaultFile* f = new (file) FaultFile{};
  f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
  f->real->pMethods = nullptr;
  // Temporary, unnamed and delete-on-close files are left untracked, as nothing of them has to
  // outlive a power cut.
  const bool durable = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) != 0 &&
                       (flags & SQLITE_OPEN_DELETEONCLOSE) == 0 && name;
  const bool creates = durable && (flags & SQLITE_OPEN_CREATE) != 0;
  // Has to be asked before the real open, which may create the file and hide that the name is new.
  const bool existed = creates && Exists(name);
  const int rc = s.real->xOpen(s.real, name, f->real, flags, outFlags);
  // SQLite calls xClose after a failed open if the methods are set, so this follows what the real
  // VFS did.
  file->pMethods = f->real->pMethods ? &kMethods : nullptr;
  if (rc == SQLITE_OK && durable) {
    f->path = new std::string(name);
    f->syncFolderOnSync = creates && (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) != 0;
    if (creates && !existed) s.unsyncedNames.push_back({NameOp::Type::Create, name, {}, {}});
  }
  return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  State& s = S();
  if (s.off) return SQLITE_IOERR_DELETE;
  // Lets the real VFS choose the error code for a missing file. Nothing changes on disk, so it is
  // not counted as an operation.
  if (!Exists(name)) return s.real->xDelete(s.real, name, syncDir);
  if (CountOp()) {
    DoCut(s.mode, s.seed);
    return SQLITE_IOERR_DELETE;
  }
  if (!RemoveName(name)) return SQLITE_IOERR_DELETE;
  if (syncDir) SyncNames(FolderOf(name));
  return SQLITE_OK;
}

// The store's own renames, removals and syncs, modelled like SQLite's file operations.
class FaultFileSystem final : public Engine::PrefsFileSystem {
 public:
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return Mutate([&] { return RenameName(from.string(), to.string()); });
  }
  bool Remove(const std::filesystem::path& path) override {
    // Removing a missing file succeeds without being counted. With the power off it goes on to
    // Mutate, which fails it.
    if (!S().off && !Exists(path.string())) return true;
    return Mutate([&] { return RemoveName(path.string()); });
  }
  bool SyncFile(const std::filesystem::path& path) override {
    return Mutate([&] {
      if (S().realSync && !Engine::PrefsFileSystem::Posix()->SyncFile(path)) return false;
      // The queue is found by exact path text, so the path must be spelled as SQLite passed it to
      // xOpen.
      S().pending.erase(path.string());
      return true;
    });
  }
  bool SyncFolder(const std::filesystem::path& folder) override {
    return Mutate([&] {
      if (S().realSync && !Engine::PrefsFileSystem::Posix()->SyncFolder(folder)) return false;
      SyncNames(folder.string());
      return true;
    });
  }

 private:
  // Counts the operation (an armed cut may land on it, and then it never happens) and runs it.
  template <class Op>
  static bool Mutate(Op op) {
    State& s = S();
    // DoCut turns the power off, so the check below then fails the very operation the cut landed
    // on.
    if (!s.off && CountOp()) DoCut(s.mode, s.seed);
    if (s.off) {
      errno = EIO;
      return false;
    }
    return op();
  }
};

// The forwarders pass the real VFS and not the wrapper, since an implementation may rely on the
// data in its own object.
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return S().real->xAccess(S().real, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return S().real->xFullPathname(S().real, name, size, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return S().real->xDlOpen(S().real, name); }
void xDlError(sqlite3_vfs*, int size, char* out) { S().real->xDlError(S().real, size, out); }
void (*xDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return S().real->xDlSym(S().real, handle, symbol); }
void xDlClose(sqlite3_vfs*, void* handle) { S().real->xDlClose(S().real, handle); }
int xRandomness(sqlite3_vfs*, int size, char* out) { return S().real->xRandomness(S().real, size, out); }
int xSleep(sqlite3_vfs*, int micros) { return S().real->xSleep(S().real, micros); }
int xCurrentTime(sqlite3_vfs*, double* out) { return S().real->xCurrentTime(S().real, out); }
int xGetLastError(sqlite3_vfs*, int size, char* out) { return S().real->xGetLastError(S().real, size, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return S().real->xCurrentTimeInt64(S().real, out); }

}  // namespace

FaultVfs& FaultVfs::Get() {
  static FaultVfs* instance = [] {
    State& s = S();
    s.real = sqlite3_vfs_find(nullptr);
    if (!s.real) throw std::runtime_error("FaultVfs: no default VFS");
    s.vfs.iVersion = 2;
    // SQLite allocates this many bytes per open file: the wrapper, its padding and the real VFS's
    // file object.
    s.vfs.szOsFile = kRealOffset + s.real->szOsFile;
    s.vfs.mxPathname = s.real->mxPathname;
    s.vfs.zName = kName;
    s.vfs.xOpen = xOpen;
    s.vfs.xDelete = xDelete;
    s.vfs.xAccess = xAccess;
    s.vfs.xFullPathname = xFullPathname;
    s.vfs.xDlOpen = xDlOpen;
    s.vfs.xDlError = xDlError;
    s.vfs.xDlSym = xDlSym;
    s.vfs.xDlClose = xDlClose;
    s.vfs.xRandomness = xRandomness;
    s.vfs.xSleep = xSleep;
    s.vfs.xCurrentTime = xCurrentTime;
    s.vfs.xGetLastError = xGetLastError;
    s.vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The 0 keeps the real VFS as the default, so only connections that ask for this one by name
    // go through it.
    if (sqlite3_vfs_register(&s.vfs, 0) != SQLITE_OK) throw std::runtime_error("FaultVfs: cannot register");
    return new FaultVfs();
  }();
  return *instance;
}

// Forgets the queues without touching the files: unsynced changes stay in place and later cuts
// treat them as durable. The mode, seed and countdown are left, as ArmPowerCut sets them anew.
void FaultVfs::Reset() {
  State& s = S();
  s.pending.clear();
  s.unsyncedNames.clear();
  s.writeFault = {};
  s.syncFault = {};
  s.faultsTriggered = 0;
  s.realSync = true;
  s.readOnlyDatabases = false;
  s.ops = 0;
  s.armed = false;
  s.onCut = nullptr;
  s.off = false;
}

void FaultVfs::InjectFault(FaultOp op, int code, int skip, int count) {
  Fault& fault = op == FaultOp::Write ? S().writeFault : S().syncFault;
  // Replaces any earlier fault of the same kind; a count of 0 switches it off. Skip 1 with count 2
  // lets one call pass and fails the next two.
  fault = {code, skip, count, count != 0};
}

int FaultVfs::FaultsTriggered() const { return S().faultsTriggered; }

std::shared_ptr<Engine::PrefsFileSystem> FaultVfs::Files() {
  static const std::shared_ptr<Engine::PrefsFileSystem> files = std::make_shared<FaultFileSystem>();
  return files;
}
void FaultVfs::SetRealSync(bool realSync) { S().realSync = realSync; }
void FaultVfs::SetReadOnlyDatabases(bool readOnly) { S().readOnlyDatabases = readOnly; }

void FaultVfs::ArmPowerCut(PowerCutMode mode, std::uint64_t seed, long afterOps, std::function<void()> onCut) {
  State& s = S();
  // The count starts now, whatever MutatingOps already shows: 1 hits the next operation, and 0 or
  // less disarms.
  s.armed = afterOps > 0;
  s.cutAt = afterOps;
  s.mode = mode;
  s.seed = seed;
  s.onCut = std::move(onCut);
}

void FaultVfs::CutNow(PowerCutMode mode, std::uint64_t seed) {
  // Keeps a callback left from an earlier ArmPowerCut from running in this direct cut.
  S().onCut = nullptr;
  DoCut(mode, seed);
}

bool FaultVfs::PoweredOff() const { return S().off; }
long FaultVfs::MutatingOps() const { return S().ops; }

std::size_t FaultVfs::UnsyncedWrites() const {
  std::size_t total = 0;
  // Counts queued truncates too, along with operations of files kept in graves, but not name
  // changes.
  for (const auto& [path, ops] : S().pending) total += ops.size();
  return total;
}

const char* PowerCutModeName(PowerCutMode mode) {
  switch (mode) {
    case PowerCutMode::DropUnsynced: return "DropUnsynced";
    case PowerCutMode::TornPrefix: return "TornPrefix";
    case PowerCutMode::Scrambled: return "Scrambled";
  }
  return "?";
}

}  // namespace Testing
