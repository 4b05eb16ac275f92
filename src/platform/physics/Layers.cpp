/*
 * Maps layer names to indices and bit masks, and keeps the table of which layers collide. Names
 * are looked up in a table built at compile time. Indices outside 0 to 31 are tolerated: lookups
 * return an empty result and changes are ignored.
 */
#include "platform/physics/Layers.h"

namespace Engine::Physics {
namespace {

constexpr std::array<std::string_view, kLayerCount> kNames = [] {
  std::array<std::string_view, kLayerCount> names{};
  names[Layer::Default] = "Default";
  names[Layer::TransparentFX] = "TransparentFX";
  names[Layer::IgnoreRaycast] = "Ignore Raycast";
  names[Layer::Water] = "Water";
  names[Layer::UI] = "UI";
  names[Layer::Player] = "Player";
  names[Layer::AI] = "AI";
  names[Layer::Ragdoll] = "Ragdoll";
  names[Layer::Projectile] = "Projectile";
  names[Layer::HitBox] = "HitBox";
  names[Layer::Weapon] = "Weapon";
  return names;
}();

bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

}  // namespace

int NameToLayer(std::string_view name) {
  // Unused indices hold empty names, so without this an empty name would match index 3, the first
  // unused one.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (kNames[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string_view LayerToName(int layer) {
  return ValidLayer(layer) ? kNames[static_cast<std::size_t>(layer)] : std::string_view{};
}

std::uint32_t GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    // "Player" and "AI" give bits 8 and 9, a mask of 0x300. Repeating a name changes nothing.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

CollisionMatrix CollisionMatrix::AllCollide() {
  CollisionMatrix m;
  m.rows_.fill(kAllLayers);
  return m;
}

CollisionMatrix CollisionMatrix::Defaults() {
  CollisionMatrix m = AllCollide();
  m.SetCollides(Layer::Ragdoll, Layer::Player, false);
  m.SetCollides(Layer::Ragdoll, Layer::AI, false);
  for (int other = 0; other < kLayerCount; ++other) {
    // Leaves the HitBox row with bit 11 alone, 0x800. The loop also reaches each layer's pairing
    // with itself.
    if (other != Layer::Projectile) m.SetCollides(Layer::HitBox, other, false);
    m.SetCollides(Layer::Weapon, other, false);
  }
  return m;
}

bool CollisionMatrix::Collides(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (rows_[static_cast<std::size_t>(a)] >> b) & 1u;
}

// Writes both rows so the matrix stays symmetric and Collides may read either one. With a equal to
// b the same bit is written twice.
void CollisionMatrix::SetCollides(int a, int b, bool collides) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  auto set = [collides](std::uint32_t& row, int bit) {
    if (collides) {
      row |= 1u << bit;
    } else {
      row &= ~(1u << bit);
    }
  };
  set(rows_[static_cast<std::size_t>(a)], b);
  set(rows_[static_cast<std::size_t>(b)], a);
}

std::uint32_t CollisionMatrix::Row(int layer) const {
  return ValidLayer(layer) ? rows_[static_cast<std::size_t>(layer)] : 0u;
}

}  // namespace Engine::Physics
