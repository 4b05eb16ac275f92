/*
 * Mirrors the in-memory notification list to a JSON file. Construction reads the file and hands
 * the entries to the base class; from then on each scheduling or clearing reaches Changed, which
 * writes the full list again. Reading is static and reports problems through its return value and
 * error text, so it can be used without creating a center.
 */
#include "platform/notifications/FileNotificationCenter.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace Engine::Notifications {
namespace {

// The keys must match those FromJson looks up, and the fire time must be written in a form
// DateTime::Parse accepts.
nlohmann::json ToJson(const ScheduledNotification& n) {
  return {{"title", n.title},         {"text", n.text},           {"smallIcon", n.smallIcon},
          {"largeIcon", n.largeIcon}, {"channel", n.channelId},   {"fireTime", n.fireTime.ToString()},
          {"bigText", n.bigTextStyle}, {"autoCancel", n.autoCancel}};
}

std::optional<ScheduledNotification> FromJson(const nlohmann::json& j) {
  if (!j.is_object()) return std::nullopt;
  ScheduledNotification n;
  // Returns false and leaves the output untouched when the key is missing or not a string. Title,
  // text and fire time check that result; the icons and channel ignore it and stay empty.
  const auto text = [&](const char* key, std::string& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
  };
  std::string fire;
  if (!text("title", n.title) || !text("text", n.text) || !text("fireTime", fire)) return std::nullopt;
  text("smallIcon", n.smallIcon);
  text("largeIcon", n.largeIcon);
  text("channel", n.channelId);
  const std::optional<DateTime> when = DateTime::Parse(fire, DateTimeKind::Local);
  if (!when) return std::nullopt;
  n.fireTime = *when;
  n.bigTextStyle = j.value("bigText", false);
  n.autoCancel = j.value("autoCancel", false);
  return n;
}

}  // namespace

FileNotificationCenter::FileNotificationCenter(std::filesystem::path folder) : path_(folder / FileName) {
  // What an earlier run left scheduled is still scheduled, as on a phone.
  std::string error;
  std::optional<std::vector<ScheduledNotification>> earlier = Read(folder, &error);
  if (earlier) {
    Restore(std::move(*earlier));
  } else {
    Log::Warning("[FileNotificationCenter] " + error + "; starting with none");
  }
}

void FileNotificationCenter::Changed() {
  // Starting from an explicit array makes an empty list come out as [], which Read accepts; a
  // default JSON value would be null and be rejected.
  nlohmann::json list = nlohmann::json::array();
  for (const ScheduledNotification& n : Scheduled()) list.push_back(ToJson(n));
  const nlohmann::json document{{"channel", Channel().id}, {"scheduled", std::move(list)}};
  const std::filesystem::path temporary = path_.string() + ".tmp";
  {
    // The inner scope closes the stream before the rename. A failed write returns early, leaving
    // the previous file in place.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // Invalid UTF-8 in a title or text is replaced in the output; the default handler would throw.
    out << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    if (!out.good()) {
      Log::Error("[FileNotificationCenter] cannot write " + temporary.string());
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path_, error);
  if (error) Log::Error("[FileNotificationCenter] cannot replace " + path_.string() + ": " + error.message());
}

std::optional<std::vector<ScheduledNotification>> FileNotificationCenter::Read(const std::filesystem::path& folder,
                                                                               std::string* error) {
  const std::filesystem::path path = folder / FileName;
  std::vector<ScheduledNotification> out;
  std::ifstream in(path, std::ios::binary);
  // A file that does not open counts as an empty list, not as an error, so a first run starts
  // without a warning.
  if (!in) return out;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, malformed text gives a discarded value, which the check below
  // reports like any other wrong document.
  const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
  const auto list = document.is_object() ? document.find("scheduled") : document.end();
  if (document.is_discarded() || list == document.end() || !list->is_array()) {
    if (error) *error = path.string() + " is not a notification list";
    return std::nullopt;
  }
  for (const nlohmann::json& entry : *list) {
    std::optional<ScheduledNotification> n = FromJson(entry);
    // One bad entry rejects the whole list: if the second of three has no text, the first is
    // dropped too.
    if (!n) {
      if (error) *error = path.string() + " holds an entry without title, text and fire time";
      return std::nullopt;
    }
    out.push_back(std::move(*n));
  }
  return out;
}

}  // namespace Engine::Notifications
