/*
 * Reads a bot's senses and burst settings from JSON under range checks, and hands them out with a
 * fallback. FromJson reports a bad field to its caller, while Shipped swaps a failed load for the
 * struct's defaults, so its callers need no error path.
 */
#include "bots/BotBehaviourConfig.h"

#include "bots/ContentFaults.h"
#include "catalogue/ContentReader.h"
#include "platform/core/Resources.h"

namespace Source::Scripts::AI {

void ReadFields(Catalogue::FieldReader& r, BotBehaviourConfig& out) {
  r.Required("LookRange", out.LookRange, Catalogue::AtLeast(0));
  r.Required("LookAngle", out.LookAngle, Catalogue::Between(0, 360));
  r.Required("ListenRange", out.ListenRange, Catalogue::AtLeast(0));
  // The minimum keeps the time above 0, so the count of missed updates derived from it is at least
  // 1.
  r.Required("ForgetTargetTime", out.ForgetTargetTime, Catalogue::Bounds{.min = 0.001});
  r.Required("ShotsSeriesInterval", out.ShotsSeriesInterval, Catalogue::AtLeast(0));
  r.Required("ShotsSeriesSize", out.ShotsSeriesSize, Catalogue::AtLeast(0));
}

bool BotBehaviourConfig::FromJson(const nlohmann::json& json, BotBehaviourConfig& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}

BotBehaviourConfig BotBehaviourConfig::Shipped() {
  if (auto loaded = Engine::Resources::Load<BotBehaviourConfig>(kResourcePath)) return *loaded;
  ReportContentFaultOnce(kResourcePath, std::string("[BotBehaviourConfig::Shipped] ") + kResourcePath +
                                            " is unusable: bots use the defaults");
  return {};
}

}  // namespace Source::Scripts::AI
