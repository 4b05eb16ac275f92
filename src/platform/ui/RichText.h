#pragma once
// The small rich-text set labels understand: <b>...</b>, <color=#RRGGBB>...</color> (also
// #RRGGBBAA) and <sprite=N> for an inline icon. Tags nest; a closing tag with nothing open and
// anything else that looks like a tag but is not one of these are shown as written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Engine::UI {

struct TextRun {
  std::string text;        // UTF-8; empty for a sprite run
  bool bold = false;
  std::optional<glm::vec4> color;  // none: the label's colour
  int sprite = -1;         // >= 0: this run is the sprite with that index

  bool operator==(const TextRun&) const = default;
};

// Splits `text` into runs of one style. Runs of equal style are merged.
void ParseRichText(std::string_view text, std::vector<TextRun>& runs);
std::vector<TextRun> ParseRichText(std::string_view text);
// The text without its tags (sprites dropped), as a plain label would show it.
std::string StripRichText(std::string_view text);

}  // namespace Engine::UI
