#pragma once
// The battle HUD's reference hub, one per battle scene (Instance()): the player HUD's values, the
// end-of-match texts, the kill camera's state, the full-screen fade and the notices on the left.
// Game code writes here; the HUD view reads it when it draws, so headless battles run the same.
#include <string>
#include <vector>

#include "match/MatchTypes.h"
#include "match/zn_PlayerUI.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class zn_UIReferences : public Engine::Component {
 public:
  struct KillCam {
    bool active = false;
    std::string killer;
    int gunID = 0;
  };
  struct Fade {
    bool fadeIn = false;     // towards black
    bool goToLobby = false;  // leave for the menu once black
    float startsIn = 0.0f;   // seconds until the fade starts
    float progress = 0.0f;   // 0 clear … 1 black
  };
  struct Notice {
    std::string text;
    float remaining = 0.0f;  // seconds
  };

  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kNoticeSeconds = 5.0f;
  static constexpr std::size_t kMaxNotices = 5;

  // The HUD of the battle being played, or null.
  static zn_UIReferences* Instance();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  zn_PlayerUI PlayerUI;
  // The HUD indicators (markers over bots), set by the bot side.
  Engine::Ref<Engine::Component> IndicatorsController;

  // The end-of-match title, as a localisation key (or a plain text, which shows as it is): victory
  // when `winner` is the player's side, Team1 (the mission passes Team1 for a win, Team2 for a
  // defeat).
  void SetFinalText(Team winner);
  void SetFinalText(std::string text);
  const std::string& FinalText() const { return finalText_; }
  void OnKillCam(bool active, std::string killer, int gunID);
  const KillCam& KillCamState() const { return killCam_; }
  // Fades the screen to black (fadeIn) or back after `delay` seconds; with `goToLobby` the menu
  // scene loads once the screen is black.
  void FinalFade(bool fadeIn, bool goToLobby, float delay);
  const Fade& FadeState() const { return fade_; }
  void AddLeftNotifier(std::string text);
  const std::vector<Notice>& Notices() const { return notices_; }

 private:
  std::string finalText_;
  KillCam killCam_;
  Fade fade_;
  std::vector<Notice> notices_;
};
