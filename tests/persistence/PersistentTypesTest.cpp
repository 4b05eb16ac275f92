/*
 * Checks the layers that keep game values in PlayerPrefs: single typed values, dictionaries with a
 * key per element, and DataStorage, which flushes on each save. A persistent value decodes its
 * text on the first read, caches it, and writes and raises Changed on each assignment. Many tests
 * therefore write with one object and read with a new one, since the first would answer from its
 * cache. The exact stored texts are checked too, because existing saves depend on them.
 * ReactiveParameter and SerializableDictionary are tested without the store.
 */
#include <cstdint>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/DataStorage.h"
#include "persistence/PersistentDictionaries.h"
#include "persistence/PersistentTypes.h"
#include "persistence/ReactiveParameter.h"
#include "platform/core/Prefs.h"
#include "support/EngineFixture.h"

namespace {

using namespace Tavrin::PersistentTypes;
using Engine::PlayerPrefs;
using Source::Scripts::DataStorage::DataStorage;

// The values have gaps, so a number can't be mistaken for a position: Green is 2 but second in the
// list.
enum class Colour : int { Red = 0, Green = 2, Blue = 5 };

}  // namespace

// A specialisation has to stand in a namespace that encloses Engine, so the unnamed namespace is
// closed and reopened around it. It must also come before the first use of PersistentEnum with
// Colour.
template <>
struct Engine::EnumMembers<Colour> {
  // These names are accepted when a stored enum is read and form the key suffix in an enum-keyed
  // dictionary.
  static constexpr std::pair<Colour, std::string_view> list[] = {
      {Colour::Red, "Red"}, {Colour::Green, "Green"}, {Colour::Blue, "Blue"}};
};

namespace {

class PersistentTypesTest : public Testing::EngineFixture {};

TEST_F(PersistentTypesTest, BoolReadsIntsGreaterThanZeroAsTrue) {
  const std::pair<int, bool> cases[] = {{5, true}, {1, true}, {0, false}, {-3, false}};
  for (auto [stored, expected] : cases) {
    PlayerPrefs::SetInt("flag", stored);
    // The default is the opposite of the expected result, so falling back to it would fail the
    // check.
    PersistentBool flag("flag", !expected);
    EXPECT_EQ(flag.Value(), expected) << stored;
  }
  PersistentBool written("written");
  written.SetValue(true);
  EXPECT_EQ(PlayerPrefs::GetInt("written"), 1);
}

TEST_F(PersistentTypesTest, EveryAssignmentWritesAndRaisesEvenWhenEqual) {
  PersistentInt value("n", 0);
  int raised = 0;
  auto sub = value.Changed.Subscribe([&](const int&) { ++raised; });
  value.SetValue(4);
  // Without deleting the key, the second write of 4 could not be told from the first one.
  PlayerPrefs::DeleteKey("n");
  value.SetValue(4);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 4) << "the second assignment wrote again";
  EXPECT_FALSE(PlayerPrefs::Store().Find("n") == nullptr);
}

TEST_F(PersistentTypesTest, FirstReadIsCachedAgainstLaterWritesByOthers) {
  PersistentInt reader("shared", 7);
  // The key doesn't exist yet, so the default 7 is returned, and from here on it is the cached
  // value.
  EXPECT_EQ(reader.Value(), 7);
  PersistentInt writer("shared", 0);
  writer.SetValue(99);
  EXPECT_EQ(reader.Value(), 7);
  // HasKey asks the store and not the cache, so it sees the key that the other object wrote.
  EXPECT_TRUE(reader.HasKey());
  reader.DeleteKey();
  EXPECT_FALSE(PlayerPrefs::HasKey("shared"));
  EXPECT_EQ(reader.Value(), 7) << "deleting keeps the cached value";
}

TEST_F(PersistentTypesTest, EncodingsAreExactStoredTexts) {
  PersistentLong big("long", 0);
  // This is -(2^53 + 1), which a double can't hold exactly, so a detour through floating point
  // would change the last digit.
  big.SetValue(-9007199254740993LL);
  EXPECT_EQ(PlayerPrefs::GetString("long"), "-9007199254740993");

  PersistentDateTime date("date");
  date.SetValue(Engine::DateTime::FromCivil(2000, 1, 1));
  // Dates are stored as milliseconds since 1970 in UTC: 10957 days * 86400 s * 1000 =
  // 946684800000.
  EXPECT_EQ(PlayerPrefs::GetString("date"), "946684800000");
  PersistentDateTime back("date");
  EXPECT_EQ(back.Value().Kind(), Engine::DateTimeKind::Utc);
  EXPECT_EQ(back.Value().ToString(), "2000-01-01 00:00:00");

  PersistentEnum<Colour> colour("colour", Colour::Red);
  colour.SetValue(Colour::Green);
  EXPECT_EQ(PlayerPrefs::GetString("colour"), "2");
  // The number is what gets written, but the member's name is accepted on reading as well. The
  // default is Red, so Green can only come from the stored text.
  for (const char* stored : {"2", "Green"}) {
    PlayerPrefs::SetString("colour", stored);
    PersistentEnum<Colour> read("colour", Colour::Red);
    EXPECT_EQ(read.Value(), Colour::Green) << stored;
  }

  PersistentObject<std::vector<int>> list("list");
  list.SetValue({3, 1, 2});
  EXPECT_EQ(PlayerPrefs::GetString("list"), "[3,1,2]");
  PersistentObject<std::map<std::string, int>> map("map");
  map.SetValue({{"a", 1}});
  PersistentObject<std::map<std::string, int>> mapBack("map");
  EXPECT_EQ(mapBack.Value().at("a"), 1);
}

// The broken texts are a number with a trailing letter, an empty date, an unknown member name,
// cut-off JSON and a character outside base64. Construction succeeds for all five, since decoding
// waits for Value().
TEST_F(PersistentTypesTest, DecodeFailuresReachTheCallerAndLeaveTheValueUnassigned) {
  PlayerPrefs::SetString("long", "12x");
  PlayerPrefs::SetString("date", "");
  PlayerPrefs::SetString("colour", "Purple");
  PlayerPrefs::SetString("list", "[1,");
  PlayerPrefs::SetString("picture", "not*base64");
  PersistentLong l("long");
  PersistentDateTime d("date");
  PersistentEnum<Colour> e("colour", Colour::Red);
  PersistentObject<std::vector<int>> o("list");
  PersistentTexture2D t("picture");
  EXPECT_THROW(l.Value(), DecodeError);
  EXPECT_THROW(d.Value(), DecodeError);
  EXPECT_THROW(e.Value(), DecodeError);
  EXPECT_THROW(o.Value(), DecodeError);
  EXPECT_THROW(t.Value(), DecodeError);
  PlayerPrefs::SetString("long", "12");
  // A failed decode is not cached, so the same object succeeds once the text has been corrected.
  EXPECT_EQ(l.Value(), 12) << "the next read tries again";
  Tavrin::DataHandlers::PrefsHandler handler;
  PlayerPrefs::SetString("bad", "1e5");
  // Unlike PersistentLong, the handler doesn't throw: unreadable text and a missing key both give
  // 0.
  EXPECT_EQ(handler.GetLong("bad"), 0);
  EXPECT_EQ(handler.GetLong("missing"), 0);
}

// Stored numbers decode only when they are exactly a value of the member's type; anything else is
// the same decoding failure as text that is not JSON.
TEST_F(PersistentTypesTest, ObjectNumbersDecodeStrictly) {
  // The valid row holds both limits of a 32-bit int, and 2147483648 is one past the upper one. The
  // 64-bit extremes matter because plain truncation would turn them into -1 and 0, which look like
  // ordinary values. 2.0 and 1e3 are refused although whole, because they are written as
  // floating-point numbers.
  const struct {
    const char* stored;
    bool decodes;
  } ints[] = {
      {"[1,-2,2147483647,-2147483648]", true}, {"[3.3e45]", false}, {"[2.5]", false}, {"[2.0]", false},
      {"[1e3]", false}, {"[2147483648]", false}, {"[-2147483649]", false}, {"[18446744073709551615]", false},
      {"[-9223372036854775808]", false}, {"[true]", false}, {"[\"1\"]", false}, {"[null]", false},
      {"{\"a\":1}", false}, {"[1e400]", false},
  };
  for (const auto& c : ints) {
    PlayerPrefs::SetString("received_promo_ids_v1", c.stored);
    PersistentObject<std::vector<int>> ids("received_promo_ids_v1");
    if (c.decodes) {
      EXPECT_EQ(ids.Value(), (std::vector<int>{1, -2, 2147483647, -2147483648})) << c.stored;
    } else {
      EXPECT_THROW(ids.Value(), DecodeError) << c.stored;
    }
  }

  // Maps with number keys keep the JSON library's [key, value] layout; keys are checked the same way.
  PersistentObject<std::map<std::int16_t, float>> written("keyed");
  // The map orders its keys, so -3 is written before 7 whatever the order here. 0.5 and 2.0 are
  // exact in binary, which keeps the text exact as well.
  written.SetValue({{7, 0.5f}, {-3, 2.0f}});
  EXPECT_EQ(PlayerPrefs::GetString("keyed"), "[[-3,2.0],[7,0.5]]");
  PersistentObject<std::map<std::int16_t, float>> back("keyed");
  EXPECT_EQ(back.Value(), (std::map<std::int16_t, float>{{7, 0.5f}, {-3, 2.0f}}));
  // In order: a key above the int16 limit of 32767, a fractional key, a value beyond the range of
  // float, a pair without its value, and an object where a list of pairs is expected.
  for (const char* stored : {"[[40000,1.0]]", "[[1.5,1.0]]", "[[1,1e39]]", "[[1]]", "{\"1\":1.0}"}) {
    PlayerPrefs::SetString("keyed", stored);
    PersistentObject<std::map<std::int16_t, float>> bad("keyed");
    EXPECT_THROW(bad.Value(), DecodeError) << stored;
  }
}

TEST_F(PersistentTypesTest, PictureRoundTripsAsRgbWithPointFiltering) {
  auto image = std::make_shared<Engine::Image>();
  image->width = 2;
  image->height = 1;
  image->channels = 3;
  // Two RGB pixels, red and then blue: 2 * 1 * 3 = 6 bytes. They are compared byte for byte, so
  // the encoding has to be lossless.
  image->pixels = {255, 0, 0, 0, 0, 255};
  PersistentTexture2D picture("picture");
  picture.SetValue(image);
  PersistentTexture2D back("picture");
  ASSERT_TRUE(back.Value());
  EXPECT_EQ(back.Value()->pixels, image->pixels);
  EXPECT_EQ(back.Value()->filter, Engine::TextureFilter::Point);
}

TEST_F(PersistentTypesTest, DictionaryElementsLiveUnderPrefixedKeys) {
  // The default is computed from the key, so 12 gives 120. An element's key in the store is the
  // prefix, an underscore and the key: P_12.
  PersistentIntDictionary<int> ints("P", [](const int& k) { return k * 10; });
  int value = -1;
  // On a miss the result is false, yet the out parameter is still filled with the default.
  EXPECT_FALSE(ints.TryGetValue(12, value));
  EXPECT_EQ(value, 120);
  std::vector<std::pair<int, int>> changes;
  auto sub = ints.Changed.Subscribe([&](const int& k, const int& v) { changes.emplace_back(k, v); });
  ints.Set(12, 5);
  EXPECT_EQ(PlayerPrefs::GetInt("P_12"), 5);
  EXPECT_TRUE(ints.TryGetValue(12, value));
  EXPECT_EQ(value, 5);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{12, 5}}));
  PersistentStringDictionary<Colour> byColour("promo_picture_link_v1", [](const Colour&) { return std::string("-"); });
  byColour.Set(Colour::Blue, "x");
  EXPECT_EQ(PlayerPrefs::GetString("promo_picture_link_v1_Blue"), "x");
  // The cast is valid because the enum has a fixed underlying type. With no name to use, the
  // number goes into the key, so 7 and 9 don't overwrite each other.
  byColour.Set(static_cast<Colour>(7), "seven");
  byColour.Set(static_cast<Colour>(9), "nine");
  EXPECT_EQ(PlayerPrefs::GetString("promo_picture_link_v1_7"), "seven") << "a value that is no member keys by number";
  EXPECT_EQ(PlayerPrefs::GetString("promo_picture_link_v1_9"), "nine");
}

TEST_F(PersistentTypesTest, DataStorageFlushesEverySaveAndReadsWithDefaults) {
  auto& storage = DataStorage::Instance();
  EXPECT_EQ(storage.GetString("nothing"), "");
  EXPECT_EQ(storage.GetInt("nothing", 42), 42);
  EXPECT_EQ(storage.GetFloat("nothing"), 0.0f);
  // Written past DataStorage and so still pending. Saving a different key must flush this one too.
  PlayerPrefs::SetInt("unsaved", 1);
  storage.Save("C", 150);
  EXPECT_FALSE(PlayerPrefs::Store().HasPendingChanges()) << "Save flushes everything";
  storage.Save("F", 2.5f);
  storage.Save("S", std::string("a;b"));
  // A type that DataStorage can't store: Save writes no key for it but still flushes, and the
  // pending unsaved2 makes that flush visible.
  struct Other {};
  PlayerPrefs::SetInt("unsaved2", 1);
  storage.Save("O", Other{});
  EXPECT_FALSE(storage.HasKey("O"));
  EXPECT_FALSE(PlayerPrefs::Store().HasPendingChanges()) << "other types still flush";
  EXPECT_EQ(storage.GetInt("C", 0), 150);
  EXPECT_EQ(storage.GetFloat("F"), 2.5f);
  EXPECT_EQ(storage.GetString("S"), "a;b");
}

// Assigning an equal value is silent, unlike with the persistent types above. Going from 100 to 80
// raises once, and the default stays at 100. With a null current value the comparison is skipped,
// so null over null raises, then null to 3 raises, and the same pointer again does not, which
// makes 2.
TEST(ReactiveParameterTest, EqualValuesDoNotRaiseButNullIsAlwaysReplaced) {
  Source::Scripts::Utils::ReactiveParameter<int> health(100);
  int raised = 0;
  auto a = health.Changed.Subscribe([&](const int&) { ++raised; });
  health.SetValue(100);
  health.SetValue(80);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(health.DefaultValue(), 100);

  Tavrin::DesignPatterns::ReactiveParameter<std::shared_ptr<int>> nullable(nullptr);
  int nullRaised = 0;
  auto b = nullable.Changed.Subscribe([&](const std::shared_ptr<int>&) { ++nullRaised; });
  nullable.SetValue(nullptr);
  EXPECT_EQ(nullRaised, 1) << "a null current value is replaced even by null";
  auto same = std::make_shared<int>(3);
  nullable.SetValue(same);
  nullable.SetValue(same);
  EXPECT_EQ(nullRaised, 2);
}

TEST(SerializableDictionaryTest, BuildsOnFirstLookupAndRejectsDuplicatesAndMissingKeys) {
  Source::Scripts::SerializableTypes::SerializableDictionary<int, std::string> table;
  table.LoadPrepared({{1, "one"}, {2, "two"}});
  EXPECT_EQ(table[2], "two");
  EXPECT_THROW(table[3], std::out_of_range);
  // Loading accepts the duplicate quietly; the error comes at the next lookup, when the table is
  // built. Loading also has to drop the table built before, or the lookup of 1 would still find
  // the old entry.
  table.LoadPrepared({{1, "one"}, {1, "uno"}});
  EXPECT_THROW(table[1], std::invalid_argument);
}

}  // namespace
