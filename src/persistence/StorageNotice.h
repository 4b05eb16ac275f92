#pragma once
// What the player must be told about the save at this start: the store was restored from the last
// good copy, lost, or cannot be written this session. The composition root posts it once after
// opening the store; any screen may show it (the start screen does, the main menu can), and it is
// gone for good once the player has dismissed it, so the player is told once per event.
#include <string_view>

#include "platform/core/Event.h"

namespace Source::Scripts::DataStorage {

enum class StorageNoticeKind { None, Restored, Lost, Unavailable };

class StorageNotice {
 public:
  static void Post(StorageNoticeKind kind);
  // The notice still to show; None when there is none or it was dismissed.
  static StorageNoticeKind Pending();
  static void Dismiss();
  // Raised after Post and Dismiss with the pending notice.
  static Engine::Event<StorageNoticeKind>& Changed();

  // The translation key of the notice's text ("ui.storage.restored"…); empty for None.
  static std::string_view TextKey(StorageNoticeKind kind);
};

}  // namespace Source::Scripts::DataStorage
