// The date range of printing and export: which records it holds, the
// dialog's checks of the typed dates, and whether there is anything to do.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feature_fixture.h"
#include "features/date_range.h"

namespace {

using namespace feature_test;

// Builds a record through the model's own fill so its year and day of year come from the same
// conversion the program uses; an empty text gives a record with no date.
AcctRecord Dated(const char* yyyymmdd) {
    AcctRecord r{};
    model_test::Fill(r, {.desc = "x", .date = yyyymmdd});
    return r;
}

// Range ends are taken from records filled from YYYYMMDD texts, so ends and records use the same
// year and day-of-year numbering. For example, "20130305" gives year 2013 and day 31 + 28 + 5 =
// 64.
DateRange Range(const char* from, const char* to) {
    DateRange range;
    range.choice = kRangeChoiceDates;
    const AcctRecord a = Dated(from), b = Dated(to);
    range.fromYear = a.year;
    range.fromDay = a.dayOfYear;
    range.toYear = b.year;
    range.toDay = b.dayOfYear;
    return range;
}

// One Contains check: the two ends of the range, the record's date as YYYYMMDD, and whether the
// range should hold it.
struct ContainsCase {
    const char* from;
    const char* to;
    const char* record;  // "" for a record without a date
    bool contained;
};

// The last rows fail if days are compared without years. In leap year 2012, 20120615 is day 167
// and 20121201 is day 336. With the range 20121201..20130131, the record dated 20120615 shares the
// from year but has a smaller day, so it is outside. With the range 20120615..20130131, the record
// dated 20121201 is inside even though its day 336 is above the to day 31, because its year is
// below the to year.
TEST(DateRangeRules, ContainsBothEndsAndNothingUndated) {
    const ContainsCase cases[] = {
        {"20130305", "20130305", "20130305", true},  // one day
        {"20130305", "20130305", "20130304", false},
        {"20130305", "20130305", "20130306", false},
        {"20130101", "20131231", "20130101", true},
        {"20130101", "20131231", "20131231", true},
        {"20121231", "20130101", "20121231", true},  // across a year
        {"20121231", "20130101", "20130102", false},
        {"20121201", "20130131", "20120615", false},  // earlier day number, earlier year
        {"20120615", "20130131", "20121201", true},   // later day number, earlier year
        {"20130101", "20131231", "", false},
        {"19800101", "20991231", "", false},
    };
    // Each case gets a fresh range, and a failure names both ends and the record.
    for (const ContainsCase& c : cases) {
        const DateRange range = Range(c.from, c.to);
        EXPECT_EQ(range.Contains(Dated(c.record)), c.contained)
            << c.from << ".." << c.to << " holds \"" << c.record << "\"";
    }
}

// The last case is reversed although its from day 1 is below its to day 366, so the day alone must
// not decide.
TEST(DateRangeRules, IsOrderedComparesTheYearFirst) {
    EXPECT_TRUE(Range("20130305", "20130305").IsOrdered());
    EXPECT_TRUE(Range("20121231", "20130101").IsOrdered());
    EXPECT_FALSE(Range("20130306", "20130305").IsOrdered());
    EXPECT_FALSE(Range("20130101", "20121231").IsOrdered());
}

struct AcceptCase {
    int format;
    const char* from;
    const char* to;
    int result;
};

// The fixture gives these tests the date format setting and, later, an account to build.
class RangeDialogTexts : public AccountTest {};

// The order of the checks shows in two rows. "13/01/13" with "xx" reports the from text, not the
// to text. In day-first format "12/31/13" is a bad from because its month would be 31.
TEST_F(RangeDialogTexts, FromIsCheckedFirstThenToThenTheOrder) {
    const AcceptCase cases[] = {
        {kFormatMMDDYY, "03/05/13", "03/05/13", kRangeAccepted},
        {kFormatMMDDYY, "01/01/13", "12/31/13", kRangeAccepted},
        {kFormatMMDDYY, "03/06/13", "03/05/13", kRangeReversed},  // same year, later day
        {kFormatMMDDYY, "01/01/14", "12/31/13", kRangeReversed},
        {kFormatMMDDYY, "13/01/13", "12/31/13", kRangeBadFrom},
        {kFormatMMDDYY, "", "12/31/13", kRangeBadFrom},
        {kFormatMMDDYY, "13/01/13", "xx", kRangeBadFrom},
        {kFormatMMDDYY, "01/01/13", "02/30/13", kRangeBadTo},
        {kFormatMMDDYY, "01/01/13", "", kRangeBadTo},
        {kFormatDDMMYY, "05/03/13", "04/03/13", kRangeReversed},
        {kFormatDDMMYY, "31/12/13", "31/12/13", kRangeAccepted},
        {kFormatDDMMYY, "12/31/13", "31/12/13", kRangeBadFrom},
    };
    for (const AcceptCase& c : cases) {
        // The format is set for each case, so the same typed text can be read as month first or
        // day first.
        g_Date.SetDateFormat(c.format);
        DateRange range;
        EXPECT_EQ(range.AcceptTexts(c.from, c.to), c.result) << c.from << " .. " << c.to;
        // Both typed texts are kept in the range whatever the result, the rejected ones included.
        EXPECT_STREQ(range.fromText, c.from);
        EXPECT_STREQ(range.toText, c.to);
    }
}

// Read month first, 3/5/13 is day 64 of 2013. 12/31/12 is day 366 because 2012 is a leap year. The
// numbers are filled in even when the result is reversed.
TEST_F(RangeDialogTexts, AcceptedDatesGiveYearAndDay) {
    DateRange range;
    ASSERT_EQ(range.AcceptTexts("3/5/13", "12/31/12"), kRangeReversed);
    EXPECT_EQ(range.fromYear, 2013);
    EXPECT_EQ(range.fromDay, 64);
    EXPECT_EQ(range.toYear, 2012);
    EXPECT_EQ(range.toDay, 366);
}

// "03/05/2013" keeps only "03/05/20", which still parses as a date in 2020, so with "12/31/20" the
// range is accepted.
TEST_F(RangeDialogTexts, TypedTextsAreCutToEightCharacters) {
    DateRange range;
    EXPECT_EQ(range.AcceptTexts("03/05/2013", "12/31/20"), kRangeAccepted);
    EXPECT_STREQ(range.fromText, "03/05/20");
}

// The current view starts at the first open record, so the from text skips the cleared 2012
// record. The all view starts at that record. Both texts are written in the day-first format set
// here.
TEST_F(RangeDialogTexts, OpeningTextsAreTheViewsDatesInTheUsersFormat) {
    Build({Cleared({.desc = "o", .date = "20120101"}),
           {.desc = "a", .date = "20130305"},
           {.desc = "b", .date = "20131120"}},
          ViewCurrent);
    g_Date.SetDateFormat(kFormatDDMMYY);
    DateRange range;
    range.SetDefaultTexts(account);
    EXPECT_STREQ(range.fromText, "05/03/13");
    EXPECT_STREQ(range.toText, "20/11/13");

    SetView(ViewAll);
    range.SetDefaultTexts(account);
    EXPECT_STREQ(range.fromText, "01/01/12");
}

// Reset empties both texts and puts the choice back to all, even after texts were accepted.
TEST_F(RangeDialogTexts, CancelGoesBackToAllWithoutTexts) {
    DateRange range;
    range.choice = kRangeChoiceDates;
    range.AcceptTexts("01/01/13", "01/02/13");
    range.Reset();
    EXPECT_EQ(range.choice, kRangeChoiceAll);
    EXPECT_STREQ(range.fromText, "");
    EXPECT_STREQ(range.toText, "");
}

// withRange false uses a default DateRange, which has no date limits, as the undated case with
// result Some shows.
struct HasRecordsCase {
    const char* name;
    std::vector<Tx> records;
    int view;
    bool withRange;  // 03/01/13 .. 03/31/13
    RangeRecords expected;
};

class HasRecords : public AccountTest {};

// The walk stops at the first record that counts. Cleared records are skipped in the current view.
// A blank description does not count as a record. Under a range an undated record never matches.
TEST_F(HasRecords, SaysWhetherAnythingIsToBeDone) {
    const Tx inMarch{.desc = "m", .date = "20130310"};
    const Tx inApril{.desc = "a", .date = "20130410"};
    const Tx undated{.desc = "u"};
    const HasRecordsCase cases[] = {
        {"open record", {inMarch}, ViewCurrent, false, RangeRecords::Some},
        {"only reconciled", {Cleared(inMarch)}, ViewCurrent, false, RangeRecords::OnlyReconciled},
        {"reconciled in the all view", {Cleared(inMarch)}, ViewAll, false, RangeRecords::Some},
        {"reconciled then open", {Cleared(inApril), inMarch}, ViewCurrent, true, RangeRecords::Some},
        {"in range", {inApril, inMarch}, ViewAll, true, RangeRecords::Some},
        {"none in range", {inApril, undated}, ViewAll, true, RangeRecords::NothingInRange},
        {"none in range, current", {inApril}, ViewCurrent, true, RangeRecords::NothingInRange},
        {"reconciled in range only", {Cleared(inMarch), inApril}, ViewCurrent, true, RangeRecords::NothingInRange},
        // The walk ends on reconciled records: the plainer message.
        {"out of range then reconciled", {inApril, Cleared(inMarch)}, ViewCurrent, true, RangeRecords::OnlyReconciled},
        // The register's blank record for typing is no transaction.
        {"reconciled and the blank record",
         {Cleared(inMarch), Tx{.desc = ""}},
         ViewCurrent,
         false,
         RangeRecords::OnlyReconciled},
        {"only the blank record", {Tx{.desc = ""}}, ViewAll, false, RangeRecords::OnlyReconciled},
        {"undated but filled in", {undated}, ViewAll, false, RangeRecords::Some},
    };
    for (const HasRecordsCase& c : cases) {
        // The account is cleared first so records from the previous case do not remain in the
        // list.
        account.ClearAccount();
        Build(c.records, c.view);
        DateRange range = c.withRange ? Range("20130301", "20130331") : DateRange{};
        EXPECT_EQ(range.HasRecords(account.Head(), c.view), c.expected) << c.name;
    }
}

}  // namespace
