/*
 * Tallies what a frame holds without drawing it; the figures cover the latest frame, while the
 * frame counter keeps rising.
 */
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiDrawList.h"

namespace Engine::Render {

namespace {
void Count(const SceneList* list, FrameStats& stats) {
  if (!list) return;
  for (const DrawItem& item : list->items) {
    if (!item.mesh) continue;
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(item.mesh->TriangleCount());
  }
}
}  // namespace

void NullRenderer::Render(const Frame& frame, const Viewport&) {
  stats_ = {};
  Count(frame.world, stats_);
  // Weapon items count only when the frame also has a camera for them.
  if (frame.weaponCamera) Count(frame.weapon, stats_);
  if (frame.particles) stats_.particles = static_cast<int>(frame.particles->Count());
  if (frame.ui) stats_.uiCommands = static_cast<int>(frame.ui->Commands().size());
  ++frames_;
}

}  // namespace Engine::Render
