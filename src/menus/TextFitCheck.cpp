/*
 * Walks a node tree depth first and gathers a record for each label whose laid-out text is larger
 * than its box. FindTextOverflows starts the path with the root's own name; Visit adds one name
 * per level, and all levels append to the same vector, so a parent's record comes before its
 * children's.
 */
#include "menus/TextFitCheck.h"

#include "menus/MenuLook.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace Source::Scripts::UI {

namespace {

// The layout's extents are sums of rounded advances: half a unit is no overflow.
constexpr float kSlack = 0.5f;

void Visit(Engine::UI::Node& node, const std::string& path, Engine::UI::FontLibrary& fonts, float scale,
           std::vector<TextOverflow>& out) {
  // An inactive node hides its whole subtree, so its children are skipped too.
  if (!node.ActiveSelf()) return;
  if (auto* label = dynamic_cast<Engine::UI::Label*>(&node); label && !label->Text().empty()) {
    const glm::vec2 box = label->WorldRect().Size();
    bool overflows = false;
    glm::vec2 needed{0.0f};
    if (auto* fitted = dynamic_cast<Look::FittedLabel*>(label)) {
      fitted->Fit(fonts, scale);
      overflows = fitted->Overflows();
      needed = fitted->CurrentLayout().size;
    } else {
      needed = label->EnsureLayout(fonts, scale).size;
      // With a box 100 wide, text of 100.4 passes and 100.6 is reported.
      overflows = needed.x > box.x + kSlack || needed.y > box.y + kSlack;
    }
    if (overflows) out.push_back({path, label->Text(), needed, box});
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Engine::UI::Node& child = node.Child(i);
    Visit(child, path + "/" + child.Name(), fonts, scale, out);
  }
}

}  // namespace

std::vector<TextOverflow> FindTextOverflows(Engine::UI::Node& root, Engine::UI::FontLibrary& fonts, float pixelScale) {
  std::vector<TextOverflow> found;
  Visit(root, root.Name(), fonts, pixelScale, found);
  return found;
}

}  // namespace Source::Scripts::UI
