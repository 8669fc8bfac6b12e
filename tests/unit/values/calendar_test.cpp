/*
 * Checks calendar arithmetic: the Gregorian leap-year rule, month lengths, day-of-year counting
 * and conversion between civil dates and a day count that puts 1970-01-01 at day 0. Each epoch row
 * is run in both directions, so EpochDay and CivilOfEpochDay are tested as inverses over years 1
 * to 9999.
 */
#include "values/calendar.h"

#include <gtest/gtest.h>

namespace {

TEST(Calendar, LeapYearsAndMonthEnds) {
    struct Case {
        int year;
        bool leap;
    };
    const Case cases[] = {
        {1900, false},  // a century not divisible by 400
        {2000, true},   // divisible by 400
        {2023, false}, {2024, true}, {2100, false}, {2400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(IsLeapYear(c.year), c.leap);
        EXPECT_EQ(DaysInMonth(c.year, 2), c.leap ? 29 : 28);
        EXPECT_EQ(DayOfYear(c.year, 12, 31), c.leap ? 366 : 365);
    }
    const int monthEnds[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) EXPECT_EQ(DaysInMonth(2023, month), monthEnds[month - 1]) << month;
    // Months outside 1 to 12 give 0 days instead of failing.
    EXPECT_EQ(DaysInMonth(2024, 0), 0);
    EXPECT_EQ(DaysInMonth(2024, 13), 0);
}

// Dates past a month's end are not refused but counted on. For 2026-02-31, January's 31 days plus
// 31 give 62. Month 13 adds all 365 days of 2026, then day 1, for 366.
TEST(Calendar, DayOfYear) {
    struct Case {
        int year, month, day;
        int expected;
    };
    const Case cases[] = {
        {2026, 1, 1, 1},
        {2026, 2, 28, 59},
        {2026, 3, 1, 60},
        {2024, 3, 1, 61},
        {2000, 3, 1, 61},
        {1900, 3, 1, 60},
        {2026, 12, 5, 339},
        {2024, 12, 31, 366},
        {2026, 2, 31, 62},   // past the month's end: counts
                             // on into March
        {2026, 13, 1, 366},  // past December: the whole year, then the day
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayOfYear(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month << "-" << c.day;
}

// 1970-03-01 is 59 because January and February 1970 hold 31 + 28 days. Days before the epoch are
// negative, as 1969-12-31 at -1 shows.
TEST(Calendar, EpochDaysAcrossYearsBothWays) {
    struct Case {
        CivilDate date;
        std::int64_t days;
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0},         {{1969, 12, 31}, -1},  {{1970, 3, 1}, 59},     {{1900, 1, 1}, -25567},
        {{1900, 3, 1}, -25508},    {{2000, 1, 1}, 10957}, {{2000, 2, 29}, 11016}, {{2000, 3, 1}, 11017},
        {{2024, 12, 31}, 20088},   {{2025, 1, 1}, 20089}, {{2100, 2, 28}, 47540}, {{2100, 3, 1}, 47541},
        {{9999, 12, 31}, 2932896}, {{1, 1, 1}, -719162},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        EXPECT_EQ(EpochDay(c.date), c.days);
        EXPECT_EQ(CivilOfEpochDay(c.days), c.date);
    }
    // A register date past its month's end (only a damaged file holds one)
    // counts on, as DayOfYear does.
    EXPECT_EQ(EpochDay(2026, 2, 31), EpochDay(2026, 3, 3));
}

}  // namespace
