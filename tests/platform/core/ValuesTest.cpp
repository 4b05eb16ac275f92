// Small value services: formatting, dates, randomness, the reset registry.
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "support/TempDir.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/core/ResetRegistry.h"

namespace {

using namespace Engine;

TEST(FormatTest, CompositeFormattingCases) {
  struct Case {
    std::string got;
    std::string want;
  };
  // A positive width pads on the left and a negative one on the right, and doubled braces give
  // single ones. A placeholder with no matching argument, a name instead of an index, or a missing
  // closing brace leaves the text as written. 2.25 is exact in binary and so a true tie, which
  // goes to the even digit and gives 2.2.
  const Case cases[] = {
      {Format("{0}/{1}", 30, 100), "30/100"},
      {Format("{1} before {0}", "a", "b"), "b before a"},
      {Format("{0:D2}:{1:D2}", 5, 7), "05:07"},
      {Format("{0:F1}", 2.25), "2.2"},
      {Format("{0}", 0.1f), "0.1"},
      {Format("{0}", 2.0f), "2"},
      {Format("{0}", true), "True"},
      {Format("{{{0}}}", 1), "{1}"},
      {Format("[{0,4}|{1,-3}]", 7, "x"), "[   7|x  ]"},
      {Format("{2} {x} {0", 1), "{2} {x} {0"},
      {Format("{0}", -12LL), "-12"},
      {Format("{0:X}", 255), "FF"},
      {Format("{0}", 'c'), "c"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(DateTimeTest, CalendarArithmeticCases) {
  const DateTime epoch2000 = DateTime::FromCivil(2000, 1, 1);
  EXPECT_EQ(epoch2000.UnixMilliseconds(), 946684800000LL);
  const DateTime leap = DateTime::FromCivil(2024, 2, 29, 23, 59, 59, 999);
  // January's 31 days plus 29.
  EXPECT_EQ(leap.DayOfYear(), 60);
  EXPECT_EQ(leap.AddMilliseconds(1).ToDateString(), "2024-03-01");
  // February 2026 has no day 31, so the day is cut to the last one of the month.
  EXPECT_EQ(DateTime::FromCivil(2026, 1, 31).AddMonths(1).ToDateString(), "2026-02-28");
  EXPECT_EQ(DateTime::FromCivil(2026, 12, 15).AddMonths(1).ToDateString(), "2027-01-15");
  // This moment is -3,600,000 ms from the epoch. Splitting it into day and hour has to round down,
  // since rounding toward zero would land on 1 January 1970.
  EXPECT_EQ(DateTime::FromCivil(1969, 12, 31, 23).Year(), 1969);
  EXPECT_EQ(DateTime::FromCivil(1969, 12, 31, 23).Hour(), 23);
  EXPECT_EQ(DateTime::FromCivil(2026, 12, 22).DayOfWeek(), 2);  // a Tuesday
  EXPECT_EQ(DateTime::FromCivil(2026, 12, 31).DayOfYear(), 365);
}

// Far dates come from saves and servers; arithmetic past either end of the calendar stops there.
TEST(DateTimeTest, ArithmeticSaturatesAtTheEndsOfTheCalendar) {
  const DateTime min = DateTime::MinValue();
  const DateTime max = DateTime::MaxValue();
  EXPECT_EQ(min.ToString(), "0001-01-01 00:00:00");
  EXPECT_EQ(max.ToString(), "9999-12-31 23:59:59");
  EXPECT_EQ(max.Millisecond(), 999);
  constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
  // The extreme arguments would overflow the 64-bit arithmetic if they were simply added, so the
  // limit has to be found before or during the sum. Infinity goes to the nearest end, while NaN
  // has no direction and leaves the date as it was. A step that stays inside the calendar is not
  // cut: 30 November 9999 plus a month is 30 December.
  const struct {
    const char* what;
    DateTime got;
    DateTime want;
  } cases[] = {
      {"AddMonths(+max int)", DateTime::FromCivil(2026, 5, 17).AddMonths(std::numeric_limits<int>::max()), max},
      {"AddMonths(-max int)", DateTime::FromCivil(2026, 5, 17).AddMonths(-std::numeric_limits<int>::max()), min},
      {"AddMonths past the last month", DateTime::FromCivil(9999, 12, 1).AddMonths(1), max},
      {"AddMonths to the last month", DateTime::FromCivil(9999, 11, 30).AddMonths(1), DateTime::FromCivil(9999, 12, 30)},
      {"AddMonths before the first month", DateTime::FromCivil(1, 1, 31).AddMonths(-1), min},
      {"AddYears(int64 max)", min.AddYears(kHuge), max},
      {"AddYears(int64 min)", max.AddYears(std::numeric_limits<std::int64_t>::min()), min},
      {"AddMilliseconds(int64 max)", max.AddMilliseconds(kHuge), max},
      {"AddMilliseconds(int64 min)", min.AddMilliseconds(std::numeric_limits<std::int64_t>::min()), min},
      {"AddMilliseconds(+1) at the end", max.AddMilliseconds(1), max},
      {"AddDays(1e300)", DateTime().AddDays(1e300), max},
      {"AddDays(-inf)", DateTime().AddDays(-std::numeric_limits<double>::infinity()), min},
      {"AddSeconds(NaN)", DateTime::FromCivil(2026, 1, 1).AddSeconds(std::nan("")), DateTime::FromCivil(2026, 1, 1)},
      {"FromUnixMilliseconds(int64 max)", DateTime::FromUnixMilliseconds(kHuge), max},
      {"FromUnixMilliseconds(int64 min)", DateTime::FromUnixMilliseconds(-kHuge - 1), min},
      {"FromCivil(int max year)", DateTime::FromCivil(std::numeric_limits<int>::max(), 1, 1), max},
      {"FromCivil(int min year)", DateTime::FromCivil(std::numeric_limits<int>::min(), 1, 1), min},
      {"Parse year 0", *DateTime::Parse("0000-06-01"), min},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got.ToString(), c.want.ToString()) << c.what;
  // The largest date still moves back normally, with day 31 cut to November's 30.
  EXPECT_EQ(max.AddMonths(-1).ToDateString(), "9999-11-30");
  EXPECT_EQ(max.AddMonths(1).Kind(), max.Kind());
  // From the start of year 1 to the end of year 9999 there are 3652059 days, less the one
  // millisecond by which the largest value falls short of midnight.
  EXPECT_DOUBLE_EQ(max.DaysSince(min), 3652059.0 - 1.0 / 86'400'000.0);
}

TEST(DateTimeTest, ParseAcceptsIsoFormsAndRejectsOthers) {
  EXPECT_EQ(DateTime::Parse("2000-01-01")->UnixMilliseconds(), 946684800000LL);
  EXPECT_EQ(DateTime::Parse("2026-03-04T05:06:07")->ToString(), "2026-03-04 05:06:07");
  // The fraction keeps its leading zero: .089 is 89 ms.
  EXPECT_EQ(DateTime::Parse("2026-03-04 05:06:07.089")->Millisecond(), 89);
  // Covers a month and a day that don't exist, wrong separators, trailing text, letters, and an
  // hour past 23.
  for (const char* bad : {"", "2026-13-01", "2026-02-30", "2026/01/01", "2026-01-01X", "abcd-ef-gh",
                          "2026-01-01T25:00:00"}) {
    EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
  }
}

TEST(ClockTest, FakeClockReplacesTheSystemClockWithItsOffset) {
  // The offset is in minutes: 22:30 UTC plus 120 is 00:30 on the next day, so the two clocks
  // disagree even about the year.
  auto fake = std::make_shared<FakeClock>(DateTime::FromCivil(2026, 12, 31, 22, 30), 120);
  Clock::SetSource(fake);
  EXPECT_EQ(Clock::Now().ToDateString(), "2027-01-01");
  EXPECT_EQ(Clock::UtcNow().ToDateString(), "2026-12-31");
  // Advance takes seconds, so local time becomes 01:30.
  fake->Advance(3600);
  EXPECT_EQ(Clock::Now().Hour(), 1);
  // Null brings the system clock back; without this line the fake would stay in place for later
  // tests.
  Clock::SetSource(nullptr);
  EXPECT_GE(Clock::Now().Year(), 2024);
}

TEST(RandomTest, RangesHonourTheirBoundsAndSeedRepeats) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(0, 5);
    ASSERT_GE(v, 0);
    // The integer range leaves out its upper bound, while the float range below may return it.
    ASSERT_LT(v, 5);
    seen.insert(v);
    const float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  // All five values turn up in 2000 draws, so both 0 and 4 can be reached.
  EXPECT_EQ(seen.size(), 5u);
  // An empty range gives its lower bound.
  EXPECT_EQ(Random::Range(3, 3), 3);
  Random::InitState(99);
  const auto a = Random::NextBits();
  Random::InitState(99);
  EXPECT_EQ(Random::NextBits(), a);
}

TEST(ResetRegistryTest, ResetDropsStateAndRecreatesItOnNextUse) {
  struct Counter {
    int value = 0;
  };
  static StaticState<Counter> counter("test counter");
  // The first access through the arrow creates the state.
  counter->value = 5;
  const int generation = ResetRegistry::Generation();
  ResetRegistry::ResetAll();
  EXPECT_FALSE(counter.Exists());
  // This access makes a fresh Counter, so the 5 is gone; the check above it had to use Exists,
  // which creates nothing.
  EXPECT_EQ(counter->value, 0);
  EXPECT_EQ(ResetRegistry::Generation(), generation + 1);
}

}  // namespace

namespace {

TEST(DeviceTest, InterfaceLanguageComesFromTheLocaleOrIsUnknown) {
  // The language code alone decides, whether a hyphen or an underscore follows and whatever region
  // or encoding comes after it. C and POSIX name no language, Greek is not among the supported
  // ones, and "english" is a word and not a code, so these give an empty string.
  const std::pair<const char*, const char*> cases[] = {
      {"ru_RU.UTF-8", "Russian"}, {"pt-BR", "Portuguese"}, {"de", "German"}, {"uk_UA", "Ukrainian"},
      {"C", ""},                  {"POSIX", ""},          {"el_GR.UTF-8", ""}, {"english", ""},
  };
  for (const auto& [locale, expected] : cases) {
    Engine::Device::Configure({Testing::TempDir().Path(), false, locale});
    EXPECT_EQ(Engine::Device::SystemLanguage(), expected) << locale;
  }
  // Drops the last configured locale, so that it doesn't carry over into other tests.
  Engine::ResetRegistry::ResetAll();
}

}  // namespace
