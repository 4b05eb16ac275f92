/*
 * Builds the text and panel nodes of the battle's screens with shared defaults, and returns each
 * by reference so the caller can restyle it.
 */
#include "hudstyle/HudStyle.h"

namespace Korvex::HudStyle {

using namespace Engine::UI;

Label& AddLabel(Node& parent, RectTransform rect, float size, TextAlign align) {
  auto& label = parent.AddChild<Label>("Text");
  label.rect = rect;
  label.raycastTarget = false;
  label.style.fontSize = size;
  label.style.align = align;
  label.style.verticalAlign = VerticalAlign::Middle;
  // Callers such as WeaponHud overwrite this default for accents.
  label.style.color = kText;
  label.style.wrap = false;
  return label;
}

Image& AddPanel(Node& parent, const char* name, RectTransform rect) {
  auto& panel = parent.AddChild<Image>(name, kPanel);
  panel.rect = rect;
  panel.raycastTarget = false;
  return panel;
}

}  // namespace Korvex::HudStyle
