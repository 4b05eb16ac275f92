#pragma once
// ICU's own shaping of one line of right-to-left text, the reference a hand-written shaper is
// checked against: Arabic letters become the presentation forms their neighbours call for, in
// logical order (lam-alef pairs become one ligature), then the Unicode bidirectional algorithm puts
// the line into visual order for a display that draws left to right, with a right-to-left
// paragraph, mirrored brackets, and bidi controls (ZWJ and ZWNJ among them) removed.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine::Unicode {

// `orderedAsNumber` lists positions of `logical` (ascending or not, each below its size) whose
// characters are ordered as if they were European digits, for a caller whose own ordering keeps such
// characters inside numbers; they are shown unchanged. Values that are no code point are read as
// U+FFFD. Empty when ICU fails (it only does on exhausted memory).
std::optional<std::u32string> ReferenceRightToLeftLine(std::u32string_view logical,
                                                       std::span<const std::size_t> orderedAsNumber = {});

}  // namespace Engine::Unicode
