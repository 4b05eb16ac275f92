/*
 * Converts pictures between the web client's form, shared images and Base64 PNG text, and
 * downloads them as a routine. A download checks its link first, then repeats request and wait
 * until a picture arrives or the attempts run out. It ends with either callEnd or callFail, and
 * each may be left empty.
 */
#include "promo/TextureHelper.h"

#include "platform/core/Base64.h"
#include "platform/core/FDebug.h"
#include "platform/image/Image.h"
#include "platform/web/Url.h"
#include "platform/web/WebClient.h"
#include "server/TransferController.h"

namespace Tavrin::Utils {

TextureHelper::Texture TextureHelper::ToTexture(const Engine::Web::Picture& picture) {
  Engine::Image image;
  image.width = picture.width;
  image.height = picture.height;
  image.channels = 4;
  image.pixels = picture.rgba;
  return std::make_shared<const Engine::Image>(std::move(image));
}

TextureHelper::Texture TextureHelper::FromBase64Png(const std::string& text) {
  if (text.empty()) return nullptr;
  const auto bytes = Engine::Base64Decode(text);
  if (!bytes) return nullptr;
  auto image = Engine::DecodeImage(*bytes, 3);
  if (!image) return nullptr;
  // Point filtering is set only for decoded stored pictures; ToTexture leaves the image's default
  // filter.
  image->filter = Engine::TextureFilter::Point;
  return std::make_shared<const Engine::Image>(std::move(*image));
}

std::string TextureHelper::ToBase64Png(const Texture& texture) {
  return texture ? Engine::Base64Encode(Engine::EncodePng(*texture)) : std::string();
}

// The parameters are taken by value because the routine goes on after its caller's statement ends,
// when a reference could dangle.
Engine::Routine TextureHelper::DownloadTexture(std::string link, std::function<void(Texture)> callEnd,
                                               std::function<void()> callFail) {
  std::string why;
  if (!Engine::Web::IsAllowedRequestUrl(link, &why)) {
    FDebug::LogError("[TextureHelper::DownloadTexture] refused " + link + ": " + why);
    if (callFail) callFail();
    co_return;
  }
  for (int attempt = 1;; ++attempt) {
    std::string error = "no web client";
    // The client is looked up again for each attempt; a missing one uses up an attempt like a
    // failed answer.
    if (Engine::Web::WebClient* client = TransferController::Client()) {
      Engine::Web::RequestHandle request = client->GetPicture(link);
      co_await Engine::WaitUntil([&request] { return request.Done(); });
      const Engine::Web::Response& answer = request.Result();
      if (answer.outcome == Engine::Web::Outcome::Success && answer.picture) {
        if (callEnd) callEnd(ToTexture(*answer.picture));
        co_return;
      }
      error = answer.error;
    }
    FDebug::LogError(error + " " + link);
    // The wait also follows the last attempt, so 10 failures of 5 seconds each report only after
    // 50 seconds of waiting.
    co_await Engine::WaitSeconds{RetryDelaySeconds};
    if (attempt >= Attempts) {
      if (callFail) callFail();
      co_return;
    }
  }
}

}  // namespace Tavrin::Utils
