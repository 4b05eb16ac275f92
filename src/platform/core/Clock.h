#pragma once
// Calendar dates and the wall clock. DateTime is a calendar reading (year … millisecond) with a
// kind; arithmetic works on the reading, never converting time zones. The clock that tells the
// current date is a replaceable service, so tests can set any day (daily rewards, monthly seasons).
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

// Readings run from 0001-01-01 00:00:00.000 to 9999-12-31 23:59:59.999. Everything that makes a
// reading (construction, parsing, arithmetic) saturates at those ends instead of overflowing, so a
// far or damaged date read from a save or a server stays a valid date.
class DateTime {
 public:
  constexpr DateTime() = default;
  static DateTime MinValue();
  static DateTime MaxValue();
  // Milliseconds of the calendar reading since 1970-01-01 00:00:00 (negative before).
  static DateTime FromUnixMilliseconds(std::int64_t ms, DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  // "yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss" or with ".fff"; a space may stand for the T.
  static std::optional<DateTime> Parse(std::string_view text, DateTimeKind kind = DateTimeKind::Unspecified);

  std::int64_t UnixMilliseconds() const { return ms_; }
  DateTimeKind Kind() const { return kind_; }
  DateTime WithKind(DateTimeKind kind) const { return FromUnixMilliseconds(ms_, kind); }

  int Year() const;
  int Month() const;  // 1..12
  int Day() const;    // 1..31
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfYear() const;  // 1..366
  int DayOfWeek() const;  // 0 = Sunday
  DateTime Date() const;  // midnight of the same day

  DateTime AddMilliseconds(std::int64_t ms) const;
  // Fractions of a millisecond are cut off toward zero; NaN leaves the reading as it is.
  DateTime AddSeconds(double s) const;
  DateTime AddMinutes(double m) const { return AddSeconds(m * 60.0); }
  DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
  DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
  // The same day of the month, or the month's last day when it is shorter; the time of day is kept.
  DateTime AddMonths(std::int64_t months) const;
  DateTime AddYears(std::int64_t years) const;

  // Seconds from `other` to this reading.
  double SecondsSince(const DateTime& other) const { return static_cast<double>(ms_ - other.ms_) / 1000.0; }
  double DaysSince(const DateTime& other) const { return SecondsSince(other) / 86400.0; }

  // "yyyy-MM-dd HH:mm:ss"
  std::string ToString() const;
  // "yyyy-MM-dd"
  std::string ToDateString() const;

  auto operator<=>(const DateTime& other) const { return ms_ <=> other.ms_; }
  bool operator==(const DateTime& other) const { return ms_ == other.ms_; }

 private:
  std::int64_t ms_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

int DaysInMonth(int year, int month);

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual DateTime UtcNow() const = 0;
  // Local time minus UTC, in minutes.
  virtual int UtcOffsetMinutes() const = 0;
};

class Clock {
 public:
  static DateTime Now();     // local time, kind Local
  static DateTime UtcNow();  // kind Utc
  static DateTime Today() { return Now().Date(); }
  // Replaces the source (the system clock when none is set); tests install a FakeClock.
  static void SetSource(std::shared_ptr<ClockSource> source);
};

// A clock that stands still until told to move.
class FakeClock : public ClockSource {
 public:
  explicit FakeClock(DateTime utcNow, int utcOffsetMinutes = 0) : now_(utcNow), offset_(utcOffsetMinutes) {}
  DateTime UtcNow() const override { return now_.WithKind(DateTimeKind::Utc); }
  int UtcOffsetMinutes() const override { return offset_; }
  void Set(DateTime utcNow) { now_ = utcNow; }
  // Sets the clock so that local time reads `local`.
  void SetLocal(DateTime local) { now_ = local.AddMinutes(-offset_); }
  void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }
  void SetUtcOffsetMinutes(int minutes) { offset_ = minutes; }

 private:
  DateTime now_;
  int offset_;
};

}  // namespace Engine
