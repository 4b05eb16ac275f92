#pragma once
// What the minimap shows for one object (the player or a bot): its icon's colour, an optional
// label and scale. The minimap follows the object while it lives; a bot's icon goes when it dies.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Source::Scripts::UI {

class MiniMapWorldObject : public Engine::Component {
 public:
  bool isPlayer = false;
  bool isTeamMate = false;
  Engine::Vector4 IconColor{1.0f};  // team-mates' colour; enemies show the minimap's red
  std::string Text;
  float TextSize = 10.0f;
  float scale = 1.0f;
};

}  // namespace Source::Scripts::UI
