/*
 * Keeps the tree of interface nodes and walks it for layout, drawing and pointer hits. Each parent
 * owns its children through unique_ptr, and parent_ is a plain pointer back. LayoutTree computes
 * world rectangles from the root down, and DrawTree and Raycast then use those cached rectangles.
 * Child order matters: later siblings are drawn on top and are hit first.
 */
#include "platform/ui/Node.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace Engine::UI {

namespace {
std::size_t g_laidOutEveryFrame = 0;  // living nodes that asked for LayOutEveryFrame
}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

// Takes back this node's share of the global count, so AnyLaidOutEveryFrame turns false once the
// last such node is gone.
Node::~Node() {
  if (laidOutEveryFrame_) --g_laidOutEveryFrame;
}

bool Node::AnyLaidOutEveryFrame() { return g_laidOutEveryFrame > 0; }

void Node::LayOutEveryFrame() {
  // A node counts once however often it asks, matching the single decrement in the destructor.
  if (laidOutEveryFrame_) return;
  laidOutEveryFrame_ = true;
  ++g_laidOutEveryFrame;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->active_) return false;
  }
  return true;
}

// One ancestor that is not interactable or not active disables the whole subtree below it.
bool Node::IsInteractable() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->interactable) return false;
  }
  return ActiveInHierarchy();
}

void Node::Attach(std::unique_ptr<Node> child) {
  if (!child) return;
  child->parent_ = this;
  children_.push_back(std::move(child));
}

// Searches depth first: a match deep inside the first child wins over a later direct child. The
// node itself is not tested.
Node* Node::Find(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (Node* found = child->Find(name)) return found;
  }
  return nullptr;
}

void Node::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
  // Moves this node to the end and shifts the later ones forward without changing their order: A B
  // C D with B moved becomes A C D B.
  if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

bool Node::IsAncestorOf(const Node& other) const {
  for (const Node* n = other.parent_; n; n = n->parent_) {
    if (n == this) return true;
  }
  return false;
}

Canvas* Node::RootCanvas() {
  Node* root = this;
  while (root->parent_) root = root->parent_;
  return dynamic_cast<Canvas*>(root);
}

void Node::Destroy() {
  if (!parent_) return;  // a root is owned by whoever made it
  // Looked up while still attached, because once parent_ is cleared the walk to the root would
  // stop at this node.
  Canvas* canvas = RootCanvas();
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
  if (it == siblings.end()) return;
  // Ownership leaves the list before the erase, which would otherwise delete this node in the
  // middle of its own method.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  if (canvas) {
    canvas->Retire(std::move(self));
  } else {
    self.reset();  // a detached tree without a canvas has no pointer state to protect
  }
}

void Node::LayOutIfPutOff() const {
  const Node* root = this;
  while (root->parent_) root = root->parent_;
  // Only a canvas is ever marked. Laying out is logically const: it brings the cached rectangles
  // up to date with the tree as it stands.
  if (root->layoutPutOff_) static_cast<Canvas*>(const_cast<Node*>(root))->Layout();
}

void Node::LayoutTree(const Rect& parent, bool parentRightToLeft) {
  // Set before ArrangeChildren runs and the children are visited, since they inherit this node's
  // direction.
  rightToLeft_ = readingOrder == ReadingOrder::Inherit ? parentRightToLeft : readingOrder == ReadingOrder::RightToLeft;
  // The order matters: BeforeLayout may change rect, Compute reads it, and ArrangeChildren needs
  // the finished rectangle to set the children's transforms before they are computed.
  BeforeLayout();
  worldRect_ = rect.Compute(parent);
  // Mirroring follows the parent's direction, not this node's own, which affects only what lies
  // inside it.
  if (parentRightToLeft) worldRect_ = worldRect_.MirroredIn(parent);
  ArrangeChildren();
  for (const auto& child : children_) {
    if (child->active_) child->LayoutTree(worldRect_, rightToLeft_);
  }
}

void Node::DrawTree(DrawContext& context) {
  if (!active_ || alpha <= 0.0f) return;
  const float parentAlpha = context.alpha;
  // Opacity multiplies down the tree: 0.5 inside 0.5 draws at 0.25. The parent's value is restored
  // at the end for the next sibling.
  context.alpha *= alpha;
  // Outside the clip only the node itself is skipped: its children may lie elsewhere.
  const glm::vec2 visible = context.clipped ? worldRect_.Intersect(context.clip).Size() : glm::vec2(1.0f);
  if (visible.x > 0.0f && visible.y > 0.0f) Draw(context);
  if (!children_.empty()) {
    const Rect savedClip = context.clip;
    const bool savedClipped = context.clipped;
    const Render::ClipRect savedListClip = context.list->Clip();
    if (clipChildren) {
      // Nested clips intersect, so a child can narrow the visible area but not widen it.
      context.clip = context.clipped ? context.clip.Intersect(worldRect_) : worldRect_;
      context.clipped = true;
      const glm::vec2 topLeft = context.ToPixels({context.clip.min.x, context.clip.max.y});
      const glm::vec2 bottomRight = context.ToPixels({context.clip.max.x, context.clip.min.y});
      Render::ClipRect pixels;
      pixels.enabled = true;
      pixels.x = static_cast<int>(topLeft.x);
      pixels.y = static_cast<int>(topLeft.y);
      pixels.width = static_cast<int>(bottomRight.x - topLeft.x + 0.5f);
      pixels.height = static_cast<int>(bottomRight.y - topLeft.y + 0.5f);
      context.list->SetClip(pixels);
    }
    for (const auto& child : children_) child->DrawTree(context);
    // Both the canvas clip and the draw list's clip go back, or the siblings drawn next would be
    // cut by this node's rectangle.
    context.clip = savedClip;
    context.clipped = savedClipped;
    context.list->SetClip(savedListClip);
  }
  context.alpha = parentAlpha;
}

Node* Node::Raycast(const glm::vec2& point) {
  if (!active_ || !blocksRaycasts) return nullptr;
  const bool inside = worldRect_.Contains(point);
  // Without clipping, children are tested even when the point is outside this node, since they may
  // extend beyond it.
  if (!clipChildren || inside) {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
      if (Node* hit = (*it)->Raycast(point)) return hit;
    }
  }
  // Reached only when no child was hit. A node that is not a raycast target returns null, so the
  // search goes on to the siblings behind it.
  return raycastTarget && inside ? this : nullptr;
}

}  // namespace Engine::UI
