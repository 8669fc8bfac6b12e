// Deleting and renaming accounts: the delete chooser and its confirmation,
// the "Account" choice after the open account is deleted, and the rename
// dialog with what it changes.
#include "accounts_helpers.h"
#include "program_test.h"

namespace e2e {
namespace {

using namespace accounts;

// Captions used to find the delete chooser, its confirmation, and the dialog shown once the open
// account is gone.
constexpr char kDeleteChooser[] = "Delete Existing Account";
constexpr char kVerify[] = "Delete Account Verification";
constexpr char kAccountChoice[] = "Account";

// Opens the account of `slot` from the start screen's chooser (the first
// entry of the list, then Down `downs` times).
std::string OpenFromStart(Program& app, int downs, const std::string& title) {
    // Returns an empty string on success, or otherwise a short reason, so callers can ASSERT_EQ
    // against "" and still see why it failed.
    HWND start = WaitForStartScreen(app);
    if (!start || !ClickButton(start, kOpenButton)) return "no start screen";
    HWND chooser = WaitForDialogShowing(app, "Open Existing Account", kAccountList);
    if (!chooser) return "no chooser";
    // The list needs the focus for the Down keys to move its selection.
    if (!FocusControl(GetDlgItem(chooser, kAccountList))) return "no focus";
    for (int i = 0; i < downs; ++i) PressKey(VK_DOWN);
    // Key presses arrive later, so the list's current selection is polled until it equals downs.
    // With downs 0 this checks that the first entry is preselected.
    if (!WaitUntil([&] { return SendMessageA(GetDlgItem(chooser, kAccountList), LB_GETCURSEL, 0, 0) == downs; }))
        return "selection did not move";
    if (!Press(app, chooser, IDOK)) return "OK did nothing";
    // Succeeds only when the main window title becomes the expected one; otherwise the actual
    // title is returned.
    return WaitForTitle(app.MainWindow(), title) == title ? "" : "title is " + WindowText(app.MainWindow());
}

// Delete command, choose entry `index`, confirm (or not). Returns the
// verification dialog's name and file name texts.
struct Verified {
    // The text of the verification dialog's control with id kAccountList, which shows the account
    // name there.
    std::string name;
    // The text of its kFileName control.
    std::string fileName;
};

// answer is the button pressed on the confirmation, IDOK or IDCANCEL. Any failing step returns
// std::nullopt.
std::optional<Verified> DeleteEntry(Program& app, int index, int answer) {
    if (!PostCommand(app.MainWindow(), kCmdDelete)) return std::nullopt;
    HWND chooser = WaitForDialogShowing(app, kDeleteChooser, kAccountList);
    if (!chooser || !FocusControl(GetDlgItem(chooser, kAccountList))) return std::nullopt;
    // index counts Down presses from the first entry, the same way OpenFromStart counts downs.
    for (int i = 0; i < index; ++i) PressKey(VK_DOWN);
    if (!WaitUntil([&] { return SendMessageA(GetDlgItem(chooser, kAccountList), LB_GETCURSEL, 0, 0) == index; }))
        return std::nullopt;
    if (!Press(app, chooser, IDOK)) return std::nullopt;
    HWND verify = WaitForDialogShowing(app, kVerify, kFileName);
    if (!verify) return std::nullopt;
    // Read before answer is pressed, because either button closes the dialog.
    Verified shown{ControlText(verify, kAccountList), ControlText(verify, kFileName)};
    if (!Press(app, verify, answer)) return std::nullopt;
    return shown;
}

class DeleteAccountTest : public ProgramTest {};

TEST_F(DeleteAccountTest, DeletingAnotherAccountLeavesTheOpenOne) {
    // Slot one holds a header and one record, so the test can check that both survive the other
    // account's deletion.
    ASSERT_TRUE(WriteAccount(kFirstSlot, {HeaderBlock("Keep Me"), RecordBlock("20260902", "Rent", 900, 0, false)}));
    ASSERT_TRUE(WriteAccount(kSecondSlot, {HeaderBlock("Old Savings")}));
    // A 44-byte information file of zeros for slot two lets the test see that deleting the account
    // removes it too.
    ASSERT_TRUE(WriteFileBytes(AccountPath("LEDGR2I.LPD"), std::vector<uint8_t>(44, 0)));
    ASSERT_TRUE(app_.Start());
    ASSERT_EQ(OpenFromStart(app_, 0, "Ledgerpad - [Keep Me]"), "");
    ASSERT_TRUE(app_.WaitIdle());
    // Taken after WaitIdle, so any write made while opening is already in the snapshot.
    const std::vector<uint8_t> kept = FileBytes(kFirstSlot);

    // The chooser and the confirmation, as they look.
    ASSERT_TRUE(PostCommand(app_.MainWindow(), kCmdDelete));
    HWND chooser = WaitForDialogShowing(app_, kDeleteChooser, kAccountList);
    ASSERT_NE(chooser, nullptr) << app_.DescribeWindows();
    // The chooser starts on the first entry, which is slot one.
    EXPECT_EQ(ControlText(chooser, kFileName), "LEDGR1.LPD");
    EXPECT_FALSE(SaveDialogShot(chooser, "accounts-delete-chooser").empty());
    ASSERT_TRUE(FocusControl(GetDlgItem(chooser, kAccountList)));
    ASSERT_TRUE(PressKey(VK_DOWN));
    // The file name field follows the list selection, so after Down it shows the second slot.
    ASSERT_TRUE(WaitUntil([&] { return ControlText(chooser, kFileName) == kSecondSlot; }));
    ASSERT_TRUE(Press(app_, chooser, IDOK));
    HWND verify = WaitForDialogShowing(app_, kVerify, kFileName);
    ASSERT_NE(verify, nullptr) << app_.DescribeWindows();
    EXPECT_EQ(ControlText(verify, kAccountList), "Old Savings");
    EXPECT_EQ(ControlText(verify, kFileName), "LEDGR2.LPD");
    // Control 2502 carries the warning line.
    EXPECT_EQ(ControlText(verify, 2502), "Deletion of this account is permanent.");
    EXPECT_FALSE(SaveDialogShot(verify, "accounts-delete-verification").empty());

    // Cancel deletes nothing.
    ASSERT_TRUE(Press(app_, verify, IDCANCEL));
    ASSERT_TRUE(app_.WaitIdle());
    // After Cancel the second slot's file is still there.
    EXPECT_TRUE(FileExists(AccountPath(kSecondSlot)));

    // Index 1 is the second entry, Old Savings in LEDGR2.LPD, this time confirmed with OK.
    std::optional<Verified> shown = DeleteEntry(app_, 1, IDOK);
    ASSERT_TRUE(shown) << app_.DescribeWindows();
    // The file may go only after the dialog closes, so its absence is polled.
    EXPECT_TRUE(WaitUntil([] { return !FileExists(AccountPath(kSecondSlot)); }));
    EXPECT_TRUE(WaitUntil([] { return !FileExists(AccountPath("LEDGR2I.LPD")); })) << "its information file too";
    ASSERT_TRUE(app_.WaitIdle());
    EXPECT_EQ(WindowText(app_.MainWindow()), "Ledgerpad - [Keep Me]");
    EXPECT_EQ(FileBytes(kFirstSlot), kept);
    // No Account choice dialog appears, because the deleted account was not the open one.
    EXPECT_EQ(TopLevelWindows(app_.Id(), kDialogClass, kAccountChoice).size(), 0u) << "no Account choice";
}

TEST_F(DeleteAccountTest, DeletingTheOpenAccountAsksUntilAnotherIsOpen) {
    ASSERT_TRUE(WriteAccount(kFirstSlot, {HeaderBlock("Doomed")}));
    ASSERT_TRUE(app_.Start());
    ASSERT_EQ(OpenFromStart(app_, 0, "Ledgerpad - [Doomed]"), "");

    // Index 0 is the only entry, which is the open account.
    std::optional<Verified> shown = DeleteEntry(app_, 0, IDOK);
    ASSERT_TRUE(shown) << app_.DescribeWindows();
    EXPECT_EQ(shown->name, "Doomed");
    // Deleting the open account brings up the Account choice, found by its create button.
    HWND choice = WaitForDialogShowing(app_, kAccountChoice, kCreateButton);
    ASSERT_NE(choice, nullptr) << app_.DescribeWindows();
    EXPECT_FALSE(FileExists(AccountPath(kFirstSlot)));
    EXPECT_FALSE(FileExists(AccountPath("LEDGR1I.LPD")));
    // The title carries no bracketed name.
    EXPECT_EQ(WindowText(app_.MainWindow()), "Ledgerpad") << "no account is open";
    EXPECT_EQ(ControlText(choice, kCreateButton), "Create &New Account");
    EXPECT_EQ(ControlText(choice, kOpenButton), "&Open Existing Account");
    EXPECT_EQ(ControlText(choice, kQuitButton), "&Quit");
    EXPECT_FALSE(SaveDialogShot(choice, "accounts-account-choice").empty());

    // Nothing to open: told, and asked again.
    ASSERT_TRUE(ClickButton(choice, kOpenButton));
    // With no account files left, Open is refused with this message and the choice is shown again.
    std::optional<MessageBoxText> told = AnswerMessageBox(app_);
    ASSERT_TRUE(told);
    EXPECT_EQ(told->caption, "Open Existing Account");
    EXPECT_EQ(told->text, "You need to create an account to open.");
    // The handle is looked up again rather than reusing the old one.
    choice = WaitForDialogShowing(app_, kAccountChoice, kCreateButton);
    ASSERT_NE(choice, nullptr);

    // A cancelled create asks again; a finished one ends the questions.
    ASSERT_TRUE(ClickButton(choice, kCreateButton));
    HWND name = WaitForDialogShowing(app_, kCreateCaption, kLabel, kNameLabel);
    ASSERT_NE(name, nullptr);
    // Cancelling the first create dialog leads back to the choice.
    ASSERT_TRUE(Press(app_, name, IDCANCEL));
    choice = WaitForDialogShowing(app_, kAccountChoice, kCreateButton);
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(ClickButton(choice, kCreateButton));
    ASSERT_EQ(FillCreateDialogs(app_, "Fresh Start", "0.00", "9/1/26"), "");
    EXPECT_EQ(WaitForTitle(app_.MainWindow(), "Ledgerpad - [Fresh Start]"), "Ledgerpad - [Fresh Start]");
    // The choice closes once a create finishes.
    EXPECT_TRUE(WaitUntil([&] { return TopLevelWindows(app_.Id(), kDialogClass, kAccountChoice).empty(); }));
    // The freed LEDGR1.LPD is the slot the new account takes.
    EXPECT_EQ(StoredName(FileBytes(kFirstSlot)), "Fresh Start") << "the freed slot is taken again";
    EXPECT_EQ(FileBytes("LEDGR1I.LPD").size(), 44u);
}

TEST_F(DeleteAccountTest, QuitAfterDeletingTheOpenAccountForgetsItAsTheRecentOne) {
    ASSERT_TRUE(WriteAccount(kFirstSlot, {HeaderBlock("Doomed")}));
    ASSERT_TRUE(WriteAccount(kSecondSlot, {HeaderBlock("Survivor")}));
    ASSERT_TRUE(app_.Start());
    ASSERT_EQ(OpenFromStart(app_, 0, "Ledgerpad - [Doomed]"), "");
    ASSERT_TRUE(app_.Stop());  // Doomed is now the recent account

    ASSERT_TRUE(app_.Start());
    HWND start = WaitForStartScreen(app_);
    ASSERT_NE(start, nullptr);
    // Recent opens Doomed straight away, confirming it was saved as the recent account.
    ASSERT_TRUE(ClickButton(start, kRecentButton));
    ASSERT_EQ(WaitForTitle(app_.MainWindow(), "Ledgerpad - [Doomed]"), "Ledgerpad - [Doomed]");
    // The optional is tested only for having a value.
    ASSERT_TRUE(DeleteEntry(app_, 0, IDOK));
    HWND choice = WaitForDialogShowing(app_, kAccountChoice, kCreateButton);
    ASSERT_NE(choice, nullptr);
    // Quit from the choice ends the program, and the exit code must be 0.
    ASSERT_TRUE(ClickButton(choice, kQuitButton));
    ASSERT_TRUE(app_.WaitForExit()) << app_.DescribeWindows();
    EXPECT_EQ(app_.ExitCode(), 0u);

    ASSERT_TRUE(app_.Start());
    start = WaitForStartScreen(app_);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(ClickButton(start, kRecentButton));
    // Survivor still exists, but Recent now reports no recent account because Doomed was deleted.
    std::optional<MessageBoxText> told = AnswerMessageBox(app_);
    ASSERT_TRUE(told);
    EXPECT_EQ(told->caption, "Most Recently Used Account");
    // The first 40 characters are exactly the first sentence; anything after it is not compared.
    EXPECT_EQ(told->text.substr(0, 40), "You have not recently opened an account.");
}

TEST_F(DeleteAccountTest, OpeningFromTheAccountChoiceEndsIt) {
    ASSERT_TRUE(WriteAccount(kFirstSlot, {HeaderBlock("Doomed")}));
    // The sample slot holds an account, so one account is left to open after Doomed is deleted.
    ASSERT_TRUE(WriteAccount(kSampleSlot, {HeaderBlock("Sample Checking")}));
    ASSERT_TRUE(app_.Start());
    ASSERT_EQ(OpenFromStart(app_, 0, "Ledgerpad - [Doomed]"), "");
    ASSERT_TRUE(DeleteEntry(app_, 0, IDOK));
    HWND choice = WaitForDialogShowing(app_, kAccountChoice, kCreateButton);
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(ClickButton(choice, kOpenButton));
    HWND chooser = WaitForDialogShowing(app_, "Open Existing Account", kAccountList);
    ASSERT_NE(chooser, nullptr) << app_.DescribeWindows();
    // With the first entry selected, the file name shows SAMPLE.LPD.
    EXPECT_EQ(ControlText(chooser, kFileName), "SAMPLE.LPD") << "only what is left is listed";
    // OK without moving the selection opens that first entry.
    ASSERT_TRUE(Press(app_, chooser, IDOK));
    EXPECT_EQ(WaitForTitle(app_.MainWindow(), "Ledgerpad - [Sample Checking]"), "Ledgerpad - [Sample Checking]");
    EXPECT_TRUE(WaitUntil([&] { return TopLevelWindows(app_.Id(), kDialogClass, kAccountChoice).empty(); }));
}

class RenameAccountTest : public ProgramTest {};

TEST_F(RenameAccountTest, NewNameInTitleFileAndChooserUnderTheSameFileName) {
    ASSERT_TRUE(app_.Start());
    ASSERT_EQ(CreateFromStartScreen(app_, "Old Name"), "");
    ASSERT_EQ(WaitForTitle(app_.MainWindow(), "Ledgerpad - [Old Name]"), "Ledgerpad - [Old Name]");
    // Waits for the header and the opening record before taking the snapshot.
    ASSERT_TRUE(WaitUntil([] { return FileBytes(kFirstSlot).size() == 256u; }));
    const std::vector<uint8_t> before = FileBytes(kFirstSlot);

    ASSERT_TRUE(PostCommand(app_.MainWindow(), kCmdRename));
    HWND rename = WaitForDialogShowing(app_, "Rename Account", kNewName);
    ASSERT_NE(rename, nullptr) << app_.DescribeWindows();
    EXPECT_EQ(ControlText(rename, kOldName), "Old Name");
    // The new-name field starts empty, so pressing OK at once tests the empty-name refusal.
    EXPECT_EQ(ControlText(rename, kNewName), "");
    EXPECT_FALSE(SaveDialogShot(rename, "accounts-rename").empty());

    // An empty name is refused and the dialog stays.
    ASSERT_TRUE(Press(app_, rename, IDOK));
    std::optional<MessageBoxText> told = AnswerMessageBox(app_);
    ASSERT_TRUE(told);
    EXPECT_EQ(told->caption, "Name Error");
    EXPECT_EQ(told->text, "Account must have a name.");
    ASSERT_TRUE(IsWindow(rename) && IsWindowVisible(rename));
    EXPECT_TRUE(HasFocus(rename, kNewName));
    // The title keeps the old name after the refusal.
    EXPECT_EQ(WindowText(app_.MainWindow()), "Ledgerpad - [Old Name]");

    ASSERT_TRUE(TypeInto(rename, kNewName, "Household Checking"));
    ASSERT_TRUE(WaitUntil([&] { return ControlText(rename, kNewName) == "Household Checking"; }));
    ASSERT_TRUE(Press(app_, rename, IDOK));
    EXPECT_EQ(WaitForTitle(app_.MainWindow(), "Ledgerpad - [Household Checking]"), "Ledgerpad - [Household Checking]");
    EXPECT_TRUE(WaitUntil([] { return StoredName(FileBytes(kFirstSlot)) == "Household Checking"; }));
    // The header changed, the opening balance did not, and the register's
    // blank row waiting for typing is not saved.
    std::vector<uint8_t> after = FileBytes(kFirstSlot);
    // The size is unchanged: the rename rewrote the header, and the register's blank row added no
    // record.
    ASSERT_EQ(after.size(), before.size());
    // Bytes from 128 onward are the opening record and must match byte for byte.
    EXPECT_TRUE(std::equal(before.begin() + 128, before.end(), after.begin() + 128)) << "the records are as they were";
    // Bytes 91 to 127 hold the balance at 91 and the date fields at 99, 108 and 110. Only the name
    // field from 2 to 90 may differ.
    EXPECT_TRUE(std::equal(before.begin() + 91, before.begin() + 128, after.begin() + 91)) << "balance and date kept";
    // The second slot is still missing, so the rename did not write the account to a new file.
    EXPECT_FALSE(FileExists(AccountPath(kSecondSlot))) << "the file keeps its name";

    // Cancel keeps the name.
    ASSERT_TRUE(PostCommand(app_.MainWindow(), kCmdRename));
    rename = WaitForDialogShowing(app_, "Rename Account", kNewName);
    ASSERT_NE(rename, nullptr);
    // The old-name field shows the name set by the rename above.
    EXPECT_EQ(ControlText(rename, kOldName), "Household Checking");
    ASSERT_TRUE(TypeInto(rename, kNewName, "Not This"));
    ASSERT_TRUE(WaitUntil([&] { return ControlText(rename, kNewName) == "Not This"; }));
    ASSERT_TRUE(Press(app_, rename, IDCANCEL));
    ASSERT_TRUE(app_.WaitIdle());
    // After Cancel, both the title and the stored name stay as they were.
    EXPECT_EQ(WindowText(app_.MainWindow()), "Ledgerpad - [Household Checking]");
    EXPECT_EQ(StoredName(FileBytes(kFirstSlot)), "Household Checking");

    // The chooser lists the new name.
    ASSERT_TRUE(PostCommand(app_.MainWindow(), kCmdOpen));
    HWND chooser = WaitForDialogShowing(app_, "Open Existing Account", kAccountList);
    ASSERT_NE(chooser, nullptr);
    // Entry 0 is read with the wide-character list message into a zeroed 128-character buffer.
    wchar_t entry[128] = {};
    SendMessageW(GetDlgItem(chooser, kAccountList), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(entry));
    EXPECT_EQ(std::wstring(entry), L"Household Checking");
    // The renamed account still lives in LEDGR1.LPD.
    EXPECT_EQ(ControlText(chooser, kFileName), "LEDGR1.LPD");
    // Cancel closes the chooser without opening anything.
    ASSERT_TRUE(Press(app_, chooser, IDCANCEL));
}

}  // namespace
}  // namespace e2e
