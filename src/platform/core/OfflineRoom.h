#pragma once
// The realtime room service in offline mode: one local room with custom room and player
// properties, and named calls delivered at once to the local copy (there is no other).
#include <functional>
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
};

}  // namespace Engine
