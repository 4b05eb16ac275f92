#pragma once
// The UI node tree. Each node has a rect transform, an active flag, an opacity group (alpha,
// interactable, blocks raycasts, applied to its whole subtree) and children drawn after it, so
// later siblings are on top. The tree is separate from the game's object model; windows and HUD
// build it in code. Destroying a node is deferred to the canvas's next pass so that a handler may
// destroy the very node whose event it is handling.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Event.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

class Canvas;
class FontLibrary;

// The order a subtree reads in. Layouts are authored left to right; below a node that reads right
// to left every child's rectangle is mirrored across that node's vertical axis when laid out, so
// rows, grids and scrolled contents start at the right, text aligned to the left aligns to the
// right and horizontal fills grow from the right. Inherit takes the parent's order.
enum class ReadingOrder : std::uint8_t { Inherit, LeftToRight, RightToLeft };

// A pointer (mouse button or finger) as the nodes see it, in canvas units.
struct PointerEvent {
  int pointerId = 0;         // -1 the mouse; touches use their finger id
  glm::vec2 position{0.0f};  // current position
  glm::vec2 pressPosition{0.0f};
  glm::vec2 delta{0.0f};     // movement since the previous event of this pointer
  float scrollDelta = 0.0f;  // wheel steps, positive away from the user (scroll events only)
};

// What a node draws into during the draw pass.
struct DrawContext {
  Render::UiDrawList* list = nullptr;
  FontLibrary* fonts = nullptr;
  float scale = 1.0f;         // pixels per canvas unit
  float screenHeight = 0.0f;  // pixels
  float alpha = 1.0f;         // product of the opacity groups above
  Rect clip;                  // canvas units; nodes outside it are skipped
  bool clipped = false;

  // Canvas units (y up) to window pixels (y down).
  glm::vec2 ToPixels(const glm::vec2& p) const { return {p.x * scale, screenHeight - p.y * scale}; }
};

class Node {
 public:
  explicit Node(std::string name = {});
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active) { active_ = active; }

  RectTransform rect;
  // Rectangle computed by the last layout pass, canvas units. A canvas whose layout was put off
  // (Canvas::InvalidateLayout) lays itself out first.
  const Rect& WorldRect() const {
    LayOutIfPutOff();
    return worldRect_;
  }

  ReadingOrder readingOrder = ReadingOrder::Inherit;
  // Whether this node's inside reads right to left, as resolved by the last layout pass.
  bool RightToLeft() const {
    LayOutIfPutOff();
    return rightToLeft_;
  }

  // Opacity group. Alpha in [0, 1] multiplies everything below; a non-interactable group turns
  // its controls off; one that does not block raycasts lets the pointer through to what is behind.
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Handlers that should live exactly as long as this node (e.g. its own onClick handlers).
  SubscriptionBag subscriptions;

  // Whether the pointer can hit this node itself (images and controls do by default).
  bool raycastTarget = false;
  // Children are drawn and hit only inside this node's rectangle (scroll view viewports).
  bool clipChildren = false;

  // True when this node and every group above allow interaction.
  bool IsInteractable() const;

  template <class T, class... Args>
  T& AddChild(Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *child;
    Attach(std::move(child));
    return ref;
  }
  void Attach(std::unique_ptr<Node> child);
  Node* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  Node& Child(std::size_t i) const { return *children_[i]; }
  // Depth-first search of the subtree (this node excluded) by name; null when absent.
  Node* Find(std::string_view name) const;
  template <class T>
  T* FindAs(std::string_view name) const { return dynamic_cast<T*>(Find(name)); }
  // Moves this node to the end of its parent's children: drawn last, hit first.
  void SetAsLastSibling();
  // Removes the node (and its subtree) from the tree; the memory is freed by the canvas later.
  void Destroy();
  bool IsAncestorOf(const Node& other) const;
  Canvas* RootCanvas();

  // Pointer hooks; a node receives them when it is the nearest handler above what was hit.
  virtual bool HandlesPress() const { return false; }
  virtual bool HandlesDrag() const { return false; }
  virtual bool HandlesScroll() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnScroll(const PointerEvent&) {}

  // The size a layout group gives this node when it does not stretch it.
  virtual glm::vec2 PreferredSize() const { return rect.sizeDelta; }
  // Called before this node's own rectangle is computed: content that sizes itself (a layout
  // fitted to its children) updates its rect transform here.
  virtual void BeforeLayout() {}

  // Whether some living node does per-frame work in its layout callbacks: no canvas puts its
  // layout off while one does (see Canvas::InvalidateLayout).
  static bool AnyLaidOutEveryFrame();

 protected:
  // For a node whose BeforeLayout does per-frame work (an animation), called from its
  // constructor: the canvas is then laid out every frame, looked at or not.
  void LayOutEveryFrame();

  virtual void Draw(DrawContext&) {}
  // Called after this node's rectangle is known and before its children are laid out.
  virtual void ArrangeChildren() {}

  std::vector<std::unique_ptr<Node>>& MutableChildren() { return children_; }

 private:
  friend class Canvas;
  void LayoutTree(const Rect& parent, bool parentRightToLeft);
  void LayOutIfPutOff() const;
  void DrawTree(DrawContext& context);
  Node* Raycast(const glm::vec2& point);

  std::string name_;
  bool active_ = true;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  Rect worldRect_;
  bool rightToLeft_ = false;
  // Set on a root canvas whose layout waits for its first reader (see Canvas::InvalidateLayout).
  bool layoutPutOff_ = false;
  bool laidOutEveryFrame_ = false;
};

}  // namespace Engine::UI
