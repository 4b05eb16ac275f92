/*
 * Keeps one local room in a single shared state and plays the part of the room service within the
 * process. Property changes are merged into the stored JSON first and then announced through an
 * event. Calls are looked up by view id and method name and raised on the caller's stack, so
 * listeners have run by the time Call returns. JSON calls and typed calls live in separate maps,
 * so a listener of one kind is not reached by a call of the other.
 */
#include "platform/core/OfflineRoom.h"

#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"

namespace Engine {
namespace {

using CallEvent = Event<const nlohmann::json&>;

struct RoomState {
  bool inRoom = false;
  std::string name;
  int maxPlayers = 0;
  bool visible = false;
  bool open = false;
  nlohmann::json properties = nlohmann::json::object();
  RoomPlayer local;
  Event<const nlohmann::json&> roomChanged;
  Event<const RoomPlayer&, const nlohmann::json&> playerChanged;
  int nextViewId = 1;
  std::map<std::pair<int, std::string>, std::unique_ptr<CallEvent>, std::less<>> calls;
  // Held through the base type because each entry may carry a different record; the templates in
  // the header cast it back and refuse a mismatch.
  std::map<std::pair<int, std::string>, std::unique_ptr<RoomCalls::TypedCall>, std::less<>> typedCalls;
};

StaticState<RoomState> g_room("OfflineRoom");

// Merges the top level only, so a nested object is replaced whole. {"a":1,"b":2} merged with
// {"b":null,"c":3} gives {"a":1,"c":3}. Changes that are not an object leave the target alone.
void Merge(nlohmann::json& target, const nlohmann::json& changes) {
  if (!changes.is_object()) return;
  for (auto it = changes.begin(); it != changes.end(); ++it) {
    if (it->is_null()) {
      target.erase(it.key());
    } else {
      target[it.key()] = *it;
    }
  }
}

}  // namespace

void OfflineRoom::Create(std::string name, int maxPlayers) {
  RoomState& s = *g_room;
  s.inRoom = true;
  s.name = std::move(name);
  s.maxPlayers = maxPlayers;
  s.visible = true;
  s.open = true;
  // Room and local player both start with empty properties, and neither change event is raised for
  // it.
  s.properties = nlohmann::json::object();
  s.local.customProperties = nlohmann::json::object();
  Log::Info("[OfflineRoom] created room " + s.name);
}

void OfflineRoom::Leave() {
  RoomState& s = *g_room;
  s.inRoom = false;
  s.properties = nlohmann::json::object();
  // Drops the JSON listeners with their events, so Call returns false until someone listens again.
  s.calls.clear();
}

bool OfflineRoom::InRoom() { return g_room->inRoom; }
const std::string& OfflineRoom::Name() { return g_room->name; }
int OfflineRoom::MaxPlayers() { return g_room->maxPlayers; }
bool OfflineRoom::IsVisible() { return g_room->visible; }
bool OfflineRoom::IsOpen() { return g_room->open; }
void OfflineRoom::SetVisible(bool visible) { g_room->visible = visible; }
void OfflineRoom::SetOpen(bool open) { g_room->open = open; }
const nlohmann::json& OfflineRoom::CustomProperties() { return g_room->properties; }

void OfflineRoom::SetCustomProperties(const nlohmann::json& changes) {
  Merge(g_room->properties, changes);
  // Raised after the merge, so a listener that reads CustomProperties sees the new values; the
  // argument holds just the changes, including the nulls that removed keys.
  g_room->roomChanged.Raise(changes);
}

Event<const nlohmann::json&>& OfflineRoom::RoomPropertiesChanged() { return g_room->roomChanged; }
RoomPlayer& OfflineRoom::LocalPlayer() { return g_room->local; }

void OfflineRoom::SetLocalPlayerProperties(const nlohmann::json& changes) {
  RoomState& s = *g_room;
  Merge(s.local.customProperties, changes);
  s.playerChanged.Raise(s.local, changes);
}

Event<const RoomPlayer&, const nlohmann::json&>& OfflineRoom::PlayerPropertiesChanged() {
  return g_room->playerChanged;
}

// Ids start at 1 and keep rising across rooms, since Create and Leave do not touch the counter.
int OfflineRoom::AllocateViewId() { return g_room->nextViewId++; }

Subscription OfflineRoom::Listen(int viewId, std::string method, std::function<void(const nlohmann::json&)> handler) {
  auto& slot = g_room->calls[{viewId, std::move(method)}];
  if (!slot) slot = std::make_unique<CallEvent>();
  return slot->Subscribe(std::move(handler));
}

// Method names are short enough for the string's own buffer, so a lookup allocates nothing.
std::unique_ptr<RoomCalls::TypedCall>* OfflineRoom::TypedSlot(int viewId, std::string_view method, bool create) {
  auto& calls = g_room->typedCalls;
  std::pair<int, std::string> key(viewId, std::string(method));
  // A map does not move its entries, so this pointer stays good while other methods are added.
  if (create) return &calls[std::move(key)];
  auto it = calls.find(key);
  return it == calls.end() ? nullptr : &it->second;
}

void OfflineRoom::RefuseTypedCall(int viewId, std::string_view method) {
  Log::Error("[OfflineRoom] call '" + std::string(method) + "' on view " + std::to_string(viewId) +
             " has another argument record than its listeners");
}

bool OfflineRoom::Call(int viewId, std::string_view method, const nlohmann::json& args) {
  auto& calls = g_room->calls;
  auto it = calls.find(std::pair<int, std::string>(viewId, std::string(method)));
  // An event stays in the map after its last listener has gone, so finding the entry is not enough
  // to report delivery.
  if (it == calls.end() || !it->second->HasSubscribers()) return false;
  it->second->Raise(args);
  return true;
}

}  // namespace Engine
