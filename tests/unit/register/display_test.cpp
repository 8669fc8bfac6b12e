// Filling the register from the account: which rows get which record, what
// each field shows, the blank record of an empty view, and the totals.
#include <string>
#include <vector>

#include "register_fixture.h"

namespace register_test {
namespace {

using model_test::Cleared;

// Uses RegisterTest unchanged. The tests work through g_Account, g_MultiRecords and the host_
// record of field texts and messages.
class DisplayTest : public RegisterTest {};

TEST_F(DisplayTest, FiveRecordsFillTheFirstFiveRows) {
    // Balances: 100, then -25 gives 75 (row b), -10 gives 65, +5 gives 70, -1 gives 69 (row e).
    // Nothing is cleared, so the opening box shows 0.00.
    model_test::Build(g_Account, {{.desc = "a", .date = "20260301", .deposit = 100},
                                  {.desc = "b", .date = "20260302", .check = 101, .payment = 25},
                                  {.desc = "c", .date = "20260303", .payment = 10},
                                  {.desc = "d", .date = "20260304", .deposit = 5},
                                  {.desc = "e", .date = "20260305", .payment = 1}});
    g_Account.isOpen = true;
    g_Account.view = ViewAll;
    // Every field starts as "stale". The empty-text checks below therefore prove DisplayRecords
    // blanks the rows it does not fill.
    host_.texts.fill("stale");
    DisplayRecords();

    EXPECT_EQ(g_MultiRecords.LastFilledRow(), 4);
    EXPECT_EQ(Shown(), "a b c d e");
    for (int row = 0; row < kRegisterRows; ++row) {
        EXPECT_EQ(g_MultiRecords.RowNode(row) != nullptr, row <= 4) << "row " << row;
        if (row <= 4) continue;
        for (int field = 0; field < MAX_FLD; ++field)
            EXPECT_EQ(Text(row, field), "") << "row " << row << " field " << field;
    }
    // Row b's fields in index order: empty mark, date in the default MM/DD/YY form, check number,
    // description, payment, empty deposit, balance.
    const std::vector<std::string> rowB = {"", "03/02/26", "101", "b", "25.00", "", "75.00"};
    for (int field = 0; field < MAX_FLD; ++field) EXPECT_EQ(Text(1, field), rowB[field]) << "field " << field;
    EXPECT_EQ(Text(4, BALANCE_FLD), "69.00");
    EXPECT_EQ(Box(kOpeningBalanceId), "0.00");
    EXPECT_EQ(Box(kEndingBalanceId), "69.00");
    EXPECT_EQ(g_MultiRecords.RowNode(2)->record->description, std::string("c"));
}

// With every record cleared, the Current view would be empty. DisplayRecords therefore appends one
// blank record, which is the third record counted below. It shows that record in row 0 with an
// empty date and the cleared balance 1500-250.25=1,249.75. The focus goes to its date field.
TEST_F(DisplayTest, CurrentViewWithEveryRecordClearedShowsOneBlankRecord) {
    model_test::Build(g_Account, {Cleared({.desc = "OPENING BALANCE", .date = "20260101", .deposit = 1500}),
                                  Cleared({.desc = "rent", .date = "20260102", .payment = 250.25})});
    g_Account.isOpen = true;
    g_Account.view = ViewCurrent;
    DisplayRecords();

    ASSERT_EQ(g_Account.RecordCount(), 3u);
    EXPECT_EQ(g_MultiRecords.LastFilledRow(), 0);
    EXPECT_EQ(g_MultiRecords.RowNode(0), g_Account.Tail());
    EXPECT_EQ(g_MultiRecords.TopNode(), g_Account.Tail());
    EXPECT_TRUE(::HasEmptyDate(*g_Account.Tail()->record));
    EXPECT_EQ(Text(0, DATE_FLD), "");
    EXPECT_EQ(Text(0, BALANCE_FLD), "1,249.75");
    EXPECT_EQ(Box(kOpeningBalanceId), "1,249.75");
    EXPECT_EQ(Box(kEndingBalanceId), "1,249.75");
    EXPECT_EQ(g_MultiRecords.Row(0).FocusField(), DATE_FLD);

    // Showing the view again finds the blank record instead of adding one.
    DisplayRecords();
    EXPECT_EQ(g_Account.RecordCount(), 3u);
}

// The blank row of an empty Current view is no record of the account: shown
// in another view it goes, and comes back only where a view is empty. A
// row the user has typed into stays.
TEST_F(DisplayTest, TheBlankRowOfAnEmptyViewGoesWhenAnotherViewIsShown) {
    // Switching to ViewAll and dropping the blank tail removes the added record (3 to 2), and row
    // 2 shows no balance. Returning to the empty Current view adds it back. Once text is typed
    // into it, DropBlankTail keeps it.
    Open({Cleared({.desc = "OPENING BALANCE", .date = "20260101", .deposit = 1500}),
          Cleared({.desc = "rent", .date = "20260102", .payment = 250.25})},
         ViewCurrent);
    ASSERT_EQ(g_Account.RecordCount(), 3u);
    ASSERT_EQ(g_MultiRecords.RowNode(0), g_Account.Tail());

    g_Account.view = ViewAll;
    g_MultiRecords.DropBlankTail();
    g_MultiRecords.ShowLastRecords();
    EXPECT_EQ(g_Account.RecordCount(), 2u);
    EXPECT_EQ(Shown(), "OPENING BALANCE rent");
    EXPECT_EQ(Text(2, BALANCE_FLD), "");

    g_Account.view = ViewCurrent;
    g_MultiRecords.DropBlankTail();
    g_MultiRecords.ShowLastRecords();
    EXPECT_EQ(g_Account.RecordCount(), 3u) << "the empty view gets its row for typing again";
    EXPECT_EQ(g_MultiRecords.LastFilledRow(), 0);

    Type(0, DESC_FLD, "half typed");
    g_MultiRecords.DropBlankTail();
    EXPECT_EQ(g_Account.RecordCount(), 3u);
    EXPECT_EQ(g_MultiRecords.RowNode(0), g_Account.Tail());
}

TEST_F(DisplayTest, AmountsAndBalancesAsTheFieldsShowThem) {
    struct Case {
        const char* name;
        double payment, deposit;
        const char* paymentText;
        const char* depositText;
        const char* balanceText;
    };
    // A payment of 0.004 shows as 0.00, but the balance keeps its minus sign as -0.00. A balance
    // beyond the display limit is masked with stars in both the row and the ending box, while the
    // deposit field still prints 12,345,678.00.
    const Case cases[] = {
        {"deposit only", 0, 12.5, "", "12.50", "12.50"},
        {"payment with separator", 1234.5, 0, "1,234.50", "", "-1,234.50"},
        {"largest entry", 999999.99, 0, "999,999.99", "", "-999,999.99"},
        {"a tiny payment is not zero", 0.004, 0, "0.00", "", "-0.00"},
        {"balance out of range", 0, 12345678.0, "", "12,345,678.00", "*,***,***.**"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each case, so the case's single record is always row 0.
        g_Account.ClearAccount();
        model_test::Build(g_Account, {{.desc = "x", .date = "20260301", .payment = c.payment, .deposit = c.deposit}});
        g_Account.isOpen = true;
        DisplayRecords();
        EXPECT_EQ(Text(0, PAYMENT_FLD), c.paymentText);
        EXPECT_EQ(Text(0, DEPOSIT_FLD), c.depositText);
        EXPECT_EQ(Text(0, BALANCE_FLD), c.balanceText);
        EXPECT_EQ(Box(kEndingBalanceId), c.balanceText);
    }
}

TEST_F(DisplayTest, NegativeOverflowAndTheOpeningBox) {
    // The opening box shows the cleared total, -999,999.99, which is in range. The running balance
    // reaches -999,999.99-9,500,000=-10,499,999.99, past the limit, and shows as a masked value
    // with a minus sign.
    model_test::Build(g_Account, {Cleared({.desc = "big", .date = "20260301", .payment = 999999.99}),
                                  {.desc = "x", .date = "20260302", .payment = 9500000}});
    g_Account.isOpen = true;
    g_Account.view = ViewAll;
    DisplayRecords();
    EXPECT_EQ(Box(kOpeningBalanceId), "-999,999.99");
    EXPECT_EQ(Text(1, BALANCE_FLD), "-*,***,***.**");
    EXPECT_EQ(Box(kEndingBalanceId), "-*,***,***.**");
}

TEST_F(DisplayTest, DateFormatChangesEveryDateFieldButNoStoredDate) {
    model_test::Build(g_Account,
                      {{.desc = "b", .date = "19991231"}, {.desc = "a", .date = "20260105"}, {.desc = "blank"}});
    g_Account.isOpen = true;
    // Expected texts for the two dated records under each date format. The blank third record's
    // date field stays empty in every format.
    const char* expected[kDateFormatCount][2] = {
        {"12/31/99", "01/05/26"}, {"31/12/99", "05/01/26"}, {"99/12/31", "26/01/05"}, {"99/31/12", "26/05/01"}};
    for (int format = 0; format < kDateFormatCount; ++format) {
        g_Date.SetDateFormat(format);
        DisplayRecords();
        EXPECT_EQ(Text(0, DATE_FLD), expected[format][0]) << "format " << format;
        EXPECT_EQ(Text(1, DATE_FLD), expected[format][1]) << "format " << format;
        EXPECT_EQ(Text(2, DATE_FLD), "") << "format " << format;
    }
    // Changing the display format never rewrites the stored YYYYMMDD text.
    EXPECT_STREQ(g_Account.Head()->record->date, "19991231");
    EXPECT_STREQ(g_Account.Head()->next->record->date, "20260105");
}

TEST_F(DisplayTest, CurrentViewStepsOverClearedRecords) {
    // The cleared total is 100-20=80, shown in the opening box. The Current view shows only a
    // (80-10=70) and c (70-30=40).
    model_test::Build(g_Account, {Cleared({.desc = "open", .date = "20260101", .deposit = 100}),
                                  {.desc = "a", .date = "20260102", .payment = 10},
                                  Cleared({.desc = "b", .date = "20260103", .payment = 20}),
                                  {.desc = "c", .date = "20260104", .payment = 30}});
    g_Account.isOpen = true;
    g_Account.view = ViewCurrent;
    DisplayRecords();
    EXPECT_EQ(Shown(), "a c");
    EXPECT_EQ(Text(0, BALANCE_FLD), "70.00");
    EXPECT_EQ(Text(1, BALANCE_FLD), "40.00");
    EXPECT_EQ(Box(kOpeningBalanceId), "80.00");
    EXPECT_EQ(Box(kEndingBalanceId), "40.00");
}

TEST_F(DisplayTest, DamagedTextFieldsAreCutAtTheirWidth) {
    RecordNode* node = g_Account.AppendRecord();
    AcctRecord& r = *node->record;
    // Fills the three text buffers to their full size with no terminator. The display still cuts
    // them to one mark character, four check digits and 89 description characters.
    std::memset(r.reconcile, 'R', sizeof r.reconcile);
    std::memset(r.checkText, '7', sizeof r.checkText);
    std::memset(r.description, 'x', sizeof r.description);
    g_Account.isOpen = true;
    DisplayRecords();
    EXPECT_EQ(Text(0, RECONCILE_FLD), "R");
    EXPECT_EQ(Text(0, NUM_FLD), "7777");
    EXPECT_EQ(Text(0, DESC_FLD), std::string(89, 'x'));
}

TEST_F(DisplayTest, RefreshBalancesRewritesOnlyBalancesAndKeepsEachRowsRecord) {
    Open({{.desc = "a", .date = "20260301", .deposit = 100}, {.desc = "b", .date = "20260302", .payment = 30}});
    RecordNode* rowA = g_MultiRecords.RowNode(0);
    // Changes the record behind the row without retyping its field. RefreshBalances shows the new
    // balances 200 and 170 but leaves the deposit text and the typed description alone.
    rowA->record->deposit = 200;
    Type(1, DESC_FLD, "typed");
    RefreshBalances();
    EXPECT_EQ(Text(0, BALANCE_FLD), "200.00");
    EXPECT_EQ(Text(1, BALANCE_FLD), "170.00");
    EXPECT_EQ(Text(0, DEPOSIT_FLD), "100.00");  // not rewritten
    EXPECT_EQ(Text(1, DESC_FLD), "typed");
    EXPECT_EQ(Box(kEndingBalanceId), "170.00");

    // A record that leaves the Current view keeps its row until the refill.
    g_Account.view = ViewCurrent;
    // Marking row A cleared in the Current view makes its deposit the cleared total (200 in the
    // opening box), but row 0 still names rowA. RefreshTotals then updates only the boxes: 50 in
    // the opening box while row 0's balance text stays 200.00.
    CopyFixedText(rowA->record->reconcile, "R");
    RefreshBalances();
    EXPECT_EQ(g_MultiRecords.RowNode(0), rowA);
    EXPECT_EQ(Box(kOpeningBalanceId), "200.00");

    rowA->record->deposit = 50;
    RefreshTotals();
    EXPECT_EQ(Box(kOpeningBalanceId), "50.00");
    EXPECT_EQ(Text(0, BALANCE_FLD), "200.00");  // only the boxes
}

TEST_F(DisplayTest, ClearRegisterEmptiesEveryFieldAndForgetsTheRecords) {
    Open(Numbered(5));
    // The focus is moved off the date field first, so the reset of row 2's focus field to DATE_FLD
    // can be seen.
    g_MultiRecords.Row(2).SetFocusField(PAYMENT_FLD);
    ClearRegister();
    for (const std::string& text : host_.texts) EXPECT_EQ(text, "");
    for (int row = 0; row < kRegisterRows; ++row) EXPECT_EQ(g_MultiRecords.RowNode(row), nullptr);
    EXPECT_EQ(g_MultiRecords.LastFilledRow(), -1);
    EXPECT_EQ(g_MultiRecords.Row(2).FocusField(), DATE_FLD);
    EXPECT_EQ(g_MultiRecords.Focus(), 0);
}

TEST_F(DisplayTest, ARecordTakenOutOfTheListIsNeverTouched) {
    // As Delete Transaction does: the focused row's node leaves the list.
    Open(Numbered(4));
    Focus(1, DESC_FLD);
    // Unlink hands back the node, and reset() destroys it at once. The refill must therefore not
    // rely on the pointer row 1 still holds, and shows d1 d3 d4.
    g_Account.Unlink(g_MultiRecords.RowNode(1)).reset();
    DisplayRecords();
    EXPECT_EQ(Shown(), "d1 d3 d4");

    // A whole account replaced by another.
    g_Account.ClearAccount();
    model_test::Build(g_Account, {{.desc = "other", .date = "20260301"}});
    DisplayRecords();
    EXPECT_EQ(Shown(), "other");
}

// The register keeps its first row as an index into the view: whatever
// happened to the list meanwhile, the refill shows the record that now
// stands at that index.
TEST_F(DisplayTest, TheFirstRowIsFoundAgainByItsIndexAfterTheListChanged) {
    struct Case {
        const char* name;
        // change alters the list while row 0 still shows d13. Any node it unlinks is parked in
        // taken, so it outlives the refill.
        void (*change)(UnlinkedNode& taken);
        const char* firstRows;  // rows 0 and 1 after the refill
    };
    // Opening 30 records puts view index 12 (d13) in row 0. Removing d13 leaves d14 at index 12. A
    // blank inserted above puts the blank (_) at 12 and d13 at 13. Dating d13 later moves it away,
    // so d14 is at 12. Removing d1 shifts every record up, so d14 is at 12.
    const Case cases[] = {
        {"its record taken out", [](UnlinkedNode& taken) { taken = g_Account.Unlink(g_MultiRecords.RowNode(0)); },
         "d14 d15"},
        {"a blank put above it", [](UnlinkedNode&) { g_Account.InsertBefore(g_MultiRecords.RowNode(0)); }, "_ d13"},
        {"its record dated later and sorted away",
         [](UnlinkedNode&) {
             RecordNode* first = g_MultiRecords.RowNode(0);
             model_test::SetDate(*first->record, "20260420");
             g_Account.MoveRecordForward(first);
         },
         "d14 d15"},
        {"a record before it taken out", [](UnlinkedNode& taken) { taken = g_Account.Unlink(g_Account.Head()); },
         "d14 d15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Account.ClearAccount();
        Open(Numbered(30));
        ASSERT_EQ(g_MultiRecords.TopIndex(), 12);
        UnlinkedNode taken;  // alive until the rows no longer name it
        c.change(taken);
        g_MultiRecords.Refill(RefillAt::Here());
        EXPECT_EQ(g_MultiRecords.TopIndex(), 12);
        // Only the first two rows are compared, so later rows may differ between cases.
        EXPECT_EQ(Shown().substr(0, std::string(c.firstRows).size()), c.firstRows);
        // Empties the rows before the next case clears the account, so no row keeps naming a node
        // of the old list.
        ClearRegister();
    }
}

TEST_F(DisplayTest, RefillSortsTheFocusedRecordIntoPlace) {
    Open({{.desc = "a", .date = "20260301"}, {.desc = "b", .date = "20260302"}, {.desc = "c", .date = "20260303"}});
    Focus(0, DATE_FLD);
    // Moves a's date after c's while the focus is in its date field. The refill sorts a into
    // place, so the rows show b c a.
    model_test::SetDate(*g_MultiRecords.RowNode(0)->record, "20260310");
    DisplayRecords();
    EXPECT_EQ(Shown(), "b c a");
}

}  // namespace
}  // namespace register_test
