#pragma once
// Content faults met while bots play (a broken set, a scene without routes) are logged as errors
// once per process, not once per bot or frame, and the game carries on with a safe choice.
#include <string_view>

namespace Source::Scripts::AI {

// Logs `message` as an error the first time `key` is reported since start (or since the last
// simulated restart).
void ReportContentFaultOnce(std::string_view key, std::string_view message);

}  // namespace Source::Scripts::AI
