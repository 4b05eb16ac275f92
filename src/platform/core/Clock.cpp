/*
 * Turns a signed count of milliseconds since 1970-01-01 into calendar fields and back, and tells
 * the current time through a replaceable source. New readings pass through FromUnixMilliseconds,
 * whose clamp lets the field getters rely on a year from 1 to 9999. The getters split the count by
 * floor division into a day number and a time of day, and the date fields come from CivilFromDays.
 * Month and year steps go through the calendar fields, while the other steps add to the count.
 * Clock looks up the shared source on each call, so SetSource takes effect from the next reading.
 */
#include "platform/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cstdio>
#include <ctime>

#include "platform/core/ResetRegistry.h"

namespace Engine {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Days since 1970-01-01 of a civil date (proleptic Gregorian), after H. Hinnant's algorithm.
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the previous year, which puts the leap day last and
  // keeps it from shifting the months before it.
  y -= m <= 2;
  // An era is 400 years. The 399 makes the division round down for negative years: y = -1 gives
  // era -1 and yoe 399, where plain division would give era 0 and a yoe wrapped to a huge unsigned
  // value.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of a year that starts on 1 March. The -3 wraps in unsigned arithmetic and still gives
  // month index 0 for March, so 1 March gives 0 and 1 April gives (153 + 2) / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 is the day number of 1970-01-01 counted from 0000-03-01, so
  // that 1970-01-01 comes out as 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// Inverse of DaysFromCivil, working in the same eras and March-based years. It must use the same
// two constants, or dates would not survive the round trip.
Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out the leap days before dividing by 365. On the last day of an era, doe
  // = 146096, they leave 146096 - 100 + 4 - 1 = 145999, which gives year 399; without the last
  // term it would be 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp + (mp < 10 ? 3 : -9);
  // Month indexes 10 and 11 are January and February, which belong to the next civil year, so the
  // year taken off in DaysFromCivil is put back.
  return {y + (m <= 2), m, d};
}

// Rounds down where plain division rounds toward zero. One millisecond before 1970 thus falls on
// day -1, not day 0. The divisor must not be zero.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;
constexpr std::int64_t kMinMs = DaysFromCivil(kMinYear, 1, 1) * kMsPerDay;
// The last millisecond of 9999-12-31, found as one less than the start of year 10000.
constexpr std::int64_t kMaxMs = DaysFromCivil(kMaxYear + 1, 1, 1) * kMsPerDay - 1;

std::int64_t ClampMs(std::int64_t ms) { return std::clamp(ms, kMinMs, kMaxMs); }

class SystemClock : public ClockSource {
 public:
  DateTime UtcNow() const override {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return DateTime::FromUnixMilliseconds(ms, DateTimeKind::Utc);
  }
  int UtcOffsetMinutes() const override {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC and includes daylight saving, so the offset is worked
    // out anew on each call.
    return static_cast<int>(local.tm_gmtoff / 60);
  }
};

struct ClockState {
  std::shared_ptr<ClockSource> source = std::make_shared<SystemClock>();
};

StaticState<ClockState> g_clock("Clock");

// Succeeds when the number fills the whole field: "1a" fails because from_chars stops before the
// end. The length check comes first, so nothing past the text is read.
bool ParseFixed(std::string_view text, std::size_t pos, std::size_t len, int& out) {
  if (pos + len > text.size()) return false;
  const char* begin = text.data() + pos;
  auto [ptr, ec] = std::from_chars(begin, begin + len, out);
  return ec == std::errc() && ptr == begin + len;
}

}  // namespace

// The month counts from 1. Century years are leap years only when divisible by 400, so February
// has 28 days in 1900 and 29 in 2000.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
  }
  return kDays[(month - 1) % 12];
}

DateTime DateTime::MinValue() { return FromUnixMilliseconds(kMinMs); }
DateTime DateTime::MaxValue() { return FromUnixMilliseconds(kMaxMs); }

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms, DateTimeKind kind) {
  DateTime d;
  d.ms_ = ClampMs(ms);
  d.kind_ = kind;
  return d;
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind) {
  // A year just outside the range is enough to saturate; beyond it the day count could overflow.
  const std::int64_t clampedYear = std::clamp(year, kMinYear - 1, kMaxYear + 1);
  const std::int64_t days = DaysFromCivil(clampedYear, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // The LL factors widen the sum to 64 bits before it can overflow int. Time fields are not
  // checked here, so hour 24 gives midnight of the next day.
  const std::int64_t ms = days * kMsPerDay + ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
  return FromUnixMilliseconds(ms, kind);
}

std::optional<DateTime> DateTime::Parse(std::string_view text, DateTimeKind kind) {
  int y, mo, d, h = 0, mi = 0, s = 0, ms = 0;
  // The size test must stay first, because it makes the lookups at 4 and 7 valid.
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  if (!ParseFixed(text, 0, 4, y) || !ParseFixed(text, 5, 2, mo) || !ParseFixed(text, 8, 2, d)) return std::nullopt;
  if (text.size() > 10) {
    // A time must have its seconds: "2024-05-06 07:08" has 16 characters and is refused. The size
    // test again precedes the lookups at 13 and 16.
    if ((text[10] != 'T' && text[10] != ' ') || text.size() < 19 || text[13] != ':' || text[16] != ':') {
      return std::nullopt;
    }
    if (!ParseFixed(text, 11, 2, h) || !ParseFixed(text, 14, 2, mi) || !ParseFixed(text, 17, 2, s)) {
      return std::nullopt;
    }
    if (text.size() > 19) {
      if (text[19] != '.' || text.size() != 23 || !ParseFixed(text, 20, 3, ms)) return std::nullopt;
    }
  }
  // The month is checked before DaysInMonth is called with it. 2023-02-29 is refused here, not
  // moved to March.
  if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return FromCivil(y, mo, d, h, mi, s, ms, kind);
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(FloorDiv(ms_, kMsPerDay)).year); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(FloorDiv(ms_, kMsPerDay)).month); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(FloorDiv(ms_, kMsPerDay)).day); }
// Subtracting the floored day leaves 0 to 86399999 even before 1970: for ms_ = -1 it leaves
// 86399999, which is hour 23.
int DateTime::Hour() const { return static_cast<int>((ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay) / 3'600'000); }
int DateTime::Minute() const { return static_cast<int>((ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay) / 60'000 % 60); }
int DateTime::Second() const { return static_cast<int>((ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay) / 1000 % 60); }
int DateTime::Millisecond() const { return static_cast<int>((ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay) % 1000); }

int DateTime::DayOfYear() const {
  const std::int64_t days = FloorDiv(ms_, kMsPerDay);
  return static_cast<int>(days - DaysFromCivil(Year(), 1, 1)) + 1;
}

int DateTime::DayOfWeek() const {
  const std::int64_t days = FloorDiv(ms_, kMsPerDay);
  // The remainder can be as low as -6, and adding 7 keeps the sum from going negative. Day -1
  // gives (-1 + 7 + 4) % 7 = 3, a Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}

DateTime DateTime::Date() const { return FromUnixMilliseconds(FloorDiv(ms_, kMsPerDay) * kMsPerDay, kind_); }

DateTime DateTime::AddMilliseconds(std::int64_t ms) const {
  // Both ends of the range are far from the int64 limits, so these differences cannot overflow.
  if (ms > kMaxMs - ms_) return FromUnixMilliseconds(kMaxMs, kind_);
  if (ms < kMinMs - ms_) return FromUnixMilliseconds(kMinMs, kind_);
  return FromUnixMilliseconds(ms_ + ms, kind_);
}

DateTime DateTime::AddSeconds(double s) const {
  const double ms = s * 1000.0;
  if (ms != ms) return *this;
  constexpr double kSpan = 4e14;  // wider than the whole range, well inside int64
  // The clamp comes before the cast because converting a double outside the int64 range is
  // undefined; infinities are caught here too.
  return AddMilliseconds(static_cast<std::int64_t>(std::clamp(ms, -kSpan, kSpan)));
}

DateTime DateTime::AddYears(std::int64_t years) const {
  constexpr std::int64_t kSpan = kMaxYear + 1;  // more years than the range holds
  // Clamped before multiplying so that the product cannot overflow; a step of 10000 years still
  // makes AddMonths saturate.
  return AddMonths(std::clamp(years, -kSpan, kSpan) * 12);
}

DateTime DateTime::AddMonths(std::int64_t months) const {
  constexpr std::int64_t kFirst = std::int64_t{kMinYear} * 12;
  constexpr std::int64_t kLast = std::int64_t{kMaxYear} * 12 + 11;
  // Months are numbered as year * 12 plus a month from 0, so the range runs from 12 to 119999.
  // Comparing against differences keeps a huge argument from overflowing the sum.
  const std::int64_t current = std::int64_t{Year()} * 12 + (Month() - 1);
  if (months > kLast - current) return MaxValue().WithKind(kind_);
  if (months < kFirst - current) return MinValue().WithKind(kind_);
  const std::int64_t total = current + months;
  const int year = static_cast<int>(FloorDiv(total, 12));
  const int month = static_cast<int>(total - std::int64_t{year} * 12) + 1;
  // 2024-01-31 plus one month is 24288 + 1 = 24289, which gives year 2024, month 2 and day min(31,
  // 29) = 29.
  const int day = std::min(Day(), DaysInMonth(year, month));
  const std::int64_t timeOfDay = ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay;
  return FromUnixMilliseconds(DaysFromCivil(year, month, day) * kMsPerDay + timeOfDay, kind_);
}

std::string DateTime::ToString() const {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                Second());
  return buffer;
}

std::string DateTime::ToDateString() const {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", Year(), Month(), Day());
  return buffer;
}

DateTime Clock::UtcNow() { return g_clock->source->UtcNow().WithKind(DateTimeKind::Utc); }

DateTime Clock::Now() {
  const ClockSource& source = *g_clock->source;
  // The offset moves the reading itself: 23:30 UTC at +120 minutes reads 01:30 on the next day.
  return source.UtcNow().AddMinutes(source.UtcOffsetMinutes()).WithKind(DateTimeKind::Local);
}

void Clock::SetSource(std::shared_ptr<ClockSource> source) {
  // A null source brings back the system clock, which matters because UtcNow and Now dereference
  // the source unchecked.
  g_clock->source = source ? std::move(source) : std::make_shared<SystemClock>();
}

}  // namespace Engine
