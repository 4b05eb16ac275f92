/*
 * Turns the argument list into a LaunchOptions or a single error text. ParseLaunchOptions walks
 * the arguments once, checks values on their own as they are read, and hands the filled struct to
 * Contradiction, which judges the options together. That second stage waits for the whole line, so
 * options may come in any order. Map names go through ShippedMap and numbers through ParseNumber.
 * The first mistake found ends the parse.
 */
#include "LaunchOptions.h"

#include <algorithm>
#include <charconv>

#include "framework/Store.h"
#include "game/ShootingRange.h"
#include "maps/MapFile.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Resources.h"
#include "platform/web/Url.h"

namespace {

// Reads the whole text as one number. from_chars skips no blanks and stops at the first character
// it cannot use, so "12x" converts 12 but leaves ptr before end and fails; empty or out-of-range
// text sets ec, and out then keeps its old value.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Folds only A to Z. The size test must come first: std::equal reads b for as many characters as a
// has.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return lower(x) == lower(y);
         });
}

// The shipped map (or the shooting range) called `name` in any letter case, spelled as the map
// spells it.
std::optional<std::string> ShippedMap(std::string_view name) {
  // The list's own spelling is returned, not the caller's, because main compares scene names with
  // map names exactly.
  for (const std::string& map : Source::Scripts::Maps::ShippedMapNames()) {
    if (SameIgnoringCase(map, name)) return map;
  }
  if (SameIgnoringCase(Korvex::kRangeScene, name)) return std::string(Korvex::kRangeScene);
  return std::nullopt;
}

std::string ShippedMapList() {
  std::string list;
  for (const std::string& map : Source::Scripts::Maps::ShippedMapNames()) list += (list.empty() ? "" : ", ") + map;
  list += std::string(", ") + Korvex::kRangeScene;
  return list;
}

// Options that cannot work together; empty when they can.
std::string Contradiction(const LaunchOptions& o) {
  // The first broken rule gives the message, so order matters where several apply. missionGiven is
  // tested rather than the number, since mission 0 is valid and also the default.
  const bool mission = o.settings.mode == GameMode::MS;
  if ((o.missionGiven || o.settings.valiant) && !mission) return "--mission and --valiant need --mode MS";
  if (o.settings.mode && o.scene.empty()) return "--mode needs --scene NAME (the map to fight on)";
  if (o.settings.lineup > 0 && o.scene.empty()) return "--lineup needs --scene MAP";
  // They hold a button for the weapon --weapon draws; alone they would quietly do nothing.
  if ((o.settings.aim || o.settings.fire) && o.settings.weapon < 0) return "--aim and --fire need --weapon ID";
  if (!o.language.empty() && o.gallery.empty()) return "--lang needs --gallery DIR";
  if (!o.gallery.empty() && (o.headless || !o.screenshot.empty() || !o.scene.empty()))
    return "--gallery draws the menu in a window of its own: no --headless, --screenshot or --scene";
  // The remaining rules concern the screenshot alone. Frames must be known to be set before its
  // value is read further down.
  if (o.screenshot.empty()) return {};
  if (!o.frames) return "--screenshot needs --frames N";
  // The picture is requested on frame N - 1, counted from 0: --frames 1 asks on frame 0, while
  // --frames 0 ends the main loop before any frame.
  if (*o.frames == 0) return "--screenshot needs at least one frame to draw (--frames 1 or more)";
  if (o.headless) return "--screenshot needs a window; --headless draws nothing";
  return {};
}

}  // namespace

const char* LaunchUsage() {
  return "usage: korvex [options]\n"
         "  --headless           run without a window (null renderer and audio)\n"
         "  --frames N           stop after N frames\n"
         "  --seconds S          stop after S seconds of game time\n"
         "  --realtime           headless frames keep the pace of real time (as a window does)\n"
         "  --fps N              frame-rate cap of a window or a real-time run (default 60; 0: none)\n"
         "  --data-dir DIR       where the save and logs live (default: $XDG_DATA_HOME/korvex)\n"
         "  --content-dir DIR    the game's authored assets\n"
         "  --seed N             seed of the random service (repeatable runs)\n"
         "  --mobile             behave as a phone build\n"
         "  --scene NAME         play on the map NAME (Warehouse, Town, Outpost, Complex, Range; any case)\n"
         "  --mode FFA|TDM|MS    the battle on the --scene map: free-for-all, team fight or mission\n"
         "  --mission N          the mission number (0-11) with --mode MS (default 0)\n"
         "  --valiant            the mission's valiant form\n"
         "  --weapon ID          the battle player draws catalogue weapon ID\n"
         "  --aim                and holds the aim button\n"
         "  --fire               and holds the fire button\n"
         "  --lineup N           the battle stands N armed bots in view (with --scene)\n"
         "  --screenshot FILE    write the last frame as PNG (with --frames N, N >= 1; needs a window)\n"
         "  --gallery DIR        write every menu window of a sample player as DIR/<language>/<window>.png\n"
         "                       and fail when a text does not fit its box (needs a window)\n"
         "  --lang NAME          the gallery in one language only, as DIR/<window>.png\n"
         "  --window WxH         the window's size (default 1280x720; a phone: 2340x1080)\n"
         "  --server URL         the configuration server (https, or http on this machine)\n"
         "  --store NAME         the store the build is for (Unknown, GooglePlay, Amazon, Wendaro ...)\n";
}

std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
  LaunchOptions o;
  // Set before the loop so that --content-dir can replace it.
  o.settings.contentDir = Engine::Resources::DefaultContentRoot();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument, whatever it looks like, and moves i onto it, so the loop's own
    // increment goes on to the next option. When nothing follows, it sets the error and gives
    // null. The reference a still names the option after i moves.
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--realtime") {
      o.realtime = true;
    } else if (a == "--mobile") {
      o.settings.mobile = true;
    } else if (a == "--aim") {
      o.settings.aim = true;
    } else if (a == "--fire") {
      o.settings.fire = true;
    } else if (a == "--valiant") {
      o.settings.valiant = true;
    } else if (a == "--mode") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      const auto mode = Engine::EnumFromName<GameMode>(*v);
      // The enum may know further names; only these three can be asked for here.
      if (!mode || (*mode != GameMode::FFA && *mode != GameMode::TDM && *mode != GameMode::MS)) {
        error = "unknown mode for --mode: " + *v + " (FFA, TDM or MS)";
        return std::nullopt;
      }
      o.settings.mode = *mode;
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
    } else if (a == "--scene") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      const auto map = ShippedMap(*v);
      if (!map) {
        error = "no map named '" + *v + "' for --scene (maps: " + ShippedMapList() + ")";
        return std::nullopt;
      }
      o.scene = *map;
    } else if (a == "--window") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // Splits at the first x: "1280x720" gives 1280 and 720, and "1280x720x2" fails because
      // "720x2" is not wholly a number. The npos test comes before the substr calls that rely on
      // x.
      const std::size_t x = v->find('x');
      int width = 0, height = 0;
      if (x == std::string::npos || !ParseNumber(v->substr(0, x), width) || !ParseNumber(v->substr(x + 1), height) ||
          width < 1 || height < 1 || width > 8192 || height > 8192) {
        error = "bad value for --window: " + *v + " (WIDTHxHEIGHT, 1 to 8192 each)";
        return std::nullopt;
      }
      o.windowWidth = width;
      o.windowHeight = height;
    } else if (a == "--gallery" || a == "--lang") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // An empty text in these two fields stands for an option that was not given, so an empty
      // value would go unnoticed.
      if (v->empty()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      (a == "--gallery" ? o.gallery : o.language) = *v;
    } else if (a == "--screenshot") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      o.screenshot = *v;
    } else if (a == "--frames" || a == "--seconds" || a == "--seed" || a == "--data-dir" || a == "--content-dir" ||
               a == "--fps" || a == "--weapon" || a == "--mission" || a == "--lineup") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // A branch may store its value before ok is tested; a bad one does no harm, as the whole
      // struct is dropped when nullopt is returned.
      bool ok = true;
      if (a == "--frames") {
        long long n = 0;
        ok = ParseNumber(*v, n) && n >= 0;
        o.frames = n;
      } else if (a == "--seconds") {
        double s = 0;
        // from_chars also reads "nan"; comparing it with 0 is false, so it is refused here and for
        // --fps.
        ok = ParseNumber(*v, s) && s >= 0;
        o.seconds = s;
      } else if (a == "--fps") {
        ok = ParseNumber(*v, o.framesPerSecond) && o.framesPerSecond >= 0 && o.framesPerSecond <= 1000;
      } else if (a == "--seed") {
        ok = ParseNumber(*v, o.settings.seed);
      } else if (a == "--weapon") {
        ok = ParseNumber(*v, o.settings.weapon) && o.settings.weapon >= 0;
      } else if (a == "--mission") {
        ok = ParseNumber(*v, o.settings.mission) && o.settings.mission >= 0;
        o.missionGiven = true;
      } else if (a == "--lineup") {
        ok = ParseNumber(*v, o.settings.lineup) && o.settings.lineup >= 1 && o.settings.lineup <= 40;
      } else {
        // An empty folder name would quietly mean the default (data) or the working folder (content).
        ok = !v->empty();
        (a == "--data-dir" ? o.settings.dataDir : o.settings.contentDir) = *v;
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
  // When the options agree, this also clears any text the caller left in error.
  error = Contradiction(o);
  if (!error.empty()) return std::nullopt;
  return o;
}
