// Server answers: the text through the JSON reader, then into every record the game reads from a
// server (the configuration included), as the server calls read them. A record may refuse
// (RecordError); anything else escaping is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/ConfigWebData.h"
#include "platform/core/Json.h"
#include "server/Records.h"

namespace {

template <class Record>
void Read(const nlohmann::json& json) {
  Record record;
  try {
    record.ReadJson(json);
    (void)record.ToJson().dump();
  } catch (const Dal::Json::RecordError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto json = Engine::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!json) return 0;
  using namespace Orvane;
  Read<Core::Response>(*json);
  Read<Core::GameInfoResponse>(*json);
  Read<Core::GameSettingResponse>(*json);
  Read<Core::NewsResponse>(*json);
  Read<Core::AloneValueResponse<int>>(*json);
  Read<Core::ListItemResponse<News::GameBaseInfo>>(*json);
  Read<Catalogs::CatalogResponse>(*json);
  Read<Catalogs::CatalogJsonResponse>(*json);
  Read<Catalogs::CatalogJsonResponseZIP>(*json);
  Read<News::NewsSettings>(*json);
  Read<Tavrin::Configs::QmConfigWebData>(*json);
  return 0;
}
