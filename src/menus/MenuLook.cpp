/*
 * Builds the shared pieces of the windows: each Add function creates a child under the given
 * parent, sets its rectangle and colours, and returns a reference for further changes. The larger
 * builders rest on the smaller ones, down to AddText, which makes every caption a FittedLabel.
 * Such a label works out its font size again each time it draws text, starting from baseFontSize,
 * so callers resize text through that field and not through style.fontSize.
 */
#include "menus/MenuLook.h"

#include <algorithm>

#include "localizationviews/LocalizedViews.h"
#include "platform/ui/Font.h"

namespace Source::Scripts::UI::Look {

using namespace Engine::UI;

glm::vec4 ButtonColor(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Primary: return Palette::Accent;
    case ButtonKind::Positive: return Palette::Positive;
    case ButtonKind::Negative: return Palette::Negative;
    case ButtonKind::Normal: break;
  }
  return Palette::Button;
}

glm::vec4 ButtonTextColor(ButtonKind kind) {
  return kind == ButtonKind::Primary || kind == ButtonKind::Positive ? Palette::TextOnAccent : Palette::Text;
}

namespace {

// Half a unit of slack: the layout's extents are sums of rounded advances.
constexpr float kSlack = 0.5f;

bool Exceeds(const TextLayout& layout, const glm::vec2& box) {
  return layout.size.x > box.x + kSlack || layout.size.y > box.y + kSlack;
}

}  // namespace

void FittedLabel::Fit(FontLibrary& library, float pixelScale) {
  const glm::vec2 box = WorldRect().Size();
  // Start from the authored size each time, so that the text grows back once it gets shorter or
  // its box larger.
  style.fontSize = baseFontSize;
  const TextLayout* layout = &EnsureLayout(library, pixelScale);
  const float smallest = baseFontSize * TypeScale::MinFitRatio;
  // Wrapped text does not shrink in proportion to its size, so a few narrowing steps rather than one.
  for (int step = 0; step < 6 && Exceeds(*layout, box) && style.fontSize > smallest; ++step) {
    const float byWidth = layout->size.x > 0.0f ? box.x / layout->size.x : 1.0f;
    const float byHeight = layout->size.y > 0.0f ? box.y / layout->size.y : 1.0f;
    // The 0.95 cap makes each step shrink by at least 5%, even when the measured ratio is close to
    // 1. A caption of size 42 that is 640 wide in a box of 416 gets 416 / 640 = 0.65, so 27.3; one
    // 832 wide would get 21 and is held at the floor of 42 * 0.55 = 23.1.
    const float ratio = std::min({byWidth, byHeight, 0.95f});
    style.fontSize = std::max(smallest, style.fontSize * ratio);
    // The layout depends on the font size, so it must be fetched again before the next comparison.
    layout = &EnsureLayout(library, pixelScale);
  }
  overflows_ = !Text().empty() && Exceeds(*layout, box);
}

void FittedLabel::Draw(DrawContext& context) {
  // The label's own fonts come first, then the context's, then the default library. With none of
  // them the text is not fitted, but Label::Draw still runs.
  FontLibrary* library = fonts ? fonts : context.fonts ? context.fonts : FontLibrary::Default();
  if (library && !Text().empty()) Fit(*library, context.scale);
  Label::Draw(context);
}

FittedLabel& AddText(Node& parent, std::string name, const RectTransform& rect, float size, const glm::vec4& color,
                     std::string_view key, TextAlign align) {
  auto& label = parent.AddChild<FittedLabel>(std::move(name));
  label.rect = rect;
  // Lets a press on a caption reach the button under it.
  label.raycastTarget = false;
  label.baseFontSize = size;
  label.style.fontSize = size;
  label.style.color = color;
  label.style.align = align;
  label.style.verticalAlign = VerticalAlign::Middle;
  label.style.wrap = false;
  if (!key.empty()) Tavrin::Localization::View::AttachView<Tavrin::Localization::View::LocalizedRichText>(label, std::string(key));
  return label;
}

Image& AddPanel(Node& parent, std::string name, const RectTransform& rect, const glm::vec4& color) {
  auto& panel = parent.AddChild<Image>(std::move(name), color);
  panel.rect = rect;
  panel.raycastTarget = true;  // presses on the panel do not fall through to what is behind
  return panel;
}

Image& AddShade(Node& parent) {
  auto& shade = parent.AddChild<Image>("Shade", Palette::Shade);
  shade.rect = RectTransform::Stretch();
  shade.raycastTarget = true;
  return shade;
}

FittedLabel& AddTitle(Node& parent, std::string_view key) {
  RectTransform band;  // across the top, clear of the corner buttons
  band.anchorMin = {0.0f, 1.0f};
  band.anchorMax = {1.0f, 1.0f};
  band.pivot = {0.5f, 1.0f};
  band.anchoredPosition = {0.0f, -Spacing::Medium};
  // With anchors at both sides a negative width is a margin: 2 * (110 + 24) = 268 less than the
  // parent, 134 on each side, exactly what the close button and its inset take up.
  band.sizeDelta = {-2.0f * (Sizes::CloseButton.x + Spacing::Medium), 100.0f};
  return AddText(parent, "Title", band, TypeScale::Title, Palette::Text, key);
}

Button& AddButton(Node& parent, std::string name, const RectTransform& rect, ButtonKind kind, std::string_view key) {
  auto& button = parent.AddChild<Button>(std::move(name), ButtonColor(kind));
  button.rect = rect;
  AddText(button, "Label", RectTransform::Stretch(Spacing::Small, Spacing::Small, Spacing::Small, Spacing::Small),
          TypeScale::Button, ButtonTextColor(kind), key);
  return button;
}

// Only for buttons made by AddButton: the result of the lookup is dereferenced unchecked, so the
// "Label" child must still be there under that name.
FittedLabel& ButtonLabel(Button& button) { return *button.FindAs<FittedLabel>("Label"); }

Button& AddCloseButton(Node& parent) {
  auto& button = AddButton(parent, "CloseButton",
                           RectTransform::Fixed({1, 1}, {-Spacing::Medium, -Spacing::Medium}, Sizes::CloseButton, {1, 1}),
                           ButtonKind::Normal);
  button.sprite = DefaultSprites::Circle();
  ButtonLabel(button).SetText("<b>\xC3\x97</b>");  // the multiplication sign: a drawn cross, not a word
  ButtonLabel(button).baseFontSize = TypeScale::Headline;
  return button;
}

Button& AddFullScreenFrame(Node& content, std::string_view titleKey) {
  // The backdrop is opaque, so it goes in first, behind the title and the button.
  AddPanel(content, "Background", RectTransform::Stretch(), Palette::Backdrop);
  AddTitle(content, titleKey);
  return AddCloseButton(content);
}

}  // namespace Source::Scripts::UI::Look
