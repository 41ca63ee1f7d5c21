// Moments in UTC as a count of minutes, and the texts that name them on the
// command line: a date "2026-06-21", or a moment "2026-06-21T18:30Z".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sun {

// Whole days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(int year, int month, int day);

struct CivilDate {
    int year = 1970;
    int month = 1;
    int day = 1;
};

CivilDate civilFromDays(std::int64_t days);

// A moment: the UTC day it falls in and the minutes since that day's start.
struct UtcMoment {
    std::int64_t day = 0;  // days since 1970-01-01
    double minutes = 0;    // 0 to under 1440
};

// The Julian Day (days since noon of 1 January 4713 BC, in UT) of a moment.
double julianDay(const UtcMoment& moment);

// What --sun names: a date (its events only), or a moment as well (events of
// its day and the sun's place at that moment).
struct SunRequest {
    std::int64_t day = 0;
    bool hasMoment = false;
    double minutes = 0;  // with hasMoment
};

struct ParsedSunRequest {
    bool ok = false;
    SunRequest request;
    std::string error;
};

// "YYYY-MM-DD" or "YYYY-MM-DDTHH:MMZ" (also with ":SS"); years 1900 to 2100,
// where the solar formulas hold to well under a minute.
ParsedSunRequest parseSunRequest(std::string_view text);

// The request "now": today's events and the sun at this moment.
SunRequest sunRequestAt(std::int64_t unixSeconds);

// "2026-06-21"
std::string dateText(std::int64_t day);
// "HH:MM" rounded to the minute, or "HH:MM:SS" rounded to the second; a
// moment that rounds to the next day's start reads "24:00" ("24:00:00").
std::string clockText(double minutes, bool withSeconds);

}  // namespace sun
