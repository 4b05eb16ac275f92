/*
 * Reads the movement settings, checks them and keeps the shared record. Each nested group has its
 * own ReadFields overload, and the outer one first checks single fields against their ranges, then
 * the heights against each other. Instance and Override work on the same stored record, while
 * FromJson fills a record the caller supplies.
 */
#include "controls/MovementSettings.h"

#include "catalogue/ContentReader.h"
#include "catalogue/LoadOnce.h"

using Catalogue::AtLeast;
using Catalogue::Between;

void ReadFields(Catalogue::FieldReader& r, HeadBobSettings& out) {
  r.Required("amplitude", out.amplitude, Between(0, 0.5));
  r.Required("stepLength", out.stepLength, Between(0.1, 10));
  r.Required("runMultiplier", out.runMultiplier, Between(0, 5));
}

void ReadFields(Catalogue::FieldReader& r, WeaponSwaySettings& out) {
  r.Required("amount", out.amount, Between(0, 1));
  r.Required("maxOffset", out.maxOffset, Between(0, 1));
  r.Required("smoothing", out.smoothing, Between(0.1, 100));
}

void ReadFields(Catalogue::FieldReader& r, LookSettings& out) {
  // Staying under 90 degrees keeps the view short of straight up or down, where a heading is no
  // longer defined.
  r.Required("verticalLimit", out.verticalLimit, Between(1, 89.9));
  // Zero is allowed, unlike for the sway above, because MouseLook takes a smoothing of 0 as
  // turning at once.
  r.Required("smoothing", out.smoothing, Between(0, 100));
}

void ReadFields(Catalogue::FieldReader& r, MovementSettings& out) {
  r.Required("walkSpeed", out.walkSpeed, Between(0.1, 50));
  r.Required("runSpeed", out.runSpeed, Between(0.1, 50));
  r.Required("crouchSpeed", out.crouchSpeed, Between(0.1, 50));
  r.Required("jumpHeight", out.jumpHeight, Between(0, 10));
  r.Required("gravity", out.gravity, Between(0.1, 100));
  r.Required("airControl", out.airControl, Between(0, 1));
  r.Required("standHeight", out.standHeight, Between(0.8, 3));
  r.Required("crouchHeight", out.crouchHeight, Between(0.8, 3));
  r.Required("eyeHeight", out.eyeHeight, Between(0.1, 3));
  r.Required("crouchEyeHeight", out.crouchEyeHeight, Between(0.1, 3));
  r.Required("eyeHeightSpeed", out.eyeHeightSpeed, AtLeast(0.1));
  r.Required("headBob", out.headBob);
  r.Required("sway", out.sway);
  r.Required("look", out.look);
  // The ranges alone let contradictions through: standHeight 1 and crouchHeight 2 both lie within
  // 0.8..3. Equal heights are accepted. These tests compare fields with each other, so they must
  // come after all the heights are read.
  if (out.crouchHeight > out.standHeight) r.Fail("crouchHeight", "is above standHeight");
  if (out.eyeHeight > out.standHeight) r.Fail("eyeHeight", "is above the head (standHeight)");
  // Measured against the crouched height, not the standing one: with standHeight 1.8 and
  // crouchHeight 1.2, a crouched eye at 1.5 fails.
  if (out.crouchEyeHeight > out.crouchHeight) r.Fail("crouchEyeHeight", "is above the crouched head (crouchHeight)");
}

namespace {
Catalogue::LoadOnce<MovementSettings> g_settings("MovementSettings");
}

const MovementSettings& MovementSettings::Instance() { return g_settings.Get(); }

void MovementSettings::Override(MovementSettings settings) { g_settings.Override(std::move(settings)); }

bool MovementSettings::FromJson(const nlohmann::json& json, MovementSettings& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}
