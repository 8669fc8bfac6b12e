// The texts the import command shows.
#include <gtest/gtest.h>

#include "import/import_texts.h"
#include "values/date.h"

namespace {

// FileNameOf keeps what follows the last folder separator, whether that is a backslash or a slash,
// and a name with no separator comes back whole. ImportErrorText puts the file name and "cannot be
// imported." on the first line and the reason on the second, and keeps the path in its own field.
TEST(ImportTexts, FileNameWithoutItsFolder) {
    EXPECT_EQ(FileNameOf("C:\\Users\\me\\Downloads\\may.ofx"), "may.ofx");
    EXPECT_EQ(FileNameOf("/tmp/june.qif"), "june.qif");
    EXPECT_EQ(FileNameOf("plain.csv"), "plain.csv");
    const PathMessage error = ImportErrorText("x.csv", "Line 3: the amount cannot be read.");
    EXPECT_EQ(error.Text(), "x.csv cannot be imported.\nLine 3: the amount cannot be read.");
    EXPECT_EQ(error.path, "x.csv");
}

// StatementAccountText joins the account type, "..." and at most the last four characters of the
// id: "000123456789" gives "...6789", while the two-character "12" is shown whole. An empty type
// reads "Account", and an empty id drops the "..." part.
TEST(ImportTexts, AccountByTypeAndLastFourOfItsId) {
    const struct {
        const char* type;
        const char* id;
        const char* text;
    } cases[] = {
        {"Checking", "000123456789", "Checking ...6789"},
        {"Savings", "12", "Savings ...12"},
        {"", "987654", "Account ...7654"},
        {"Credit card", "", "Credit card"},
        {"", "", "Account"},
    };
    // Each case gets a fresh Statement, so no field carries over from the case before; the
    // streamed type and id name the failing case.
    for (const auto& c : cases) {
        Statement s;
        s.accountType = c.type;
        s.accountId = c.id;
        EXPECT_EQ(StatementAccountText(s), c.text) << c.type << "/" << c.id;
    }
}

// The preview names the account only when the file gives its id; a QIF
// list's type ("Bank") or a CSV file names none.
TEST(ImportTexts, AccountLineOnlyWhenTheFileNamesTheAccount) {
    const struct {
        const char* type;
        const char* id;
        const char* line;
    } cases[] = {
        {"Checking", "000123456789", "Account: Checking ...6789"},
        {"", "987654", "Account: Account ...7654"},
        {"Bank", "", ""},
        {"", "", ""},
    };
    // The "Bank" case has a type but no id and still gives an empty line, so in these cases the id
    // decides whether the line is shown; otherwise the line is "Account: " followed by the same
    // text StatementAccountText makes.
    for (const auto& c : cases) {
        Statement s;
        s.accountType = c.type;
        s.accountId = c.id;
        EXPECT_EQ(AccountLineText(s), c.line) << c.type << "/" << c.id;
    }
}

// A row flagged beforeOpening gets its note after the action word. BeforeOpeningText gives nothing
// for a count of zero and otherwise chooses its wording from the count: 1 gives "transaction is
// ... it is", and 3 gives "transactions are ... they are".
TEST(ImportTexts, TransactionsBeforeTheOpeningBalance) {
    ImportRow early{ImportAction::Add, nullptr, ""};
    early.beforeOpening = true;
    EXPECT_EQ(ActionText(early), "Add (before the account's opening balance)");
    // The date format is global state in g_Date, so it is set before any text that prints a date;
    // the stored 20260501 then shows as 05/01/26.
    g_Date.SetDateFormat(kFormatMMDDYY);
    EXPECT_EQ(BeforeOpeningText(0, "20260501"), "");
    EXPECT_EQ(BeforeOpeningText(1, "20260501"),
              "1 transaction is dated before the account's opening balance (05/01/26); it is left unticked. "
              "Is this statement for this account?");
    EXPECT_EQ(BeforeOpeningText(3, "20260501"),
              "3 transactions are dated before the account's opening balance (05/01/26); they are left unticked. "
              "Is this statement for this account?");
}

// The second field of the result chooses the side: true names 9,999,999.99 with "above" and
// "largest", false names -9,999,999.99 with "below" and "smallest". The kind of result chooses
// whether the running or the cleared balance is named.
TEST(ImportTexts, BalanceLimitNamesTheBalanceAndTheLimit) {
    EXPECT_EQ(BalanceLimitText({BalanceResult::RunningOutOfRange, true}),
              "The running balance would go above 9,999,999.99, the largest balance the register shows.");
    EXPECT_EQ(BalanceLimitText({BalanceResult::RunningOutOfRange, false}),
              "The running balance would go below -9,999,999.99, the smallest balance the register shows.");
    EXPECT_EQ(BalanceLimitText({BalanceResult::ReconciledOutOfRange, true}),
              "The cleared balance would go above 9,999,999.99, the largest balance the register shows.");
}

// ActionText gives each action its words and, for Refused, adds the row's reason after a colon.
// CentsText groups thousands with commas (123456789 cents is 1,234,567.89), while TypedBalanceText
// has no grouping and keeps two decimals, so -5 cents is -0.05 and 0 is 0.00.
TEST(ImportTexts, ActionsAndAmounts) {
    EXPECT_EQ(ActionText({ImportAction::MarkR, nullptr, ""}), "Mark R");
    EXPECT_EQ(ActionText({ImportAction::Add, nullptr, ""}), "Add");
    EXPECT_EQ(ActionText({ImportAction::AlreadyThere, nullptr, ""}), "Already there");
    EXPECT_EQ(ActionText({ImportAction::Refused, nullptr, "Line 7: no date"}), "Refused: Line 7: no date");
    EXPECT_EQ(CentsText(-4250), "-42.50");
    EXPECT_EQ(CentsText(123456789), "1,234,567.89");
    EXPECT_EQ(TypedBalanceText(123456), "1234.56");
    EXPECT_EQ(TypedBalanceText(-5), "-0.05");
    EXPECT_EQ(TypedBalanceText(0), "0.00");
}

// An empty Statement gives an empty text. With both period ends set, the dates follow the global
// format: 20260501 is 01/05/26 day first and 05/01/26 month first.
TEST(ImportTexts, PeriodInTheProgramsDateFormat) {
    Statement s;
    EXPECT_EQ(PeriodText(s), "");
    s.periodStart = "20260501";
    s.periodEnd = "20260531";
    g_Date.SetDateFormat(kFormatDDMMYY);
    EXPECT_EQ(PeriodText(s), "Period: 01/05/26 to 31/05/26");
    g_Date.SetDateFormat(kFormatMMDDYY);
    s.endingBalanceCents = -150000;
    // An ending balance follows the period after four spaces; with no period, the balance stands
    // alone. The empty Statement above showed no balance, so its default balance is not printed.
    EXPECT_EQ(PeriodText(s), "Period: 05/01/26 to 05/31/26    Ending balance: -1,500.00");
    s.periodStart = s.periodEnd = "";
    EXPECT_EQ(PeriodText(s), "Ending balance: -1,500.00");
}

// Skipped lines share the text with the period and balance, after four spaces, in singular or
// plural: 1 gives "line ... was", 3 gives "lines ... were". Here 100 cents shows as "1.00".
TEST(ImportTexts, SkippedLinesAreCountedOnTheLineAboveTheList) {
    Statement s;
    s.skippedLines = 1;
    EXPECT_EQ(PeriodText(s), "1 line without a transaction was skipped.");
    s.skippedLines = 3;
    s.endingBalanceCents = 100;
    EXPECT_EQ(PeriodText(s), "Ending balance: 1.00    3 lines without a transaction were skipped.");
}

// Only the relative place of day and month counts. Formats with the month before the day,
// year-first YYMMDD included, read as month first, and those with the day before the month read as
// day first.
TEST(ImportTexts, DayOrderFollowsTheDateFormat) {
    EXPECT_EQ(DayOrderOfFormat(kFormatMMDDYY), DayOrder::MonthFirst);
    EXPECT_EQ(DayOrderOfFormat(kFormatDDMMYY), DayOrder::DayFirst);
    EXPECT_EQ(DayOrderOfFormat(kFormatYYMMDD), DayOrder::MonthFirst);
    EXPECT_EQ(DayOrderOfFormat(kFormatYYDDMM), DayOrder::DayFirst);
}

}  // namespace
