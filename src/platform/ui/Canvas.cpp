/*
 * Scales a node tree to the window, lays it out when needed, draws it and turns pointer input into
 * node callbacks. Input arrives in window pixels and is converted to canvas units before the tree
 * is searched. Between a press and its release, a record in pointers_ remembers which nodes hold
 * the pointer. Callbacks may remove nodes, so removed nodes are struck from these records at once
 * but stay allocated in retired_ until the next layout or invalidation.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

Canvas::Canvas(glm::vec2 referenceResolution, float matchWidthOrHeight)
    : Node("Canvas"), reference_(referenceResolution), match_(std::clamp(matchWidthOrHeight, 0.0f, 1.0f)), screen_(referenceResolution) {
  rect = RectTransform::Stretch();
  SetScreenSize(referenceResolution);
}

Canvas::~Canvas() = default;

void Canvas::SetScreenSize(const glm::vec2& pixels) {
  // At least one pixel each way: a zero-sized window would make the logarithms below infinite and
  // the scale useless as a divisor.
  screen_ = glm::max(pixels, glm::vec2(1.0f));
  const float logWidth = std::log2(screen_.x / reference_.x);
  const float logHeight = std::log2(screen_.y / reference_.y);
  // A screen narrower than the reference (4:3, 16:10) matches its width, so what is laid out for
  // the reference's width stays on the screen; wider screens blend as set.
  const float match = logWidth < logHeight ? 0.0f : match_;
  // With a 1920x1080 reference and match 0.5, a 2560x1080 window gives logs of 0.415 and 0, so the
  // scale is 2^0.2075, about 1.155. A 1280x1024 window is narrower than the reference and takes
  // the width ratio alone, 0.667.
  scale_ = std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::SetMatchWidthOrHeight(float match) {
  match_ = std::clamp(match, 0.0f, 1.0f);
  SetScreenSize(screen_);
}

void Canvas::Layout() {
  // Nodes removed since the last layout die here rather than at removal, so a node's callback can
  // remove that node and still return into a live object.
  retired_.clear();
  // Cleared first: layout callbacks read rectangles of the tree being laid out.
  layoutPutOff_ = false;
  LayoutTree(Rect{{0.0f, 0.0f}, Size()}, false);
}

void Canvas::InvalidateLayout() {
  if (AnyLaidOutEveryFrame()) {
    Layout();
    return;
  }
  retired_.clear();
  layoutPutOff_ = true;
}

void Canvas::BuildDrawList(Render::UiDrawList& list) {
  Layout();
  Draw(list);
}

void Canvas::Draw(Render::UiDrawList& list) {
  LayOutIfPutOff();
  DrawContext context;
  context.list = &list;
  context.fonts = fonts_.get();
  context.scale = scale_;
  context.screenHeight = screen_.y;
  // Nodes may change the list's clip while they draw; restoring it keeps whatever the caller
  // appends next under the caller's own clip.
  const Render::ClipRect outerClip = list.Clip();
  DrawTree(context);
  list.SetClip(outerClip);
}

// Canvas y runs up from the bottom while window y runs down. At scale 2 in a 1080-pixel-high
// window, pixel (100, 80) maps to (50, 500).
glm::vec2 Canvas::ScreenToCanvas(const glm::vec2& s) const { return {s.x / scale_, (screen_.y - s.y) / scale_}; }
glm::vec2 Canvas::CanvasToScreen(const glm::vec2& c) const { return {c.x * scale_, screen_.y - c.y * scale_}; }

Node* Canvas::RaycastAt(const glm::vec2& canvasPoint) {
  LayOutIfPutOff();
  // The canvas itself is never a target: a click on empty space belongs to the game.
  for (std::size_t i = ChildCount(); i-- > 0;) {
    if (Node* hit = Child(i).Raycast(canvasPoint)) return hit;
  }
  return nullptr;
}

// The result points into pointers_ and goes stale as soon as a record is added or erased.
Canvas::PointerState* Canvas::FindPointer(int id) {
  for (PointerState& s : pointers_) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

// A record that only has a drag handler waiting for the threshold does not count as captured.
bool Canvas::IsPointerCaptured(int pointerId) const {
  return std::any_of(pointers_.begin(), pointers_.end(), [&](const PointerState& s) {
    return s.id == pointerId && (s.press || s.dragging);
  });
}

bool Canvas::HandlePointer(const PointerInput& input) {
  const glm::vec2 point = ScreenToCanvas(input.screen);
  PointerState* state = FindPointer(input.pointerId);
  switch (input.phase) {
    case PointerPhase::Down: {
      if (state) Release(*state, false);  // a lost release: close the old press first
      Node* hit = RaycastAt(point);
      if (!hit) return false;
      PointerState s;
      s.id = input.pointerId;
      // The two handlers are searched separately, so a button inside a draggable parent gets the
      // press while the parent stands by for the drag.
      s.press = NearestHandler(hit, [](Node& n) { return n.HandlesPress() && n.IsInteractable(); });
      s.dragHandler = NearestHandler(hit, [](Node& n) { return n.HandlesDrag() && n.IsInteractable(); });
      s.pressScreen = input.screen;
      s.event.pointerId = input.pointerId;
      s.event.position = s.event.pressPosition = point;
      // The record is kept even when neither handler was found, so later moves and the release
      // still count as consumed although no node is called.
      pointers_.push_back(s);
      if (s.press) s.press->OnPointerDown(pointers_.back().event);
      return true;
    }
    case PointerPhase::Move: {
      if (!state) return false;
      state->event.delta = point - state->event.position;
      state->event.position = point;
      // The distance is measured in window pixels, so it does not change with the canvas scale: a
      // move of (6, 8) from the press point has length 10 and just starts a drag at the default
      // threshold.
      if (!state->dragging && state->dragHandler &&
          glm::length(input.screen - state->pressScreen) >= dragThresholdPixels) {
        state->dragging = true;
        Node* dragHandler = state->dragHandler;
        if (state->press && state->press != dragHandler) {
          // Another node took the gesture: the pressed control lets go without a click.
          Node* press = state->press;
          // Cleared before the callback, so the later release sends this node neither a second
          // OnPointerUp nor a click.
          state->press = nullptr;
          press->OnPointerUp(state->event);
          // The callback may have changed pointers_, so the record is looked up again before it is
          // used.
          state = FindPointer(input.pointerId);
          if (!state) return true;
        }
        dragHandler->OnBeginDrag(state->event);
        state = FindPointer(input.pointerId);
        if (!state) return true;
      }
      // The move that starts a drag also delivers its first OnDrag, right after OnBeginDrag.
      if (state->dragging && state->dragHandler) state->dragHandler->OnDrag(state->event);
      return true;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
      if (!state) return false;
      state->event.delta = point - state->event.position;
      state->event.position = point;
      // A cancelled pointer still gets OnPointerUp and OnEndDrag, but no click.
      Release(*state, input.phase == PointerPhase::Up);
      return true;
    }
  }
  return false;
}

void Canvas::Release(PointerState& stateRef, bool allowClick) {
  // Copy and drop the record first: handlers may destroy nodes or start new presses.
  const PointerState state = stateRef;
  std::erase_if(pointers_, [&](const PointerState& s) { return s.id == state.id; });
  Node* press = state.press;
  Node* drag = state.dragging ? state.dragHandler : nullptr;
  // Handlers below may retire nodes; Forget() cannot reach these copies, so check each one is
  // still attached to this canvas before calling it.
  auto alive = [this](Node* n) { return n && n->RootCanvas() == this; };
  if (alive(press)) press->OnPointerUp(state.event);
  if (allowClick && alive(press)) {
    // The click needs the release to land on the same handler as the press: sliding off a button
    // before letting go gives no click.
    Node* hit = RaycastAt(state.event.position);
    Node* releasedOver = NearestHandler(hit, [](Node& n) { return n.HandlesPress() && n.IsInteractable(); });
    if (releasedOver == press) press->OnPointerClick(state.event);
  }
  if (alive(drag)) drag->OnEndDrag(state.event);
}

// Keeps no pointer record. Unlike a press, which any hit node consumes, a scroll is consumed only
// when a handler is found.
bool Canvas::HandleScroll(const glm::vec2& screen, float delta) {
  const glm::vec2 point = ScreenToCanvas(screen);
  Node* handler = NearestHandler(RaycastAt(point), [](Node& n) { return n.HandlesScroll() && n.IsInteractable(); });
  if (!handler) return false;
  PointerEvent event;
  event.position = event.pressPosition = point;
  event.scrollDelta = delta;
  handler->OnScroll(event);
  return true;
}

void Canvas::Retire(std::unique_ptr<Node> node) {
  // Must come before the node is parked, so no pointer record still names it when the next layout
  // frees it.
  Forget(*node);
  retired_.push_back(std::move(node));
}

// Clears handlers that are the removed node or lie anywhere below it, since the whole subtree goes
// with it.
void Canvas::Forget(const Node& removed) {
  for (PointerState& s : pointers_) {
    if (s.press && (s.press == &removed || removed.IsAncestorOf(*s.press))) s.press = nullptr;
    if (s.dragHandler && (s.dragHandler == &removed || removed.IsAncestorOf(*s.dragHandler))) {
      s.dragHandler = nullptr;
      s.dragging = false;
    }
  }
  // A record left without handlers is dropped, and later moves of that pointer are then reported
  // as not consumed.
  std::erase_if(pointers_, [](const PointerState& s) { return !s.press && !s.dragHandler; });
}

}  // namespace Engine::UI

