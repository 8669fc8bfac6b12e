// Moving through the register: rows, pages, the blank record that waits at
// the end, clicks, the wheel and the scroll bar, and the checks that run
// before commands.
#include <functional>
#include <string>
#include <vector>

#include "register/register_texts.h"
#include "register_fixture.h"
#include "values/amount.h"

namespace register_test {
namespace {

using model_test::Cleared;
using model_test::Value;

// Adds helpers that place the view and focus and replay the failed-save setup.
class NavigationTest : public RegisterTest {
protected:
    // Shows the view from topIndex with the focus on (row, field).
    void ShowFrom(int topIndex, int row, int field = DATE_FLD) {
        // The messages are cleared after placing the focus, so later checks see only what the
        // tested action produced.
        g_MultiRecords.Refill(RefillAt::Index(topIndex));
        Focus(row, field);
        host_.messages.clear();
    }
    std::string FocusedDescription() const { return Text(RowOfFocus(), DESC_FLD); }

    // Five records, then "typed" with a payment entered in the blank row
    // while every save fails: the focus moves on to the next blank row.
    void EnterAPaymentWhoseSaveFails() {
        Open(Numbered(5));
        // Saves fail from here on, so the save triggered by Enter fails and needsSaving stays set.
        // Callers expect one save attempt and the focus on row 6, the next blank row.
        host_.failSaves = true;
        // Down from the fifth record adds the blank record in row 5, where the payment is typed.
        Key(RegisterKey::Down);
        Type(5, DATE_FLD, "3/20/26");
        Type(5, DESC_FLD, "typed");
        Type(5, PAYMENT_FLD, "12.50");
        Focus(5, PAYMENT_FLD);
        Key(RegisterKey::Enter);
    }
};

// The account opens with the focus on the last record. Down appends a blank record at the tail and
// shows it in row 3. Up takes it away again without saving or a message, because nothing was
// typed.
TEST_F(NavigationTest, DownFromTheLastRecordAddsABlankRecordAndUpTakesItAway) {
    Open({{.desc = "a", .date = "20260301"}, {.desc = "b", .date = "20260302"}, {.desc = "c", .date = "20260303"}});
    ASSERT_EQ(host_.focus, Index(2, DATE_FLD));
    Key(RegisterKey::Down);
    EXPECT_EQ(g_Account.RecordCount(), 4u);
    EXPECT_EQ(g_MultiRecords.LastFilledRow(), 3);
    EXPECT_EQ(host_.focus, Index(3, DATE_FLD));
    EXPECT_EQ(Text(3, DATE_FLD), "");
    EXPECT_EQ(g_MultiRecords.RowNode(3), g_Account.Tail());

    Key(RegisterKey::Up);
    EXPECT_EQ(g_Account.RecordCount(), 3u);
    EXPECT_EQ(g_MultiRecords.LastFilledRow(), 2);
    EXPECT_EQ(host_.focus, Index(2, DATE_FLD));
    EXPECT_EQ(host_.saves, 0);  // nothing was typed
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(NavigationTest, LeavingTheBlankRecordForwardNeedsADate) {
    Open({{.desc = "a", .date = "20260301"}});
    Key(RegisterKey::Down);
    ASSERT_EQ(host_.focus, Index(1, DATE_FLD));
    // Every forward move out of the blank record shows the date message, keeps the focus and keeps
    // the record. The wheel, checked below, moves nothing and says nothing.
    for (RegisterKey key : {RegisterKey::Tab, RegisterKey::Enter, RegisterKey::Down, RegisterKey::PageDown}) {
        host_.messages.clear();
        Key(key);
        EXPECT_EQ(LastMessageText(), RegisterDateMessage()) << "key " << key;
        EXPECT_EQ(host_.focus, Index(1, DATE_FLD)) << "key " << key;
        EXPECT_EQ(g_Account.RecordCount(), 2u) << "key " << key;
    }
    // The wheel passes silently.
    host_.messages.clear();
    Wheel(RegisterKey::Down);
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_EQ(host_.focus, Index(1, DATE_FLD));
}

TEST_F(NavigationTest, ADescriptionWithoutADateIsRefused) {
    // Text without a date is refused even for Up, from both the date and the description field.
    // The text stays, so the message offers deleting instead.
    for (RegisterKey key : {RegisterKey::Tab, RegisterKey::Enter, RegisterKey::Down, RegisterKey::Up}) {
        SCOPED_TRACE(key);
        Open({{.desc = "a", .date = "20260301"}});
        Key(RegisterKey::Down);
        Type(1, DESC_FLD, "lunch");
        for (int field : {DATE_FLD, DESC_FLD}) {
            Focus(1, field);
            host_.messages.clear();
            Key(key);
            EXPECT_EQ(LastMessageTitle(), kDateErrorTitle) << "field " << field;
            EXPECT_NE(LastMessageText().find("Or delete this transaction."), std::string::npos);
            EXPECT_EQ(host_.focus, Index(1, field));
            EXPECT_EQ(Text(1, DESC_FLD), "lunch");
            EXPECT_EQ(g_Account.RecordCount(), 2u);
        }
        // Reset starts each key from a fresh account, since the refused record is still there.
        Reset();
    }
}

TEST_F(NavigationTest, TheRoadOfOneTypedPayment) {
    // ViewCurrent hides the cleared opening record, so "later" is row 0 and the blank record is
    // row 1. The opening box still counts its 100.
    Open({Cleared({.desc = "OPENING BALANCE", .date = "20260301", .deposit = 100}),
          {.desc = "later", .date = "20260320", .payment = 10}},
         ViewCurrent);
    Key(RegisterKey::Down);  // the blank record below "later"
    ASSERT_EQ(host_.focus, Index(1, DATE_FLD));

    Type(1, DATE_FLD, "3/10/26");
    Key(RegisterKey::Tab);
    // Tab reformats "3/10/26" as "03/10/26".
    EXPECT_EQ(Text(1, DATE_FLD), "03/10/26");
    EXPECT_EQ(host_.focus, Index(1, NUM_FLD));
    Type(1, NUM_FLD, "101");
    Key(RegisterKey::Tab);
    Type(1, DESC_FLD, "Coffee");
    Key(RegisterKey::Tab);
    Type(1, PAYMENT_FLD, "12.50");
    Key(RegisterKey::Enter);

    // Enter saves once, and the record sorts before "later" because 3/10 comes before 3/20. The
    // balances trace as 100 - 12.50 = 87.50, then 87.50 - 10 = 77.50. A new blank row waits in row
    // 2 with the focus.
    EXPECT_TRUE(host_.messages.empty()) << LastMessageText();
    EXPECT_EQ(host_.saves, 1);
    EXPECT_FALSE(g_Account.needsSaving);
    // Sorted before "later", and saved in that order.
    EXPECT_EQ(host_.savedOrder, "OPENING BALANCE Coffee later");
    EXPECT_EQ(Shown(), "Coffee later _");
    EXPECT_EQ(host_.focus, Index(2, DATE_FLD));
    EXPECT_EQ(Text(0, PAYMENT_FLD), "12.50");
    EXPECT_EQ(Text(0, BALANCE_FLD), "87.50");
    EXPECT_EQ(Text(1, BALANCE_FLD), "77.50");
    EXPECT_EQ(Box(kOpeningBalanceId), "100.00");
    EXPECT_EQ(Box(kEndingBalanceId), "77.50");
    // Head() is the hidden opening record, so the next node is the new one.
    const AcctRecord& coffee = *g_Account.Head()->next->record;
    EXPECT_STREQ(coffee.description, "Coffee");
    EXPECT_STREQ(coffee.checkText, "101");
    EXPECT_EQ(Value(coffee.payment), 12.5);
}

// With Numbered, record index i shows "d" followed by i + 1. After Down, top 1 puts index 19,
// "d20", in row 18. scrollPos is top + row = 19, and scrollMax is 40 - 1 = 39.
TEST_F(NavigationTest, DownFromRow18ScrollsByOne) {
    Open(Numbered(40));
    ShowFrom(0, 18, NUM_FLD);
    Key(RegisterKey::Down);
    EXPECT_EQ(g_MultiRecords.TopIndex(), 1);
    EXPECT_EQ(RowOfFocus(), 18);
    EXPECT_EQ(host_.focus, Index(18, NUM_FLD));
    EXPECT_EQ(Text(18, DESC_FLD), "d20");
    EXPECT_EQ(host_.scrollPos, 19);
    EXPECT_EQ(host_.scrollMax, 39);
}

// Down from the last record in row 18 appends the blank record and scrolls by one, so the blank
// takes row 18 and d19 moves up to row 17.
TEST_F(NavigationTest, DownFromRow18AtTheEndAddsTheBlankRecordThere) {
    Open(Numbered(19));
    ShowFrom(0, 18);
    Key(RegisterKey::Down);
    EXPECT_EQ(g_MultiRecords.TopIndex(), 1);
    EXPECT_EQ(g_Account.RecordCount(), 20u);
    EXPECT_EQ(host_.focus, Index(18, DATE_FLD));
    EXPECT_EQ(g_MultiRecords.RowNode(18), g_Account.Tail());
    EXPECT_EQ(Text(17, DESC_FLD), "d19");
}

// Pages move the top by 18. From top 36 only indices 36 to 39 exist, filling rows 0 to 3, so the
// focus row 5 is pulled back to 3. At the top, PageUp and Up each beep and change nothing.
TEST_F(NavigationTest, PagesMoveBy18AndStopAtTheTop) {
    Open(Numbered(40));
    ShowFrom(0, 5);
    Key(RegisterKey::PageDown);
    EXPECT_EQ(g_MultiRecords.TopIndex(), 18);
    EXPECT_EQ(Text(0, DESC_FLD), "d19");
    EXPECT_EQ(host_.focus, Index(5, DATE_FLD));
    Key(RegisterKey::PageDown);
    EXPECT_EQ(g_MultiRecords.TopIndex(), 36);
    EXPECT_EQ(g_MultiRecords.LastFilledRow(), 3);
    EXPECT_EQ(RowOfFocus(), 3);  // brought back to the last filled row
    Key(RegisterKey::PageUp);
    EXPECT_EQ(g_MultiRecords.TopIndex(), 18);
    Key(RegisterKey::PageUp);
    EXPECT_EQ(g_MultiRecords.TopIndex(), 0);
    EXPECT_EQ(host_.beeps, 0);

    Focus(0, DATE_FLD);
    Key(RegisterKey::PageUp);
    EXPECT_EQ(host_.beeps, 1);
    Key(RegisterKey::Up);
    EXPECT_EQ(host_.beeps, 2);
    EXPECT_EQ(g_MultiRecords.TopIndex(), 0);
    EXPECT_EQ(host_.focus, Index(0, DATE_FLD));
    EXPECT_EQ(Text(0, DESC_FLD), "d1");
    EXPECT_EQ(g_Account.RecordCount(), 40u);
}

TEST_F(NavigationTest, PageUpFromTheBlankRecordTakesItAway) {
    // Down puts the blank record in row 18. PageUp removes it and goes to top 0, and the focus
    // stays in row 18 with no message.
    Open(Numbered(30));  // topIndex 12, rows 0..17
    Key(RegisterKey::Down);
    ASSERT_EQ(g_Account.RecordCount(), 31u);
    Key(RegisterKey::PageUp);
    EXPECT_EQ(g_Account.RecordCount(), 30u);
    EXPECT_EQ(g_MultiRecords.TopIndex(), 0);
    EXPECT_EQ(host_.focus, Index(18, DATE_FLD));
    EXPECT_TRUE(host_.messages.empty());
}

// The blank record is shown in row 0 by starting the view at index 20. Up removes it and scrolls
// back one, to top 19, so d20 fills row 0.
TEST_F(NavigationTest, UpFromABlankRecordInRowZeroScrollsAndTakesItAway) {
    Open(Numbered(20));
    Key(RegisterKey::Down);  // blank in row 18: topIndex 2, 21 records
    ShowFrom(20, 0);
    ASSERT_EQ(g_MultiRecords.RowNode(0), g_Account.Tail());
    Key(RegisterKey::Up);
    EXPECT_EQ(g_Account.RecordCount(), 20u);
    EXPECT_EQ(g_MultiRecords.TopIndex(), 19);
    EXPECT_EQ(Text(0, DESC_FLD), "d20");
}

// A changed row is saved when left. The second Down leaves an unchanged row, so the save count
// stays 1.
TEST_F(NavigationTest, LeavingAChangedRowSavesItOnce) {
    Open(Numbered(3));
    Focus(0, DESC_FLD);
    Type(0, DESC_FLD, "renamed");
    Key(RegisterKey::Down);
    EXPECT_EQ(host_.saves, 1);
    EXPECT_STREQ(g_Account.Head()->record->description, "renamed");
    Key(RegisterKey::Down);
    EXPECT_EQ(host_.saves, 1);  // nothing changed since
}

// The failed save leaves needsSaving set. The next Down saves again although nothing new was
// typed.
TEST_F(NavigationTest, AFailedSaveIsRetriedAtTheNextMove) {
    Open(Numbered(3));
    host_.failSaves = true;
    Focus(0, DESC_FLD);
    Type(0, DESC_FLD, "renamed");
    Key(RegisterKey::Down);
    EXPECT_EQ(host_.saves, 1);
    EXPECT_TRUE(g_Account.needsSaving);
    host_.failSaves = false;
    Key(RegisterKey::Down);
    EXPECT_EQ(host_.saves, 2);
    EXPECT_FALSE(g_Account.needsSaving);
    EXPECT_EQ(host_.savedOrder, "renamed d2 d3");
}

// A payment typed in the blank row whose save failed: the focus has moved on
// to the next blank row. Nothing the user does next may forget the change
// while every save still fails; the first save that succeeds writes it.
TEST_F(NavigationTest, AChangeWhoseSaveFailedStaysPendingUntilASaveSucceeds) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // Each case is a way to leave or refresh the register, or a check run before a command,
    // starting from the pending failed change.
    const Case cases[] = {
        {"Up from the new blank row",
         [this] {
             Key(RegisterKey::Up);
         }},
        {"Page Up from the new blank row",
         [this] {
             Key(RegisterKey::PageUp);
         }},
        {"Down from the new blank row",
         [this] {
             Key(RegisterKey::Down);
         }},
        {"Tab in the new blank row",
         [this] {
             Key(RegisterKey::Tab);
         }},
        {"the wheel up",
         [this] {
             Wheel(RegisterKey::Up);
         }},
        {"the wheel down",
         [this] {
             Wheel(RegisterKey::Down);
         }},
        {"a click on another row",
         [this] {
             Click(2, DESC_FLD);
         }},
        {"a click in the same row",
         [this] {
             Click(RowOfFocus(), DESC_FLD);
         }},
        {"a dropped scroll-bar thumb",
         [] {
             g_MultiRecords.ThumbDrop(0);
         }},
        {"a scroll-bar page up",
         [] {
             g_MultiRecords.ScrollBarKey(RegisterKey::PageUp);
         }},
        {"checking the blank row's date",
         [this] {
             g_MultiRecords.CheckRowDate(RowOfFocus());
         }},
        {"a command's check of the last record",
         [] {
             g_MultiRecords.CheckLastRecordDate();
         }},
        {"a command dropping the blank row",
         [] {
             g_MultiRecords.DropEmptyLastRecord();
         }},
        {"a command's check of the rows",
         [] {
             g_MultiRecords.CommitAndSave();
         }},
        {"the blank tail dropped",
         [] {
             g_MultiRecords.DropBlankTail();
         }},
        {"the rows shown again",
         [] {
             DisplayRecords();
         }},
        {"the last screenful shown",
         [] {
             g_MultiRecords.ShowLastRecords();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset and the setup run for every case, so no case sees another's state.
        Reset();
        EnterAPaymentWhoseSaveFails();
        ASSERT_EQ(host_.saves, 1);
        ASSERT_EQ(RowOfFocus(), 6);
        ASSERT_TRUE(g_Account.needsSaving);

        c.act();
        // No action may clear the pending flag while saves still fail.
        EXPECT_TRUE(g_Account.needsSaving) << "the failed change was forgotten";

        host_.failSaves = false;
        // A direct save must then write the typed payment after the five records. rfind with
        // position 0 checks only the prefix.
        EXPECT_EQ(host_.SaveAccount(), SaveOutcome::Saved);
        EXPECT_FALSE(g_Account.needsSaving);
        EXPECT_EQ(host_.savedOrder.rfind("d1 d2 d3 d4 d5 typed", 0), 0u) << host_.savedOrder;
    }
}

// The blank row waiting at the end is no row to commit: a command's check
// writes the change whose save failed without asking that row for a date.
TEST_F(NavigationTest, ACommandsCheckFromTheBlankRowWritesTheChangeWhoseSaveFailed) {
    // The focus is in the new blank row 6. The check passes without asking that row for a date,
    // and the commit writes the pending record.
    EnterAPaymentWhoseSaveFails();
    ASSERT_EQ(RowOfFocus(), 6);
    host_.failSaves = false;
    host_.messages.clear();
    EXPECT_TRUE(g_MultiRecords.CheckLastRecordDate());
    EXPECT_TRUE(g_MultiRecords.CommitAndSave());
    EXPECT_TRUE(host_.messages.empty()) << LastMessageText();
    EXPECT_FALSE(g_Account.needsSaving);
    // The trailing space is the blank record's empty description.
    EXPECT_EQ(host_.savedOrder, "d1 d2 d3 d4 d5 typed ");  // and the blank row, which no file holds
}

TEST_F(NavigationTest, ClickingAnotherRowCommitsAndSaves) {
    Open(Numbered(5));
    Focus(1, PAYMENT_FLD);
    Type(1, PAYMENT_FLD, "2.25");
    // Click returns false when the focus moves elsewhere. Leaving row 1 commits the payment and
    // saves once.
    EXPECT_FALSE(Click(3, DESC_FLD));
    EXPECT_EQ(host_.focus, Index(3, DESC_FLD));
    EXPECT_EQ(Value(g_Account.Head()->next->record->payment), 2.25);
    EXPECT_EQ(host_.saves, 1);
    EXPECT_EQ(Text(1, PAYMENT_FLD), "2.25");
    EXPECT_EQ(Text(4, BALANCE_FLD), "-6.25");

    // A click on the focused field returns true. A click on another field in the same row saves
    // nothing.
    EXPECT_TRUE(Click(3, DESC_FLD));  // the focused field: the caret moves
    EXPECT_FALSE(Click(3, NUM_FLD));
    EXPECT_EQ(host_.focus, Index(3, NUM_FLD));
    EXPECT_EQ(host_.saves, 1);
}

// Row 0 is redated to 3/31/26 and sorts after d5. The clicked record d3 moves from row 2 to row 1,
// and the focus follows it.
TEST_F(NavigationTest, AClickedRecordKeepsTheFocusWhenTheRowLeftMovesPastIt) {
    Open(Numbered(5));
    Focus(0, DATE_FLD);
    Type(0, DATE_FLD, "3/31/26");
    Click(2, DESC_FLD);
    EXPECT_EQ(Shown(), "d2 d3 d4 d5 d1");
    EXPECT_EQ(FocusedDescription(), "d3");
    EXPECT_EQ(host_.focus, Index(1, DESC_FLD));
    EXPECT_EQ(host_.savedOrder, "d2 d3 d4 d5 d1");
}

// "2/30/26" is refused. Every click, in the same row, another row, or past the records, shows the
// date error, keeps the focus and the typed text, and saves nothing.
TEST_F(NavigationTest, ClicksRefusedWhileTheRowsDateIsWrong) {
    Open(Numbered(3));
    Focus(1, DATE_FLD);
    Type(1, DATE_FLD, "2/30/26");
    for (auto [row, field] : {std::pair{1, DESC_FLD}, std::pair{2, DESC_FLD}, std::pair{5, NUM_FLD}}) {
        host_.messages.clear();
        EXPECT_FALSE(Click(row, field));
        EXPECT_EQ(LastMessageTitle(), kDateErrorTitle) << row << "," << field;
        EXPECT_EQ(host_.focus, Index(1, DATE_FLD));
        EXPECT_EQ(Text(1, DATE_FLD), "2/30/26");
    }
    EXPECT_EQ(host_.saves, 0);
}

// Clicking the empty row right below the records works like Down and adds the blank record. A
// click lower down only sends the focus to the last record's date.
TEST_F(NavigationTest, ClickingTheFirstEmptyRowActsAsDown) {
    Open(Numbered(3));
    Focus(0, DESC_FLD);
    Click(3, DESC_FLD);
    EXPECT_EQ(g_Account.RecordCount(), 4u);
    EXPECT_EQ(host_.focus, Index(3, DATE_FLD));
    EXPECT_TRUE(host_.messages.empty());

    // A lower empty row: the focus goes to the last record's Date field.
    Key(RegisterKey::Up);
    Focus(0, DESC_FLD);
    Click(9, DESC_FLD);
    EXPECT_EQ(g_Account.RecordCount(), 3u);
    EXPECT_EQ(host_.focus, Index(2, DATE_FLD));
}

TEST_F(NavigationTest, ARowLeftByClickingBelowTheListTakesItsSortedPlace) {
    // Row 0 sorts after d3 when left, and the blank record is added below the sorted list.
    Open(Numbered(3));
    Focus(0, DATE_FLD);
    Type(0, DATE_FLD, "3/31/26");
    Click(3, DESC_FLD);  // the empty row right below the last record
    EXPECT_EQ(Shown(), "d2 d3 d1 _");
    EXPECT_EQ(host_.savedOrder, "d2 d3 d1");
    EXPECT_EQ(host_.focus, Index(3, DATE_FLD));
}

TEST_F(NavigationTest, BalanceColumnAndBoxesRefuseTheFocus) {
    Open(Numbered(3));
    Focus(1, NUM_FLD);
    // Click numbers are built from a row's balance field and from the two box ids minus
    // kFirstFieldId. None of them takes the focus or shows a message.
    for (int number : {Index(2, BALANCE_FLD), kOpeningBalanceId - kFirstFieldId, kEndingBalanceId - kFirstFieldId}) {
        g_MultiRecords.HandleEvent(MouseEvent(ClickTarget::Field, number));
        g_MultiRecords.SetFocusToRecordAndField();
        EXPECT_EQ(host_.focus, Index(1, NUM_FLD)) << number;
    }
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(NavigationTest, CurrentViewClearedRowDisappearsWhenClickingBelow) {
    // Marking "R" hides "a" when it is left, and its 10 payment moves into the opening box: 100 -
    // 10 = 90.00. "c" moves from row 2 to row 1, and the focus follows it.
    Open({Cleared({.desc = "OPENING BALANCE", .date = "20260301", .deposit = 100}),
          {.desc = "a", .date = "20260302", .payment = 10},
          {.desc = "b", .date = "20260303", .payment = 20},
          {.desc = "c", .date = "20260304", .payment = 30}},
         ViewCurrent);
    ASSERT_EQ(Shown(), "a b c");
    Focus(0, RECONCILE_FLD);
    Type(0, RECONCILE_FLD, "R");
    Click(2, DESC_FLD);
    EXPECT_EQ(Shown(), "b c");
    EXPECT_EQ(RowOfFocus(), 1);
    EXPECT_EQ(host_.focus, Index(1, DESC_FLD));
    EXPECT_EQ(FocusedDescription(), "c");
    EXPECT_EQ(Box(kOpeningBalanceId), "90.00");
    EXPECT_EQ(host_.saves, 1);
    EXPECT_STREQ(g_Account.Head()->next->record->reconcile, "R");
}

TEST_F(NavigationTest, ARecordLeavingTheCurrentViewStillTakesItsSortedPlace) {
    // "a" leaves the view and is also saved in its sorted place after e, on 3/9.
    Open({Cleared({.desc = "OPENING BALANCE", .date = "20260301", .deposit = 100}),
          {.desc = "a", .date = "20260302"},
          {.desc = "b", .date = "20260303"},
          {.desc = "c", .date = "20260304"},
          {.desc = "d", .date = "20260305"},
          {.desc = "e", .date = "20260306"}},
         ViewCurrent);
    Focus(0, RECONCILE_FLD);
    Type(0, RECONCILE_FLD, "R");
    Type(0, DATE_FLD, "3/9/26");
    Click(4, DESC_FLD);
    EXPECT_EQ(Shown(), "b c d e");
    EXPECT_EQ(FocusedDescription(), "e");
    EXPECT_EQ(host_.savedOrder, "OPENING BALANCE b c d e a");
}

// The R-marked row disappears and "b" slides into row 0. The focus stays in row 0's reconcile
// field, so no record is skipped.
TEST_F(NavigationTest, CurrentViewRowMarkedRAndLeftDownwards) {
    Open({Cleared({.desc = "OPENING BALANCE", .date = "20260301", .deposit = 100}),
          {.desc = "a", .date = "20260302", .payment = 10},
          {.desc = "b", .date = "20260303", .payment = 20}},
         ViewCurrent);
    Focus(0, RECONCILE_FLD);
    Type(0, RECONCILE_FLD, "R");
    Key(RegisterKey::Down);
    EXPECT_EQ(Shown(), "b");
    EXPECT_EQ(host_.focus, Index(0, RECONCILE_FLD));
    EXPECT_EQ(Box(kOpeningBalanceId), "90.00");
}

// d19 leaves the view and d20 moves into row 18, which keeps the focus. The top stays 0.
TEST_F(NavigationTest, RowEighteenMarkedRMovesOnToTheNextRecordWithoutSkippingOne) {
    Open(Numbered(25), ViewCurrent);
    ShowFrom(0, 18, RECONCILE_FLD);
    ASSERT_EQ(Text(18, DESC_FLD), "d19");
    Type(18, RECONCILE_FLD, "R");
    Key(RegisterKey::Down);
    EXPECT_EQ(g_MultiRecords.TopIndex(), 0);
    EXPECT_EQ(RowOfFocus(), 18);
    EXPECT_EQ(Text(18, DESC_FLD), "d20");
    EXPECT_EQ(Text(17, DESC_FLD), "d18");
    EXPECT_EQ(host_.saves, 1);
}

// The wheel scrolls by one from row 18, and the scroll bar's page adds 18 to reach 19. Its Up
// moves the focus to row 17 without scrolling, so scrollPos is 19 + 17 = 36.
TEST_F(NavigationTest, WheelAndScrollBarMoveTheRegister) {
    Open(Numbered(40));
    ShowFrom(0, 18, DESC_FLD);
    Wheel(RegisterKey::Down);
    EXPECT_EQ(g_MultiRecords.TopIndex(), 1);
    g_MultiRecords.ScrollBarKey(RegisterKey::PageDown);
    EXPECT_EQ(g_MultiRecords.TopIndex(), 19);
    g_MultiRecords.ScrollBarKey(RegisterKey::Up);
    EXPECT_EQ(RowOfFocus(), 17);
    EXPECT_EQ(host_.scrollPos, 19 + 17);

    // A dropped thumb sets the top and puts the focus on row 0's date.
    g_MultiRecords.ThumbDrop(7);
    EXPECT_EQ(g_MultiRecords.TopIndex(), 7);
    EXPECT_EQ(host_.focus, Index(0, DATE_FLD));
    EXPECT_EQ(Text(0, DESC_FLD), "d8");
    EXPECT_EQ(host_.scrollPos, 7);

    // The last position does nothing.
    g_MultiRecords.ThumbDrop(host_.scrollMax);
    EXPECT_EQ(g_MultiRecords.TopIndex(), 7);
    EXPECT_EQ(host_.scrollPos, 7);
}

// All six records fit, so the thumb moves the focus to row 4 instead of scrolling. The edited row
// is saved first.
TEST_F(NavigationTest, ThumbDropInAShortAccountMovesTheFocus) {
    Open(Numbered(6));
    Focus(1, DESC_FLD);
    Type(1, DESC_FLD, "edited");
    g_MultiRecords.ThumbDrop(4);
    EXPECT_EQ(g_MultiRecords.TopIndex(), 0);
    EXPECT_EQ(host_.focus, Index(4, DATE_FLD));
    EXPECT_EQ(host_.scrollPos, 4);
    EXPECT_EQ(host_.saves, 1);  // the row scrolled away from is kept
    EXPECT_STREQ(g_Account.Head()->next->record->description, "edited");
}

TEST_F(NavigationTest, ScrollBarFollowsTheFocus) {
    Open(Numbered(5));
    // Five records give a range 0 to 4. The account opens on the last record, so the position is
    // 4.
    EXPECT_EQ(host_.scrollMax, 4);
    EXPECT_EQ(host_.scrollPos, 4);
    Key(RegisterKey::Up);
    EXPECT_EQ(host_.scrollPos, 3);
}

// The blank record is removed, and the call returns true and saves once. With text but no date it
// returns false. From any other row it changes nothing and returns true.
TEST_F(NavigationTest, DropEmptyLastRecord) {
    Open(Numbered(3));
    Key(RegisterKey::Down);
    ASSERT_EQ(g_Account.RecordCount(), 4u);
    EXPECT_TRUE(g_MultiRecords.DropEmptyLastRecord());
    EXPECT_EQ(g_Account.RecordCount(), 3u);
    EXPECT_EQ(RowOfFocus(), 2);
    EXPECT_EQ(g_MultiRecords.LastFilledRow(), 2);
    EXPECT_EQ(host_.saves, 1);

    // With text but no date: the date message, and the command stops.
    Key(RegisterKey::Down);
    Type(3, DESC_FLD, "lunch");
    host_.messages.clear();
    EXPECT_FALSE(g_MultiRecords.DropEmptyLastRecord());
    EXPECT_EQ(LastMessageTitle(), kDateErrorTitle);
    EXPECT_EQ(g_Account.RecordCount(), 4u);

    // Any other row: nothing to do.
    Focus(1, DATE_FLD);
    EXPECT_TRUE(g_MultiRecords.DropEmptyLastRecord());
    EXPECT_EQ(g_Account.RecordCount(), 4u);
}

TEST_F(NavigationTest, DropEmptyLastRecordInRowZeroRefillsTheRow) {
    Open({Cleared({.desc = "OPENING BALANCE", .date = "20260301", .deposit = 100})}, ViewCurrent);
    // The view with only a cleared record is empty, so opening adds a blank record. After the
    // drop, row 0 still holds the tail, and the save writes only the opening record.
    ASSERT_EQ(g_Account.RecordCount(), 2u);  // the blank record of an empty view
    EXPECT_TRUE(g_MultiRecords.DropEmptyLastRecord());
    EXPECT_EQ(g_MultiRecords.LastFilledRow(), 0);
    ASSERT_NE(g_MultiRecords.RowNode(0), nullptr);
    EXPECT_EQ(g_MultiRecords.RowNode(0), g_Account.Tail());
    EXPECT_EQ(host_.savedOrder, "OPENING BALANCE");
}

// True with no blank record and with an untouched one. False once a number is typed with no date,
// and false when no account is open.
TEST_F(NavigationTest, CheckLastRecordDate) {
    Open(Numbered(2));
    EXPECT_TRUE(g_MultiRecords.CheckLastRecordDate());
    Key(RegisterKey::Down);
    EXPECT_TRUE(g_MultiRecords.CheckLastRecordDate());  // untouched blank record
    Type(2, NUM_FLD, "7");
    EXPECT_FALSE(g_MultiRecords.CheckLastRecordDate());
    EXPECT_EQ(LastMessageTitle(), kDateErrorTitle);
    g_Account.isOpen = false;
    EXPECT_FALSE(g_MultiRecords.CheckLastRecordDate());
    g_Account.isOpen = true;
}

TEST_F(NavigationTest, CommandCheckCommitsEveryRowAndSaves) {
    Open(Numbered(4));
    Focus(1, DESC_FLD);
    Type(1, DESC_FLD, "changed");
    // Every shown row is read, not only the focused one. The payment 9 is shown as "9.00" after
    // the commit, and a second call with nothing changed saves nothing.
    Type(3, PAYMENT_FLD, "9");  // a row that is not focused is read too
    EXPECT_TRUE(g_MultiRecords.CommitAndSave());
    EXPECT_EQ(host_.saves, 1);
    EXPECT_EQ(host_.savedOrder, "d1 changed d3 d4");
    EXPECT_EQ(Value(g_Account.Tail()->record->payment), 9.0);
    EXPECT_EQ(Text(3, PAYMENT_FLD), "9.00");

    // Nothing changed: nothing to save.
    EXPECT_TRUE(g_MultiRecords.CommitAndSave());
    EXPECT_EQ(host_.saves, 1);
}

// The command must not run on a change that is only in memory: it could
// close the account or act on records the file does not hold.
TEST_F(NavigationTest, CommandCheckFailsWhenTheSaveFails) {
    // A failed save makes the check return false and keeps needsSaving set. The next successful
    // call writes the change.
    Open(Numbered(4));
    Focus(1, DESC_FLD);
    Type(1, DESC_FLD, "changed");
    host_.failSaves = true;
    EXPECT_FALSE(g_MultiRecords.CommitAndSave());
    EXPECT_EQ(host_.saves, 1);
    EXPECT_TRUE(g_Account.needsSaving);
    host_.failSaves = false;
    EXPECT_TRUE(g_MultiRecords.CommitAndSave());
    EXPECT_EQ(host_.savedOrder, "d1 changed d3 d4");
}

TEST_F(NavigationTest, CommandCheckFailsOnARefusedRow) {
    // A flagged amount stops the check with the amount error, keeps the focus and saves nothing.
    Open(Numbered(4));
    Focus(1, PAYMENT_FLD);
    Type(1, PAYMENT_FLD, "12a");
    EXPECT_FALSE(g_MultiRecords.CommitAndSave());
    EXPECT_EQ(LastMessageTitle(), kAmountErrorTitle);
    EXPECT_EQ(host_.focus, Index(1, PAYMENT_FLD));
    EXPECT_EQ(host_.saves, 0);

    // Another row refused: the focus goes to it so it can be corrected.
    Type(1, PAYMENT_FLD, "12");
    // A bad date in another row makes CommitAllRows return false and moves the focus to row 3.
    Type(3, DATE_FLD, "99/99/99");
    EXPECT_FALSE(g_MultiRecords.CommitAllRows());
    EXPECT_EQ(RowOfFocus(), 3);
    EXPECT_EQ(host_.saves, 0);
}

TEST_F(NavigationTest, SelectionOfTheFocusedField) {
    // An empty selection returns false and an empty string. An end past the text takes the whole
    // text, "d2".
    Open(Numbered(2));
    Focus(1, DESC_FLD);
    g_MultiRecords.SetSelection(0, 1);
    int start = -1, end = -1;
    char text[8];
    EXPECT_TRUE(g_MultiRecords.GetSelectedText(start, end, text, sizeof text));
    EXPECT_STREQ(text, "d");
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 1);
    g_MultiRecords.SetSelection(1, 1);
    EXPECT_FALSE(g_MultiRecords.GetSelectedText(start, end, text, sizeof text));
    EXPECT_STREQ(text, "");
    g_MultiRecords.SetSelection(0, 50);  // past the end of the text
    EXPECT_TRUE(g_MultiRecords.GetSelectedText(start, end, text, sizeof text));
    EXPECT_STREQ(text, "d2");
}

// A row past the records goes to the last record and resets the field to the date.
// SetFocusWithoutActivating moves the row and field but leaves the keyboard focus where it was.
TEST_F(NavigationTest, FocusIsClampedToTheFilledRows) {
    Open(Numbered(3));
    g_MultiRecords.SetFocusToRecordAndField(10, DESC_FLD);
    EXPECT_EQ(host_.focus, Index(2, DATE_FLD));
    g_MultiRecords.SetFocusWithoutActivating(1, PAYMENT_FLD);
    EXPECT_EQ(RowOfFocus(), 1);
    EXPECT_EQ(g_MultiRecords.EditFocus(), PAYMENT_FLD);
    EXPECT_EQ(host_.focus, Index(2, DATE_FLD));  // the keyboard focus stays
    g_MultiRecords.SetFocusWithoutActivating(12, NUM_FLD);
    EXPECT_EQ(RowOfFocus(), 2);
    EXPECT_EQ(g_MultiRecords.EditFocus(), DATE_FLD);
}

// With no account open, a key returns true and a click returns false. Inserting a date writes no
// text and adds no record.
TEST_F(NavigationTest, NoAccountNoEvents) {
    EXPECT_TRUE(g_MultiRecords.HandleEvent(KeyEvent(RegisterKey::Down, 0)));
    EXPECT_FALSE(g_MultiRecords.HandleEvent(MouseEvent(ClickTarget::Field, 3)));
    eventMsg insert;
    insert.m_Type = EventKind::InsertDate;
    g_MultiRecords.HandleEvent(insert);
    for (const std::string& text : host_.texts) EXPECT_EQ(text, "");
    EXPECT_EQ(g_Account.RecordCount(), 0u);
}

// A row committed with a later date takes its sorted place when it is
// saved; every row then shows the balance of the record it holds now, in
// the order after the move, not the balances computed before it.
TEST_F(NavigationTest, ACommitThatMovesTheRecordShowsTheBalancesAfterTheMove) {
    // "a" is redated to 3/5 and sorts last. Its payment is now 10, so the balances run b -2, c -2
    // - 4 = -6, a -6 - 10 = -16.
    Open({{.desc = "a", .date = "20260301", .payment = 1},
          {.desc = "b", .date = "20260302", .payment = 2},
          {.desc = "c", .date = "20260303", .payment = 4}});
    Focus(0, PAYMENT_FLD);
    Type(0, DATE_FLD, "03/05/26");
    Type(0, PAYMENT_FLD, "10.00");
    Key(RegisterKey::Enter);

    ASSERT_EQ(host_.saves, 1);
    EXPECT_EQ(host_.savedOrder, "b c a");
    const struct {
        const char* desc;
        double balance;
    } rows[] = {{"b", -2}, {"c", -6}, {"a", -16}};
    for (int row = 0; row < 3; ++row) {
        char balance[kAmountTextSize];
        // FormatBalance builds the expected text, so the check does not depend on how a negative
        // balance is written.
        FormatBalance(balance, rows[row].balance);
        EXPECT_EQ(Text(row, DESC_FLD), rows[row].desc) << "row " << row;
        EXPECT_EQ(Text(row, BALANCE_FLD), balance) << "row " << row;
    }
}

}  // namespace
}  // namespace register_test
