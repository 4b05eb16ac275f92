#pragma once
// The root of a UI tree. It scales the tree from a reference resolution (1920x1080) to the
// window, lays it out, builds its draw list and routes pointer input to the nodes.
#include <memory>
#include <vector>

#include "platform/ui/Node.h"

namespace Engine::UI {

enum class PointerPhase { Down, Move, Up, Cancel };

// Pointer input as the platform reports it: window pixels, origin top-left, y down.
struct PointerInput {
  int pointerId = -1;  // -1 the mouse, >= 0 a finger
  PointerPhase phase = PointerPhase::Down;
  glm::vec2 screen{0.0f};
};

class Canvas : public Node {
 public:
  explicit Canvas(glm::vec2 referenceResolution = {1920.0f, 1080.0f}, float matchWidthOrHeight = 0.5f);
  ~Canvas() override;

  // Window size in pixels. The scale follows the reference resolution: matching 0 scales by the
  // width ratio, 1 by the height ratio, values between blend the two logarithmically. A screen
  // narrower than the reference always scales by the width ratio, so the reference width fits.
  void SetScreenSize(const glm::vec2& pixels);
  glm::vec2 ScreenSize() const { return screen_; }
  float Scale() const { return scale_; }
  // The canvas's own size in canvas units (screen / scale).
  glm::vec2 Size() const { return screen_ / scale_; }
  void SetMatchWidthOrHeight(float match);

  void SetFonts(std::shared_ptr<FontLibrary> fonts) { fonts_ = std::move(fonts); }
  FontLibrary* Fonts() const { return fonts_.get(); }

  // Lays the tree out from the current screen size. Also frees destroyed nodes.
  void Layout();
  // Frees destroyed nodes and puts the layout off until something needs it: the first read of a
  // node's rectangle, a pointer event or a draw lays the tree out. A frame nobody looks at (a
  // headless run) then costs no layout at all. While a node animates in its layout callbacks
  // (Node::LayOutEveryFrame) this lays out at once instead.
  void InvalidateLayout();
  // Lays out and appends the tree's triangles to `list` (which the caller clears per frame).
  void BuildDrawList(Render::UiDrawList& list);
  // Appends the triangles of the last layout (laying out first when it was put off).
  void Draw(Render::UiDrawList& list);
  using Node::Draw;  // the node's own drawing stays visible next to this overload

  glm::vec2 ScreenToCanvas(const glm::vec2& screen) const;
  glm::vec2 CanvasToScreen(const glm::vec2& canvas) const;
  // Topmost node the pointer can hit at a canvas point; null when none.
  Node* RaycastAt(const glm::vec2& canvasPoint);

  // Routes one pointer event: press to the nearest press handler over the hit node, drags to
  // the nearest drag handler once the pointer has moved past the threshold (a drag taken by
  // another node releases the press and cancels its click), release and click to the pressed
  // node. Returns true when the UI consumed the event (the pointer was over a hit node, or is
  // held by one).
  bool HandlePointer(const PointerInput& input);
  // Mouse wheel over a point: goes to the nearest scroll handler. True when consumed.
  bool HandleScroll(const glm::vec2& screen, float delta);
  // Whether some pointer is currently held by the UI (the game then ignores it).
  bool IsPointerCaptured(int pointerId) const;

  // Pixels a pointer must travel before a drag starts.
  float dragThresholdPixels = 10.0f;

 private:
  friend class Node;
  struct PointerState {
    int id = 0;
    Node* press = nullptr;
    Node* dragHandler = nullptr;
    bool dragging = false;
    glm::vec2 pressScreen{0.0f};
    PointerEvent event;
  };
  void Retire(std::unique_ptr<Node> node);
  void Forget(const Node& removed);
  PointerState* FindPointer(int id);
  void Release(PointerState& state, bool allowClick);

  glm::vec2 reference_;
  float match_;
  glm::vec2 screen_;
  float scale_ = 1.0f;
  std::shared_ptr<FontLibrary> fonts_;
  std::vector<PointerState> pointers_;
  std::vector<std::unique_ptr<Node>> retired_;
};

// Nearest node at or above `node` for which `accepts` is true.
template <class Pred>
Node* NearestHandler(Node* node, Pred accepts) {
  for (; node; node = node->Parent()) {
    if (accepts(*node)) return node;
  }
  return nullptr;
}

}  // namespace Engine::UI
