#pragma once
// The touch buttons' layout mode, opened from the options: the phone HUD's controls appear as they
// stand in a battle and can be dragged to new places; Done saves where they were left (every later
// battle puts them there) and returns to the options. Reset puts them back where they were built.
#include "menus/BaseWindow.h"
#include "platform/core/Ref.h"
#include "platform/ui/Controls.h"
#include "touch/zn_TouchHelper.h"

namespace Source::Scripts::UI {

class TouchLayoutWindow final : public BaseWindow {
 public:
  std::string_view Name() const override { return "TouchLayoutWindow"; }

  // The preview hub while the window is shown, else null.
  zn_TouchHelper* Preview() const { return preview_.Get(); }
  Engine::UI::Button& DoneButton() const { return *done_; }

 protected:
  void Build(Engine::UI::Node& content) override;
  void OnShow(const std::any& windowData) override;
  void OnHide() override;

 private:
  Engine::UI::Button* done_ = nullptr;
  Engine::Ref<zn_TouchHelper> preview_;
};

}  // namespace Source::Scripts::UI
