#pragma once
// Downloading a picture for the promotions, with retries: up to 10 attempts, 5 seconds of game
// time apart. Runs as a routine; its callbacks receive the picture or report the final failure.
#include <functional>
#include <string>

#include "persistence/PersistentTypes.h"
#include "platform/core/Routine.h"
#include "platform/web/Picture.h"

namespace Tavrin::Utils {

class TextureHelper {
 public:
  static constexpr int Attempts = 10;
  static constexpr float RetryDelaySeconds = 5.0f;

  using Texture = PersistentTypes::Texture;

  // GET of `link` decoded as a picture. A link the web rules refuse (not https, plain http not to
  // this machine) fails at once without retrying, since no retry can make it acceptable.
  static Engine::Routine DownloadTexture(std::string link, std::function<void(Texture)> callEnd,
                                         std::function<void()> callFail = {});
  static Texture ToTexture(const Engine::Web::Picture& picture);
  // A stored Base64 PNG (the icons of the games list), or nothing when it does not decode.
  static Texture FromBase64Png(const std::string& text);
  static std::string ToBase64Png(const Texture& texture);
};

}  // namespace Tavrin::Utils
