// Find: the texts searched, case and whole-word matching, where a search
// starts, the wrap to the top, and where the register shows a match.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feature_fixture.h"
#include "features/text_finder.h"

namespace {

using namespace feature_test;

// The file name handed to FindNext; passing a different name makes the finder ignore the start it
// is given and search from the first record, as AnotherAccountStartsFromItsTop shows.
constexpr char kFile[] = "LEDGR1.LPD";

// One finder and one match live for the whole test, so state the finder keeps between calls
// carries from one FindNext to the next. That state includes the last file searched, the shown
// match and the kept selection.
class Find : public AccountTest {
protected:
    // Searches from the first record, as after opening the account.
    bool FindFromTop(const std::string& text, bool wholeWord = false, bool matchCase = false) {
        finder.SetSearch(text, wholeWord, matchCase);
        // The register mark is the start field here because a search from the mark begins at the
        // date, so every searched field of record 0 is included.
        finder.SetStart(0, kFindRegisterMark, 0);
        return finder.FindNext(account.Head(), account.view, kFile, match);
    }
    // Only the start changes; the search text, whole-word and case settings stay as the last
    // SetSearch left them.
    bool FindFrom(int record, int field, int caret, const char* file = kFile) {
        finder.SetStart(record, field, caret);
        return finder.FindNext(account.Head(), account.view, file, match);
    }

    // Each FindNext writes the found record, field and character span into match.
    TextFinder finder;
    FindMatch match;
};

// One record, one search and the expected outcome. start and end are character offsets into the
// field's text as the register shows it, with end exclusive: "ear" in "Year" is 1..4.
struct MatchCase {
    const char* name;
    Tx record;
    const char* search;
    bool wholeWord;
    bool matchCase;
    int field;  // 0: not found
    int start;
    int end;
};

// The cases show the word rule only rejecting a match that runs into a word character. "$5" is
// refused before the digit in "$50", but found before the point in "$5.00" and after the letter in
// "a$5 b". An empty search matches the first searched field, the date, at 0..0. Amounts are
// searched as shown, so "1,234.56" is found and "1234" is not.
TEST_F(Find, MatchingRules) {
    const MatchCase cases[] = {
        {"case off", {.desc = "VISA PAYMENT", .date = "20130301"}, "visa", false, false, kFindDescription, 0, 4},
        {"case on", {.desc = "VISA PAYMENT", .date = "20130301"}, "visa", false, true, 0, 0, 0},
        {"case on, same case",
         {.desc = "VISA PAYMENT", .date = "20130301"},
         "VISA",
         false,
         true,
         kFindDescription,
         0,
         4},
        {"case off, lower field", {.desc = "visa", .date = "20130301"}, "ViSa", false, false, kFindDescription, 0, 4},
        {"part of a word", {.desc = "Year", .date = "20130301"}, "ear", false, false, kFindDescription, 1, 4},
        {"whole word inside a word", {.desc = "Year", .date = "20130301"}, "ear", true, false, 0, 0, 0},
        {"whole word", {.desc = "New Year", .date = "20130301"}, "Year", true, false, kFindDescription, 4, 8},
        {"whole word at the start",
         {.desc = "New Year", .date = "20130301"},
         "new",
         true,
         false,
         kFindDescription,
         0,
         3},
        {"whole word, later occurrence",
         {.desc = "Years of Year", .date = "20130301"},
         "year",
         true,
         false,
         kFindDescription,
         9,
         13},
        {"$5 before a digit", {.desc = "$50", .date = "20130301"}, "$5", true, false, 0, 0, 0},
        {"$5 before a point", {.desc = "$5.00", .date = "20130301"}, "$5", true, false, kFindDescription, 0, 2},
        {"$5 after a letter", {.desc = "a$5 b", .date = "20130301"}, "$5", true, false, kFindDescription, 1, 3},
        {"empty text", {.desc = "Rent", .date = "20130301"}, "", false, false, kFindDate, 0, 0},
        {"empty text, whole word", {.desc = "Rent", .date = "20130301"}, "", true, false, kFindDate, 0, 0},
        {"check number",
         {.desc = "Rent", .date = "20130301", .check = 105},
         "105",
         false,
         false,
         kFindCheckNumber,
         0,
         3},
        {"date as shown", {.desc = "Rent", .date = "20130503"}, "05/03/13", false, false, kFindDate, 0, 8},
        {"payment with separator",
         {.desc = "Car", .date = "20130301", .payment = 1234.56},
         "1,234.56",
         false,
         false,
         kFindPayment,
         0,
         8},
        {"payment without separator",
         {.desc = "Car", .date = "20130301", .payment = 1234.56},
         "1234",
         false,
         false,
         0,
         0,
         0},
        {"deposit 12.50", {.desc = "Pay", .date = "20130301", .deposit = 12.5}, "0.00", false, false, 0, 0, 0},
        {"payment 12.50", {.desc = "Pay", .date = "20130301", .payment = 12.5}, ".5", false, false, kFindPayment, 2, 4},
        {"longer than the field", {.desc = "ab", .date = "20130301"}, "abc", false, false, 0, 0, 0},
        {"mark is not searched", Cleared({.desc = "Pay", .date = "20130301", .deposit = 1}), "R", true, true, 0, 0, 0},
    };
    // The account is cleared and rebuilt with the one record, so a found match is always record 0.
    for (const MatchCase& c : cases) {
        account.ClearAccount();
        Build({c.record});
        const bool found = FindFromTop(c.search, c.wholeWord, c.matchCase);
        EXPECT_EQ(found, c.field != 0) << c.name;
        if (found && c.field != 0) {
            EXPECT_EQ(match.record, 0) << c.name;
            EXPECT_EQ(match.field, c.field) << c.name;
            EXPECT_EQ(match.start, c.start) << c.name;
            EXPECT_EQ(match.end, c.end) << c.name;
        }
    }
}

// A zero payment or deposit shows as an empty field: nothing in it is
// found, so the selection never lands in an empty field.
TEST_F(Find, AZeroAmountIsAnEmptyField) {
    // Record 0 shows 12.25 as its payment and record 1 shows 7.25 as its deposit; each record's
    // other amount is zero and therefore empty.
    Build(
        {{.desc = "Pay", .date = "20131231", .payment = 12.25}, {.desc = "Rent", .date = "20131231", .deposit = 7.25}});
    // Each of these texts would match a zero shown as "0.00"; none occurs in "12.25" or "7.25".
    for (const char* search : {"0", ".00", "0.00", "0.0"}) {
        EXPECT_FALSE(FindFromTop(search)) << search;
        // A start inside the empty deposit field of record 1 still finds nothing, after searching
        // on and wrapping.
        EXPECT_FALSE(FindFrom(1, kFindDeposit, 0)) << search << ", from the deposit";
    }
    // "7.2" occurs only in record 1's deposit "7.25", not in "12.25", so the match proves the
    // nonzero deposit field is searched.
    ASSERT_TRUE(FindFromTop("7.2"));
    EXPECT_EQ(match.record, 1);
    EXPECT_EQ(match.field, kFindDeposit);
}

// The register may show a match otherwise than it was selected (a field
// that cannot hold the selection collapses it): while it still shows it so,
// the next press goes on after the match instead of finding it again.
TEST_F(Find, TheNextPressStartsAfterTheMatchTheRegisterShows) {
    // "ab ab" has "b" at offsets 1 and 4, so the start chosen from the selection shows up as 1 or
    // 4.
    Build({{.desc = "ab ab", .date = "20130101"}});
    finder.SetSearch("b", false, false);
    ASSERT_TRUE(FindFrom(0, kFindDescription, 0));
    ASSERT_EQ(match.start, 1);
    // NoteShownMatch records how the register displayed the match. SetStartFromSelection compares
    // that with the selection at the next press: when they agree the search goes on past the
    // match, giving 4. When the user changed the selection, the search starts from it and finds
    // the "b" at 1 again.
    const struct {
        const char* name;
        int shownStart, shownEnd;  // what the register shows after the match
        int nowStart, nowEnd;      // the selection at the next press
        int expectedStart;
    } cases[] = {
        {"selection kept", 1, 2, 1, 2, 4},
        {"selection collapsed", 0, 0, 0, 0, 4},
        {"caret moved by the user", 0, 0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        // Each case first finds the "b" at 1 from caret 0, so every case starts from the same
        // match.
        ASSERT_TRUE(FindFrom(0, kFindDescription, 0)) << c.name;
        finder.NoteShownMatch(match, c.shownStart, c.shownEnd);
        finder.SetStartFromSelection(0, kFindDescription, c.nowStart, c.nowEnd);
        ASSERT_TRUE(finder.FindNext(account.Head(), account.view, kFile, match)) << c.name;
        EXPECT_EQ(match.start, c.expectedStart) << c.name;
    }
}

TEST_F(Find, TheRunningBalanceIsNotSearched) {
    // The balances run 5.00 then 7.25, but no payment or deposit shows 7.25, so a hit could only
    // come from the balance column.
    Build({{.desc = "a", .date = "20130101", .deposit = 5.0}, {.desc = "b", .date = "20130102", .deposit = 2.25}});
    ASSERT_EQ(account.Tail()->balance, 7.25);
    EXPECT_FALSE(FindFromTop("7.25"));
}

TEST_F(Find, DatesInTheUsersFormat) {
    Build({{.desc = "a", .date = "20130503"}});  // 3 May 2013
    // The date format is global; after it changes, the record's 20130503 shows as "03/05/13" and
    // the month-first text no longer matches.
    g_Date.SetDateFormat(kFormatDDMMYY);
    EXPECT_TRUE(FindFromTop("03/05/13"));
    EXPECT_EQ(match.field, kFindDate);
    EXPECT_FALSE(FindFromTop("05/03/13"));
    g_Date.SetDateFormat(kFormatYYMMDD);
    EXPECT_TRUE(FindFromTop("13/05/03"));
}

TEST_F(Find, ReconciledRecordsAreNotSearchedInTheCurrentView) {
    // In ViewCurrent the cleared record is hidden. Record indexes count only shown records, so
    // "Cheque", built third, is record 1.
    Build({Cleared({.desc = "Cleared cheque", .date = "20130101"}),
           {.desc = "Groceries", .date = "20130102"},
           {.desc = "Cheque", .date = "20130103"}},
          ViewCurrent);
    EXPECT_FALSE(FindFromTop("Cleared"));
    ASSERT_TRUE(FindFromTop("cheque"));
    EXPECT_EQ(match.record, 1) << "indexes count shown records only";

    SetView(ViewAll);
    // With every record shown, the cleared record becomes record 0 and its "Cleared cheque" also
    // satisfies the case-blind "cheque".
    ASSERT_TRUE(FindFromTop("Cleared"));
    EXPECT_EQ(match.record, 0);
    ASSERT_TRUE(FindFromTop("cheque"));
    EXPECT_EQ(match.record, 0);
}

TEST_F(Find, StartsAtTheCaretAndGoesOn) {
    // "Gas and gas" holds "gas" at 0 and 8, so two presses inside record 1 are followed by a jump
    // past "Food" to record 3.
    Build({{.desc = "Gas", .date = "20130101"},
           {.desc = "Gas and gas", .date = "20130102"},
           {.desc = "Food", .date = "20130103"},
           {.desc = "Gas", .date = "20130104"}});
    finder.SetSearch("gas", false, false);

    ASSERT_TRUE(FindFrom(1, kFindDescription, 0));
    EXPECT_EQ(match.record, 1);
    EXPECT_EQ(match.start, 0);
    // The register then selects the match; the next press starts after it.
    ASSERT_TRUE(FindFrom(1, kFindDescription, match.end));
    EXPECT_EQ(match.record, 1);
    EXPECT_EQ(match.start, 8);
    ASSERT_TRUE(FindFrom(1, kFindDescription, match.end));
    EXPECT_EQ(match.record, 3);
    EXPECT_EQ(match.field, kFindDescription);
    // Past the last one the search wraps to the first record.
    ASSERT_TRUE(FindFrom(3, kFindDescription, match.end));
    EXPECT_EQ(match.record, 0);
}

TEST_F(Find, LaterFieldsOfTheStartRecordAreSearchedFromTheirStart) {
    // The caret at 3 is inside the description's "1.25", so the description yields nothing past
    // it. The payment field, later in the same record, is then searched from 0.
    Build({{.desc = "x", .date = "20130101"}, {.desc = "1.25 in the text", .date = "20130102", .payment = 1.25}});
    finder.SetSearch("1.25", false, false);
    ASSERT_TRUE(FindFrom(1, kFindDescription, 3));  // caret inside "1.25"
    EXPECT_EQ(match.record, 1);
    EXPECT_EQ(match.field, kFindPayment);
    EXPECT_EQ(match.start, 0);
}

TEST_F(Find, TheFocusFieldDecidesTheStart) {
    Build({{.desc = "Rent", .date = "20130101"}, {.desc = "Rent", .date = "20130102"}});
    finder.SetSearch("rent", false, false);
    // The mark starts at the date, so the same record's description is found.
    ASSERT_TRUE(FindFrom(0, kFindRegisterMark, 1));
    EXPECT_EQ(match.record, 0);
    // The balance is not searched: the search begins with the next record.
    ASSERT_TRUE(FindFrom(0, kFindRegisterBalance, 3));
    EXPECT_EQ(match.record, 1);
    EXPECT_EQ(match.start, 0);
}

TEST_F(Find, OnlyBeforeTheCaretIsFoundByTheWrap) {
    Build({{.desc = "alpha", .date = "20130101"},
           {.desc = "Coffee", .date = "20130102"},
           {.desc = "beta", .date = "20130103"}});
    finder.SetSearch("coffee", false, false);
    // Caret 6 is the end of "Coffee", the only occurrence. The search runs through records 2 and 0
    // and comes back to record 1 before the caret.
    ASSERT_TRUE(FindFrom(1, kFindDescription, 6));
    EXPECT_EQ(match.record, 1);
    EXPECT_EQ(match.start, 0);
    // A text before the caret in an earlier field of the start record too.
    finder.SetSearch("01/02/13", false, false);
    // The date field comes before the deposit in record 1, so its "01/02/13" is reached only after
    // the wrap.
    ASSERT_TRUE(FindFrom(1, kFindDeposit, 0));
    EXPECT_EQ(match.record, 1);
    EXPECT_EQ(match.field, kFindDate);
}

TEST_F(Find, MissingTextIsNotFoundOnEveryPress) {
    Build({{.desc = "alpha", .date = "20130101"}, {.desc = "beta", .date = "20130102"}});
    finder.SetSearch("gamma", false, false);
    // The kept selection must survive a failed search unchanged on every press.
    finder.KeepSelection(2, 4);
    for (int press = 0; press < 3; ++press) {
        EXPECT_FALSE(FindFrom(1, kFindDescription, 0)) << "press " << press;
        EXPECT_EQ(finder.KeptSelectionStart(), 2);
        EXPECT_EQ(finder.KeptSelectionEnd(), 4);
    }
    EXPECT_EQ(CannotFindMessage(finder.SearchText()), "Cannot find \"gamma\"");
}

TEST_F(Find, AnotherAccountStartsFromItsTop) {
    Build({{.desc = "Rent", .date = "20130101"},
           {.desc = "x", .date = "20130102"},
           {.desc = "Rent", .date = "20130103"}});
    finder.SetSearch("rent", false, false);
    // Record 1 is skipped as the start record's description holds "x"; the next "Rent" is record
    // 2.
    ASSERT_TRUE(FindFrom(1, kFindDescription, 0, "LEDGR1.LPD"));
    EXPECT_EQ(match.record, 2);
    // The same start in a newly named file is ignored: the search runs from record 0. The second
    // call with the same name uses the start again.
    ASSERT_TRUE(FindFrom(1, kFindDescription, 0, "SAMPLE.LPD"));
    EXPECT_EQ(match.record, 0) << "a new file is searched from the first record";
    ASSERT_TRUE(FindFrom(1, kFindDescription, 0, "SAMPLE.LPD"));
    EXPECT_EQ(match.record, 2);
}

TEST_F(Find, TheMatchIsKeptAsTheSelection) {
    Build({{.desc = "Gas", .date = "20130101"}});
    // "as" in "Gas" spans 1..3, and that span becomes the kept selection; ResumeRecord gives the
    // match's record.
    ASSERT_TRUE(FindFromTop("as"));
    EXPECT_EQ(finder.KeptSelectionStart(), 1);
    EXPECT_EQ(finder.KeptSelectionEnd(), 3);
    EXPECT_EQ(finder.ResumeRecord(), 0);
}

TEST_F(Find, ALargeAccountIsSearchedToTheEndAndWrapped) {
    // The description is overwritten after building, so ComputeBalances runs again over the
    // changed account before searching.
    std::vector<Tx> txs(100000, Tx{.desc = "Groceries and more", .date = "20130101", .payment = 12.34});
    model_test::Build(account, txs);
    AcctRecord& last = *account.Tail()->record;
    CopyFixedText(last.description, "Needle");
    account.ComputeBalances();

    finder.SetSearch("needle", true, false);
    // Whole-word "needle" occurs only in the last record, so the search from record 5 scans almost
    // the whole account.
    ASSERT_TRUE(FindFrom(5, kFindDescription, 0));
    EXPECT_EQ(match.record, 99999);
    // Caret 6 is the end of "Needle"; the search goes on through every record, wraps, and reaches
    // the same match again.
    ASSERT_TRUE(FindFrom(99999, kFindDescription, 6));
    EXPECT_EQ(match.record, 99999) << "found again by the wrap";
    // No searched field holds "99.99", so the search covers every record and the wrap and still
    // returns false.
    finder.SetSearch("99.99", false, false);
    EXPECT_FALSE(FindFrom(50000, kFindDescription, 0));
}

// record is the match's index, visible the number of rows the view shows and topIndex its current
// top. scroll, newTop and row are the expected placement.
struct PlacementCase {
    int record;
    int visible;
    int topIndex;
    bool scroll;
    int newTop;
    int row;
};

TEST(FindPlacement, ScrollsUnlessASmallViewShowsTheMatch) {
    // Views of 5 and 17 rows that already show the match keep their top, and the match's row is
    // its index. From 18 rows up the view scrolls so the match is the top row, even when it was
    // already visible.
    const PlacementCase cases[] = {
        {0, 5, 0, false, 0, 0},   {4, 5, 0, false, 0, 4},  {16, 17, 0, false, 0, 16},
        {17, 18, 0, true, 17, 0}, {3, 100, 0, true, 3, 0}, {50, 100, 40, true, 50, 0},
    };
    for (const PlacementCase& c : cases) {
        const FindPlacement p = PlaceMatch(c.record, c.visible, c.topIndex);
        EXPECT_EQ(p.scroll, c.scroll) << "record " << c.record << " of " << c.visible;
        EXPECT_EQ(p.topIndex, c.newTop) << "record " << c.record << " of " << c.visible;
        EXPECT_EQ(p.row, c.row) << "record " << c.record << " of " << c.visible;
    }
}

TEST(FindFieldTexts, AsTheRegisterShowsThem) {
    AcctRecord r{};
    // A zero payment, a four-digit check number and a deposit large enough to need two thousands
    // separators.
    model_test::Fill(r, {.desc = "Paycheck", .date = "20131231", .check = 1042, .deposit = 1234567.5});
    char text[kFindFieldTextSize];
    const struct {
        int field;
        const char* expected;
    } cases[] = {
        {kFindDate, "12/31/13"}, {kFindCheckNumber, "1042"},     {kFindDescription, "Paycheck"},
        {kFindPayment, ""},      {kFindDeposit, "1,234,567.50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindFieldText(r, c.field, text, sizeof text), std::string(c.expected).size());
        EXPECT_STREQ(text, c.expected) << "field " << c.field;
    }
    // A damaged record without terminators is read within its fields.
    std::memset(r.checkText, '7', sizeof r.checkText);
    std::memset(r.description, 'z', sizeof r.description);
    FindFieldText(r, kFindCheckNumber, text, sizeof text);
    EXPECT_STREQ(text, "7777");
    FindFieldText(r, kFindDescription, text, sizeof text);
    EXPECT_EQ(std::string(text), std::string(89, 'z'));
}

}  // namespace
