// The proleptic Gregorian calendar: leap years, month lengths, the day of
// the year and day counts. Typed dates, statement dates, matching and
// reports all count days with these.
#pragma once

#include <cstdint>

struct CivilDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    bool operator==(const CivilDate&) const = default;
};

bool IsLeapYear(int year);

// 28..31; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// 1..366 for a real date. A day past its month's end counts on into the
// next month; a month past 12 counts as the whole year.
int DayOfYear(int year, int month, int day);

// Days since 1 January 1970 (negative before it); month is 1..12. A day
// past its month's end counts on into the next month, as DayOfYear does.
std::int64_t EpochDay(int year, int month, int day);
inline std::int64_t EpochDay(const CivilDate& date) { return EpochDay(date.year, date.month, date.day); }

// The date that many days after 1 January 1970.
CivilDate CivilOfEpochDay(std::int64_t days);
