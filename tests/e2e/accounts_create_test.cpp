// Creating accounts: the files a new account gets, the refusals of the three
// create dialogs, Cancel at every step, further accounts in further slots,
// and a full slot table.
#include <cstring>

#include "accounts_helpers.h"
#include "program_test.h"

namespace e2e {
namespace {

using namespace accounts;

class CreateAccountTest : public ProgramTest {};

// Reads an 8-byte double at a byte offset in the host's byte order. memcpy is used because offsets
// such as 91 are not multiples of 8, so a cast pointer would be misaligned.
double DoubleAt(const std::vector<uint8_t>& bytes, size_t offset) {
    double value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Reads a fixed-width text field up to the first zero byte or the full width, whichever comes
// first. A field filled to its width still gives at most width characters, which is 89 for the
// name at offset 2.
std::string TextAt(const std::vector<uint8_t>& bytes, size_t offset, size_t width) {
    const char* text = reinterpret_cast<const char*>(bytes.data() + offset);
    return std::string(text, strnlen(text, width));
}

TEST_F(CreateAccountTest, NewAccountHasItsHeaderOpeningRecordAndEmptyInformation) {
    ASSERT_TRUE(app_.Start()) << app_.DescribeWindows();
    ASSERT_EQ(CreateFromStartScreen(app_, "Tom's Checking", "-1,250.75", "8/31/26"), "");
    EXPECT_EQ(WaitForTitle(app_.MainWindow(), "Ledgerpad - [Tom's Checking]"), "Ledgerpad - [Tom's Checking]");
    // The file is polled until it reaches 256 bytes: the 128-byte header and the 128-byte opening
    // record.
    ASSERT_TRUE(WaitUntil([] { return FileBytes(kFirstSlot).size() == 256u; }));

    const std::vector<uint8_t> file = FileBytes(kFirstSlot);
    ASSERT_EQ(file.size(), 256u) << "header and the opening-balance record";
    EXPECT_EQ(file[0], 0xFE);
    EXPECT_EQ(file[1], 0x00);
    EXPECT_EQ(TextAt(file, 2, 89), "Tom's Checking");
    EXPECT_DOUBLE_EQ(DoubleAt(file, 91), -1250.75);
    EXPECT_EQ(TextAt(file, 99, 9), "20260831");
    // Two little-endian 16-bit fields follow the date text: the year, then the day of the year.
    EXPECT_EQ(file[108] | file[109] << 8, 2026);
    // 2026 is not a leap year. January to July give 31+28+31+30+31+30+31 = 212 days, plus 31 for
    // August makes 243.
    EXPECT_EQ(file[110] | file[111] << 8, 243) << "31 August is day 243";
    // The second 128-byte block starts at 128; its first field is a one-character flag held in two
    // bytes.
    EXPECT_EQ(TextAt(file, 128, 2), "R");
    EXPECT_EQ(TextAt(file, 130, 9), "20260831");
    EXPECT_EQ(TextAt(file, 150, 90), "OPENING BALANCE");
    // The record holds two amounts, at 240 and at 248. The entered -1,250.75 is stored as a
    // positive 1250.75 in the first, and the second stays zero.
    EXPECT_DOUBLE_EQ(DoubleAt(file, 240), 1250.75) << "a negative balance is a payment";
    EXPECT_DOUBLE_EQ(DoubleAt(file, 248), 0.0);

    // The 44 bytes expected in slot one's information file when the account has no information.
    // Later tests check the same size for other slots.
    const std::vector<uint8_t> emptyInfo = {8,    0, 0, 0, 'L', 'D', 'G', 'R', 'I', 'N', 'F', 'O', 0xCD, 0xAB, 0x11,
                                            0xEF, 0, 0, 0, 0,   0,   0,   0,   0,   0,   0,   0,   0,    0,    0,
                                            0,    0, 0, 0, 0,   0,   0,   0,   0,   0,   0,   0,   0,    0};
    EXPECT_EQ(FileBytes("LEDGR1I.LPD"), emptyInfo);

    // Shown in the Current view: the cleared opening balance is not among
    // the rows, but it is the opening balance; View All shows it.
    HWND main = app_.MainWindow();
    // The control id this test reads as the first row's description.
    constexpr int kDescriptionOfRow0 = 1130 + 3;
    // Polled because the main window fills this control after its title has changed.
    EXPECT_TRUE(WaitUntil([&] { return ControlText(main, 1263) == "-1,250.75"; })) << ControlText(main, 1263);
    EXPECT_EQ(ControlText(main, kDescriptionOfRow0), "");
    // Posting command 1011 makes the register list the cleared opening record, which the Current
    // view leaves out.
    ASSERT_TRUE(PostCommand(main, 1011));
    EXPECT_TRUE(WaitUntil([&] { return ControlText(main, kDescriptionOfRow0) == "OPENING BALANCE"; }));

    // The account is the most recently used one at the next start.
    ASSERT_TRUE(app_.Stop());
    // Restarting with the same files checks what was saved across runs, not only what the window
    // shows.
    ASSERT_TRUE(app_.Start()) << app_.DescribeWindows();
    HWND start = WaitForStartScreen(app_);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(ClickButton(start, kRecentButton));
    EXPECT_EQ(WaitForTitle(app_.MainWindow(), "Ledgerpad - [Tom's Checking]"), "Ledgerpad - [Tom's Checking]");
}

// One refused entry: the step, what is typed, the box it gives.
struct Refusal {
    // The create step whose dialog refuses the entry. It is compared by address with labels[step],
    // so it must be one of the shared label constants.
    const char* label;
    const char* typed;
    const char* caption;
    // Only this many leading characters of the shown message are compared.
    const char* text;  // the start of the message
};

// Shared by every refused amount. Because only a prefix is compared, whatever follows it in the
// message is not checked.
constexpr char kAmountText[] = "Enter a valid amount in the following\nformat 000,000.00.";
constexpr char kDateText[] = "Enter a valid date in one of the following formats: \n\n";

TEST_F(CreateAccountTest, RefusedEntriesKeepTheDialogWithTheFocusOnTheField) {
    const Refusal refusals[] = {
        {kNameLabel, "", "Name Error", "Account must have a name."},
        {kBalanceLabel, "5-", "Amount Error", kAmountText},
        {kBalanceLabel, "1000000", "Amount Error", kAmountText},
        {kBalanceLabel, "1 000", "Amount Error", kAmountText},
        {kBalanceLabel, "$12", "Amount Error", kAmountText},
        {kDateLabel, "13/1/26", "Incorrect Date Format", kDateText},
        {kDateLabel, "2/30/26", "Incorrect Date Format", kDateText},
        {kDateLabel, "31/8", "Incorrect Date Format", kDateText},
    };
    // The accepted entries sit at the edges of the refused ones. 999,999.99 is just below the
    // refused 1000000, and 29 February 2028, a leap year, sits against the refused 30 February.
    const char* accepted[] = {"Refusals", "999,999.99", "2/29/28"};
    const char* labels[] = {kNameLabel, kBalanceLabel, kDateLabel};

    ASSERT_TRUE(app_.Start()) << app_.DescribeWindows();
    HWND start = WaitForStartScreen(app_);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(ClickButton(start, kCreateButton));

    // Each pass works one of the three dialogs. It first tries every refusal listed for that
    // dialog's label, then types the accepted entry, whose OK leads to the next dialog.
    for (int step = 0; step < 3; ++step) {
        HWND dialog = WaitForDialogShowing(app_, kCreateCaption, kLabel, labels[step]);
        ASSERT_NE(dialog, nullptr) << labels[step] << "\n" << app_.DescribeWindows();
        for (const Refusal& r : refusals) {
            // This compares pointers, not text. It works only because the table and labels use the
            // same constants.
            if (r.label != labels[step]) continue;
            SCOPED_TRACE(std::string(r.label) + " \"" + r.typed + "\"");
            ASSERT_TRUE(TypeInto(dialog, kEntryField, r.typed));
            // Typed input arrives later, so the field is polled before OK is pressed.
            ASSERT_TRUE(WaitUntil([&] { return ControlText(dialog, kEntryField) == r.typed; }));
            ASSERT_TRUE(Press(app_, dialog, IDOK));
            // The refusal is a message box that must be dismissed before the dialog can be
            // checked. An empty optional means none appeared.
            std::optional<MessageBoxText> told = AnswerMessageBox(app_);
            ASSERT_TRUE(told) << app_.DescribeWindows();
            EXPECT_EQ(told->caption, r.caption);
            // Compares only the first strlen(r.text) characters of the shown text.
            EXPECT_EQ(told->text.substr(0, std::strlen(r.text)), r.text) << told->text;
            if (std::strcmp(r.caption, "Incorrect Date Format") == 0) {
                // The date message shown by the create dialog must not contain "Or delete".
                EXPECT_EQ(told->text.find("Or delete"), std::string::npos) << "no delete hint here";
            }
            EXPECT_TRUE(IsWindow(dialog) && IsWindowVisible(dialog)) << "the dialog stays";
            EXPECT_TRUE(HasFocus(dialog, kEntryField)) << "the focus is back on the field";
            EXPECT_EQ(ControlText(dialog, kEntryField), r.typed) << "the text stays as typed";
        }
        ASSERT_TRUE(TypeInto(dialog, kEntryField, accepted[step]));
        ASSERT_TRUE(WaitUntil([&] { return ControlText(dialog, kEntryField) == accepted[step]; }));
        ASSERT_TRUE(Press(app_, dialog, IDOK));
    }
    // After the third OK there is one more message under the create caption, and it must be
    // answered before the file is read.
    std::optional<MessageBoxText> told = AnswerMessageBox(app_);
    ASSERT_TRUE(told);
    EXPECT_EQ(told->caption, kCreateCaption);

    ASSERT_TRUE(WaitUntil([] { return FileBytes(kFirstSlot).size() == 256u; }));
    const std::vector<uint8_t> file = FileBytes(kFirstSlot);
    EXPECT_EQ(StoredName(file), "Refusals");
    EXPECT_DOUBLE_EQ(DoubleAt(file, 91), 999999.99);
    // The typed 2/29/28 is stored as the text 20280229, so the two-digit year 28 is read as 2028.
    EXPECT_EQ(TextAt(file, 99, 9), "20280229");
}

TEST_F(CreateAccountTest, CancelAtEveryStepLeavesTheOpenAccountUntouched) {
    ASSERT_TRUE(app_.Start()) << app_.DescribeWindows();
    ASSERT_EQ(CreateFromStartScreen(app_, "First Account"), "");
    ASSERT_EQ(WaitForTitle(app_.MainWindow(), "Ledgerpad - [First Account]"), "Ledgerpad - [First Account]");
    // Snapshots taken while only the first account exists. Every cancelled create below is
    // compared against them.
    const std::vector<uint8_t> before = FileBytes(kFirstSlot);
    const std::vector<uint8_t> infoBefore = FileBytes("LEDGR1I.LPD");
    ASSERT_EQ(before.size(), 256u);

    const char* labels[] = {kNameLabel, kBalanceLabel, kDateLabel};
    const char* typed[] = {"Second Account", "10.00", "9/1/26"};
    // cancelAt 0 cancels the name dialog. 1 cancels the balance dialog after the name was
    // accepted, and 2 cancels the date dialog after both. Every earlier step is confirmed with OK.
    for (int cancelAt = 0; cancelAt < 3; ++cancelAt) {
        SCOPED_TRACE(std::string("cancel at ") + labels[cancelAt]);
        ASSERT_TRUE(PostCommand(app_.MainWindow(), kCmdCreate));
        for (int step = 0; step <= cancelAt; ++step) {
            HWND dialog = WaitForDialogShowing(app_, kCreateCaption, kLabel, labels[step]);
            ASSERT_NE(dialog, nullptr) << app_.DescribeWindows();
            ASSERT_TRUE(TypeInto(dialog, kEntryField, typed[step]));
            ASSERT_TRUE(WaitUntil([&] { return ControlText(dialog, kEntryField) == typed[step]; }));
            ASSERT_TRUE(Press(app_, dialog, step == cancelAt ? IDCANCEL : IDOK));
            // OK and Cancel must each close the current dialog; a refused entry would have kept it
            // open.
            ASSERT_FALSE(IsWindow(dialog) && IsWindowVisible(dialog));
        }
        // Waits until the program has handled the input before the title and the files are
        // compared.
        ASSERT_TRUE(app_.WaitIdle());
        EXPECT_EQ(WindowText(app_.MainWindow()), "Ledgerpad - [First Account]");
        EXPECT_EQ(FileBytes(kFirstSlot), before);
        EXPECT_EQ(FileBytes("LEDGR1I.LPD"), infoBefore);
        // Even after the name and balance were accepted, no file exists for the second slot until
        // the last step is confirmed.
        EXPECT_FALSE(FileExists(AccountPath(kSecondSlot)));
        // Waits 200 ms for a message box and expects none to appear.
        EXPECT_EQ(WaitForMessageBox(app_, 200ms), nullptr) << "no message after Cancel";
    }

    // Confirmed, the second account takes the next user slot and the first
    // one stays as it was.
    ASSERT_TRUE(PostCommand(app_.MainWindow(), kCmdCreate));
    // FillCreateDialogs returns an empty string on success, as CreateFromStartScreen does.
    ASSERT_EQ(FillCreateDialogs(app_, "Second Account", "10.00", "9/1/26"), "");
    EXPECT_EQ(WaitForTitle(app_.MainWindow(), "Ledgerpad - [Second Account]"), "Ledgerpad - [Second Account]");
    ASSERT_TRUE(WaitUntil([] { return FileBytes(kSecondSlot).size() == 256u; }));
    EXPECT_EQ(StoredName(FileBytes(kSecondSlot)), "Second Account");
    // 44 bytes, the same size as the empty information file checked for the first slot.
    EXPECT_EQ(FileBytes("LEDGR2I.LPD").size(), 44u);
    EXPECT_EQ(FileBytes(kFirstSlot), before);
    EXPECT_FALSE(FileExists(AccountPath(kSampleSlot))) << "the sample slot is never created";
}

TEST_F(CreateAccountTest, CancelOnTheStartScreenShowsTheStartScreenAgain) {
    ASSERT_TRUE(app_.Start()) << app_.DescribeWindows();
    HWND start = WaitForStartScreen(app_);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(ClickButton(start, kCreateButton));
    HWND dialog = WaitForDialogShowing(app_, kCreateCaption, kLabel, kNameLabel);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Press(app_, dialog, IDCANCEL));
    // Cancelling the first dialog shows the start screen again rather than leaving the program
    // without a window.
    EXPECT_NE(WaitForStartScreen(app_), nullptr) << app_.DescribeWindows();
    EXPECT_FALSE(FileExists(AccountPath(kFirstSlot)));
}

TEST_F(CreateAccountTest, EveryUserSlotTakenIsToldInsteadOfDoingNothing) {
    // The nine user slots. The sample slot is not among them and stays free.
    const char* slots[] = {"LEDGR1.LPD", "LEDGR2.LPD", "LEDGR3.LPD", "LEDGR4.LPD", "LEDGR5.LPD",
                           "LEDGR6.LPD", "LEDGR7.LPD", "LEDGR8.LPD", "LEDGR9.LPD"};
    // Each slot gets a header-only account with its own name, which is enough for the slot to
    // count as taken.
    for (const char* slot : slots) ASSERT_TRUE(WriteAccount(slot, {HeaderBlock(std::string("Account in ") + slot)}));

    ASSERT_TRUE(app_.Start()) << app_.DescribeWindows();
    HWND start = WaitForStartScreen(app_);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(ClickButton(start, kCreateButton));
    // With no free user slot, the create button gives this message instead of opening the name
    // dialog.
    std::optional<MessageBoxText> told = AnswerMessageBox(app_);
    ASSERT_TRUE(told) << app_.DescribeWindows();
    EXPECT_EQ(told->caption, "Create New Account");
    EXPECT_EQ(told->text,
              "You already have as many accounts as Ledgerpad can keep.\n"
              "Delete an account you no longer need, then create the new one.");
    EXPECT_NE(WaitForStartScreen(app_), nullptr);
    EXPECT_FALSE(FileExists(AccountPath(kSampleSlot)));

    // The sample slot does not count as a user slot: with it free and
    // LEDGR1.LPD gone, the new account goes to LEDGR1.LPD.
    ASSERT_TRUE(DeleteFileA(AccountPath(kFirstSlot).c_str()));
    ASSERT_EQ(CreateFromStartScreen(app_, "Back in slot one"), "");
    // Only the name is passed, so only the stored name is checked here.
    EXPECT_EQ(StoredName(FileBytes(kFirstSlot)), "Back in slot one");
    EXPECT_FALSE(FileExists(AccountPath(kSampleSlot)));
}

}  // namespace
}  // namespace e2e
