/*
 * Reads the markers' look from JSON, checking each field against its allowed range, and hands out
 * one shared instance. Instance() goes through g_look, which pairs the asset's name with the
 * defaults to fall back on.
 */
#include "battleviews/MarkerLook.h"

#include "catalogue/ContentReader.h"
#include "platform/core/AssetOrDefaults.h"

namespace Source::Scripts::UI {

using Catalogue::AtLeast;
using Catalogue::Between;

namespace {
// A speed or duration of zero would freeze a marker on screen for good.
const Catalogue::Bounds kPositive{.min = 1e-3};
}  // namespace

// A new MarkerLook field needs a line here as well, or the asset cannot change it. The bounds keep
// sizes at 1 or more and colour channels within 0 to 1.
void ReadFields(Catalogue::FieldReader& r, MarkerLook& out) {
  r.Optional("barSize", out.barSize, AtLeast(1));
  // Heights have no bounds, so a negative value, below the target's root, is accepted.
  r.Optional("barYOffset", out.barYOffset);
  r.Optional("allyBarColor", out.allyBarColor, Between(0, 1));
  r.Optional("enemyBarColor", out.enemyBarColor, Between(0, 1));
  r.Optional("trailColor", out.trailColor, Between(0, 1));
  r.Optional("barBackColor", out.barBackColor, Between(0, 1));
  r.Optional("tierTextSize", out.tierTextSize, AtLeast(1));
  // A delay may be zero, which lets the slow bar follow at once, whereas the speed below must stay
  // above zero or the bar would never settle.
  r.Optional("trailDelay", out.trailDelay, AtLeast(0));
  r.Optional("trailSpeed", out.trailSpeed, kPositive);
  r.Optional("skullColor", out.skullColor, Between(0, 1));
  r.Optional("deadBodySize", out.deadBodySize, AtLeast(1));
  r.Optional("deadBodyYOffset", out.deadBodyYOffset);
  r.Optional("deadBodyColor", out.deadBodyColor, Between(0, 1));
  r.Optional("offScreenArrowSize", out.offScreenArrowSize, AtLeast(1));
  // There is no upper limit here; PlaceOnEdge() itself copes with a margin larger than half the
  // canvas.
  r.Optional("offScreenMargin", out.offScreenMargin, AtLeast(0));
  r.Optional("enemyRevealSeconds", out.enemyRevealSeconds, AtLeast(0));
  r.Optional("fireMarkerRadius", out.fireMarkerRadius, AtLeast(0));
  r.Optional("fireMarkerSize", out.fireMarkerSize, AtLeast(1));
  r.Optional("fireMarkerSeconds", out.fireMarkerSeconds, kPositive);
  r.Optional("hearingDistance", out.hearingDistance, AtLeast(0));
  r.Optional("shotMarkerColor", out.shotMarkerColor, Between(0, 1));
  r.Optional("blastMarkerColor", out.blastMarkerColor, Between(0, 1));
  r.Optional("miniMapSize", out.miniMapSize, AtLeast(1));
  // This is a scale, not a time, but zero would likewise be useless: the map's content would
  // shrink to nothing.
  r.Optional("miniMapZoom", out.miniMapZoom, kPositive);
  r.Optional("miniMapIconSize", out.miniMapIconSize, AtLeast(1));
  r.Optional("miniMapBackColor", out.miniMapBackColor, Between(0, 1));
  r.Optional("miniMapFloorColor", out.miniMapFloorColor, Between(0, 1));
  r.Optional("miniMapWallColor", out.miniMapWallColor, Between(0, 1));
  r.Optional("miniMapEnemyColor", out.miniMapEnemyColor, Between(0, 1));
  r.Optional("miniMapWallHeight", out.miniMapWallHeight, AtLeast(0));
  r.Optional("killNoticeSeconds", out.killNoticeSeconds, kPositive);
}

bool MarkerLook::FromJson(const nlohmann::json& json, MarkerLook& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}

namespace {
Engine::AssetOrDefaults<MarkerLook> g_look("MarkerLook", MarkerLook::AssetName, "the markers use their defaults");
}

// Health bars read sizes and colours from this while building their nodes, and a reused marker is
// not built again, so it keeps the values it was made with.
const MarkerLook& MarkerLook::Instance() { return g_look.Get(); }

}  // namespace Source::Scripts::UI
