#pragma once
// How the sight looks: sizes of its pieces and colours of the markers, in canvas units of the
// 1920×1080 reference. The asset "UI/Sight"; a missing or refused asset is logged once and the
// sight is drawn with these defaults.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

struct SightLayout {
  Engine::Vector2 restSize{40.0f, 40.0f};  // the sight's rectangle at rest
  Engine::Vector2 armSize{3.0f, 12.0f};    // a vertical arm (width, length); horizontal ones turned
  float pointSize = 4.0f;
  float markerSize = 7.0f;                 // one square of a hit marker
  float markerDistance = 14.0f;            // diagonal distance of the marker squares from the centre
  Engine::Vector4 armColor{1.0f, 1.0f, 1.0f, 0.9f};
  Engine::Vector4 hitColor{1.0f, 1.0f, 1.0f, 1.0f};       // body-hit marker
  Engine::Vector4 criticalColor{1.0f, 0.15f, 0.1f, 1.0f}; // head-shot marker
  Engine::Vector4 killColor{1.0f, 0.8f, 0.1f, 1.0f};
  Engine::Vector4 pointHitColor{1.0f, 0.85f, 0.2f, 1.0f}; // the centre dot after a body hit
  float disableDelay = 0.25f;  // seconds a marker stays fully visible
  float disableSpeed = 4.0f;   // opacity a marker loses per second afterwards, > 0

  static constexpr const char* AssetName = "UI/Sight";
  // The shipped layout, or the defaults (logged once) when it cannot be read.
  static const SightLayout& Instance();
  static bool FromJson(const nlohmann::json& json, SightLayout& out, std::string& error);
};
