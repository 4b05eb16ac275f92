#pragma once
// Named collision layers (32 at most, by index) and the matrix of which layers collide. A body
// sits on one layer; queries take a mask with one bit per layer (bit i = layer i).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Engine::Physics {

constexpr int kLayerCount = 32;

// The layers this game uses. Indices are part of saved content and must not change; unused
// indices have no name.
namespace Layer {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;  // "Ignore Raycast": skipped by queries with the default mask
constexpr int Water = 4;
constexpr int UI = 5;
constexpr int Player = 8;      // the player's capsule and hit boxes
constexpr int AI = 9;          // bot bodies
constexpr int Ragdoll = 10;    // dead bodies' limbs: hit the world, not the living
constexpr int Projectile = 11; // grenades and launcher shells
constexpr int HitBox = 12;     // bot hit boxes: hit by queries and projectiles only
constexpr int Weapon = 13;     // the first-person weapon: drawn by the weapon camera only, collides with nothing
}  // namespace Layer

constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// Queries without an explicit mask see every layer but "Ignore Raycast".
constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << Layer::IgnoreRaycast);

// Layer index of a name, or -1 for an unknown name.
int NameToLayer(std::string_view name);
// Name of a layer index, or "" when the index has no name or is out of range.
std::string_view LayerToName(int layer);
// Mask of the named layers; unknown names contribute nothing.
std::uint32_t GetMask(std::initializer_list<std::string_view> names);

// Symmetric 32x32 collision matrix: row i holds the layers that layer i collides with.
class CollisionMatrix {
 public:
  // The game's defaults: everything collides except Ragdoll with Player/AI, and HitBox with
  // anything but Projectile (hit boxes are found by queries, never pushed around), and Weapon
  // with nothing.
  static CollisionMatrix Defaults();
  static CollisionMatrix AllCollide();

  bool Collides(int a, int b) const;
  void SetCollides(int a, int b, bool collides);
  std::uint32_t Row(int layer) const;

 private:
  std::array<std::uint32_t, kLayerCount> rows_{};
};

}  // namespace Engine::Physics
