/*
 * Loads the look of the sight from JSON and gives the program one shared, read-only copy.
 * ReadFields ties each JSON key to the member it fills and to the range accepted for it, while
 * Instance() returns whatever g_layout holds.
 */
#include "sight/SightLayout.h"

#include "catalogue/ContentReader.h"
#include "platform/core/AssetOrDefaults.h"

using Catalogue::AtLeast;
using Catalogue::Between;

void ReadFields(Catalogue::FieldReader& r, SightLayout& out) {
  // The rectangle must measure at least 1, while the arms, the point and the markers may go down
  // to 0.
  r.Optional("restSize", out.restSize, AtLeast(1));
  r.Optional("armSize", out.armSize, AtLeast(0));
  r.Optional("pointSize", out.pointSize, AtLeast(0));
  r.Optional("markerSize", out.markerSize, AtLeast(0));
  r.Optional("markerDistance", out.markerDistance, AtLeast(0));
  // Colour channels are fractions, so 0.5 is accepted and a byte-style 255 is out of range.
  r.Optional("armColor", out.armColor, Between(0, 1));
  r.Optional("hitColor", out.hitColor, Between(0, 1));
  r.Optional("criticalColor", out.criticalColor, Between(0, 1));
  r.Optional("killColor", out.killColor, Between(0, 1));
  r.Optional("pointHitColor", out.pointHitColor, Between(0, 1));
  r.Optional("disableDelay", out.disableDelay, AtLeast(0));
  // A marker that loses no opacity would never hide.
  r.Optional("disableSpeed", out.disableSpeed, Catalogue::Bounds{.min = 1e-3});
}

bool SightLayout::FromJson(const nlohmann::json& json, SightLayout& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}

namespace {
Engine::AssetOrDefaults<SightLayout> g_layout("SightLayout", SightLayout::AssetName, "the sight uses its defaults");
}

const SightLayout& SightLayout::Instance() { return g_layout.Get(); }
