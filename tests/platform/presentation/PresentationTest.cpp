// The game's presentation without a window: a UI pressed by scripted pointer input through the
// same input path a player's mouse or finger takes, and particles emitted and simulated headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace Engine {
namespace {

using UI::RectTransform;

class PresentationTest : public Testing::EngineFixture {
 protected:
  PresentationTest() {
    auto backend = std::make_unique<ScriptedInput>();
    input_ = backend.get();
    InputSystem::Start(std::move(backend));
    loop_->AddSystem(InputSystem::Instance());
    loop_->AddSystem(presentation_);
  }
  ~PresentationTest() override {
    loop_->RemoveSystem(presentation_);
    loop_->RemoveSystem(InputSystem::Instance());
  }

  // A button on `layer` centred on `centre` (canvas units from the bottom-left; with no window
  // the canvas keeps its 1920x1080 reference size, so these are also input pixels).
  UI::Button& AddButton(UiLayer layer, Vector2 centre, int& clicks) {
    auto& button = presentation_.Layer(layer).AddChild<UI::Button>("Button");
    button.rect = RectTransform::Fixed({0, 0}, {centre.x, centre.y}, {200, 100});
    button.subscriptions += button.onClick.Subscribe([&clicks] { ++clicks; });
    return button;
  }

  Presentation presentation_;
  ScriptedInput* input_ = nullptr;
};

TEST_F(PresentationTest, ScriptedPointerInputPressesButtonsUnlessALayerAboveCoversThem) {
  enum class Pointer { Mouse, Finger };
  struct Case {
    const char* name;
    Pointer pointer;
    bool coveredByPopup;
    int expectedClicks;
  };
  const Case cases[] = {
      {"mouse click", Pointer::Mouse, false, 1},
      {"finger tap", Pointer::Finger, false, 1},
      {"mouse click on a covered button", Pointer::Mouse, true, 0},
      {"finger tap on a covered button", Pointer::Finger, true, 0},
  };
  const Vector2 at{400.0f, 300.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int clicks = 0;
    UI::Button& button = AddButton(UiLayer::Windows, at, clicks);
    UI::Image* shade = nullptr;
    if (c.coveredByPopup) {
      shade = &presentation_.Layer(UiLayer::Popups).AddChild<UI::Image>("Shade", glm::vec4(0, 0, 0, 0.5f));
      shade->rect = RectTransform::Stretch();
    }
    Frames(1);  // the first layout places the nodes
    if (c.pointer == Pointer::Mouse) {
      input_->MouseMoveTo(at);
      input_->MouseDown(MouseButton::Left);
      Frames(1);
      input_->MouseUp(MouseButton::Left);
    } else {
      input_->TouchBegin(3, at);
      Frames(1);
      input_->TouchEnd(3, at);
    }
    Frames(1);
    EXPECT_EQ(clicks, c.expectedClicks);
    button.Destroy();
    if (shade) shade->Destroy();
  }
}

TEST_F(PresentationTest, APressBesideTheButtonDoesNothing) {
  int clicks = 0;
  AddButton(UiLayer::Hud, {400.0f, 300.0f}, clicks);
  Frames(1);
  input_->MouseMoveTo({700.0f, 300.0f});
  input_->MouseDown(MouseButton::Left);
  Frames(1);
  input_->MouseMoveTo({400.0f, 300.0f});  // released over the button: no click either
  input_->MouseUp(MouseButton::Left);
  Frames(1);
  EXPECT_EQ(clicks, 0);
}

// Nobody draws a headless canvas, so its layout waits for a reader: what is read, hit or drawn
// must still be where the nodes stand now, not where they stood at the last layout.
TEST_F(PresentationTest, ALayoutPutOffIsBroughtUpToDateByWhateverReadsIt) {
  int clicks = 0;
  UI::Button& button = AddButton(UiLayer::Hud, {400.0f, 300.0f}, clicks);
  Frames(1);
  EXPECT_FLOAT_EQ(button.WorldRect().Center().x, 400.0f);
  const Vector2 moved{1200.0f, 700.0f};
  button.rect.anchoredPosition = {moved.x, moved.y};
  Frames(1);
  EXPECT_FLOAT_EQ(button.WorldRect().Center().x, moved.x) << "a read lays the tree out";

  button.rect.anchoredPosition = {400.0f, 300.0f};
  Frames(1);
  button.rect.anchoredPosition = {moved.x, moved.y};
  Frames(1);
  input_->MouseMoveTo(moved);
  input_->MouseDown(MouseButton::Left);
  Frames(1);
  input_->MouseUp(MouseButton::Left);
  Frames(1);
  EXPECT_EQ(clicks, 1) << "a press lays the tree out before it looks for what it hit";

  button.rect.anchoredPosition = {400.0f, 300.0f};
  Frames(1);
  Render::UiDrawList list;
  presentation_.Canvas().Draw(list);
  ASSERT_FALSE(list.Vertices().empty());
  float left = list.Vertices()[0].position.x;
  for (const Render::UiVertex& v : list.Vertices()) left = std::min(left, v.position.x);
  EXPECT_FLOAT_EQ(left, 300.0f) << "a draw lays the tree out (the button is 200 wide)";
}

// Emits a muzzle flash from its Update, as a weapon's shot does.
class Muzzle final : public Component {
 public:
  bool fire = false;
  int emitted = 0;
  void Update() override {
    if (!fire) return;
    fire = false;
    Presentation* presentation = Presentation::Current();
    ASSERT_NE(presentation, nullptr);
    emitted += presentation->Particles().Emit(Render::ParticleEffect::MuzzleFlash, transform().Position(), {0, 0, 1});
  }
};

TEST_F(PresentationTest, ParticlesEmittedByGameCodeAgeAndExpireHeadless) {
  Muzzle& muzzle = GameObject::Create("Gun").AddComponent<Muzzle>();
  muzzle.fire = true;
  Frames(1);
  ASSERT_GT(muzzle.emitted, 0);
  const Render::EmitterSettings flash = Render::EmitterSettings::Preset(Render::ParticleEffect::MuzzleFlash);
  EXPECT_EQ(presentation_.Particles().Count(), static_cast<std::size_t>(muzzle.emitted));
  EXPECT_GT(presentation_.Particles().Particles()[0].age, 0.0f);  // simulated in the frame they appeared
  Seconds(flash.lifetimeMax + 0.1f);
  EXPECT_EQ(presentation_.Particles().Count(), 0u);
}

TEST_F(PresentationTest, LeavingASceneClearsItsParticles) {
  SceneManager::Register("Battle", [] {});
  SceneManager::Register("Next", [] {});
  SceneManager::LoadSceneImmediate("Battle");
  presentation_.Particles().Emit(Render::ParticleEffect::Explosion, {0, 0, 0}, {0, 1, 0});
  ASSERT_GT(presentation_.Particles().Count(), 0u);
  SceneManager::LoadSceneImmediate("Next");
  EXPECT_EQ(presentation_.Particles().Count(), 0u);
}

}  // namespace
}  // namespace Engine
