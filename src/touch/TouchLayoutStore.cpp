/*
 * Stores each control's position as two float preferences, one per axis, and reads them back only
 * as a complete, finite pair.
 */
#include "touch/TouchLayoutStore.h"

#include <cmath>
#include <string>

#include "platform/core/Prefs.h"

namespace TouchLayoutStore {
namespace {

using Engine::PlayerPrefs;

// For control "Fire" and axis 'X' this gives "TouchLayout.Fire.X". Changing the format or a
// control's name orphans the positions already saved.
std::string Key(std::string_view control, char axis) {
  std::string key = "TouchLayout.";
  key += control;
  key += '.';
  key += axis;
  return key;
}

}  // namespace

std::optional<glm::vec2> Saved(std::string_view control) {
  const std::string x = Key(control, 'X'), y = Key(control, 'Y');
  // Both axes must exist; half a pair would mix a saved coordinate with a made-up one.
  if (!PlayerPrefs::HasKey(x) || !PlayerPrefs::HasKey(y)) return std::nullopt;
  const glm::vec2 position{PlayerPrefs::GetFloat(x, NAN), PlayerPrefs::GetFloat(y, NAN)};
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return std::nullopt;
  return position;
}

void Save(std::string_view control, glm::vec2 anchoredPosition) {
  PlayerPrefs::SetFloat(Key(control, 'X'), anchoredPosition.x);
  PlayerPrefs::SetFloat(Key(control, 'Y'), anchoredPosition.y);
}

void Forget(std::string_view control) {
  PlayerPrefs::DeleteKey(Key(control, 'X'));
  PlayerPrefs::DeleteKey(Key(control, 'Y'));
}

}  // namespace TouchLayoutStore
