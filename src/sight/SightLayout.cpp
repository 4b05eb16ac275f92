#include "sight/SightLayout.h"

#include <memory>

#include "catalogue/ContentReader.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"

using Catalogue::AtLeast;
using Catalogue::Between;

void ReadFields(Catalogue::FieldReader& r, SightLayout& out) {
  r.Optional("restSize", out.restSize, AtLeast(1));
  r.Optional("armSize", out.armSize, AtLeast(0));
  r.Optional("pointSize", out.pointSize, AtLeast(0));
  r.Optional("markerSize", out.markerSize, AtLeast(0));
  r.Optional("markerDistance", out.markerDistance, AtLeast(0));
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
Engine::StaticState<std::shared_ptr<const SightLayout>> g_layout("SightLayout");
}

const SightLayout& SightLayout::Instance() {
  auto& slot = g_layout.Get();
  if (!slot) {
    slot = Engine::Resources::Load<SightLayout>(AssetName);
    if (!slot) {
      FDebug::LogError("[SightLayout::Instance] {0} cannot be read; the sight uses its defaults", AssetName);
      slot = std::make_shared<const SightLayout>();
    }
  }
  return *slot;
}
