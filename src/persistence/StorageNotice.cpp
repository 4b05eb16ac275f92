/*
 * Holds a single pending notice in one shared state object, where both Post and Dismiss go through
 * Set, so subscribers see a dismissal as a change to None.
 */
#include "persistence/StorageNotice.h"

#include "platform/core/ResetRegistry.h"

namespace Source::Scripts::DataStorage {
namespace {

struct NoticeState {
  StorageNoticeKind pending = StorageNoticeKind::None;
  Engine::Event<StorageNoticeKind> changed;
};

Engine::StaticState<NoticeState> g_notice("StorageNotice");

void Set(StorageNoticeKind kind) {
  // Stored before raising, so a handler that calls Pending() already gets the new kind. Posting
  // the same kind twice raises twice.
  g_notice->pending = kind;
  g_notice->changed.Raise(kind);
}

}  // namespace

void StorageNotice::Post(StorageNoticeKind kind) { Set(kind); }
StorageNoticeKind StorageNotice::Pending() { return g_notice->pending; }
void StorageNotice::Dismiss() { Set(StorageNoticeKind::None); }
Engine::Event<StorageNoticeKind>& StorageNotice::Changed() { return g_notice->changed; }

std::string_view StorageNotice::TextKey(StorageNoticeKind kind) {
  switch (kind) {
    case StorageNoticeKind::None: return {};
    case StorageNoticeKind::Restored: return "ui.storage.restored";
    case StorageNoticeKind::Lost: return "ui.storage.lost";
    case StorageNoticeKind::Unavailable: return "ui.storage.unavailable";
  }
  return {};
}

}  // namespace Source::Scripts::DataStorage
