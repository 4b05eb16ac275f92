#pragma once
// The menu scene's window stack (one per menu scene, on the scene's "WindowManager" object). When it
// wakes it builds every registered window once (WindowTemplates) under its container on the
// presentation's window layer; in the menu scene it then shows the bottom window. Showing pushes a
// window on the stack and, unless the new window is a dialog that leaves it in view, covers the one
// below; hiding removes a window from wherever it is and uncovers the new top. The back key hides
// the top window when that window allows it and no rewarded advert plays.
#include <functional>
#include <memory>
#include <source_location>
#include <string_view>
#include <typeindex>
#include <vector>

#include "menus/BaseWindow.h"
#include "menus/WindowShowSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Source::Scripts::UI {

class WindowManager final : public Engine::Component {
 public:
  // The live menu scene's manager, or null outside it.
  static WindowManager* Instance();
  // Whether a rewarded advert covers the game (the advert service installs the question); the back
  // key does nothing meanwhile.
  static void SetRewardedAdvertPlayingQuery(std::function<bool()> isPlaying);

  Engine::Event<BaseWindow&> OnSomeWindowVisible;
  Engine::Event<BaseWindow&> OnSomeWindowHide;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Shows a registered window that is not shown yet; null (logged, the stack unchanged) otherwise.
  BaseWindow* ShowWindow(std::type_index type, const WindowShowSettings& settings = WindowShowSettings::Default(),
                         std::source_location caller = std::source_location::current());
  BaseWindow* ShowWindow(std::string_view name, const WindowShowSettings& settings = WindowShowSettings::Default(),
                         std::source_location caller = std::source_location::current());
  template <class T>
  T* ShowWindow(const WindowShowSettings& settings = WindowShowSettings::Default(),
                std::source_location caller = std::source_location::current()) {
    return static_cast<T*>(ShowWindow(std::type_index(typeid(T)), settings, caller));
  }

  // Removes a shown window from the stack (nothing for null or a window not shown).
  void HideWindow(BaseWindow* window);
  void HideWindow(std::type_index type) { HideWindow(Find(type)); }
  void HideWindow(std::string_view name) { HideWindow(Find(name)); }

  // The last pushed window, or null.
  BaseWindow* TopWindow() const { return shown_.empty() ? nullptr : shown_.back(); }
  bool IsHaveTopWindow() const { return !shown_.empty(); }
  // The stack, bottom first.
  const std::vector<BaseWindow*>& ShownWindows() const { return shown_; }

  // The registered window of that class (null, logged, when there is none).
  BaseWindow* GetWindowByType(std::type_index type) const;
  template <class T>
  T* GetWindowByType() const {
    return static_cast<T*>(GetWindowByType(std::type_index(typeid(T))));
  }
  // The registered window of that name, or null (not logged: for optional windows).
  BaseWindow* FindWindow(std::string_view name) const { return Find(name); }
  // Every built window in registration order.
  std::vector<BaseWindow*> Windows() const;

 private:
  struct Entry {
    std::type_index type;
    std::unique_ptr<BaseWindow> window;
  };
  void BuildWindows();
  BaseWindow* Find(std::type_index type) const;
  BaseWindow* Find(std::string_view name) const;
  BaseWindow* Show(BaseWindow& window, const WindowShowSettings& settings, std::source_location caller);

  Engine::UI::Node* container_ = nullptr;
  std::vector<Entry> windows_;
  std::vector<BaseWindow*> shown_;
};

}  // namespace Source::Scripts::UI
