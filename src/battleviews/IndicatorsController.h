#pragma once
// The battle's HUD markers, one controller per battle on the presentation's marker layer. It makes
// markers (GetIndicator), moves every marker once a frame after all updates, through the camera
// that renders the view when that is the player's main camera (with none, or with the death
// camera, markers keep their last places), and removes markers that asked to go or whose target
// is gone. Track() gives one bot its set of markers. Destroying the controller removes them all.
// Removed markers (and bots' marker sets) are kept hidden for the next of their kind, so the
// markers of the bots that respawn all match long are made once.
#include <memory>
#include <vector>

#include "battleviews/Indicator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Components.h"

namespace Source::Scripts::UI {

class IMarkedBot;
class BotIndicatorsController;

class IndicatorsController : public Engine::Component {
 public:
  // The tag of the camera markers are placed with.
  static constexpr const char* kMainCameraTag = "MainCamera";

  IndicatorsController();
  ~IndicatorsController() override;

  // The controller the battle's HUD hub refers to, or null.
  static IndicatorsController* Instance();

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // A new marker of kind T under the controller; null where nothing is presented (unit tests of
  // single components).
  template <class T>
  T* GetIndicator() {
    if (!root_) return nullptr;
    std::unique_ptr<Indicator> indicator = TakeSpare(typeid(T));
    if (indicator) {
      indicator->Reuse();
    } else {
      indicator = std::make_unique<T>();
      indicator->CreateNodes(*root_);
    }
    T& made = static_cast<T&>(*indicator);
    indicators_.push_back(std::move(indicator));
    return &made;
  }
  void Remove(Indicator& indicator) { indicator.DestroySelf(); }
  // Follows `bot` with its markers until it is gone: a health bar (an ally's always shown, an
  // enemy's while hurt), an arrow on the screen's edge while it is out of view, and for an enemy a
  // dead-body marker once it dies.
  void Track(IMarkedBot& bot);

  Engine::Render::Camera* CurrentCamera() const { return currentCamera_.Get(); }
  const std::vector<std::unique_ptr<Indicator>>& Indicators() const { return indicators_; }
  template <class T>
  std::vector<T*> IndicatorsOf() const {
    std::vector<T*> found;
    for (const auto& indicator : indicators_) {
      if (auto* typed = dynamic_cast<T*>(indicator.get()); typed && !typed->RemoveRequested()) found.push_back(typed);
    }
    return found;
  }

 private:
  void Sweep();
  // A removed marker of exactly that kind, or null.
  std::unique_ptr<Indicator> TakeSpare(const std::type_info& kind);

  Engine::UI::Node* root_ = nullptr;
  std::vector<std::unique_ptr<Indicator>> indicators_;
  std::vector<std::unique_ptr<Indicator>> spare_;  // removed, hidden, for reuse
  std::vector<std::unique_ptr<BotIndicatorsController>> bots_;
  std::vector<std::unique_ptr<BotIndicatorsController>> spareBots_;
  Engine::Ref<Engine::Render::Camera> currentCamera_;
};

}  // namespace Source::Scripts::UI
