/*
 * Builds two notice windows from one shared shape: a shade, a centred panel, an accent-coloured
 * title and a wrapped text, to which each window adds a single button. The offers window's button
 * hides it. The update window's button opens the configured link and leaves the window up.
 */
#include "mainmenu/NoticeWindows.h"

#include "menus/MenuLook.h"
#include "services/DefineHelper.h"
#include "startup/EntryPoint.h"
#include "config/ConfigStorage.h"
#include "startup/EntryPoint.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;

namespace {

// A shaded pop-up panel with its title and a wrapped text.
Image& AddNoticePanel(Node& content, std::string_view title, std::string_view text) {
  Look::AddShade(content);
  auto& panel = Look::AddPanel(content, "Panel", RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {1100, 600}));
  Look::AddTitle(panel, title).style.color = Look::Palette::Accent;
  // The insets keep the text 200 units above the panel's bottom edge, where the callers put their
  // button, and 140 below its top edge, under the title.
  auto& body = Look::AddText(panel, "Text", RectTransform::Stretch(Look::Spacing::Large, 200, Look::Spacing::Large, 140),
                             Look::TypeScale::Body, Look::Palette::Text, text);
  body.style.wrap = true;
  return panel;
}

}  // namespace

void OffersWindow::Build(Node& content) {
  Image& panel = AddNoticePanel(content, "ui.offers", "ui.offers.empty");
  auto& close = Look::AddButton(panel, "CloseButton", RectTransform::Fixed({0.5f, 0}, {0, 60}, Look::Sizes::WideButton, {0.5f, 0}),
                                Look::ButtonKind::Normal, "ui.close");
  close.subscriptions += close.onClick.Subscribe([this] { Hide(); });
}

void UpdatePopupWindow::Build(Node& content) {
  Image& panel = AddNoticePanel(content, "ui.update.title", "ui.update.text");
  update_ = &Look::AddButton(panel, "UpdateButton", RectTransform::Fixed({0.5f, 0}, {0, 60}, Look::Sizes::WideButton, {0.5f, 0}),
                             Look::ButtonKind::Primary, "ui.update.button");
  // The link is read at the click, not when the window is built, so the configuration of that
  // moment decides it. Without a link, OpenLink is still called, with an empty string.
  update_->subscriptions += update_->onClick.Subscribe([] {
    Tavrin::Utils::ApplicationHelper::OpenLink(
        Tavrin::Startup::EntryPoint::Config().Data().GetShopLink().value_or(std::string()));
  });
}

}  // namespace Source::Scripts::UI
