// The start screen: what a first-time user sees, what each button does with
// no account file, and that Quit ends the program.
#include "accounts_helpers.h"
#include "program_test.h"

namespace e2e {
namespace {

using namespace accounts;

class StartScreenTest : public ProgramTest {};

// The start screen has no caption, is owned by the main window and keeps it disabled, puts default
// and focus on the most-recent button, and leaves the main title without an account name.
TEST_F(StartScreenTest, ShowsItsPicturesAndFourButtonsWithMostRecentAsDefault) {
    ASSERT_TRUE(app_.Start()) << app_.DescribeWindows();
    HWND start = WaitForStartScreen(app_);
    ASSERT_NE(start, nullptr) << app_.DescribeWindows();

    EXPECT_EQ(WindowText(start), "");
    EXPECT_EQ(GetWindow(start, GW_OWNER), app_.MainWindow());
    EXPECT_FALSE(IsWindowEnabled(app_.MainWindow())) << "the start screen is modal";
    EXPECT_EQ(ControlText(start, kCreateButton), "Create &New Account");
    EXPECT_EQ(ControlText(start, kOpenButton), "&Open Existing Account");
    EXPECT_EQ(ControlText(start, kRecentButton), "Open Most &Recently Used Account");
    EXPECT_EQ(ControlText(start, kQuitButton), "&Quit");
    DWORD_PTR defId = 0;
    // DM_GETDEFID puts the default button's id in the low word of its answer. The 5000 ms timeout
    // makes a hung program fail this assert instead of blocking the test.
    ASSERT_TRUE(SendMessageTimeoutA(start, DM_GETDEFID, 0, 0, SMTO_NORMAL, 5000, &defId));
    EXPECT_EQ(LOWORD(defId), kRecentButton);
    EXPECT_TRUE(HasFocus(start, kRecentButton));
    EXPECT_EQ(WindowText(app_.MainWindow()), "Ledgerpad");

    // The two pictures fill the area above the buttons: many colours there,
    // where a screen without them would be plain white.
    ASSERT_TRUE(app_.WaitIdle());
    // The capture follows WaitIdle so that the pictures have been painted before the pixels are
    // read.
    std::optional<Image> screen = CaptureScreen();
    ASSERT_TRUE(screen);
    RECT frame{};
    ASSERT_TRUE(GetWindowRect(start, &frame));
    RECT button{};
    ASSERT_TRUE(GetWindowRect(GetDlgItem(start, kCreateButton), &button));
    // The rectangle is inset 2 pixels from the frame so the border is not counted, and it stops 2
    // pixels above the Create button so that only the picture area is sampled.
    RECT pictures = {frame.left + 2, frame.top + 2, frame.right - 2, button.top - 2};
    EXPECT_GT(Crop(*screen, pictures).ColourCount(), 8u);
    EXPECT_FALSE(SaveDialogShot(start, "accounts-start-screen").empty());
    // The second shot takes the whole screen, so the start screen is recorded over the main window
    // it disables.
    EXPECT_FALSE(SaveScreenshot("accounts-start-screen-over-main-window").empty());
}

// Each case has a name that becomes the test's suffix, the start-screen button to click, and the
// caption that the resulting message box must carry.
struct NoAccountCase {
    const char* name;
    int button;
    const char* caption;
};

class NoAccountTest : public ProgramTest, public ::testing::WithParamInterface<NoAccountCase> {};

// With no account file, Open and Most Recent must both refuse, bring the start screen back after
// the box is answered, and leave no account file in the first slot.
TEST_P(NoAccountTest, SaysCreateAnAccountFirstAndShowsTheStartScreenAgain) {
    ASSERT_TRUE(app_.Start()) << app_.DescribeWindows();
    HWND start = WaitForStartScreen(app_);
    ASSERT_NE(start, nullptr) << app_.DescribeWindows();
    ASSERT_TRUE(ClickButton(start, GetParam().button));

    std::optional<MessageBoxText> told = AnswerMessageBox(app_);
    ASSERT_TRUE(told) << app_.DescribeWindows();
    EXPECT_EQ(told->caption, GetParam().caption);
    EXPECT_EQ(told->text, "You need to create an account to open.");
    EXPECT_NE(WaitForStartScreen(app_), nullptr) << app_.DescribeWindows();
    // AccountsFolder is empty when the Documents known folder cannot be resolved, and then there
    // is no path to check.
    EXPECT_TRUE(AccountsFolder().empty() || !FileExists(AccountPath(kFirstSlot)));
}

// The last argument names each instance from its case, so the tests end in /Open and /MostRecent.
INSTANTIATE_TEST_SUITE_P(WithoutAccounts, NoAccountTest,
                         ::testing::Values(NoAccountCase{"Open", kOpenButton, "Open Existing Account"},
                                           NoAccountCase{"MostRecent", kRecentButton, "Most Recently Used Account"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Quit, Escape and Alt+F4 on the start screen all end the program.
struct QuitWay {
    const char* name;
    // Each way returns false if its input could not be delivered, which stops the test before it
    // waits for an exit that will not come. The lambdas capture nothing, so they convert to this
    // function pointer.
    bool (*quit)(HWND start);
};

class StartScreenQuitTest : public ProgramTest, public ::testing::WithParamInterface<QuitWay> {};

TEST_P(StartScreenQuitTest, EndsTheProgramWithExitCodeZero) {
    ASSERT_TRUE(app_.Start()) << app_.DescribeWindows();
    HWND start = WaitForStartScreen(app_);
    ASSERT_NE(start, nullptr) << app_.DescribeWindows();
    ASSERT_TRUE(GetParam().quit(start));
    ASSERT_TRUE(app_.WaitForExit()) << app_.DescribeWindows();
    EXPECT_EQ(app_.ExitCode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, StartScreenQuitTest,
                         ::testing::Values(QuitWay{"QuitButton",
                                                   [](HWND start) {
                                                       return ClickButton(start, kQuitButton);
                                                   }},
                                           QuitWay{"Escape",
                                                   [](HWND start) {
                                                       // Focus goes to a start-screen button first, so the
                                                       // keystroke reaches the start screen rather than
                                                       // whichever window last had focus.
                                                       return FocusControl(GetDlgItem(start, kRecentButton)) &&
                                                              PressKey(VK_ESCAPE);
                                                   }},
                                           QuitWay{"AltF4",
                                                   [](HWND start) {
                                                       // F4 is pressed with VK_MENU (Alt) held down.
                                                       return FocusControl(GetDlgItem(start, kRecentButton)) &&
                                                              PressKey(VK_F4, {VK_MENU});
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Create runs three dialogs in order (name, opening balance, statement date), then shows a message
// box, then opens the new account in the main window.
TEST_F(StartScreenTest, CreateRunsTheThreeDialogsAndOpensTheAccount) {
    ASSERT_TRUE(app_.Start()) << app_.DescribeWindows();
    HWND start = WaitForStartScreen(app_);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(ClickButton(start, kCreateButton));

    // Each dialog as it first shows.
    struct Expected {
        const char* label;
        const char* shot;
    };
    // Each step is recognised by the label shown under kCreateCaption, because all three dialogs
    // share that caption.
    const Expected steps[] = {{kNameLabel, "accounts-create-name"},
                              {kBalanceLabel, "accounts-create-balance"},
                              {kDateLabel, "accounts-create-date"}};
    // typed[i] goes into steps[i]. The balance carries a thousands separator, and the date follows
    // the MM/DD/YY form that the date dialog uses.
    const char* typed[] = {"State Bank", "1,234.56", "08/31/26"};
    for (int i = 0; i < 3; ++i) {
        HWND dialog = WaitForDialogShowing(app_, kCreateCaption, kLabel, steps[i].label);
        ASSERT_NE(dialog, nullptr) << steps[i].label << "\n" << app_.DescribeWindows();
        // From the first dialog onward, the start screen must be destroyed or hidden.
        EXPECT_FALSE(IsWindow(start) && IsWindowVisible(start)) << "the start screen has closed";
        EXPECT_TRUE(HasFocus(dialog, kEntryField)) << steps[i].label;
        if (i == 1) {
            EXPECT_EQ(ControlText(dialog, kEntryField), "0.00");
        }
        if (i == 2) {
            EXPECT_EQ(ControlText(dialog, 2501), "Enter the date from your last statement for this checking account.");
            // Eight characters is the length of a date such as 08/31/26.
            EXPECT_EQ(ControlText(dialog, kEntryField).size(), 8u) << "today as MM/DD/YY";
        }
        EXPECT_FALSE(SaveDialogShot(dialog, steps[i].shot).empty());
        ASSERT_TRUE(TypeInto(dialog, kEntryField, typed[i]));
        // OK is pressed only once the field shows exactly the typed text, so the dialog reads the
        // whole value.
        ASSERT_TRUE(WaitUntil([&] { return ControlText(dialog, kEntryField) == typed[i]; }))
            << ControlText(dialog, kEntryField);
        ASSERT_TRUE(Press(app_, dialog, IDOK));
    }
    std::optional<MessageBoxText> told = AnswerMessageBox(app_);
    ASSERT_TRUE(told);
    EXPECT_EQ(told->caption, "Create New Account");
    EXPECT_EQ(told->text,
              "You will now need to enter any outstanding transactions\n"
              "that are not shown on your last statement for this checking account.");
    EXPECT_EQ(WaitForTitle(app_.MainWindow(), "Ledgerpad - [State Bank]"), "Ledgerpad - [State Bank]");
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(app_.MainWindow()); })) << "the start screen is gone";
    // Creating the account must leave a file of exactly 256 bytes in the first slot.
    EXPECT_EQ(FileBytes(kFirstSlot).size(), 256u);
}

}  // namespace
}  // namespace e2e
