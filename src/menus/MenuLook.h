#pragma once
// The menu look, shared by every window: one palette, one spacing scale, one type scale, and the
// builders windows are made of, so that a window written anywhere looks like the others.
//
//   auto& panel = Look::AddPanel(content, "Panel", RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {1100, 640}));
//   auto& title = Look::AddTitle(panel, "ui.settings.header");
//   auto& ok = Look::AddButton(panel, "Ok", rect, Look::ButtonKind::Primary, "ui.ok");
//
// Sizes are canvas units of the 1920x1080 reference (the canvas scales them to the window). Text on
// buttons and titles shrinks to fit its box (FittedLabel), so no language is cut off.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/ui/Controls.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace Source::Scripts::UI::Look {

namespace Palette {
inline constexpr glm::vec4 Backdrop{0.07f, 0.08f, 0.10f, 1.0f};      // behind full-screen windows
inline constexpr glm::vec4 Shade{0.0f, 0.0f, 0.0f, 0.66f};           // behind pop-ups
inline constexpr glm::vec4 Panel{0.12f, 0.13f, 0.17f, 0.97f};        // window panels
inline constexpr glm::vec4 PanelRaised{0.17f, 0.19f, 0.24f, 1.0f};   // tiles and rows on a panel
inline constexpr glm::vec4 Button{0.22f, 0.24f, 0.30f, 1.0f};        // ordinary buttons
inline constexpr glm::vec4 Accent{0.96f, 0.62f, 0.12f, 1.0f};        // the one action that matters
inline constexpr glm::vec4 Positive{0.30f, 0.76f, 0.36f, 1.0f};      // claim, buy, yes
inline constexpr glm::vec4 Negative{0.84f, 0.27f, 0.24f, 1.0f};      // close the game, alerts
inline constexpr glm::vec4 Text{0.93f, 0.94f, 0.96f, 1.0f};
inline constexpr glm::vec4 TextDim{0.62f, 0.65f, 0.72f, 1.0f};
inline constexpr glm::vec4 TextOnAccent{0.08f, 0.08f, 0.10f, 1.0f};  // on Accent and Positive fills
inline constexpr glm::vec4 Gold{0.98f, 0.78f, 0.21f, 1.0f};          // coin amounts
inline constexpr glm::vec4 Track{0.05f, 0.06f, 0.08f, 1.0f};         // empty part of bars and sliders
}  // namespace Palette

namespace Spacing {
inline constexpr float Small = 12.0f;
inline constexpr float Medium = 24.0f;
inline constexpr float Large = 48.0f;
// Distance of corner buttons (close, back, currency) from the screen's edges.
inline constexpr float Edge = 36.0f;
}  // namespace Spacing

namespace TypeScale {
inline constexpr float Caption = 28.0f;
inline constexpr float Body = 36.0f;
inline constexpr float Button = 42.0f;
inline constexpr float Title = 60.0f;
inline constexpr float Headline = 84.0f;
// Fitted text never shrinks below this share of its size; what still does not fit is an overflow.
inline constexpr float MinFitRatio = 0.55f;
}  // namespace TypeScale

namespace Sizes {
inline constexpr glm::vec2 WideButton{440.0f, 112.0f};
inline constexpr glm::vec2 SquareButton{150.0f, 150.0f};
inline constexpr glm::vec2 CloseButton{110.0f, 110.0f};
}  // namespace Sizes

enum class ButtonKind { Normal, Primary, Positive, Negative };
glm::vec4 ButtonColor(ButtonKind kind);
glm::vec4 ButtonTextColor(ButtonKind kind);

// A label that shrinks its font (down to TypeScale::MinFitRatio of the authored size) until its
// text fits its box, so long translations stay whole. Overflows() tells when even the smallest size
// does not fit (the gallery's check).
class FittedLabel : public Engine::UI::Label {
 public:
  using Label::Label;

  // The authored size; the drawn one may be smaller.
  float baseFontSize = TypeScale::Body;
  bool Overflows() const { return overflows_; }
  // Fits the text now with the given glyphs and scale (the draw pass does this itself).
  void Fit(Engine::UI::FontLibrary& fonts, float pixelScale);

 protected:
  void Draw(Engine::UI::DrawContext& context) override;

 private:
  bool overflows_ = false;
};

// A text in one of the type sizes, not a pointer target. `key` is a localization key shown in the
// current language (and followed when it changes); an empty key leaves the text to the caller.
FittedLabel& AddText(Engine::UI::Node& parent, std::string name, const Engine::UI::RectTransform& rect, float size,
                     const glm::vec4& color, std::string_view key = {},
                     Engine::UI::TextAlign align = Engine::UI::TextAlign::Center);
// A window panel; pop-ups centre one, full-screen windows stretch one.
Engine::UI::Image& AddPanel(Engine::UI::Node& parent, std::string name, const Engine::UI::RectTransform& rect,
                            const glm::vec4& color = Palette::Panel);
// A full-screen dimmer that also swallows every press that misses the pop-up's panel.
Engine::UI::Image& AddShade(Engine::UI::Node& parent);
// The title at the top of a panel or window.
FittedLabel& AddTitle(Engine::UI::Node& parent, std::string_view key);
// A button with a caption that fits it. The caption is the button's child named "Label".
Engine::UI::Button& AddButton(Engine::UI::Node& parent, std::string name, const Engine::UI::RectTransform& rect,
                              ButtonKind kind, std::string_view key = {});
FittedLabel& ButtonLabel(Engine::UI::Button& button);
// The round close button in a window's top-right corner.
Engine::UI::Button& AddCloseButton(Engine::UI::Node& parent);
// What every full-screen window starts with: the backdrop, its title and its close button (returned,
// for the window to wire to Hide()).
Engine::UI::Button& AddFullScreenFrame(Engine::UI::Node& content, std::string_view titleKey);

}  // namespace Source::Scripts::UI::Look
