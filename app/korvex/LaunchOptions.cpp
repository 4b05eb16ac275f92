#include "LaunchOptions.h"

#include <charconv>

#include "framework/Store.h"
#include "platform/core/EnumNames.h"
#include "platform/web/Url.h"

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

const char* LaunchUsage() {
  return "usage: korvex [options]\n"
         "  --headless           run without a window (null renderer and audio)\n"
         "  --frames N           stop after N frames\n"
         "  --seconds S          stop after S seconds of game time\n"
         "  --data-dir DIR       where the save and logs live (default: $XDG_DATA_HOME/korvex)\n"
         "  --content-dir DIR    the game's authored assets\n"
         "  --seed N             seed of the random service (repeatable runs)\n"
         "  --mobile             behave as a phone build\n"
         "  --scene NAME         walk through the map NAME (Warehouse, Town, Outpost, Complex)\n"
         "  --screenshot FILE    write the last frame as PNG (with --frames)\n"
         "  --server URL         the configuration server (https, or http on this machine)\n"
         "  --store NAME         the store the build is for (Unknown, GooglePlay, Amazon, Wendaro ...)\n";
}

std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
  LaunchOptions o;
  o.settings.contentDir = KORVEX_CONTENT_DIR;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--mobile") {
      o.settings.mobile = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--server") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      std::string why;
      if (!Engine::Web::IsAllowedRequestUrl(*v, &why)) {
        error = "bad value for --server: " + *v + " (" + why + ")";
        return std::nullopt;
      }
      o.settings.serverAddress = *v;
    } else if (a == "--store") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      const auto store = Engine::EnumFromName<::Store>(*v);
      if (!store) {
        error = "unknown store for --store: " + *v;
        return std::nullopt;
      }
      o.settings.store = *store;
    } else if (a == "--scene" || a == "--screenshot") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      (a == "--scene" ? o.scene : o.screenshot) = *v;
    } else if (a == "--frames" || a == "--seconds" || a == "--seed" || a == "--data-dir" || a == "--content-dir") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      bool ok = true;
      if (a == "--frames") {
        long long n = 0;
        ok = ParseNumber(*v, n) && n >= 0;
        o.frames = n;
      } else if (a == "--seconds") {
        double s = 0;
        ok = ParseNumber(*v, s) && s >= 0;
        o.seconds = s;
      } else if (a == "--seed") {
        ok = ParseNumber(*v, o.settings.seed);
      } else if (a == "--data-dir") {
        o.settings.dataDir = *v;
      } else {
        o.settings.contentDir = *v;
      }
      if (!ok) {
        error = "bad value for " + a + ": " + *v;
        return std::nullopt;
      }
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  if (!o.screenshot.empty() && !o.frames) {
    error = "--screenshot needs --frames N";
    return std::nullopt;
  }
  return o;
}
