/*
 * Builds a yes/no dialog once and refills it on each showing. The static ShowWindow packs the
 * header, callbacks and button text into a ConfirmWindowSettings, OnShow unpacks it into the
 * labels and members, and a click on either button goes to Answer, which runs the matching
 * callback and then hides the window.
 */
#include "menus/ConfirmWindow.h"

#include "localization/LocalizationController.h"
#include "menus/WindowManager.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;
using Tavrin::Localization::LocalizationController;

void ConfirmWindow::Build(Node& content) {
  Look::AddShade(content);
  auto& panel = Look::AddPanel(content, "Panel", RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {1100, 560}));
  _header = &Look::AddText(panel, "Header", RectTransform::Stretch(Look::Spacing::Large, 220, Look::Spacing::Large, 60),
                           Look::TypeScale::Title, Look::Palette::Text);
  _header->style.wrap = true;
  const glm::vec2 size = Look::Sizes::WideButton;
  // Each button's centre is shifted from the panel's middle by half its width plus 30, to the
  // right for yes and to the left for no, which leaves a gap of 60 between them.
  yes_ = &Look::AddButton(panel, "YesButton", RectTransform::Fixed({0.5f, 0}, {size.x / 2 + 30, 70}, size, {0.5f, 0}),
                          Look::ButtonKind::Positive);
  _yesButtonText = &Look::ButtonLabel(*yes_);
  no_ = &Look::AddButton(panel, "NoButton", RectTransform::Fixed({0.5f, 0}, {-size.x / 2 - 30, 70}, size, {0.5f, 0}),
                         Look::ButtonKind::Normal, "ui.no");
  yes_->subscriptions += yes_->onClick.Subscribe([this] { Answer(true); });
  no_->subscriptions += no_->onClick.Subscribe([this] { Answer(false); });
}

void ConfirmWindow::OnShow(const std::any& windowData) {
  ConfirmWindowSettings settings;
  // When WindowDataAs yields null the defaults stand: an empty header, the localised yes and no
  // callbacks.
  if (const auto* given = WindowDataAs<ConfirmWindowSettings>(windowData)) settings = *given;
  _header->SetText(settings.headerText);
  _yesButtonText->SetText(settings.yesButtonText.empty() ? LocalizationController::Get("ui.yes") : settings.yesButtonText);
  // Both callbacks are replaced on every showing, so none is carried over from an earlier
  // question. The move takes from the local copy and leaves windowData intact.
  _onYesClick = std::move(settings.onYesCallback);
  _onNoClick = std::move(settings.onNoCallback);
}

void ConfirmWindow::Answer(bool yes) {
  // Taken out before running: an answer is given once, and the callbacks do not outlive it.
  std::function<void()> action = std::move(yes ? _onYesClick : _onNoClick);
  // A moved-from std::function is left in an unspecified state, so both are cleared explicitly,
  // which also drops the answer not chosen.
  _onYesClick = nullptr;
  _onNoClick = nullptr;
  if (action) action();
  Hide();
}

void ConfirmWindow::ShowWindow(std::string headerText, std::function<void()> onYes, std::function<void()> onNo,
                               std::string yesButtonText) {
  WindowManager* manager = WindowManager::Instance();
  if (!manager) return;
  manager->ShowWindow<ConfirmWindow>(
      WindowShowSettings{ConfirmWindowSettings{std::move(headerText), std::move(onYes), std::move(onNo), std::move(yesButtonText)}});
}

void ConfirmWindow::ShowWindow(std::function<void()> onYes, std::function<void()> onNo) {
  ShowWindow(LocalizationController::Get(CLOSE_GAME_HEADER_KEY), std::move(onYes), std::move(onNo));
}

void ConfirmWindow::HideWindow() {
  if (WindowManager* manager = WindowManager::Instance()) manager->HideWindow(std::type_index(typeid(ConfirmWindow)));
}

}  // namespace Source::Scripts::UI
