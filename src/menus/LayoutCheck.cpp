#include "menus/LayoutCheck.h"

#include <cstdio>
#include <limits>

#include "menus/MenuLook.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace Source::Scripts::UI {

namespace {

using Engine::UI::Label;
using Engine::UI::Node;
using Engine::UI::Rect;

// The layout's extents are sums of rounded advances, and neighbours share their edges: overlaps
// and overhangs up to this many canvas units are no fault.
constexpr float kSlack = 0.5f;

bool Overlaps(const Rect& a, const Rect& b) {
  const Rect common = a.Intersect(b);
  return common.Width() > kSlack && common.Height() > kSlack;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack && inner.max.x <= outer.max.x + kSlack &&
         inner.max.y <= outer.max.y + kSlack;
}

bool IsEmpty(const Rect& r) { return r.Width() <= kSlack || r.Height() <= kSlack; }

// What a text node draws: the union of its glyphs, in canvas units (the layout places them from the
// box's top-left with y down).
Rect InkOf(const Label& label, const Engine::UI::TextLayout& layout) {
  const Rect& box = label.WorldRect();
  Rect ink{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
  for (const auto& glyph : layout.glyphs) {
    ink.min = glm::min(ink.min, glm::vec2(box.min.x + glyph.min.x, box.max.y - glyph.max.y));
    ink.max = glm::max(ink.max, glm::vec2(box.min.x + glyph.max.x, box.max.y - glyph.min.y));
  }
  return layout.glyphs.empty() ? Rect{} : ink;
}

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Something on screen: a text's ink or a control's rectangle, cut to the scroll views around it.
struct Drawn {
  const Node* node = nullptr;
  Rect extent;
  bool text = false;
  // A see-through rectangle (a lock's or a pop-up's shade): over a whole text it dims it, no more.
  bool veil = false;
  // A text: the drawing order of the innermost panel or button it lies on, kNone on none.
  std::size_t carrier = kNone;
};

// A panel or button around the node being visited.
struct Box {
  const Node* node = nullptr;
  Rect extent;
  std::size_t order = kNone;  // its place in the drawing order (or its nearest drawn box's)
};

class Walk {
 public:
  Walk(Node& root, const Rect& screen, Engine::UI::FontLibrary& fonts, float scale)
      : root_(root), bounds_(root.WorldRect().Intersect(screen)), fonts_(fonts), scale_(scale) {}

  void Run() {
    const float unbounded = std::numeric_limits<float>::max();
    Visit(root_, Rect{glm::vec2(-unbounded), glm::vec2(unbounded)}, 1.0f);
    CompareNeighbours();
    CompareControls();
  }

  std::vector<LayoutFault> faults;

 private:
  void Visit(Node& node, const Rect& clip, float alpha) {
    if (!node.ActiveSelf()) return;
    alpha *= node.alpha;
    if (alpha <= 0.0f) return;
    const Rect& rect = node.WorldRect();
    const std::size_t order = drawn_.size();
    if (!IsEmpty(rect.Intersect(clip))) Check(node, clip, alpha);
    const bool isBox = IsBox(node, alpha);
    if (isBox) boxes_.push_back({&node, rect.Intersect(clip), drawn_.size() > order ? order : InnermostBox()});
    const Rect inner = node.clipChildren ? clip.Intersect(rect) : clip;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Visit(node.Child(i), inner, alpha);
    if (isBox) boxes_.pop_back();
  }

  // A panel, button or tile: a visible rectangle that texts are laid on.
  static bool IsBox(const Node& node, float alpha) {
    const auto* image = dynamic_cast<const Engine::UI::Image*>(&node);
    return image && image->color.a * alpha > 0.0f;
  }

  void Check(Node& node, const Rect& clip, float alpha) {
    if (auto* label = dynamic_cast<Label*>(&node)) {
      if (label->Text().empty() || label->style.color.a * alpha <= 0.0f) return;
      const Engine::UI::TextLayout& layout = LayOut(*label);
      const Rect ink = InkOf(*label, layout).Intersect(clip);
      if (IsEmpty(ink)) return;
      for (const Box& box : boxes_) {
        if (!Inside(ink, box.extent)) {
          Report(LayoutFaultKind::LeavesBox, node, box.node);
          break;
        }
      }
      Place({&node, ink, true, false, InnermostBox()});
    } else if (IsBox(node, alpha)) {
      const float opacity = static_cast<const Engine::UI::Image&>(node).color.a * alpha;
      Place({&node, node.WorldRect().Intersect(clip), false, opacity < 1.0f});
    }
  }

  std::size_t InnermostBox() const { return boxes_.empty() ? kNone : boxes_.back().order; }

  // Lays a label out as it is drawn and reports a text too big for its box.
  const Engine::UI::TextLayout& LayOut(Label& label) {
    const glm::vec2 box = label.WorldRect().Size();
    bool overflows = false;
    const Engine::UI::TextLayout* layout = nullptr;
    if (auto* fitted = dynamic_cast<Look::FittedLabel*>(&label)) {
      fitted->Fit(fonts_, scale_);
      overflows = fitted->Overflows();
      layout = &fitted->CurrentLayout();
    } else {
      layout = &label.EnsureLayout(fonts_, scale_);
      overflows = layout->size.x > box.x + kSlack || layout->size.y > box.y + kSlack;
    }
    if (overflows) {
      LayoutFault& fault = Report(LayoutFaultKind::Overflow, label, nullptr);
      fault.needed = layout->size;
      fault.box = box;
    }
    return *layout;
  }

  void Place(const Drawn& drawn) {
    if (!Inside(drawn.extent, bounds_)) Report(LayoutFaultKind::OffScreen, *drawn.node, nullptr);
    drawn_.push_back(drawn);
  }

  // Each text against everything else drawn in the window, in drawing order: what comes later lies
  // over it, unless it is a veil over all of it; what came before must carry it whole, stay clear of
  // it or be hidden under the panel the text lies on. A text under a later text is reported for the
  // lower one only.
  void CompareNeighbours() {
    for (std::size_t t = 0; t < drawn_.size(); ++t) {
      const Drawn& text = drawn_[t];
      if (!text.text) continue;
      bool covered = false;
      bool runsInto = false;
      for (std::size_t n = 0; n < drawn_.size() && !(covered && runsInto); ++n) {
        const Drawn& other = drawn_[n];
        if (n == t || !Overlaps(text.extent, other.extent) || other.node->IsAncestorOf(*text.node)) continue;
        if (n > t && !covered && !(other.veil && Inside(text.extent, other.extent))) {
          covered = true;
          Report(LayoutFaultKind::Covered, *text.node, other.node);
        } else if (n < t && !other.text && !runsInto && !Inside(text.extent, other.extent) &&
                   (text.carrier == kNone || text.carrier < n)) {
          runsInto = true;
          Report(LayoutFaultKind::RunsInto, *text.node, other.node);
        }
      }
    }
  }

  // Each button against what is drawn after it: nothing but a veil over all of it may lie on it,
  // or part of it is out of sight and out of the pointer's reach.
  void CompareControls() {
    for (std::size_t c = 0; c < drawn_.size(); ++c) {
      const Drawn& control = drawn_[c];
      if (control.text || !dynamic_cast<const Engine::UI::Button*>(control.node)) continue;
      for (std::size_t n = c + 1; n < drawn_.size(); ++n) {
        const Drawn& other = drawn_[n];
        if (!Overlaps(control.extent, other.extent) || control.node->IsAncestorOf(*other.node) ||
            other.node->IsAncestorOf(*control.node) || (other.veil && Inside(control.extent, other.extent))) {
          continue;
        }
        Report(LayoutFaultKind::Covered, *control.node, other.node);
        break;
      }
    }
  }

  LayoutFault& Report(LayoutFaultKind kind, const Node& node, const Node* other) {
    LayoutFault& fault = faults.emplace_back();
    fault.kind = kind;
    fault.path = PathOf(node);
    if (const auto* label = dynamic_cast<const Label*>(&node)) fault.text = label->Text();
    if (other) fault.other = PathOf(*other);
    return fault;
  }

  std::string PathOf(const Node& node) const {
    if (&node == &root_ || !node.Parent()) return node.Name();
    return PathOf(*node.Parent()) + "/" + node.Name();
  }

  Node& root_;
  Rect bounds_;
  Engine::UI::FontLibrary& fonts_;
  float scale_;
  std::vector<Drawn> drawn_;
  // The panels and buttons around the node being visited, outermost first, cut to their clips.
  std::vector<Box> boxes_;
};

const char* KindName(LayoutFaultKind kind) {
  switch (kind) {
    case LayoutFaultKind::Overflow: return "does not fit its box";
    case LayoutFaultKind::Covered: return "is covered by";
    case LayoutFaultKind::RunsInto: return "runs into";
    case LayoutFaultKind::LeavesBox: return "reaches out of";
    case LayoutFaultKind::OffScreen: return "reaches out of the window";
  }
  return "";
}

}  // namespace

std::vector<LayoutFault> FindLayoutFaults(Node& window, const Rect& screen, Engine::UI::FontLibrary& fonts, float pixelScale) {
  Walk walk(window, screen, fonts, pixelScale);
  walk.Run();
  return std::move(walk.faults);
}

std::string Describe(const LayoutFault& fault) {
  std::string line = fault.path;
  if (!fault.text.empty()) line += " \"" + fault.text + "\"";
  line += " ";
  line += KindName(fault.kind);
  if (fault.kind == LayoutFaultKind::Overflow) {
    char size[96];
    std::snprintf(size, sizeof size, " (needs %.0fx%.0f in %.0fx%.0f)", fault.needed.x, fault.needed.y, fault.box.x, fault.box.y);
    line += size;
  }
  if (!fault.other.empty()) line += " " + fault.other;
  return line;
}

}  // namespace Source::Scripts::UI
