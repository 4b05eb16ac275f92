#pragma once
// The realtime room service in offline mode: one local room with custom room and player
// properties, and named calls delivered at once to the local copy (there is no other).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Event.h"

namespace Engine {

struct RoomPlayer {
  int actorNumber = 1;
  std::string nickName;
  nlohmann::json customProperties = nlohmann::json::object();
};

// The listeners of one typed room call (see OfflineRoom::ListenTyped), kept by record type.
namespace RoomCalls {
struct TypedCall {
  virtual ~TypedCall() = default;
};
template <class Record>
struct TypedCallOf final : TypedCall {
  Event<const Record&> event;
};
}  // namespace RoomCalls

class OfflineRoom {
 public:
  static void Create(std::string name, int maxPlayers);
  static void Leave();
  static bool InRoom();
  static const std::string& Name();
  static int MaxPlayers();
  // Whether the room is listed and may be joined; both are on when it is created.
  static bool IsVisible();
  static bool IsOpen();
  static void SetVisible(bool visible);
  static void SetOpen(bool open);

  static const nlohmann::json& CustomProperties();
  // Merges `changes` into the room's properties (a null member removes the key) and raises
  // RoomPropertiesChanged with them.
  static void SetCustomProperties(const nlohmann::json& changes);
  static Event<const nlohmann::json&>& RoomPropertiesChanged();

  static RoomPlayer& LocalPlayer();
  static void SetLocalPlayerProperties(const nlohmann::json& changes);
  static Event<const RoomPlayer&, const nlohmann::json&>& PlayerPropertiesChanged();

  // Views are the networked identities of objects; calls address a view by number.
  static int AllocateViewId();
  [[nodiscard]] static Subscription Listen(int viewId, std::string method,
                                           std::function<void(const nlohmann::json&)> handler);
  // Delivered synchronously to every listener of (viewId, method). False when nobody listens.
  static bool Call(int viewId, std::string_view method, const nlohmann::json& args = nlohmann::json::array());

  // The same calls with one typed argument record instead of JSON, for calls made in the frame
  // loop (a hit on the player): nothing is built or parsed per call. A method keeps the record
  // type it was first listened to with; a call with another type is refused and logged.
  template <class Record>
  [[nodiscard]] static Subscription ListenTyped(int viewId, std::string method, std::function<void(const Record&)> handler);
  template <class Record>
  static bool CallTyped(int viewId, std::string_view method, const Record& record);

 private:
  using TypedCall = RoomCalls::TypedCall;
  template <class Record>
  using TypedCallOf = RoomCalls::TypedCallOf<Record>;
  // The slot of (viewId, method): made empty when `create` and absent; null when absent otherwise.
  static std::unique_ptr<TypedCall>* TypedSlot(int viewId, std::string_view method, bool create);
  static void RefuseTypedCall(int viewId, std::string_view method);
};

template <class Record>
Subscription OfflineRoom::ListenTyped(int viewId, std::string method, std::function<void(const Record&)> handler) {
  std::unique_ptr<TypedCall>& slot = *TypedSlot(viewId, method, true);
  if (!slot) slot = std::make_unique<TypedCallOf<Record>>();
  auto* typed = dynamic_cast<TypedCallOf<Record>*>(slot.get());
  if (!typed) {
    RefuseTypedCall(viewId, method);
    return {};
  }
  return typed->event.Subscribe(std::move(handler));
}

template <class Record>
bool OfflineRoom::CallTyped(int viewId, std::string_view method, const Record& record) {
  std::unique_ptr<TypedCall>* slot = TypedSlot(viewId, method, false);
  if (!slot || !*slot) return false;
  auto* typed = dynamic_cast<TypedCallOf<Record>*>(slot->get());
  if (!typed) {
    RefuseTypedCall(viewId, method);
    return false;
  }
  if (!typed->event.HasSubscribers()) return false;
  typed->event.Raise(record);
  return true;
}

}  // namespace Engine
