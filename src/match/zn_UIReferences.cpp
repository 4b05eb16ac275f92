/*
 * Keeps the battle HUD's state current: game code sets texts, notices and a fade request, and
 * Update ages the notices and moves the fade on by frame time. Awake claims the scene's instance
 * and OnDestroy releases it.
 */
#include "match/zn_UIReferences.h"

#include <algorithm>

#include "match/BattleData.h"
#include "match/SceneInstance.h"
#include "platform/core/Time.h"

namespace {

SceneInstance<zn_UIReferences> g_hub("zn_UIReferences");

}  // namespace

zn_UIReferences* zn_UIReferences::Instance() { return g_hub.Get(); }

void zn_UIReferences::Awake() {
  g_hub.Claim(*this);
  notices_.reserve(kMaxNotices);
}

void zn_UIReferences::OnDestroy() { g_hub.Release(*this); }

void zn_UIReferences::Update() {
  const float dt = Engine::Time::DeltaTime();
  for (Notice& notice : notices_) notice.remaining -= dt;
  std::erase_if(notices_, [](const Notice& n) { return n.remaining <= 0.0f; });
  // The frame that uses up the delay still returns, so the fade first moves on the frame after.
  if (fade_.startsIn > 0.0f) {
    fade_.startsIn -= dt;
    return;
  }
  const float target = fade_.fadeIn ? 1.0f : 0.0f;
  // A settled fade stops here, which limits ReturnToMenu below to the one frame in which progress
  // reaches 1. The exact comparison works because the clamps below end on exactly 0 or 1.
  if (fade_.progress == target) return;
  const float step = dt / kFadeSeconds;
  fade_.progress = fade_.fadeIn ? std::min(1.0f, fade_.progress + step) : std::max(0.0f, fade_.progress - step);
  if (fade_.progress == 1.0f && fade_.fadeIn && fade_.goToLobby) BattleData::ReturnToMenu();
}

void zn_UIReferences::SetFinalText(Team winner) { finalText_ = winner == Team::Team1 ? "ui.result.victory" : "ui.result.defeat"; }

void zn_UIReferences::SetFinalText(std::string text) { finalText_ = std::move(text); }

void zn_UIReferences::OnKillCam(bool active, std::string killer, int gunID) {
  killCam_ = {active, std::move(killer), gunID};
}

void zn_UIReferences::FinalFade(bool fadeIn, bool goToLobby, float delay) {
  fade_.fadeIn = fadeIn;
  fade_.goToLobby = goToLobby;
  fade_.startsIn = std::max(0.0f, delay);
}

void zn_UIReferences::AddLeftNotifier(std::string text) {
  // New notices are appended, so the first is the oldest: a sixth pushes it out.
  if (notices_.size() >= kMaxNotices) notices_.erase(notices_.begin());
  notices_.push_back({std::move(text), kNoticeSeconds});
}
