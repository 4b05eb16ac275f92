#pragma once
// A SQLite VFS for tests that wraps the default unix VFS and can misbehave on purpose:
//  - error injection: chosen xWrite or xSync calls fail with a chosen code (SQLITE_IOERR, SQLITE_FULL…);
//  - power cuts: every write not yet made durable by an xSync of its file is remembered, and a
//    simulated cut rewrites the files as a disk could hold them after losing power: all unsynced
//    writes dropped, only a random prefix of them kept with the last one torn, or each kept,
//    dropped or torn at random (a disk that reorders writes).
//  - names: files SQLite creates or deletes and the store's own renames and removals (through
//    Files()) stay undone by a cut until a sync of their folder (or SQLite's own folder sync after
//    creating a journal or WAL) has made them durable; a cut keeps an in-order prefix of them.
// Files SQLite deletes on close (temporary tables, statement journals) are passed through untouched.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/prefs/PrefsFileSystem.h"

namespace Testing {

enum class FaultOp { Write, Sync };

enum class PowerCutMode {
  DropUnsynced,  // the disk holds exactly what was synced
  TornPrefix,    // unsynced writes reached the disk in order up to a random one, which is cut short
  Scrambled,     // each unsynced write reached the disk whole, in part, or not at all
};

class FaultVfs {
 public:
  static constexpr const char* kName = "korvex-fault";

  // Registers the VFS under kName (once per process) and returns its controls.
  static FaultVfs& Get();

  // Back to a plain pass-through: no faults, no armed cut, real syncs, counters at zero, and the
  // record of unsynced writes forgotten.
  void Reset();

  // After `skip` more calls of `op` succeed, the next `count` calls (all of them when negative)
  // fail with `code` without touching the file.
  void InjectFault(FaultOp op, int code, int skip = 0, int count = 1);
  int FaultsTriggered() const;

  // The store's renames, removals and syncs, counted and modelled with the VFS's own operations:
  // pass it as SqlitePrefsOptions::files together with the VFS.
  static std::shared_ptr<Engine::PrefsFileSystem> Files();

  // When true, database files are opened read-only whatever SQLite asks for, as the unix VFS does
  // for a file it may not write (another owner, a read-only mount).
  void SetReadOnlyDatabases(bool readOnly);

  // When false, xSync marks writes durable without calling fsync (power-cut runs need no real
  // durability, only its bookkeeping, and are much faster that way).
  void SetRealSync(bool realSync);

  // Cuts the power at the `afterOps`-th mutating operation from now (counting from 1; see
  // MutatingOps): a write there still lands in the page cache (so it may be torn); a sync, delete or
  // rename there never happens. The files
  // are rewritten according to `mode` (random choices from `seed`), then `onCut` runs — a test
  // child typically _exit()s there. If it returns, every later write, sync, truncate and delete
  // fails with SQLITE_IOERR until Reset(), as if the machine were off.
  void ArmPowerCut(PowerCutMode mode, std::uint64_t seed, long afterOps, std::function<void()> onCut);
  // The same cut, at once.
  void CutNow(PowerCutMode mode, std::uint64_t seed);
  bool PoweredOff() const;

  // Writes, syncs and truncates of database, WAL and journal files, deletions, and the store's
  // renames, removals and syncs through Files(), since Reset().
  long MutatingOps() const;
  // Writes not yet synced, over all files.
  std::size_t UnsyncedWrites() const;

 private:
  FaultVfs() = default;
};

const char* PowerCutModeName(PowerCutMode mode);

}  // namespace Testing
