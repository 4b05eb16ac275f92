#pragma once
// The synchronised server data: loaded in the background after start-up; its version check can
// block play.
namespace Tavrin::Sync {

class SyncDataStorage {
 public:
  // Set when the installed version is older than the configuration's minimum version.
  bool NotSupportedVersion = false;
};

}  // namespace Tavrin::Sync
