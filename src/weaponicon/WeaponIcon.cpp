#include "weaponicon/WeaponIcon.h"

#include <cmath>
#include <span>

#include "platform/ui/Image.h"

namespace {

enum class Tone { Body, Metal, Accent };
enum class Shape { Box, Disc };

// One flat part: its rectangle as fractions of the icon (x to the right, y up) and its colour.
struct Part {
  float x0, y0, x1, y1;
  Tone tone;
  Shape shape = Shape::Box;
};

constexpr Part kRifle[] = {
    {0.02f, 0.40f, 0.24f, 0.60f, Tone::Body},   {0.22f, 0.44f, 0.62f, 0.66f, Tone::Metal},
    {0.55f, 0.47f, 0.80f, 0.63f, Tone::Body},   {0.78f, 0.53f, 0.98f, 0.59f, Tone::Metal},
    {0.42f, 0.16f, 0.52f, 0.45f, Tone::Accent}, {0.28f, 0.20f, 0.35f, 0.45f, Tone::Body},
    {0.36f, 0.66f, 0.50f, 0.71f, Tone::Metal}};
constexpr Part kMachineGun[] = {
    {0.02f, 0.40f, 0.22f, 0.62f, Tone::Body},   {0.20f, 0.42f, 0.64f, 0.70f, Tone::Metal},
    {0.60f, 0.46f, 0.82f, 0.66f, Tone::Body},   {0.80f, 0.53f, 0.99f, 0.60f, Tone::Metal},
    {0.36f, 0.16f, 0.56f, 0.43f, Tone::Accent}, {0.24f, 0.20f, 0.31f, 0.43f, Tone::Body},
    {0.84f, 0.28f, 0.86f, 0.53f, Tone::Metal},  {0.90f, 0.28f, 0.92f, 0.53f, Tone::Metal}};
constexpr Part kShotgun[] = {
    {0.02f, 0.42f, 0.26f, 0.62f, Tone::Body},   {0.24f, 0.45f, 0.48f, 0.66f, Tone::Metal},
    {0.48f, 0.58f, 0.98f, 0.65f, Tone::Metal},  {0.48f, 0.49f, 0.88f, 0.56f, Tone::Metal},
    {0.58f, 0.44f, 0.78f, 0.58f, Tone::Accent}, {0.27f, 0.20f, 0.34f, 0.46f, Tone::Body}};
constexpr Part kSniper[] = {
    {0.00f, 0.38f, 0.25f, 0.58f, Tone::Body},   {0.23f, 0.44f, 0.56f, 0.61f, Tone::Metal},
    {0.56f, 0.51f, 1.00f, 0.56f, Tone::Metal},  {0.27f, 0.68f, 0.56f, 0.79f, Tone::Metal},
    {0.32f, 0.61f, 0.35f, 0.68f, Tone::Accent}, {0.48f, 0.61f, 0.51f, 0.68f, Tone::Accent},
    {0.38f, 0.30f, 0.46f, 0.44f, Tone::Accent}, {0.26f, 0.20f, 0.32f, 0.44f, Tone::Body}};
constexpr Part kPistol[] = {
    {0.18f, 0.55f, 0.82f, 0.76f, Tone::Metal},  {0.18f, 0.48f, 0.74f, 0.57f, Tone::Body},
    {0.20f, 0.14f, 0.40f, 0.52f, Tone::Body},   {0.24f, 0.20f, 0.36f, 0.46f, Tone::Accent},
    {0.40f, 0.36f, 0.52f, 0.40f, Tone::Body}};
constexpr Part kLauncher[] = {
    {0.04f, 0.48f, 0.96f, 0.68f, Tone::Body},   {0.34f, 0.38f, 0.62f, 0.76f, Tone::Metal},
    {0.28f, 0.16f, 0.36f, 0.46f, Tone::Body},   {0.66f, 0.22f, 0.73f, 0.48f, Tone::Accent}};
constexpr Part kKnife[] = {
    {0.36f, 0.45f, 0.94f, 0.60f, Tone::Metal},  {0.30f, 0.36f, 0.36f, 0.69f, Tone::Accent},
    {0.04f, 0.44f, 0.31f, 0.61f, Tone::Body},   {0.86f, 0.50f, 0.98f, 0.60f, Tone::Metal}};
constexpr Part kGrenade[] = {
    {0.30f, 0.12f, 0.70f, 0.70f, Tone::Body, Shape::Disc}, {0.42f, 0.66f, 0.58f, 0.80f, Tone::Metal},
    {0.56f, 0.56f, 0.64f, 0.86f, Tone::Metal},             {0.34f, 0.74f, 0.44f, 0.84f, Tone::Accent, Shape::Disc}};

std::span<const Part> PartsOf(WeaponForm form) {
  switch (form) {
    case WeaponForm::Pistol: return kPistol;
    case WeaponForm::Rifle: return kRifle;
    case WeaponForm::Shotgun: return kShotgun;
    case WeaponForm::Sniper: return kSniper;
    case WeaponForm::MachineGun: return kMachineGun;
    case WeaponForm::Launcher: return kLauncher;
    case WeaponForm::Knife: return kKnife;
    case WeaponForm::Grenade: return kGrenade;
  }
  return kRifle;
}

// The look's colours are linear, made for the lit model; flat on a dark menu they need the display
// curve, and a floor so that a black weapon still stands out.
glm::vec4 Display(const Engine::Vector3& linear) {
  glm::vec4 c{1.0f};
  for (int i = 0; i < 3; ++i) c[i] = std::max(0.22f, std::pow(std::max(linear[i], 0.0f), 1.0f / 2.2f));
  return c;
}

}  // namespace

// The part images already in `icon` are reused (a kill-feed line shows the weapon of each new
// kill), so once a node has held a picture of as many parts, showing another allocates nothing.
// Images beyond the new picture's parts stay, hidden.
void BuildWeaponIcon(Engine::UI::Node& icon, const WeaponLook& look) {
  using Engine::UI::Image;
  for (std::size_t i = icon.ChildCount(); i-- > 0;) {
    if (!dynamic_cast<Image*>(&icon.Child(i))) icon.Child(i).Destroy();
  }
  const std::span<const Part> parts = PartsOf(look.form);
  while (icon.ChildCount() < parts.size()) icon.AddChild<Image>("Part").raycastTarget = false;
  const glm::vec4 tones[] = {Display(look.body), Display(look.metal), Display(look.accent)};
  for (std::size_t i = 0; i < icon.ChildCount(); ++i) {
    auto& image = static_cast<Image&>(icon.Child(i));
    image.SetActive(i < parts.size());
    if (i >= parts.size()) continue;
    const Part& part = parts[i];
    image.color = tones[static_cast<int>(part.tone)];
    image.rect.anchorMin = {part.x0, part.y0};
    image.rect.anchorMax = {part.x1, part.y1};
    image.rect.sizeDelta = glm::vec2(0.0f);
    image.sprite = part.shape == Shape::Disc ? Engine::UI::DefaultSprites::Circle() : Engine::UI::Sprite{};
  }
}
