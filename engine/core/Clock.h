#pragma once
// The wall clock as the game sees it: local date-time and tick counts (100 ns since 0001-01-01).
// Nothing else reads the system clock, so tests can set the time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;

    // 100-ns ticks since 0001-01-01 00:00 of the proleptic Gregorian calendar.
    std::int64_t Ticks() const;
    static DateTime FromTicks(std::int64_t ticks);
    // The calendar date alone (time of day zeroed).
    DateTime Date() const;
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int days) const;
    // ISO 8601 local time without zone, e.g. "2026-12-22T21:53:36".
    std::string ToIso() const;
    static std::optional<DateTime> ParseIso(std::string_view text);

    bool SameDate(const DateTime& other) const {
        return year == other.year && month == other.month && day == other.day;
    }
    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.Ticks() <=> b.Ticks(); }
};

class Clock {
public:
    static DateTime Now();                 // local time
    static std::int64_t NowTicks() { return Now().Ticks(); }

    // Tests and tools: freeze the clock at a moment, move it, or go back to the system clock.
    static void SetFixed(const DateTime& moment);
    static void Advance(double seconds);
    static void UseSystem();
    static bool IsFixed();
};

}  // namespace engine
