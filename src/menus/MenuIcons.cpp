/*
 * Paints the menus' icons in code, each from a function that gives the colour of one point and
 * zero alpha outside the shape. IconFor reduces a picture name or a reward to an Icon, which
 * IconSprite uses as the index into parallel arrays of shading functions, images and sprites.
 * Remember has Draw rasterise an icon on its first request and returns the same sprite afterwards.
 * The arrays are function-local statics, so returned references stay valid while the program runs.
 */
#include "menus/MenuIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace Source::Scripts::UI::Look {
namespace {

constexpr int kSize = 96;
constexpr int kSamples = 4;  // per axis: 16 samples a pixel smooth the edges

// Rasterises `shade`, which maps a point of [-1, 1]² (y down) to a colour with coverage in alpha.
template <class Shade>
std::unique_ptr<Engine::Render::Image> Draw(Shade shade) {
  auto image = std::make_unique<Engine::Render::Image>(kSize, kSize, Engine::Render::PixelFormat::Rgba8);
  auto& px = image->MutablePixels();
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      glm::vec4 sum(0.0f);
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // The half offsets put each sample in the middle of its sub-cell, so the grid is
          // symmetric about 0: it runs from 0.125 / 96 * 2 - 1 = -0.997 to +0.997.
          const glm::vec2 p{(static_cast<float>(x) + (sx + 0.5f) / kSamples) / kSize * 2.0f - 1.0f,
                            (static_cast<float>(y) + (sy + 0.5f) / kSamples) / kSize * 2.0f - 1.0f};
          const glm::vec4 c = shade(p);
          sum += glm::vec4(glm::vec3(c) * c.a, c.a);  // premultiplied while averaging
        }
      }
      sum /= static_cast<float>(kSamples * kSamples);
      // Undoes the premultiplying. An edge pixel with 8 of its 16 samples on the shape keeps the
      // shape's full colour at alpha 0.5 instead of being darkened by the black of kNone; a pixel
      // without coverage must not divide by zero.
      const glm::vec3 rgb = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4];
      // Lit adds up to 0.24 towards the top-left, which can push a channel past 1, so clamp before
      // narrowing.
      for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(std::clamp(rgb[i], 0.0f, 1.0f) * 255.0f);
      p[3] = static_cast<std::uint8_t>(std::clamp(sum.a, 0.0f, 1.0f) * 255.0f);
    }
  }
  image->Touch();
  return image;
}

constexpr glm::vec4 kNone{0.0f};

bool InBox(glm::vec2 p, glm::vec2 min, glm::vec2 max) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }

// Lit from the top-left, as the coin.
glm::vec4 Lit(glm::vec3 base, glm::vec2 p) { return glm::vec4(base + glm::vec3(0.12f * (-p.x - p.y)), 1.0f); }

glm::vec4 Coin(glm::vec2 p) {
  const float r = glm::length(p);
  if (r > 0.92f) return kNone;
  return Lit(r > 0.72f ? glm::vec3(0.80f, 0.52f, 0.05f) : glm::vec3(1.0f, 0.78f, 0.15f), p);
}

glm::vec4 Gear(glm::vec2 p) {
  const float r = glm::length(p);
  const float angle = std::atan2(p.y, p.x);
  // The cosine runs through eight periods a turn and is positive for half of each, so teeth and
  // gaps are both 22.5 degrees wide.
  const float outer = std::cos(angle * 8.0f) > 0.0f ? 0.92f : 0.72f;  // eight teeth
  if (r > outer || r < 0.28f) return kNone;
  return Lit(r < 0.44f ? glm::vec3(0.42f, 0.46f, 0.54f) : glm::vec3(0.66f, 0.72f, 0.80f), p);
}

glm::vec4 Shield(glm::vec2 p) {
  // A flat top, straight sides, and a point at the bottom.
  if (p.y < -0.86f || p.y > 0.92f) return kNone;
  // Below y = 0.05 the half-width falls linearly to 0 at y = 0.92, a distance of 0.87, so both
  // parts meet at 0.74. At y = 0.485 it is 0.74 * 0.435 / 0.87 = 0.37.
  const float half = p.y < 0.05f ? 0.74f : 0.74f * (0.92f - p.y) / 0.87f;
  if (std::abs(p.x) > half) return kNone;
  const bool rim = std::abs(p.x) > half - 0.14f || p.y < -0.72f;
  return Lit(rim ? glm::vec3(0.20f, 0.36f, 0.62f) : glm::vec3(0.32f, 0.56f, 0.90f), p);
}

glm::vec4 Grenade(glm::vec2 p) {
  const glm::vec2 body = (p - glm::vec2(0.0f, 0.2f)) / glm::vec2(0.58f, 0.68f);
  if (glm::dot(body, body) <= 1.0f) {
    // fmod keeps the sign of its first operand; the + 2 keeps that positive, so the grooves stay
    // 0.34 apart across y = 0.
    const bool groove = std::abs(std::fmod(p.y + 2.0f, 0.34f) - 0.17f) < 0.03f || std::abs(p.x) < 0.03f;
    return Lit(groove ? glm::vec3(0.22f, 0.28f, 0.14f) : glm::vec3(0.40f, 0.50f, 0.24f), p);
  }
  if (InBox(p, {-0.18f, -0.66f}, {0.18f, -0.44f})) return Lit(glm::vec3(0.55f, 0.57f, 0.60f), p);  // fuse
  if (InBox(p, {0.12f, -0.74f}, {0.62f, -0.62f})) return Lit(glm::vec3(0.62f, 0.64f, 0.68f), p);   // lever
  const float ring = glm::length(p - glm::vec2(-0.38f, -0.66f));
  if (ring < 0.2f && ring > 0.11f) return Lit(glm::vec3(0.75f, 0.76f, 0.80f), p);
  return kNone;
}

glm::vec4 LauncherCharge(glm::vec2 p) {
  const float x = std::abs(p.x);
  if (InBox(p, {-0.34f, -0.1f}, {0.34f, 0.86f})) {
    const bool band = p.y > 0.6f && p.y < 0.72f;
    return Lit(band ? glm::vec3(0.80f, 0.62f, 0.20f) : glm::vec3(0.36f, 0.42f, 0.30f), p);
  }
  // The nose: a half ellipse above the body.
  if (p.y < -0.1f && p.y > -0.9f && x <= 0.34f * std::sqrt(std::max(0.0f, 1.0f - std::pow((p.y + 0.1f) / 0.8f, 2.0f)))) {
    return Lit(glm::vec3(0.46f, 0.52f, 0.38f), p);
  }
  return kNone;
}

glm::vec4 Weapon(glm::vec2 p) {
  const glm::vec3 metal(0.58f, 0.62f, 0.68f);
  const glm::vec3 dark(0.30f, 0.32f, 0.36f);
  // The first box holding the point wins: where barrel and receiver overlap, x from 0.35 to 0.40,
  // the barrel shows.
  if (InBox(p, {0.35f, -0.18f}, {0.95f, -0.06f})) return Lit(metal, p);   // barrel
  if (InBox(p, {-0.55f, -0.28f}, {0.40f, 0.08f})) return Lit(dark, p);    // receiver
  if (InBox(p, {-0.95f, -0.22f}, {-0.55f, 0.14f})) return Lit(metal, p);  // stock
  if (InBox(p, {-0.30f, 0.08f}, {-0.10f, 0.50f})) return Lit(metal, p);   // grip
  if (InBox(p, {0.02f, 0.08f}, {0.24f, 0.62f})) return Lit(dark, p);      // magazine
  return kNone;
}

// Four rounded tiles with gaps between them, one lit in the accent: a shelf of games.
glm::vec4 Games(glm::vec2 p) {
  // abs folds the four quadrants into one, so a single tile centred on 0.47 serves for all. Its
  // half-size of 0.2 plus the 0.18 corner radius spans 0.09 to 0.85, leaving a gap of 0.18 between
  // tiles.
  const glm::vec2 cell = glm::abs(p) - glm::vec2(0.47f);
  if (glm::length(glm::max(glm::abs(cell) - glm::vec2(0.2f), 0.0f)) > 0.18f) return kNone;
  const bool first = p.x < 0.0f && p.y < 0.0f;
  return Lit(first ? glm::vec3(0.96f, 0.62f, 0.12f) : glm::vec3(0.62f, 0.68f, 0.78f), p);
}

// A globe: a disc crossed by its equator, two parallels and a meridian ellipse.
glm::vec4 Portal(glm::vec2 p) {
  const float r = glm::length(p);
  if (r > 0.9f) return kNone;
  const glm::vec3 sea(0.24f, 0.52f, 0.86f);
  const glm::vec3 line(0.86f, 0.92f, 1.0f);
  // Dividing x by 0.42 turns the ellipse into a circle of radius 0.9, so the meridian crosses the
  // equator at x = 0.42 * 0.9 = 0.378.
  const float meridian = std::abs(glm::length(p / glm::vec2(0.42f, 1.0f)) - 0.9f);
  const bool onLine = r > 0.8f || std::abs(p.y) < 0.05f || std::abs(std::abs(p.y) - 0.48f) < 0.045f ||
                      std::abs(p.x) < 0.05f || meridian < 0.09f;
  return Lit(onLine ? line : sea, p);
}

// A sheet with a headline block and lines of text under it.
glm::vec4 News(glm::vec2 p) {
  if (!InBox(p, {-0.72f, -0.86f}, {0.72f, 0.86f})) return kNone;
  const glm::vec3 paper(0.86f, 0.88f, 0.92f);
  const glm::vec3 ink(0.28f, 0.32f, 0.40f);
  if (InBox(p, {-0.52f, -0.66f}, {0.52f, -0.26f})) return Lit(glm::vec3(0.96f, 0.62f, 0.12f), p);  // headline
  const bool textLine = p.x > -0.52f && p.x < 0.52f && p.y > -0.1f && p.y < 0.7f &&
                        std::fmod(p.y + 0.1f, 0.26f) < 0.1f;
  return Lit(textLine ? ink : paper, p);
}

// The sprite points at the image that slot owns, so slot must not be reset while the sprite is in
// use.
const Engine::UI::Sprite& Remember(std::unique_ptr<Engine::Render::Image>& slot, glm::vec4 (*shade)(glm::vec2),
                                   Engine::UI::Sprite& sprite) {
  if (!slot) {
    slot = Draw(shade);
    sprite = Engine::UI::Sprite{slot.get(), {0.0f, 0.0f}, {1.0f, 1.0f}};
  }
  return sprite;
}

}  // namespace

const Engine::UI::Sprite& IconSprite(Icon icon) {
  // Indexed by the enum's value, so the order must match Icon's declaration, where Parts is the
  // Gear and Armor the Shield.
  static constexpr std::array<glm::vec4 (*)(glm::vec2), 9> kShades{Coin,   Gear,  Shield, Grenade, LauncherCharge,
                                                                    Weapon, Games, Portal, News};
  static std::array<std::unique_ptr<Engine::Render::Image>, kShades.size()> images;
  static std::array<Engine::UI::Sprite, kShades.size()> sprites;
  const auto i = static_cast<std::size_t>(icon);
  return Remember(images[i], kShades[i], sprites[i]);
}

const Engine::UI::Sprite& IconFor(std::string_view pictureName) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  const std::string_view last = pictureName.substr(pictureName.find_last_of('/') + 1);
  if (last.starts_with("Weapon_")) return IconSprite(Icon::Weapon);
  if (last == "armor") return IconSprite(Icon::Armor);
  if (last == "grenade") return IconSprite(Icon::Grenade);
  if (last == "launcher_charge") return IconSprite(Icon::LauncherCharge);
  if (last == "parts") return IconSprite(Icon::Parts);
  return IconSprite(Icon::Coins);
}

const Engine::UI::Sprite& IconFor(const RewardItem& reward) {
  switch (reward.type) {
    case ItemType::WeaponPart: return IconSprite(Icon::Parts);
    case ItemType::Weapon: return IconSprite(Icon::Weapon);
    case ItemType::Armor: return IconSprite(Icon::Armor);
    case ItemType::MGL: return IconSprite(Icon::LauncherCharge);
    case ItemType::Grenade: return IconSprite(Icon::Grenade);
    default: break;
  }
  return IconSprite(Icon::Coins);
}

}  // namespace Source::Scripts::UI::Look
