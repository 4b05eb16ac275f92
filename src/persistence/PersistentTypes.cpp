/*
 * Holds the non-template parts of the persistent values: the default handler, the number parse
 * shared by PersistentLong and PersistentDateTime, and the picture encoding.
 */
#include "persistence/PersistentTypes.h"

#include "platform/core/Base64.h"

namespace Tavrin::PersistentTypes {

std::shared_ptr<IPersistentDataHandler> DefaultHandler() { return std::make_shared<DataHandlers::PrefsHandler>(); }

// Unlike PrefsHandler::GetLong, a bad text throws instead of reading as 0. For "12a" the parse
// stops at the "a", so ptr differs from end.
std::int64_t ParseDecimal(std::string_view text, std::string_view what) {
  std::int64_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (text.empty() || ec != std::errc() || ptr != end) {
    throw DecodeError("stored value '" + std::string(text) + "' of " + std::string(what) + " is not a number");
  }
  return value;
}

Texture PersistentTexture2D::GetValue(std::string_view key, IPersistentDataHandler& h) {
  const auto bytes = Engine::Base64Decode(h.GetString(key).value_or(""));
  if (!bytes) throw DecodeError("stored picture of " + std::string(key) + " is not Base64");
  std::string error;
  auto image = Engine::DecodeImage(*bytes, 3, &error);
  if (!image) throw DecodeError("stored picture of " + std::string(key) + ": " + error);
  // PNG data carries no filter setting, so it is set again on each decode.
  image->filter = Engine::TextureFilter::Point;
  return std::make_shared<const Engine::Image>(std::move(*image));
}

void PersistentTexture2D::StoreValue(std::string_view key, const Texture& v, IPersistentDataHandler& h) {
  // A null picture is stored as empty text, so its key still exists afterwards.
  h.SetString(key, v ? Engine::Base64Encode(Engine::EncodePng(*v)) : std::string());
}

}  // namespace Tavrin::PersistentTypes
