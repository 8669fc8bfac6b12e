// New Transaction and Delete Transaction on the register without windows:
// where the blank record goes and where the focus lands, which record is
// taken out, the last record that stays, the Current view's hidden
// records, the saves, and the "Are you sure?" question.
#include <windows.h>

#include <string>
#include <vector>

#include "app/account_operations.h"
#include "app/transaction_commands.h"
#include "register/register_fixture.h"
#include "ui/message_box.h"

namespace register_test {
namespace {

using model_test::Cleared;

// Replaces the message-box and find-dialog hooks with recorders, so commands run without windows.
// TearDown puts the previous hooks back in reverse order.
class TransactionCommandsTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // The records are function-local statics that outlive each test, so every SetUp clears
        // them and answers Yes by default.
        Boxes().clear();
        Events().clear();
        Answer() = IDYES;
        previousBox_ = SetMessageBoxFunction(CaptureBox);
        previousFind_ = SetCloseFindDialogFunction(CloseFind);
    }
    void TearDown() override {
        SetCloseFindDialogFunction(previousFind_);
        SetMessageBoxFunction(previousBox_);
        RegisterTest::TearDown();
    }

    // Shows the view from topIndex with the focus on (row, field).
    void ShowFrom(int topIndex, int row, int field = DATE_FLD) {
        // Makes record topIndex the first row shown and puts the focus on (row, field). It then
        // clears the host's messages and save count, so the checks see only what the command under
        // test did.
        g_MultiRecords.Refill(RefillAt::Index(topIndex));
        Focus(row, field);
        host_.messages.clear();
        host_.saves = 0;
    }

    struct ShownBox {
        std::string text, title;
        unsigned type;
    };
    // Statics because CaptureBox and CloseFind are plain function pointers with no access to the
    // fixture.
    static std::vector<ShownBox>& Boxes() {
        static std::vector<ShownBox> boxes;
        return boxes;
    }
    // What happened, in order: "find closed", "box".
    static std::vector<std::string>& Events() {
        static std::vector<std::string> events;
        return events;
    }
    static int& Answer() {
        static int answer = IDYES;
        return answer;
    }
    // Records the box, then returns Answer() as the button the user clicked.
    static int CaptureBox(HWND, const char* text, const char* title, unsigned type) {
        Boxes().push_back({text, title, type});
        Events().push_back("box");
        return Answer();
    }
    static void CloseFind() { Events().push_back("find closed"); }

    struct Place {
        int row, field;
        bool operator==(const Place&) const = default;
    };
    Place FocusedPlace() const { return {FocusRow(), FocusField()}; }

    // The list's descriptions in order, "_" for a blank record.
    static std::string ListOrder() {
        std::string out;
        for (RecordNode* n = g_Account.Head(); n; n = n->next)
            out += (out.empty() ? "" : " ") + (n->record->description[0] ? std::string(n->record->description) : "_");
        return out;
    }

    MessageBoxFunction previousBox_ = nullptr;
    CloseFindDialogFunction previousFind_ = nullptr;
};

// Dates ascending, payments 1 to 4. After a delete the ending balance is minus the remaining
// payments, e.g. without c: -(1+2+4) = -7.00.
const std::vector<Tx> kFour = {{.desc = "a", .date = "20260301", .payment = 1},
                               {.desc = "b", .date = "20260302", .payment = 2},
                               {.desc = "c", .date = "20260303", .payment = 3},
                               {.desc = "d", .date = "20260304", .payment = 4}};

// ---------------------------------------------------------------------------
// New Transaction

TEST_F(TransactionCommandsTest, NewTransactionPutsABlankAboveTheFocusedRowAndSavesIt) {
    struct Case {
        int row;
        const char* order;  // "_" is the blank
    };
    // The blank takes the focused row and the focused record moves down a place, in both the
    // register and the list.
    for (const Case& c : {Case{0, "_ a b c d"}, Case{2, "a b _ c d"}, Case{3, "a b c _ d"}}) {
        Reset();
        Open(kFour);
        ShowFrom(0, c.row, DESC_FLD);
        NewTransaction();
        EXPECT_EQ(Shown(), c.order) << "row " << c.row;
        EXPECT_EQ(FocusRow(), c.row) << "row " << c.row;
        EXPECT_EQ(FocusField(), DATE_FLD) << "row " << c.row;
        EXPECT_EQ(g_Account.RecordCount(), 5u);
        // The new record has an empty date, and the focus moves to its Date field.
        EXPECT_EQ(g_MultiRecords.RowNode(c.row)->record->date[0], '\0');
        EXPECT_EQ(ListOrder(), c.order) << "row " << c.row;
        // The blank is written at once, in its place.
        EXPECT_EQ(host_.saves, 1) << "row " << c.row;
        // The saved order matching the list shows the blank was written in its place, and
        // needsSaving is left clear.
        EXPECT_EQ(host_.savedOrder, model_test::Order(g_Account)) << "row " << c.row;
        EXPECT_FALSE(g_Account.needsSaving);
        EXPECT_TRUE(host_.messages.empty());
        model_test::ExpectWellLinked(g_Account);
    }
}

TEST_F(TransactionCommandsTest, NewTransactionKeepsTheScreenWhereItIs) {
    // Row 0 of a later page: the blank becomes the first row shown.
    Open(Numbered(40));
    // Top index 18 shows d19 in row 0. After the insert the blank takes row 0, d19 moves to row 1,
    // and the top index stays 18.
    ShowFrom(18, 0);
    NewTransaction();
    EXPECT_EQ(g_MultiRecords.TopIndex(), 18);
    EXPECT_EQ(Text(0, DESC_FLD), "");
    EXPECT_EQ(Text(1, DESC_FLD), "d19");
    EXPECT_EQ(g_MultiRecords.TopNode(), g_MultiRecords.RowNode(0));
    EXPECT_EQ(FocusedPlace(), (Place{0, DATE_FLD}));

    // Row 18: the record there moves to the next page.
    Reset();
    Open(Numbered(40));
    // Row 18 of the first page: the blank takes row 18 and the top stays 0. The scroll position
    // follows the blank's index.
    ShowFrom(0, 18);
    NewTransaction();
    EXPECT_EQ(g_MultiRecords.TopIndex(), 0);
    EXPECT_EQ(Text(17, DESC_FLD), "d18");
    EXPECT_EQ(Text(18, DESC_FLD), "");
    EXPECT_EQ(FocusedPlace(), (Place{18, DATE_FLD}));
    EXPECT_EQ(host_.scrollPos, 18);
    EXPECT_EQ(host_.scrollMax, 40);
}

// Current shows only a and b, since r1 and r2 are cleared. The blank goes right above b in the
// list, after the hidden r2, not right after a. Opening balance 45.00 = 50 deposited - 5 paid by
// the hidden cleared records.
TEST_F(TransactionCommandsTest, NewTransactionInTheCurrentViewGoesRightAboveTheFocusedRecord) {
    Open({Cleared({.desc = "r1", .date = "20260301", .deposit = 50}),
          {.desc = "a", .date = "20260302", .payment = 1},
          Cleared({.desc = "r2", .date = "20260303", .payment = 5}),
          {.desc = "b", .date = "20260304", .payment = 2}},
         ViewCurrent);
    ShowFrom(0, 1);
    NewTransaction();
    EXPECT_EQ(Shown(), "a _ b");
    EXPECT_EQ(ListOrder(), "r1 a r2 _ b");
    EXPECT_EQ(FocusedPlace(), (Place{1, DATE_FLD}));
    EXPECT_EQ(Box(kOpeningBalanceId), "45.00");
}

TEST_F(TransactionCommandsTest, NewTransactionOnARowWithoutAValidDateAddsNothing) {
    Open(kFour);
    // Down from the last record opens the blank waiting at row 4, so the count is 5. New
    // Transaction there adds nothing and saves nothing.
    Key(RegisterKey::Down);  // the blank row waiting at the end
    ASSERT_EQ(FocusedPlace(), (Place{4, DATE_FLD}));
    host_.saves = 0;
    NewTransaction();
    EXPECT_EQ(g_Account.RecordCount(), 5u);
    EXPECT_EQ(FocusedPlace(), (Place{4, DATE_FLD}));
    EXPECT_EQ(host_.saves, 0);

    // A date typed wrong gets its message and keeps its text.
    Key(RegisterKey::Up);
    ASSERT_EQ(g_Account.RecordCount(), 4u);
    Focus(1, DATE_FLD);
    // 2/30/26 is refused, so the message is shown and no record is added.
    Type(1, DATE_FLD, "2/30/26");
    NewTransaction();
    EXPECT_EQ(g_Account.RecordCount(), 4u);
    EXPECT_EQ(LastMessageText(), RegisterDateMessage());
    EXPECT_EQ(Text(1, DATE_FLD), "2/30/26");
    EXPECT_EQ(FocusedPlace(), (Place{1, DATE_FLD}));
}

TEST_F(TransactionCommandsTest, NewTransactionGoesAboveTheFocusedRecordAfterItWasSortedIntoPlace) {
    Open(kFour);
    ShowFrom(0, 3);
    // The typed date sorts d to the top. The blank then goes above d where it now is, and each
    // change is saved once.
    Type(3, DATE_FLD, "02/28/26");  // d now comes first
    NewTransaction();
    EXPECT_EQ(ListOrder(), "_ d a b c");
    EXPECT_EQ(Shown(), "_ d a b c");
    EXPECT_EQ(FocusedPlace(), (Place{0, DATE_FLD}));
    EXPECT_EQ(host_.saves, 2);  // the typed date, then the blank
}

TEST_F(TransactionCommandsTest, NewTransactionWhoseSaveFailsStaysToBeSaved) {
    Open(kFour);
    ShowFrom(0, 1);
    // Every save fails, yet the record stays and needsSaving records that it is still to be
    // written.
    host_.failSaves = true;
    NewTransaction();
    EXPECT_EQ(g_Account.RecordCount(), 5u);
    EXPECT_TRUE(g_Account.needsSaving);
}

// The commands and views after a typed change whose save failed: none of
// them forgets it while saves still fail; the first one that succeeds
// writes it.
TEST_F(TransactionCommandsTest, ACommandNeverForgetsAChangeWhoseSaveFailed) {
    struct Case {
        const char* name;
        void (*act)();
    };
    // Captureless lambdas convert to the plain function pointer in Case.
    const Case cases[] = {
        {"New Transaction",
         [] {
             NewTransaction();
         }},
        {"Delete Transaction",
         [] {
             DeleteTransaction();
         }},
        {"View All",
         [] {
             SelectAccountView(ViewAll);
             RefillRegister(RefillAt::Here());
         }},
        {"View Current",
         [] {
             SelectAccountView(ViewCurrent);
             RefillRegister(RefillAt::Here());
         }},
        {"the register refilled",
         [] {
             RefillRegister(RefillAt::Here());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Open(kFour);
        ShowFrom(0, 1, DESC_FLD);
        host_.failSaves = true;
        // Leaving the row tries one save and it fails, so the change is pending before each act
        // runs.
        Type(1, DESC_FLD, "changed");
        Key(RegisterKey::Down);
        ASSERT_EQ(host_.saves, 1);
        ASSERT_TRUE(g_Account.needsSaving);
        c.act();
        EXPECT_TRUE(g_Account.needsSaving) << "the failed change was forgotten";
        // With saves allowed again, an explicit save must still write the typed "changed" text.
        host_.failSaves = false;
        EXPECT_EQ(host_.SaveAccount(), SaveOutcome::Saved);
        EXPECT_NE(host_.savedOrder.find("changed"), std::string::npos) << host_.savedOrder;
    }
}

// ---------------------------------------------------------------------------
// Delete Transaction

TEST_F(TransactionCommandsTest, DeleteTransactionTakesOutTheFocusedRecordAndSaves) {
    struct Case {
        int row;
        const char* order;
        int focusRow;  // one row up
    };
    // The focus goes one row up onto Date, or stays on row 0 when row 0 is deleted.
    for (const Case& c : {Case{0, "b c d", 0}, Case{2, "a b d", 1}, Case{3, "a b c", 2}}) {
        Reset();
        Open(kFour);
        ShowFrom(0, c.row, PAYMENT_FLD);
        DeleteTransaction();
        EXPECT_EQ(Shown(), c.order) << "row " << c.row;
        EXPECT_EQ(model_test::Order(g_Account), c.order) << "row " << c.row;
        EXPECT_EQ(host_.savedOrder, c.order) << "row " << c.row;
        EXPECT_EQ(host_.saves, 1) << "row " << c.row;
        EXPECT_FALSE(g_Account.needsSaving);
        EXPECT_EQ(FocusedPlace(), (Place{c.focusRow, DATE_FLD})) << "row " << c.row;
        // Three records remain, so row 3 is emptied and row 2 is the last filled row.
        EXPECT_EQ(Text(3, DESC_FLD), "") << "the row below the list is emptied";
        EXPECT_EQ(g_MultiRecords.LastFilledRow(), 2);
        // Ending balances: without a, -(2+3+4) = -9.00; without c, -7.00; without d, -(1+2+3) =
        // -6.00.
        EXPECT_EQ(Box(kEndingBalanceId), c.row == 0 ? "-9.00" : c.row == 2 ? "-7.00" : "-6.00");
        model_test::ExpectWellLinked(g_Account);
    }
}

TEST_F(TransactionCommandsTest, TheLastRecordStaysWithItsMessage) {
    // A lone record is never deleted. Only the message is shown, and nothing is saved.
    Open({{.desc = "only", .date = "20260301", .payment = 1}});
    DeleteTransaction();
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].title, "Delete Transaction");
    EXPECT_EQ(host_.messages[0].text,
              "An account needs at least one transaction.\n"
              "The transaction you are trying to delete is the last remaining transaction.\n"
              "Enter another transaction if you want to delete this transaction.");
    EXPECT_EQ(model_test::Order(g_Account), "only");
    EXPECT_EQ(Shown(), "only");
    EXPECT_EQ(host_.saves, 0);
}

TEST_F(TransactionCommandsTest, DeletingTheTailShownAloneInRowZeroShowsTheRecordBefore) {
    Open(Numbered(20));
    // Top index 19 of 20 records shows d20 alone in row 0. Deleting it moves the top back to 18,
    // so d19 shows rather than an empty page.
    ShowFrom(19, 0);
    ASSERT_EQ(Shown(), "d20");
    DeleteTransaction();
    EXPECT_EQ(g_MultiRecords.TopIndex(), 18);
    EXPECT_EQ(Shown(), "d19");
    EXPECT_EQ(FocusedPlace(), (Place{0, DATE_FLD}));
    model_test::ExpectWellLinked(g_Account);
}

TEST_F(TransactionCommandsTest, DeleteInTheCurrentViewLeavesTheHiddenRecords) {
    const std::vector<Tx> records = {Cleared({.desc = "r1", .date = "20260301", .deposit = 50}),
                                     {.desc = "a", .date = "20260302", .payment = 1},
                                     Cleared({.desc = "r2", .date = "20260303", .payment = 5}),
                                     {.desc = "b", .date = "20260304", .payment = 2},
                                     Cleared({.desc = "r3", .date = "20260305", .payment = 5})};
    struct Case {
        int row;
        const char* shown;
        const char* order;
    };
    // Row 0 deletes a and row 1 deletes b, and the hidden r1, r2 and r3 stay in the list. Opening
    // balance 40.00 = 50 - 5 - 5 from the cleared records either way.
    for (const Case& c : {Case{0, "b", "r1 r2 b r3"}, Case{1, "a", "r1 a r2 r3"}}) {
        Reset();
        Open(records, ViewCurrent);
        ShowFrom(0, c.row);
        DeleteTransaction();
        EXPECT_EQ(Shown(), c.shown) << "row " << c.row;
        EXPECT_EQ(model_test::Order(g_Account), c.order) << "row " << c.row;
        EXPECT_EQ(Box(kOpeningBalanceId), "40.00");
        EXPECT_EQ(FocusedPlace(), (Place{0, DATE_FLD}));
        model_test::ExpectWellLinked(g_Account);
    }
}

TEST_F(TransactionCommandsTest, ARowWithRefusedInputCanBeDeleted) {
    // The date message itself offers to delete the transaction.
    Open(kFour);
    ShowFrom(0, 2);
    // Tab is refused with the date message. Delete must still take the row, and its refused text
    // goes with it.
    Type(2, DATE_FLD, "2/30/26");
    Key(RegisterKey::Tab);
    ASSERT_EQ(LastMessageText(), RegisterDateMessage());
    host_.messages.clear();
    DeleteTransaction();
    EXPECT_EQ(model_test::Order(g_Account), "a b d");
    EXPECT_EQ(Shown(), "a b d");
    // The row now showing d leaves freely.
    Focus(2, DATE_FLD);
    // Moving up from d's row raises no date message, since the refused text left with c.
    Key(RegisterKey::Up);
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_EQ(FocusedPlace(), (Place{1, DATE_FLD}));
}

TEST_F(TransactionCommandsTest, DeletingTheBlankRowWaitingAtTheEndTakesItAway) {
    Open(kFour);
    // Down opens the waiting blank. Deleting it leaves a to d, with the focus on d's Date field at
    // row 3.
    Key(RegisterKey::Down);
    ASSERT_EQ(g_Account.RecordCount(), 5u);
    DeleteTransaction();
    EXPECT_EQ(model_test::Order(g_Account), "a b c d");
    EXPECT_EQ(Shown(), "a b c d");
    EXPECT_EQ(FocusedPlace(), (Place{3, DATE_FLD}));
}

TEST_F(TransactionCommandsTest, DeletingTheLastShownRecordOfTheCurrentViewLeavesABlankToTypeInto) {
    Open({Cleared({.desc = "r1", .date = "20260301", .deposit = 50}), {.desc = "a", .date = "20260302"}}, ViewCurrent);
    ShowFrom(0, 0);
    // Deleting the only shown record would leave an empty view. A blank takes its place in the
    // list after the hidden r1 and is saved once; the opening balance stays 50.00.
    DeleteTransaction();
    EXPECT_EQ(Shown(), "_");
    EXPECT_EQ(Box(kOpeningBalanceId), "50.00");
    EXPECT_EQ(FocusedPlace(), (Place{0, DATE_FLD}));
    EXPECT_EQ(ListOrder(), "r1 _");
    EXPECT_EQ(host_.saves, 1);
}

// ---------------------------------------------------------------------------
// The command

TEST_F(TransactionCommandsTest, DeleteAsksFirstAndNoKeepsEverything) {
    Open(kFour);
    ShowFrom(0, 1, DESC_FLD);
    Answer() = IDNO;
    // The command path closes the find dialog before asking, as Events shows. No leaves the
    // records, the saves and the focus as they were.
    RunDeleteTransactionCommand(nullptr, 1009);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Are you sure?");
    EXPECT_EQ(Boxes()[0].title, "Delete Transaction");
    EXPECT_EQ(Boxes()[0].type, static_cast<unsigned>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(Events(), (std::vector<std::string>{"find closed", "box"}));
    EXPECT_EQ(model_test::Order(g_Account), "a b c d");
    EXPECT_EQ(host_.saves, 0);
    EXPECT_EQ(FocusedPlace(), (Place{1, DESC_FLD}));

    // Yes deletes b, the focused record, and saves once.
    Answer() = IDYES;
    RunDeleteTransactionCommand(nullptr, 1009);
    EXPECT_EQ(model_test::Order(g_Account), "a c d");
    EXPECT_EQ(host_.saves, 1);
}

TEST_F(TransactionCommandsTest, NothingHappensWithoutAnAccount) {
    // No account is open, so none of the three acts, shows a box or saves.
    RunDeleteTransactionCommand(nullptr, 1009);
    NewTransaction();
    DeleteTransaction();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(g_Account.RecordCount(), 0u);
    EXPECT_EQ(host_.saves, 0);
}

}  // namespace
}  // namespace register_test
