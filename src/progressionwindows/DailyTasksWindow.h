#pragma once
// The daily-tasks window: the three current tasks as rows, each with its description, reward and
// progress, a claim button once complete (the row's mark pulses) and, while incomplete, a button
// that swaps the task for another one after a watched advert. Rows are filled each time the window
// shows and after every claim or swap.
#include <array>

#include "arsenal/WidgetParts.h"
#include "menus/BaseWindow.h"
#include "menus/MenuLook.h"
#include "menus/UIPulseEffectBase.h"
#include "platform/core/Event.h"
#include "platform/ui/Controls.h"
#include "progression/DailyTasksHandler.h"

namespace Source::Scripts::UI::Windows {

struct DailyTaskItemUI {
  Engine::UI::Image* root = nullptr;
  Engine::UI::Image* notification = nullptr;
  UIPulseEffectBase* scale = nullptr;
  Engine::UI::Button* getButton = nullptr;
  Engine::UI::Button* refreshButton = nullptr;
  Engine::UI::Node* isGivenBack = nullptr;
  Engine::UI::Image* icon = nullptr;
  Look::FittedLabel* count = nullptr;
  Engine::UI::Node* back = nullptr;
  Look::FittedLabel* description = nullptr;
  Look::FittedLabel* progressText = nullptr;
  Engine::UI::Image* progressVisual = nullptr;
};

class DailyTasksWindow final : public BaseWindow {
 public:
  static constexpr std::string_view WindowName = "DailyTasksWindow";
  std::string_view Name() const override { return WindowName; }

  const std::array<DailyTaskItemUI, DailyTasks::DailyTasksHandler::TaskCount>& Rows() const { return dailyTasks_; }

 protected:
  void Build(Engine::UI::Node& content) override;
  void OnShow(const std::any& windowData) override;

 private:
  void BuildRow(Engine::UI::Node& panel, std::size_t place);
  void Fill();
  void OnGetClicked(std::size_t place);
  void OnChangeClicked(std::size_t place);

  std::array<DailyTaskItemUI, DailyTasks::DailyTasksHandler::TaskCount> dailyTasks_;
  Engine::SubscriptionBag subscriptions_;
  // An advert may end after the window is gone: its callback holds this weakly and checks it first.
  std::shared_ptr<DailyTasksWindow*> self_ = std::make_shared<DailyTasksWindow*>(this);
};

}  // namespace Source::Scripts::UI::Windows
