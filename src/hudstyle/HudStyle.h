#pragma once
// The one look of the battle's screens (HUD panels, markers, the in-match menu, the summary):
// colours and the label and panel makers they share, so every piece reads the same at 1280×720 and
// on a phone.
#include <glm/glm.hpp>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace Korvex::HudStyle {

inline const glm::vec4 kPanel{0.05f, 0.06f, 0.08f, 0.55f};
inline const glm::vec4 kText{0.95f, 0.95f, 0.97f, 1.0f};
inline const glm::vec4 kDimText{0.75f, 0.77f, 0.8f, 1.0f};
inline const glm::vec4 kWarning{1.0f, 0.45f, 0.25f, 1.0f};
inline const glm::vec4 kButton{0.16f, 0.18f, 0.22f, 0.92f};
inline const glm::vec4 kAccent{0.95f, 0.7f, 0.2f, 1.0f};

// A single-line label that lets the pointer through.
Engine::UI::Label& AddLabel(Engine::UI::Node& parent, Engine::UI::RectTransform rect, float size,
                            Engine::UI::TextAlign align = Engine::UI::TextAlign::Center);
// A translucent panel that lets the pointer through.
Engine::UI::Image& AddPanel(Engine::UI::Node& parent, const char* name, Engine::UI::RectTransform rect);

}  // namespace Korvex::HudStyle
