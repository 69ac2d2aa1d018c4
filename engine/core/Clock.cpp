/*
 * Converts between calendar fields and a single count of ticks, and supplies the current local
 * time from either the system clock or a frozen value. Date arithmetic goes through that count:
 * Ticks turns the fields into a number, an offset is added, and FromTicks splits the sum back into
 * fields. The frozen time lives in one shared state, which SetFixed and Advance write and Now
 * reads. A frozen Now does not touch the system clock.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// 864,000,000,000 ticks, far beyond 32 bits, so day and tick sums must stay in 64-bit integers.
constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;

// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Shift to a March-based year so leap days fall at the end.
    y -= m <= 2;
    // Integer division cuts toward zero, so negative years are shifted by 399 first to round down.
    // Year -1 gives era -1 and yoe 399, which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0. Five months from March hold 31+30+31+30+31 = 153 days,
    // hence 153/5 per month: 1 April gives (153 + 2) / 5 = 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysSince0000_03_01 = era * 146097 + doe;
    return daysSince0000_03_01 - 306;  // 0001-01-01 is day 306 after 0000-03-01
}

// Inverse of DaysFromCivil, going through the same 400-year eras of 146097 days.
void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    std::int64_t z = days + 306;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365, so the last day of a leap cycle stays in its
    // own year. For doe 1460 this is (1460 - 1) / 365 = 3, where a plain division would give 4;
    // the result is 29 February of year 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March here: 0 is March and 11 is February, so 10 and 11 belong to the next
    // civil year.
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

struct ClockState {
    bool fixed = false;
    std::int64_t fixedTicks = 0;
};

ClockState& State() {
    static ClockState s;
    return s;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be within 1 to 12, as it indexes the table directly.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

// Fields are not range-checked, and time simply adds up: hour 24 yields midnight of the next day.
std::int64_t DateTime::Ticks() const {
    const std::int64_t days = DaysFromCivil(year, month, day);
    const std::int64_t secs = hour * 3600LL + minute * 60LL + second;
    return days * kTicksPerDay + secs * kTicksPerSecond + millisecond * 10'000LL;
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
    // Moments before 0001-01-01 are clamped to it, so the divisions below never see a negative
    // count.
    if (ticks < 0) ticks = 0;
    DateTime t;
    const std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / (3600 * kTicksPerSecond));
    rest %= 3600 * kTicksPerSecond;
    t.minute = static_cast<int>(rest / (60 * kTicksPerSecond));
    rest %= 60 * kTicksPerSecond;
    t.second = static_cast<int>(rest / kTicksPerSecond);
    rest %= kTicksPerSecond;
    // Anything finer than a millisecond is dropped here.
    t.millisecond = static_cast<int>(rest / 10'000);
    return t;
}

DateTime DateTime::Date() const { return DateTime{year, month, day, 0, 0, 0, 0}; }

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    const std::int64_t days = DaysFromCivil(year, month, day);
    // Day 0 gives (0 + 1) % 7 = 1, which is Monday.
    return static_cast<int>((days + 1) % 7);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Fractions of a tick are cut toward zero, and FromTicks then cuts the sum to whole
    // milliseconds.
    return FromTicks(Ticks() + static_cast<std::int64_t>(seconds * kTicksPerSecond));
}

DateTime DateTime::AddDays(int days) const { return FromTicks(Ticks() + days * kTicksPerDay); }

std::string DateTime::ToIso() const {
    char buf[32];
    // Milliseconds are left out, so text read back by ParseIso has them at 0.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    // Only a bare date (10 characters) or a date with seconds (19) can match; a bare date keeps
    // the default midnight.
    if (text.size() != 19 && text.size() != 10) return std::nullopt;
    std::string s(text);
    DateTime t;
    int consumed = 0;
    if (s.size() == 10) {
        // %n is not counted in sscanf's result; it stores how far the scan got, which rejects
        // trailing characters that were not read.
        if (std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &t.year, &t.month, &t.day, &consumed) != 3 || consumed != 10)
            return std::nullopt;
    } else {
        char sep = 0;
        if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &sep, &t.hour,
                        &t.minute, &t.second, &consumed) != 7 ||
            consumed != 19 || (sep != 'T' && sep != ' '))
            return std::nullopt;
    }
    // The scan also accepts shorter numbers and skips blanks, so "999-12- 31" gets through it with
    // all 10 characters used; the fixed dash positions reject it.
    if (s[4] != '-' || s[7] != '-') return std::nullopt;
    // The month is tested before DaysInMonth uses it as an index.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0)
        return std::nullopt;
    return t;
}

DateTime Clock::Now() {
    ClockState& s = State();
    if (s.fixed) return DateTime::FromTicks(s.fixedTicks);
    const auto now = std::chrono::system_clock::now();
    const std::time_t tt = std::chrono::system_clock::to_time_t(now);
    // Screens ask every frame; the local date changes only with the whole second.
    struct LastSecond {
        std::time_t at = 0;
        std::tm local{};
        bool set = false;
    };
    // One cache per thread, so threads share no calendar fields and need no lock here.
    thread_local LastSecond last;
    if (!last.set || last.at != tt) {
        last.local = std::tm{};
        localtime_r(&tt, &last.local);
        last.at = tt;
        last.set = true;
    }
    const std::tm& local = last.local;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    local.tm_sec, static_cast<int>(ms)};
}

void Clock::SetFixed(const DateTime& moment) {
    State().fixed = true;
    State().fixedTicks = moment.Ticks();
}

void Clock::Advance(double seconds) {
    ClockState& s = State();
    // A running clock is first frozen at the present. SetFixed writes the same state that s refers
    // to, so the step below adds to that moment.
    if (!s.fixed) SetFixed(Now());
    // The sum is kept in ticks, so steps shorter than a millisecond add up over calls even though
    // Now shows whole milliseconds.
    s.fixedTicks += static_cast<std::int64_t>(seconds * kTicksPerSecond);
}

void Clock::UseSystem() { State().fixed = false; }
bool Clock::IsFixed() { return State().fixed; }

}  // namespace engine
