/*
 * Shows one storage notice at a time in a modal panel that is built once and then switched on and
 * off. StorageNotice owns the state: its change event and the first call in the constructor both
 * lead to Show, which sets the visibility and swaps the localized text. The close button only
 * reports the dismissal.
 */
#include "startupscreen/StorageNoticePanel.h"

#include <string>

#include "localizationviews/LocalizedViews.h"
#include "platform/ui/Image.h"

namespace Source::Scripts::Startup {

using namespace Engine::UI;
using DataStorage::StorageNotice;
using DataStorage::StorageNoticeKind;
using Tavrin::Localization::View::AttachView;
using Tavrin::Localization::View::LocalizedText;

namespace {
const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.7f};
const glm::vec4 kPanel{0.16f, 0.18f, 0.23f, 1.0f};
const glm::vec4 kWarning{0.96f, 0.62f, 0.12f, 1.0f};
const glm::vec4 kText{0.92f, 0.93f, 0.95f, 1.0f};

Label& CentredLabel(Node& parent, const char* name, RectTransform rect, float size, glm::vec4 color) {
  auto& label = parent.AddChild<Label>(name);
  label.rect = rect;
  label.style.fontSize = size;
  label.style.align = TextAlign::Center;
  label.style.verticalAlign = VerticalAlign::Middle;
  label.style.color = color;
  return label;
}
}  // namespace

StorageNoticePanel::StorageNoticePanel(Node& parent) {
  // The shade takes every press, so nothing behind it reacts until the notice is closed.
  auto& shade = parent.AddChild<Image>("StorageNotice", kShade);
  shade.rect = RectTransform::Stretch();
  root_ = &shade;
  auto& panel = shade.AddChild<Image>("Panel", kPanel);
  panel.rect = RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {1100, 460});
  auto& stripe = panel.AddChild<Image>("Stripe", kWarning);
  stripe.rect = RectTransform::Fixed({0.5f, 1}, {0, 0}, {1100, 12}, {0.5f, 1});
  message_ = &CentredLabel(panel, "Message", RectTransform::Fixed({0.5f, 0.5f}, {0, 50}, {980, 240}), 42, kText);
  message_->style.wrap = true;
  close_ = &panel.AddChild<Button>("CloseButton", kWarning);
  close_->rect = RectTransform::Fixed({0.5f, 0}, {0, 50}, {360, 100}, {0.5f, 0});
  AttachView<LocalizedText>(CentredLabel(*close_, "Label", RectTransform::Stretch(), 46, kPanel), "ui.close");
  // The click does not hide the panel itself; that happens when Show receives None.
  close_->subscriptions += close_->onClick.Subscribe([] { StorageNotice::Dismiss(); });

  changed_ = StorageNotice::Changed().Subscribe([this](StorageNoticeKind kind) { Show(kind); });
  // A notice raised before this panel existed sent its event too early for the subscription above,
  // so the pending one is fetched here.
  Show(StorageNotice::Pending());
}

StorageNoticePanel::~StorageNoticePanel() { root_->Destroy(); }

// The view is tied to one text key, so each change of notice needs a new one. The old view is
// destroyed first, or two of them would write to the same label, and the pointer is cleared so
// that a later call cannot destroy it twice.
void StorageNoticePanel::Show(StorageNoticeKind kind) {
  root_->SetActive(kind != StorageNoticeKind::None);
  if (messageText_) messageText_->Destroy();
  messageText_ = nullptr;
  if (kind != StorageNoticeKind::None) {
    messageText_ = &AttachView<LocalizedText>(*message_, std::string(StorageNotice::TextKey(kind)));
  }
}

}  // namespace Source::Scripts::Startup
