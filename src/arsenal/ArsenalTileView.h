#pragma once
// What one arsenal tile shows for a weapon, worked out from its catalogue entry and record; the
// tile widget only copies these values onto its nodes.
#include <string>

#include <glm/glm.hpp>

#include "arsenal/ArsenalItemData.h"

namespace Source::Scripts::UI::Windows::Arsenal {

struct ArsenalTileView {
  std::string name;          // the weapon's localised name
  std::string icon;          // picture resource name
  bool showPriceIcon = true;
  glm::vec4 tierColor{1.0f}; // background and equipped mark
  bool showPriceLabel = true;
  std::string priceText;     // the price, or where a reserved weapon comes from
  bool showProgressPart = false;
  std::string progressText;  // "parts/needed"
  float progressFill = 0.0f; // parts ÷ needed, 0–1
  bool showUpgradeBar = false;
  bool equipped = false;
};

ArsenalTileView DescribeTile(const ArsenalItemData& item);

}  // namespace Source::Scripts::UI::Windows::Arsenal
