/*
 * Holds the proleptic Gregorian arithmetic. EpochDay and CivilOfEpochDay convert both ways between
 * a date and a day count from 1 January 1970 by working in 400-year eras that start on 1 March,
 * while IsLeapYear, DaysInMonth and DayOfYear give month and year lengths.
 */
#include "values/calendar.h"

namespace {

constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Day counts run in 400-year eras (146097 days each) from 1 March of year
// 0, so that February's leap day ends each counted year.
constexpr std::int64_t kDaysPerEra = 146097;
constexpr std::int64_t kEpochFromEraStart = 719468;  // 0000-03-01 to 1970-01-01

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    // For example, February 2024 has 29 days and February 2023 has 28.
    return month == 2 && IsLeapYear(year) ? 29 : kDaysInMonth[month - 1];
}

int DayOfYear(int year, int month, int day) {
    int total = day;
    // The m <= 12 bound keeps a month past 12 inside the table. For example, DayOfYear(2024, 3, 1)
    // = 1 + 31 + 29 = 61.
    for (int m = 1; m < month && m <= 12; ++m) total += DaysInMonth(year, m);
    return total;
}

std::int64_t EpochDay(int year, int month, int day) {
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    // This floors the division for negative years: y = -1 gives (-400) / 400 = -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // Months count from March. Tracing 1970-01-01: y = 1969, era = 4, yearOfEra = 369, and
    // dayOfYear = 1532 / 5 = 306.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Continuing the trace: dayOfEra = 134685 + 92 - 3 + 306 = 135080, and 4 * 146097 + 135080 -
    // 719468 = 0.
    return era * kDaysPerEra + dayOfEra - kEpochFromEraStart;
}

CivilDate CivilOfEpochDay(std::int64_t days) {
    const std::int64_t z = days + kEpochFromEraStart;
    const std::int64_t era = (z >= 0 ? z : z - (kDaysPerEra - 1)) / kDaysPerEra;
    const std::int64_t dayOfEra = z - era * kDaysPerEra;
    // The corrections remove leap days before dividing by 365. For days = 0: z = 719468, era = 4,
    // dayOfEra = 135080, and yearOfEra = (135080 - 92 + 3 - 0) / 365 = 369.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    // Continuing the trace: dayOfYear = 306, so mp = 1532 / 153 = 10, which gives day 1 and month
    // 1. Adding 1 to the year for January gives 1970.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}
