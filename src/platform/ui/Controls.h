#pragma once
// Interactive controls: buttons, toggles, sliders. Each raises an Engine::Event when the user
// (or code, through the notifying setters) changes it.
#include "platform/core/Event.h"
#include "platform/ui/Image.h"

namespace Engine::UI {

class Button : public Image {
 public:
  explicit Button(std::string name = {}, glm::vec4 color = glm::vec4(1.0f));

  Event<> onClick;
  glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsPressed() const { return pressed_; }
  // Presses the button from code: raises onClick when it is interactable.
  void Click();

  bool HandlesPress() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
  void OnPointerClick(const PointerEvent&) override { Click(); }

 protected:
  void Draw(DrawContext& context) override;

 private:
  bool pressed_ = false;
};

// A box with a check mark child shown while on. A click flips it.
class Toggle : public Image {
 public:
  explicit Toggle(std::string name = {}, bool isOn = false);

  Event<bool> onValueChanged;
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);              // raises onValueChanged when it changes
  void SetIsOnWithoutNotify(bool on);
  Image& Checkmark() { return *checkmark_; }

  bool HandlesPress() const override { return true; }
  void OnPointerClick(const PointerEvent&) override { SetIsOn(!isOn_); }

 private:
  bool isOn_ = false;
  Image* checkmark_ = nullptr;
};

// A horizontal value bar: background, a fill that grows from the left up to the value, and a
// handle at the value. Pressing or dragging along it sets the value.
class Slider : public Node {
 public:
  explicit Slider(std::string name = {});

  Event<float> onValueChanged;
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  // Sets the range (max below min is raised to min) and clamps the value into it without notifying.
  void SetRange(float min, float max);
  bool wholeNumbers = false;
  // A value bar centres its handle on the value's point, the handle keeping its own width, and
  // fills the track up to it. A switch's handle covers half the track and travels inside it, with
  // no fill: the handle's place and colour tell the position.
  enum class Look { ValueBar, Switch };
  Look look = Look::ValueBar;

  float Value() const { return value_; }
  void SetValue(float value);  // clamps (and rounds with wholeNumbers); raises when it changes
  void SetValueWithoutNotify(float value);
  // (value - min) / (max - min); 0 when the range is empty.
  float NormalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }

  Image& Background() { return *background_; }
  Image& Fill() { return *fill_; }
  Image& Handle() { return *handle_; }

  bool HandlesPress() const override { return true; }
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e); }
  void OnDrag(const PointerEvent& e) override { SetFromPointer(e); }

 protected:
  void ArrangeChildren() override;

 private:
  float Clamp(float value) const;
  void SetFromPointer(const PointerEvent& e);

  float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
  Image* background_ = nullptr;
  Image* fill_ = nullptr;
  Image* handle_ = nullptr;
};

}  // namespace Engine::UI
