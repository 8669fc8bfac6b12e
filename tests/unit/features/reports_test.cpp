// The numbers of the three reports: ranges, exact cent sums, the tables and
// their texts, and the steps of a chart axis.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feature_fixture.h"
#include "features/reports.h"

namespace {

using namespace feature_test;

// Runs a report over the fixture's account from its first record. The date format comes from the
// global `g_Date`, which some tests change in the middle.
class ReportsTest : public AccountTest {
protected:
    Report Run(ReportKind kind, DayNumber from, DayNumber to, bool clearedOnly = false) {
        return ComputeReport(account.Head(), {kind, {from, to}, clearedOnly});
    }
    ReportTable Table(ReportKind kind, DayNumber from, DayNumber to, bool clearedOnly = false) {
        return MakeReportTable(Run(kind, from, to, clearedOnly), g_Date);
    }
};

// Joins each row's cells with " | " and ends every row with a newline, so a whole table can be
// compared as one string. A table with no rows gives "".
std::string Rows(const ReportTable& table) {
    std::string text;
    for (const auto& row : table.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) text += (i ? " | " : "") + row[i];
        text += "\n";
    }
    return text;
}

// ---- ranges --------------------------------------------------------------------

struct RangeCase {
    // The range that `RangeFor` should return for a choice on a given day.
    RangeChoice choice;
    DayNumber today;
    ReportRange expected;
};

// "Last 12 months" means twelve whole months ending with the current one. For 2026-03-15 that is
// April 1, 2025 to March 31, 2026. The leap-year cases check that February ends on its real last
// day.
TEST(ReportRanges, ChoicesSeenFromToday) {
    const RangeCase cases[] = {
        {RangeChoice::ThisYear, 20260315, {20260101, 20261231}},
        {RangeChoice::ThisYear, 20261231, {20260101, 20261231}},
        {RangeChoice::LastYear, 20260101, {20250101, 20251231}},
        {RangeChoice::LastYear, 20250615, {20240101, 20241231}},
        // Whole months, the current one last: across a year end ...
        {RangeChoice::Last12Months, 20260315, {20250401, 20260331}},
        {RangeChoice::Last12Months, 20261211, {20260101, 20261231}},
        {RangeChoice::Last12Months, 20250115, {20240201, 20250131}},
        // ... and ending on a leap day.
        {RangeChoice::Last12Months, 20240210, {20230301, 20240229}},
        {RangeChoice::Last12Months, 20230210, {20220301, 20230228}},
    };
    for (const RangeCase& c : cases) {
        // No account is passed, because only the All choice looks at the records.
        const ReportRange got = RangeFor(c.choice, c.today, nullptr);
        // The choice is printed by its text so that a failing case can be identified.
        EXPECT_EQ(got.from, c.expected.from) << kRangeChoiceTexts[static_cast<int>(c.choice)] << " on " << c.today;
        EXPECT_EQ(got.to, c.expected.to) << kRangeChoiceTexts[static_cast<int>(c.choice)] << " on " << c.today;
    }
}

// With no records, All is just today. Otherwise it runs from the earliest to the latest dated
// record, in whatever order they are stored; the undated blank record is ignored.
TEST_F(ReportsTest, AllSpansTheDatedRecordsOrTodayAlone) {
    EXPECT_EQ(RangeFor(RangeChoice::All, 20260315, account.Head()), (ReportRange{20260315, 20260315}));
    Build({{.desc = "b", .date = "20240229", .payment = 1},
           {.desc = "a", .date = "20211130", .deposit = 1},
           {.desc = ""}});  // the blank record has no date
    EXPECT_EQ(RangeFor(RangeChoice::All, 20260315, account.Head()), (ReportRange{20211130, 20240229}));
}

// A stored YYYYMMDD text becomes its day number only if it is a real day, and anything else gives
// 0. 1900 was not a leap year and 2000 was. The cases also cover month 13, day 00, seven digits, a
// letter among the digits and an empty text.
TEST(ReportDates, StoredTextsThatAreRealDays) {
    const std::pair<const char*, DayNumber> cases[] = {
        {"20240229", 20240229}, {"20230229", 0},        {"19000229", 0},
        {"20000229", 20000229}, {"20261231", 20261231}, {"20261301", 0},
        {"20260100", 0},        {"2026011", 0},         {"", 0},
        {"2026O101", 0},
    };
    for (const auto& [text, day] : cases) EXPECT_EQ(DayOfStoredText(text), day) << '"' << text << '"';
}

// Days are counted from January 1, 1970, with earlier days negative. Each case is also converted
// back, and February 29, 2000 is followed directly by March 1.
TEST(ReportDates, DaysSinceEpochSpanLeapDaysAndYearEnds) {
    const std::pair<DayNumber, int> cases[] = {
        {19700101, 0},     {19691231, -1},    {20000229, 11016}, {20000301, 11017},
        {20240229, 19782}, {20241231, 20088}, {20250101, 20089},
    };
    for (const auto& [day, days] : cases) {
        EXPECT_EQ(DaysSinceEpoch(day), days) << day;
        EXPECT_EQ(DayFromEpochDays(days), day) << days;
    }
}

// ---- cents -------------------------------------------------------------------------

TEST(ReportCents, EachAmountCountsAsTheRegisterShowsIt) {
    // Cents come from the double as stored, so 2.675 and 0.015 fall just below the half cent and
    // round down. Negative amounts keep their sign, and 1e300 comes back as 10,000,000,000,000
    // cents.
    const std::pair<double, Cents> cases[] = {
        {0.0, 0},
        {12.5, 1250},
        {0.1, 10},
        {0.2, 20},
        {1.005, 100},  // 1.00499.. in binary
        {2.675, 267},
        {0.015, 1},
        {-3.5, -350},
        {999999.99, 99999999},
        {1e300, 10'000'000'000'000},
    };
    for (const auto& [dollars, cents] : cases) EXPECT_EQ(AmountCents(dollars), cents) << dollars;
}

// Adding 0.1 a thousand times in doubles does not give exactly 100. Summing whole cents gives
// exactly 10,000.
TEST_F(ReportsTest, SumsAreExactWhereDoublesDrift) {
    std::vector<Tx> txs;
    for (int i = 0; i < 1000; ++i) txs.push_back({.desc = "Coffee", .date = "20260105", .payment = 0.1});
    Build(txs);
    const Report report = Run(ReportKind::Payees, 20260101, 20261231);
    ASSERT_EQ(report.payees.size(), 1u);
    EXPECT_EQ(report.payees[0].total, 10000);
    EXPECT_EQ(ReportAmountText(report.payees[0].total), "100.00");
}

TEST_F(ReportsTest, EachRecordCountsInTheCentsItShows) {
    // Three deposits that each show as 0.00 add nothing, though their
    // dollars together would round to a cent.
    Build({{.desc = "a", .date = "20260105", .deposit = 0.004},
           {.desc = "b", .date = "20260105", .deposit = 0.004},
           {.desc = "c", .date = "20260105", .deposit = 0.004},
           {.desc = "d", .date = "20260105", .deposit = 1.0}});
    // All four records count in the month's row, although only the dollar deposit adds to the
    // sums.
    EXPECT_EQ(Rows(Table(ReportKind::InOut, 20260101, 20260131)), "01/26 | 1.00 | 0.00 | 1.00 | 4\n");
}

// ---- balance over time ------------------------------------------------------------

TEST_F(ReportsTest, BalanceStartsBeforeTheRangeAndStepsEachDayAcrossAYearEnd) {
    // Before the range, the balance is 1,000 - 800 = 200.00, and only the opening deposit is
    // cleared (1,000.00). The range holds three records; Later falls after it.
    Build({Cleared({.desc = "OPENING BALANCE", .date = "20251101", .deposit = 1000}),
           {.desc = "Rent", .date = "20251201", .payment = 800},
           Cleared({.desc = "Pay", .date = "20251231", .deposit = 500}),
           {.desc = "Grocer", .date = "20251231", .payment = 50.25},
           Cleared({.desc = "Gas", .date = "20260102", .payment = 700}),
           {.desc = "Later", .date = "20260201", .payment = 1}});
    const Report report = Run(ReportKind::Balance, 20251215, 20260115);
    EXPECT_EQ(report.openingBalance, 20000);
    EXPECT_EQ(report.openingCleared, 100000);
    EXPECT_EQ(report.recordCount, 3u);
    // There is one row per day that has records. On 12/31, 200.00 + 500.00 - 50.25 = 649.75, with
    // 1,000.00 + 500.00 cleared. On 01/02, 649.75 - 700.00 = -50.25, with 1,500.00 - 700.00 =
    // 800.00 cleared.
    EXPECT_EQ(Rows(MakeReportTable(report, g_Date)),
              "12/31/25 | 649.75 | 1,500.00\n"
              "01/02/26 | -50.25 | 800.00\n");
    EXPECT_EQ(MakeReportTable(report, g_Date).headers,
              (std::vector<std::string>{"Date", "Balance", "Cleared balance"}));
}

// With only cleared records counted, the pending payment disappears from every report, and 01/02
// gets no balance row at all.
TEST_F(ReportsTest, ClearedOnlyLeavesOutWhatIsNotMarkedR) {
    Build({Cleared({.desc = "OPENING BALANCE", .date = "20260101", .deposit = 100}),
           {.desc = "Pending", .date = "20260102", .payment = 30},
           Cleared({.desc = "Shop", .date = "20260103", .payment = 10})});
    EXPECT_EQ(Rows(Table(ReportKind::Balance, 20260101, 20261231, true)),
              "01/01/26 | 100.00 | 100.00\n"
              "01/03/26 | 90.00 | 90.00\n");
    EXPECT_EQ(Rows(Table(ReportKind::InOut, 20260101, 20260131, true)), "01/26 | 100.00 | 10.00 | 90.00 | 2\n");
    EXPECT_EQ(Rows(Table(ReportKind::Payees, 20260101, 20261231, true)), "Shop | 1 | 10.00 | 100.0%\n");
    // The heading names the report, the range in the current date format and, when set, the
    // cleared-only restriction.
    EXPECT_EQ(ReportHeading({ReportKind::InOut, {20260101, 20260131}, true}, g_Date),
              "Money in and out by month, 01/01/26 to 01/31/26, cleared (R) only");
    EXPECT_EQ(ReportHeading({ReportKind::Balance, {20251215, 20260115}, false}, g_Date),
              "Balance over time, 12/15/25 to 01/15/26");
}

// A range holding only deposits gives the payee report nothing to show, while the in-and-out
// report still has its month row.
TEST_F(ReportsTest, DepositsAloneLeaveNoPaymentsToShow) {
    Build({{.desc = "Pay", .date = "20260105", .deposit = 100}});
    const Report payees = Run(ReportKind::Payees, 20260101, 20260131);
    EXPECT_TRUE(payees.payees.empty());
    // This message says there were no payments, not no records, because the range does hold a
    // record.
    EXPECT_EQ(NothingToShowText(payees, g_Date), "No payments between 01/01/26 and 01/31/26.");
    EXPECT_EQ(NothingToShowText(Run(ReportKind::InOut, 20260101, 20260131), g_Date), "");
}

TEST_F(ReportsTest, RecordsOutOfDateOrderAreTakenInOrder) {
    Build({{.desc = "b", .date = "20260105", .payment = 5}, {.desc = "a", .date = "20260103", .deposit = 20}});
    EXPECT_EQ(Rows(Table(ReportKind::Balance, 20260101, 20261231)),
              "01/03/26 | 20.00 | 0.00\n"
              "01/05/26 | 15.00 | 0.00\n");
}

// ---- money in and out by month --------------------------------------------------------

TEST_F(ReportsTest, MonthsAcrossAYearEndIncludeALeapDayAndEmptyMonths) {
    // The range runs from December 1, 2023 to the leap day February 29, 2024. January has no
    // records but still gets a row of zeros.
    Build({{.desc = "a", .date = "20231130", .deposit = 99},  // before the range
           {.desc = "b", .date = "20231201", .deposit = 100},
           {.desc = "c", .date = "20231231", .payment = 40.5},
           {.desc = "d", .date = "20240229", .payment = 10},
           {.desc = "e", .date = "20240301", .deposit = 1}});  // after it
    EXPECT_EQ(Rows(Table(ReportKind::InOut, 20231201, 20240229)),
              "12/23 | 100.00 | 40.50 | 59.50 | 2\n"
              "01/24 | 0.00 | 0.00 | 0.00 | 0\n"
              "02/24 | 0.00 | 10.00 | -10.00 | 1\n");
    // In a year-first format the month label puts the year first, so the third row, February 2024,
    // reads 24/02.
    g_Date.SetDateFormat(kFormatYYMMDD);
    EXPECT_EQ(Table(ReportKind::InOut, 20231201, 20240229).rows[2][0], "24/02");
}

// An uncleared payment of 12.34 gives a balance of -12.34 with a cleared balance of 0.00, and it
// alone makes up 100.0% of the payments.
TEST_F(ReportsTest, OneRecordGivesOneRowInEachReport) {
    Build({{.desc = "Only", .date = "20260704", .payment = 12.34}});
    EXPECT_EQ(Rows(Table(ReportKind::Balance, 20260704, 20260704)), "07/04/26 | -12.34 | 0.00\n");
    EXPECT_EQ(Rows(Table(ReportKind::InOut, 20260704, 20260704)), "07/26 | 0.00 | 12.34 | -12.34 | 1\n");
    EXPECT_EQ(Rows(Table(ReportKind::Payees, 20260704, 20260704)), "Only | 1 | 12.34 | 100.0%\n");
}

TEST_F(ReportsTest, AnEmptyRangeGivesEmptyTablesInEveryReport) {
    Build({{.desc = "x", .date = "20250101", .payment = 1}, {.desc = ""}});
    // Steps through every report kind by casting each index up to the kind count.
    for (int kind = 0; kind < kReportKindCount; ++kind) {
        const Report report = Run(static_cast<ReportKind>(kind), 20260101, 20261231);
        EXPECT_EQ(report.recordCount, 0u) << kReportTitles[kind];
        EXPECT_TRUE(MakeReportTable(report, g_Date).rows.empty()) << kReportTitles[kind];
    }
    EXPECT_EQ(EmptyRangeText(20260101, 20261231, g_Date), "No records between 01/01/26 and 12/31/26.");
    EXPECT_EQ(NothingToShowText(Run(ReportKind::Payees, 20260101, 20261231), g_Date),
              "No records between 01/01/26 and 12/31/26.");
    // Only the end date changes its text, because 01/01/26 reads the same in both day and month
    // orders.
    g_Date.SetDateFormat(kFormatDDMMYY);
    EXPECT_EQ(EmptyRangeText(20260101, 20261231, g_Date), "No records between 01/01/26 and 31/12/26.");
}

// ---- where the money goes ------------------------------------------------------------------

TEST_F(ReportsTest, PayeesMatchWithoutCaseOrSurroundingSpaces) {
    // Names are grouped after trimming the ends and ignoring case, and a group shows the first
    // spelling met. A blank name becomes "(no description)", and the deposit is not a payment.
    Build({{.desc = "  Corner Grocer ", .date = "20260102", .payment = 10},
           {.desc = "CORNER GROCER", .date = "20260103", .payment = 20},
           {.desc = "corner grocer", .date = "20260104", .payment = 30},
           {.desc = "Corner  Grocer", .date = "20260105", .payment = 1},  // inner spaces count
           {.desc = "CAF\xC9", .date = "20260106", .payment = 2},
           {.desc = "caf\xE9", .date = "20260107", .payment = 2},
           {.desc = "   ", .date = "20260108", .payment = 4},
           {.desc = "Salary", .date = "20260109", .deposit = 500}});  // not a payment
    // Of the 69.00 paid, 60.00 is 86.96%, shown as 87.0%; 4.00 is 5.8% and 1.00 is 1.4%. Equal
    // totals are ordered by count, so the two-record group comes first.
    EXPECT_EQ(Rows(Table(ReportKind::Payees, 20260101, 20261231)),
              "Corner Grocer | 3 | 60.00 | 87.0%\n"
              "CAF\xC9 | 2 | 4.00 | 5.8%\n"
              "(no description) | 1 | 4.00 | 5.8%\n"
              "Corner  Grocer | 1 | 1.00 | 1.4%\n");
}

// Payee i pays i dollars, and "payee 1" joins Payee 1 because case is ignored. The largest fifteen
// are Payee 18 down to Payee 4, and the other three payees go into one last row.
TEST_F(ReportsTest, FifteenLargestThenEverythingElse) {
    std::vector<std::string> names;
    std::vector<Tx> txs;
    // All names are pushed before any `c_str()` is taken, so the vector does not reallocate under
    // the pointers stored in `txs`.
    for (int i = 1; i <= 18; ++i) names.push_back("Payee " + std::to_string(i));
    for (int i = 1; i <= 18; ++i)
        txs.push_back({.desc = names[i - 1].c_str(), .date = "20260110", .payment = static_cast<double>(i)});
    txs.push_back({.desc = "payee 1", .date = "20260111", .payment = 0.5});
    Build(txs);
    const Report report = Run(ReportKind::Payees, 20260101, 20261231);
    ASSERT_EQ(report.payees.size(), kTopPayees + 1);
    EXPECT_EQ(report.payees[0].name, "Payee 18");
    EXPECT_EQ(report.payees[14].name, "Payee 4");
    EXPECT_EQ(report.payees[15].name, kEverythingElse);
    EXPECT_EQ(report.payees[15].count, 4u);   // payees 1 (twice), 2 and 3
    EXPECT_EQ(report.payees[15].total, 650);  // 1 + 0.5 + 2 + 3
    EXPECT_EQ(report.allPayments, 17150);     // 1 + ... + 18 + 0.5
}

// b and a each pay 10.00 in one record, and c pays 10.00 in two. So c leads on count, then a comes
// before b by name.
TEST_F(ReportsTest, EqualTotalsAreOrderedByCountThenName) {
    Build({{.desc = "b", .date = "20260101", .payment = 10},
           {.desc = "a", .date = "20260101", .payment = 10},
           {.desc = "c", .date = "20260101", .payment = 5},
           {.desc = "c", .date = "20260101", .payment = 5}});
    EXPECT_EQ(Rows(Table(ReportKind::Payees, 20260101, 20260101)),
              "c | 2 | 10.00 | 33.3%\n"
              "a | 1 | 10.00 | 33.3%\n"
              "b | 1 | 10.00 | 33.3%\n");
}

// ---- the display limit ----------------------------------------------------------------------

TEST_F(ReportsTest, TotalsBeyondTheDisplayShowTheTooLargeText) {
    // Ten deposits of 999,999.99 make 9,999,999.90, and 0.09 more reaches 9,999,999.99, the widest
    // amount that can be shown. One more cent goes past it.
    std::vector<Tx> txs;
    for (int i = 0; i < 10; ++i) txs.push_back({.desc = "Big", .date = "20260101", .deposit = 999999.99});
    txs.push_back({.desc = "Top up", .date = "20260102", .deposit = 0.09});  // 9,999,999.99 exactly
    txs.push_back({.desc = "Cent", .date = "20260103", .deposit = 0.01});
    for (int i = 0; i < 21; ++i) txs.push_back({.desc = "Out", .date = "20260104", .payment = 999999.99});
    Build(txs);
    // After 21 payments of 999,999.99 (20,999,999.79 in total), the balance is 10,000,000.00 -
    // 20,999,999.79 = -10,999,999.79, which is shown as a negative of the too-large text.
    EXPECT_EQ(Rows(Table(ReportKind::Balance, 20260101, 20261231)),
              "01/01/26 | 9,999,999.90 | 0.00\n"
              "01/02/26 | 9,999,999.99 | 0.00\n"
              "01/03/26 | *******.** | 0.00\n"
              "01/04/26 | -*******.** | 0.00\n");
    // The month's deposits, payments and net are all beyond the limit, yet the count of 33 records
    // still shows.
    EXPECT_EQ(Rows(Table(ReportKind::InOut, 20260101, 20260131)),
              "01/26 | *******.** | *******.** | -*******.** | 33\n");
    // Only the payments form payees, so "Out" holds all 21 of them and is 100.0% of the total.
    EXPECT_EQ(Rows(Table(ReportKind::Payees, 20260101, 20261231)), "Out | 21 | *******.** | 100.0%\n");
}

struct CentsTextCase {
    Cents cents;
    const char* text;
};

// Amounts up to 999,999,999 cents either way get thousands separators. From 1,000,000,000 cents
// up, stars take their place, keeping the sign.
TEST(ReportTexts, AmountsAsTheRegisterShowsThem) {
    const CentsTextCase cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {-5, "-0.05"},
        {123456, "1,234.56"},
        {-123456, "-1,234.56"},
        {999999999, "9,999,999.99"},
        {-999999999, "-9,999,999.99"},
        {1000000000, "*******.**"},
        {-1000000000, "-*******.**"},
        {INT64_MAX / 2, "*******.**"},
    };
    for (const CentsTextCase& c : cases) EXPECT_EQ(ReportAmountText(c.cents), c.text) << c.cents;
}

// The share is part / whole in tenths of a percent, with halves rounded up. 1 / 2,000 is exactly
// 0.05%, which becomes 0.1%, while 1 / 2,001 falls below and gives 0.0%. A zero whole gives an
// empty text.
TEST(ReportTexts, SharesInTenthsRoundedHalfUp) {
    const std::tuple<Cents, Cents, const char*> cases[] = {
        {1, 3, "33.3%"},   {2, 3, "66.7%"},   {1, 1, "100.0%"}, {0, 7, "0.0%"},
        {1, 2000, "0.1%"}, {1, 2001, "0.0%"}, {1, 0, ""},       {999999999999LL, 1000000000000LL, "100.0%"},
    };
    for (const auto& [part, whole, text] : cases) EXPECT_EQ(ShareText(part, whole), text) << part << "/" << whole;
}

// Month labels drop the day. The two formats that start with the year put the year first, and the
// others put the month first.
TEST(ReportTexts, MonthsInEachDateFormat) {
    EXPECT_EQ(MonthText(2026, 3, kFormatMMDDYY), "03/26");
    EXPECT_EQ(MonthText(2026, 3, kFormatDDMMYY), "03/26");
    EXPECT_EQ(MonthText(2026, 3, kFormatYYMMDD), "26/03");
    EXPECT_EQ(MonthText(2000, 12, kFormatYYDDMM), "00/12");
}

// Cells are separated by tabs and every line ends with CRLF, starting with the header line.
// Alignments do not appear in the text, and a table without rows gives the header line alone.
TEST(ReportTexts, TableTextIsTabSeparatedWithAHeaderLine) {
    const ReportTable table{
        {"Month", "Net"}, {CellAlign::Left, CellAlign::Right}, {{"01/26", "1.00"}, {"02/26", "-2.00"}}};
    EXPECT_EQ(TableText(table), "Month\tNet\r\n01/26\t1.00\r\n02/26\t-2.00\r\n");
    EXPECT_EQ(TableText({{"Date"}, {CellAlign::Left}, {}}), "Date\r\n");
}

// ---- axis steps ------------------------------------------------------------------------------

struct TickCase {
    // Expected `NiceTicks` result, which has a first tick, a step and a count of ticks, all in
    // cents.
    Cents low;
    Cents high;
    int maxTicks;
    AxisTicks expected;
};

TEST(ReportAxis, RoundStepsThatHoldTheRange) {
    const TickCase cases[] = {
        {0, 100000, 5, {0, 20000, 6}},
        {-15000, 95000, 5, {-50000, 50000, 4}},
        {12345, 12345, 4, {12200, 100, 4}},  // a flat line
        {0, 50, 5, {0, 100, 2}},             // never below a dollar
        {-300, -100, 4, {-300, 100, 3}},
        {0, 999999999, 6, {0, 200000000, 6}},
    };
    for (const TickCase& c : cases) {
        const AxisTicks got = NiceTicks(c.low, c.high, c.maxTicks);
        EXPECT_EQ(got.first, c.expected.first) << c.low << ".." << c.high;
        EXPECT_EQ(got.step, c.expected.step) << c.low << ".." << c.high;
        EXPECT_EQ(got.count, c.expected.count) << c.low << ".." << c.high;
        // Whatever the case, the ticks must cover the whole range, with the first at or below the
        // lower end and the last at or above the upper end.
        EXPECT_LE(got.first, std::min(c.low, c.high));
        EXPECT_GE(got.Last(), std::max(c.low, c.high));
    }
}

}  // namespace
