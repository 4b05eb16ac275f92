#pragma once
// A drop-down choice: a caption showing the selected option; a click opens the list of options
// over everything else on the canvas, a click on an option selects it, a click elsewhere
// closes the list. A localisation layer drives it through SetOptions / SetValue / onValueChanged.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Label.h"

namespace Engine::UI {

class Dropdown : public Image {
 public:
  explicit Dropdown(std::string name = {});

  Event<int> onValueChanged;
  // Replaces the options; the selected index is clamped into the new list without notifying.
  void SetOptions(std::vector<std::string> options);
  const std::vector<std::string>& Options() const { return options_; }
  int Value() const { return value_; }
  void SetValue(int index);  // clamps; raises onValueChanged when it changes
  void SetValueWithoutNotify(int index);

  Label& Caption() { return *caption_; }
  float itemHeight = 64.0f;
  glm::vec4 listColor{0.12f, 0.12f, 0.14f, 0.96f};

  bool IsExpanded() const;
  void Show();
  void Hide();
  // The option buttons while the list is open (for code that presses them, and tests).
  Button* OptionButton(int index);

  bool HandlesPress() const override { return true; }
  void OnPointerClick(const PointerEvent&) override;

 private:
  int Clamp(int index) const;
  void Refresh();

  std::vector<std::string> options_;
  int value_ = 0;
  Label* caption_ = nullptr;
  // The open list lives on the canvas (drawn on top); the token lets its buttons know whether
  // this dropdown still exists.
  Node* blocker_ = nullptr;
  std::shared_ptr<Dropdown*> self_;
};

}  // namespace Engine::UI
