/*
 * Builds a window's root and content nodes under a container and toggles the content, leaving the
 * hiding itself to the WindowManager.
 */
#include "menus/BaseWindow.h"

#include "menus/WindowManager.h"

namespace Source::Scripts::UI {

BaseWindow::~BaseWindow() {
  if (root_) root_->Destroy();
}

void BaseWindow::Create(WindowManager& manager, Engine::UI::Node& container) {
  manager_ = &manager;
  root_ = &container.AddChild<Engine::UI::Node>(std::string(Name()));
  root_->rect = Engine::UI::RectTransform::Stretch();
  content_ = &root_->AddChild<Engine::UI::Node>("Content");
  content_->rect = Engine::UI::RectTransform::Stretch();
  Build(*content_);
  root_->SetActive(false);
}

void BaseWindow::SetVisible(bool visible) {
  content_->SetActive(visible);
  // Set before OnVisible runs, so an override that reads IsVisible() sees the new state.
  isVisible_ = visible;
  OnVisible();
}

void BaseWindow::Hide() {
  if (manager_) manager_->HideWindow(this);
}

}  // namespace Source::Scripts::UI
