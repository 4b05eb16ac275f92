/*
 * Shows one granted reward and runs a callback once the player has closed it. Build creates the
 * nodes and keeps plain pointers to them, which the window's tree owns; OnShow relies on those
 * pointers and fills in the content for each showing. Requests come through TryShowWindow, either
 * directly or from the presenter that InstallRewardPopups hands to the RewardManager.
 */
#include "menus/RewardPopup.h"

#include "catalogue/WeaponData.h"
#include "menus/MenuIcons.h"
#include "menus/WindowManager.h"
#include "platform/core/Scenes.h"
#include "weaponicon/WeaponIcon.h"
#include "weapons/WeaponLook.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;

void RewardPopup::Build(Node& content) {
  Look::AddShade(content);
  auto& panel = Look::AddPanel(content, "Panel", RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {900, 760}));
  Look::AddTitle(panel, "ui.reward.received").style.color = Look::Palette::Accent;
  auto& glow = panel.AddChild<Image>("Glow", glm::vec4(1.0f, 0.85f, 0.4f, 0.12f));
  glow.sprite = DefaultSprites::Circle();
  glow.rect = RectTransform::Fixed({0.5f, 0.5f}, {0, 90}, {330, 330});
  icon_ = &panel.AddChild<Image>("Icon");
  icon_->rect = RectTransform::Fixed({0.5f, 0.5f}, {0, 90}, {240, 240});
  weaponIcon_ = &panel.AddChild<Node>("WeaponIcon");
  weaponIcon_->rect = RectTransform::Fixed({0.5f, 0.5f}, {0, 90}, {440, 200});
  count_ = &Look::AddText(panel, "Count", RectTransform::Fixed({0.5f, 0.5f}, {0, -110}, {800, 100}), Look::TypeScale::Headline,
                          Look::Palette::Gold);
  message_ = &Look::AddText(panel, "Message", RectTransform::Fixed({0.5f, 0.5f}, {0, -200}, {820, 90}), Look::TypeScale::Body,
                            Look::Palette::Text);
  // AddText turns wrapping off; the message may take several lines and shrinks only when those
  // exceed its box.
  message_->style.wrap = true;
  button_ = &Look::AddButton(panel, "OkButton", RectTransform::Fixed({0.5f, 0}, {0, 50}, Look::Sizes::WideButton, {0.5f, 0}),
                             Look::ButtonKind::Positive, "ui.claim.button");
  button_->subscriptions += button_->onClick.Subscribe([this] { Close(); });
}

void RewardPopup::OnShow(const std::any& windowData) {
  // Defaults stand in when the window is shown without data or with data of another type.
  Reward::RewardPopupSettings settings;
  if (const auto* given = WindowDataAs<Reward::RewardPopupSettings>(windowData)) settings = *given;
  // A weapon or a weapon's parts show that weapon's silhouette, as its arsenal tile does, so the
  // player sees which weapon the reward is for; every other kind shows the kind's icon.
  const bool weapon = settings.Icon.type == ItemType::Weapon || settings.Icon.type == ItemType::WeaponPart;
  if (weapon) {
    const zn_GunInfo& info = WeaponData::GetWeapon(settings.Icon.id);
    BuildWeaponIcon(*weaponIcon_, WeaponLooks::For(info.id, info.Type));
  }
  // Set both ways on every showing, since the previous reward may have been of the other kind.
  weaponIcon_->SetActive(weapon);
  icon_->SetActive(!weapon);
  icon_->sprite = Look::IconFor(settings.Icon);
  count_->SetActive(settings.Count != 0);
  count_->SetText("+" + std::to_string(settings.Count));
  message_->SetActive(!settings.Message.empty());
  message_->SetText(settings.Message);
  yesClick_ = std::move(settings.YesClick);
}

void RewardPopup::Close() {
  // The callback is taken out and the member cleared before anything else runs, so a second press
  // cannot run it twice. It is called last, after Hide, because it may show the next pop-up, whose
  // OnShow stores a new yesClick_ that must not be overwritten here.
  std::function<void()> yesClick = std::move(yesClick_);
  yesClick_ = nullptr;
  Hide();
  if (yesClick) yesClick();
}

void RewardPopup::TryShowWindow(const RewardItem& icon, int count, std::function<void()> yesClick, std::string message) {
  // Outside the pop-up scene, or without a manager, the request is dropped and yesClick is never
  // run.
  if (Engine::SceneManager::ActiveSceneName() != Reward::RewardManager::PopupScene) return;
  WindowManager* manager = WindowManager::Instance();
  if (!manager) return;
  manager->ShowWindow<RewardPopup>(
      WindowShowSettings{Reward::RewardPopupSettings{icon, count, std::move(yesClick), std::move(message)}});
}

namespace {

class WindowRewardPopups final : public Reward::IRewardPopupPresenter {
 public:
  void Show(const Reward::RewardPopupSettings& settings) override {
    RewardPopup::TryShowWindow(settings.Icon, settings.Count, settings.YesClick, settings.Message);
  }
  bool IsRewardPopupOnTop() const override {
    const WindowManager* manager = WindowManager::Instance();
    // dynamic_cast of a null pointer gives null, so having no top window also yields false.
    return manager && dynamic_cast<const RewardPopup*>(manager->TopWindow()) != nullptr;
  }
};

}  // namespace

// The presenter holds no state and looks up the window manager on each call, so it can be
// installed before a manager exists.
void InstallRewardPopups() { Reward::RewardManager::Instance().SetPopupPresenter(std::make_shared<WindowRewardPopups>()); }

}  // namespace Source::Scripts::UI
