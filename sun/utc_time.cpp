/*
 * Converts between calendar dates, day counts from 1970-01-01 and text, and builds requests from
 * command-line text or from a Unix time. Both ways of building a request end in the same form: a
 * whole day count, plus minutes into that day when a moment is wanted. Parsing checks the layout
 * first, then the ranges, and hands a refusal back as text in the result. Nothing is kept between
 * calls.
 */
#include "sun/utc_time.hpp"

#include <cmath>
#include <cstdio>

#include "text/digits.hpp"

namespace sun {

namespace {

constexpr int firstYear = 1900;
constexpr int lastYear = 2100;

// The days-from-civil count of H. Hinnant's date algorithms: eras of 400
// years, March-based years so that the leap day is the last of its year.
constexpr std::int64_t daysFromCivilExact(std::int64_t y, unsigned m, unsigned d) {
    // January and February belong to the March-based year before, so 2024-02-29 is counted as the
    // end of year 2023.
    y -= m <= 2;
    // Integer division truncates towards zero, so negative years are shifted first to round down:
    // year -1 falls in era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before the month: 31 for
    // April, 306 for January.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and doe is 135080; 4 * 146097 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The table has no bounds check, so the month must already be known to lie in 1 to 12.
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

// Exactly `width` decimal digits at text[at...].
bool digitsAt(std::string_view text, std::size_t at, std::size_t width, int& value) {
    // The length is tested first because substr throws when its start lies past the end; a short
    // text just gives false.
    if (text.size() < at + width || !text::isDigits(text.substr(at, width))) return false;
    value = text::digitsValue(text.substr(at, width));
    return true;
}

ParsedSunRequest refused(std::string_view text, const char* why) {
    ParsedSunRequest parsed;
    parsed.error = "--sun: '" + std::string(text) + "' " + why;
    return parsed;
}

}  // namespace

std::int64_t daysFromCivil(int year, int month, int day) {
    return daysFromCivilExact(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

CivilDate civilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    // Taking out the leap days leaves years of 365 days. The last term matters on an era's final
    // day: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

double julianDay(const UtcMoment& moment) {
    // 1970-01-01 00:00 UTC is JD 2440587.5.
    return 2440587.5 + static_cast<double>(moment.day) + moment.minutes / 1440.0;
}

ParsedSunRequest parseSunRequest(std::string_view text) {
    constexpr const char* forms = "is neither a date YYYY-MM-DD, a moment YYYY-MM-DDTHH:MMZ nor 'now'";
    int year = 0, month = 0, day = 0;
    // The length test comes before text[4] and text[7] are read; a text too short for them is
    // refused without indexing past its end.
    if (!digitsAt(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !digitsAt(text, 5, 2, month) ||
        text[7] != '-' || !digitsAt(text, 8, 2, day)) {
        return refused(text, forms);
    }
    if (year < firstYear || year > lastYear) return refused(text, "is outside the years 1900 to 2100");
    // The month range is tested before daysInMonth is called, since that function indexes a table
    // with it.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) {
        return refused(text, "is not a day of the calendar");
    }
    ParsedSunRequest parsed;
    parsed.request.day = daysFromCivil(year, month, day);
    if (text.size() == 10) {
        parsed.ok = true;
        return parsed;
    }
    int hour = 0, minute = 0, second = 0;
    const bool withSeconds = text.size() == 20;
    // Lengths other than 17 and 20 are refused before the fixed positions are read. At length 17
    // index 16 holds the closing Z, at length 20 the second colon.
    if ((text.size() != 17 && !withSeconds) || (text[10] != 'T' && text[10] != 't') || !digitsAt(text, 11, 2, hour) ||
        text[13] != ':' || !digitsAt(text, 14, 2, minute) ||
        (withSeconds && (text[16] != ':' || !digitsAt(text, 17, 2, second))) ||
        (text.back() != 'Z' && text.back() != 'z')) {
        return refused(text, forms);
    }
    // Second 60 is refused too, which keeps the minutes below 1440: 23:59:59 gives about 1439.98.
    if (hour > 23 || minute > 59 || second > 59) return refused(text, "is not a time of the day");
    parsed.request.hasMoment = true;
    parsed.request.minutes = hour * 60 + minute + second / 60.0;
    parsed.ok = true;
    return parsed;
}

SunRequest sunRequestAt(std::int64_t unixSeconds) {
    SunRequest request;
    std::int64_t day = unixSeconds / 86400;
    std::int64_t second = unixSeconds % 86400;
    // The remainder takes the sign of the dividend. For -1 the division gives day 0 and second -1,
    // corrected here to second 86399 of day -1, 1969-12-31.
    if (second < 0) {
        second += 86400;
        --day;
    }
    request.day = day;
    request.hasMoment = true;
    request.minutes = static_cast<double>(second) / 60.0;
    return request;
}

std::string dateText(std::int64_t day) {
    const CivilDate date = civilFromDays(day);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

std::string clockText(double minutes, bool withSeconds) {
    char buffer[48];
    if (withSeconds) {
        // Rounding the total before splitting it lets the carry reach the hours: 59.995 minutes
        // becomes 3600 seconds and reads "01:00:00", never "00:59:60".
        const long total = std::lround(minutes * 60.0);
        std::snprintf(buffer, sizeof buffer, "%02ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    } else {
        const long total = std::lround(minutes);
        std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", total / 60, total % 60);
    }
    return buffer;
}

}  // namespace sun
