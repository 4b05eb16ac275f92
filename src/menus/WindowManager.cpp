/*
 * Builds one window per registered template and keeps those on show in a stack whose last entry is
 * the top. windows_ owns the windows, while shown_ holds plain pointers to them. Awake builds,
 * Start shows the bottom window and Update answers the back key. Both ShowWindow overloads look
 * the window up and end in Show, which together with HideWindow keeps shown_, the window's flags
 * and its nodes in step and raises the two events.
 */
#include "menus/WindowManager.h"

#include <algorithm>
#include <cxxabi.h>

#include "menus/ReadingOrder.h"
#include "menus/WindowTemplates.h"
#include "menus/zn_AudioController.h"
#include "platform/core/FDebug.h"
#include "platform/core/Format.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Scenes.h"
#include "platform/input/InputSystem.h"
#include "platform/presentation/Presentation.h"

namespace Source::Scripts::UI {
namespace {

// The advert query lives here and not in the manager, so it can be installed before a manager
// wakes and outlasts its destruction.
struct ManagerState {
  Engine::Ref<WindowManager> instance;
  std::function<bool()> advertPlaying;
};
Engine::StaticState<ManagerState> g_state("WindowManager");

constexpr std::string_view kMenuScene = "MainMenu";

// The demangler allocates its result with malloc, hence std::free as the deleter; if it fails, the
// raw type name is returned.
std::string ClassName(std::type_index type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// Where a refused request came from, in place of a call stack.
std::string CallerText(const std::source_location& caller) {
  return Engine::Format("{0}:{1} {2}", caller.file_name(), caller.line(), caller.function_name());
}

}  // namespace

WindowManager* WindowManager::Instance() { return g_state->instance.Get(); }

void WindowManager::SetRewardedAdvertPlayingQuery(std::function<bool()> isPlaying) {
  g_state->advertPlaying = std::move(isPlaying);
}

// The instance is set before the windows are built, so their Create can already reach it. With no
// presentation no window is built, and later lookups find nothing.
void WindowManager::Awake() {
  g_state->instance = this;
  Engine::Presentation* presentation = Engine::Presentation::Current();
  if (!presentation) {
    FDebug::LogError("[WindowManager::Awake] no presentation to put the windows on");
    return;
  }
  container_ = &presentation->Layer(Engine::UiLayer::Windows).AddChild<Engine::UI::Node>("WindowManager");
  container_->rect = Engine::UI::RectTransform::Stretch();
  Look::FollowLanguageDirection(*container_);
  BuildWindows();
}

void WindowManager::BuildWindows() {
  for (const WindowTemplate& entry : WindowTemplates::All()) {
    if (Find(entry.type)) {
      FDebug::LogError("This window type is already registered: " + ClassName(entry.type));
      continue;
    }
    std::unique_ptr<BaseWindow> window = entry.create();
    window->Create(*this, *container_);
    windows_.push_back(Entry{entry.type, std::move(window)});
  }
}

// The callback runs only if the bottom window was really shown, and is tested first because
// calling an empty std::function throws.
void WindowManager::Start() {
  if (Engine::SceneManager::ActiveSceneName() != kMenuScene || WindowTemplates::BottomWindow().empty()) return;
  if (ShowWindow(WindowTemplates::BottomWindow()) && WindowTemplates::AfterBottomWindowShown()) {
    WindowTemplates::AfterBottomWindowShown()();
  }
}

void WindowManager::Update() {
  if (!Engine::Input::BackPressed()) return;
  if (g_state->advertPlaying && g_state->advertPlaying()) return;
  BaseWindow* top = TopWindow();
  if (top && top->IsCanHideWindow && top->IsBackButtonEnabled) top->Hide();
}

// shown_ goes first since it points to windows that windows_ owns. The instance is cleared only if
// it is still this one, so a manager that woke later keeps its place.
void WindowManager::OnDestroy() {
  shown_.clear();
  windows_.clear();  // each window removes its nodes
  if (container_) container_->Destroy();
  container_ = nullptr;
  if (g_state->instance == this) g_state->instance = nullptr;
}

BaseWindow* WindowManager::ShowWindow(std::type_index type, const WindowShowSettings& settings,
                                      std::source_location caller) {
  BaseWindow* window = Find(type);
  if (!window) {
    FDebug::LogError(Engine::Format("This window is null: {0}\n{1}", ClassName(type), CallerText(caller)));
    return nullptr;
  }
  return Show(*window, settings, caller);
}

BaseWindow* WindowManager::ShowWindow(std::string_view name, const WindowShowSettings& settings,
                                      std::source_location caller) {
  BaseWindow* window = Find(name);
  if (!window) {
    FDebug::LogError(Engine::Format("This window is null: {0}\n{1}", name, CallerText(caller)));
    return nullptr;
  }
  return Show(*window, settings, caller);
}

// The window is on the stack and flagged as shown before the event and OnShow run, so a request
// from there to show it again is refused.
BaseWindow* WindowManager::Show(BaseWindow& window, const WindowShowSettings& settings, std::source_location caller) {
  if (window.IsShown()) {
    FDebug::LogError(Engine::Format("This window is already shown: {0}\n{1}", window.Name(), CallerText(caller)));
    return nullptr;
  }
  // The top must be read before the push, or it would be the new window itself.
  if (BaseWindow* top = TopWindow(); top && window.CoversWindowBelow()) top->SetVisible(false);
  shown_.push_back(&window);
  window.isShown_ = true;
  window.Root().SetActive(true);
  window.Root().SetAsLastSibling();  // the stack's order is the drawing order
  OnSomeWindowVisible.Raise(window);
  window.OnShow(settings.windowData);
  window.SetVisible(true);
  zn_AudioController::Instance().PlayClick();
  return &window;
}

// The window leaves the stack before OnHide runs, so TopWindow already gives its successor there.
// The erase relies on isShown_ being true only while the window is in shown_.
void WindowManager::HideWindow(BaseWindow* window) {
  if (!window || !window->IsShown()) return;
  shown_.erase(std::find(shown_.begin(), shown_.end(), window));
  window->OnHide();
  window->Root().SetActive(false);
  window->isShown_ = false;
  window->isVisible_ = false;
  if (BaseWindow* top = TopWindow()) top->SetVisible(true);
  OnSomeWindowHide.Raise(*window);
  // With A, B and C on the stack, hiding B raises this for C although C was the top all along. The
  // top is read again because handlers of the hide event may have changed the stack.
  if (BaseWindow* top = TopWindow()) OnSomeWindowVisible.Raise(*top);
  zn_AudioController::Instance().PlayClick();
}

BaseWindow* WindowManager::GetWindowByType(std::type_index type) const {
  BaseWindow* window = Find(type);
  if (!window) FDebug::LogError("This window type is not registered: " + ClassName(type));
  return window;
}

std::vector<BaseWindow*> WindowManager::Windows() const {
  std::vector<BaseWindow*> all;
  all.reserve(windows_.size());
  for (const Entry& entry : windows_) all.push_back(entry.window.get());
  return all;
}

BaseWindow* WindowManager::Find(std::type_index type) const {
  for (const Entry& entry : windows_) {
    if (entry.type == type) return entry.window.get();
  }
  return nullptr;
}

// BuildWindows refuses duplicate types but not duplicate names; if two windows share a name, the
// one registered earlier is found.
BaseWindow* WindowManager::Find(std::string_view name) const {
  for (const Entry& entry : windows_) {
    if (entry.window->Name() == name) return entry.window.get();
  }
  return nullptr;
}

}  // namespace Source::Scripts::UI
