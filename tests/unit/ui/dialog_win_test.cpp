// Dialogs built from their descriptions and run for real: templates in
// global memory, every dialog created with its controls where the layout
// puts them, PlaceDialog, the failure path, and the Dialog base that runs
// every dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "ui/command_boundary.h"
#include "ui/dialog_ids.h"
#include "ui/dialog_runner.h"
#include "ui/dialog_table.h"
#include "ui/dialog_template.h"
#include "ui/hot_link_text.h"
#include "ui/message_box.h"
#include "ui/template_reader.h"
#include "ui/test_windows.h"

namespace {

using ui_test::Recorder;
using ui_test::ScopedWindow;

// Fixture for every dialog test: the hot-link class is registered once for the suite, and each
// test gets a fresh recorder window as the parent that owns its dialogs.
class DialogTest : public testing::Test {
protected:
    // Runs once before the first test; without the registered class the About dialog's link
    // control could not be created.
    static void SetUpTestSuite() {
        // The About box holds a link control; the main window registers its
        // class in the program.
        ASSERT_TRUE(RegisterHotLinkText(GetModuleHandleA(nullptr), kHandCursorName, 0));
    }
    // The recorder window is the owner whose enabled state the modal tests check after each dialog
    // ends.
    void SetUp() override { parent_ = ui_test::CreateRecorderWindow(&recorder_); }
    void TearDown() override {
        // Destroying the owner also destroys any dialog it still owns; pumping afterwards delivers
        // the queued messages before the next test begins.
        DestroyWindow(parent_);
        ui_test::PumpMessages();
    }

    Recorder recorder_;
    HWND parent_ = nullptr;
};

// Ends a modal dialog that a broken test failed to end, so no test can hang.
class ModalWatchdog {
public:
    // A thread timer with no window posts WM_TIMER to the thread queue, which a modal dialog's
    // message loop dispatches to Fire after 10 seconds.
    ModalWatchdog() : m_timer(SetTimer(nullptr, 0, 10000, Fire)) {}
    ~ModalWatchdog() { KillTimer(nullptr, m_timer); }
    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

private:
    // Ends whatever window is active with -99, so a stuck ShowModalDialog returns a value the
    // test's expectation rejects instead of hanging.
    static void CALLBACK Fire(HWND, UINT, UINT_PTR, DWORD) {
        HWND dialog = GetActiveWindow();
        if (dialog) EndDialog(dialog, -99);
    }
    UINT_PTR m_timer;
};

std::string ClassOf(HWND hwnd) {
    // Zeroed buffer, so a failing call yields an empty name rather than garbage.
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof(name));
    return name;
}

std::string TextOf(HWND hwnd) {
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof(text));
    return text;
}

RECT RectInDialog(HWND dialog, HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // Maps both corners of the screen rectangle into the dialog's client coordinates; a RECT is
    // laid out as two POINTs.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Icons, rectangles and frames are statics that keep no font.
bool HoldsText(const ControlDescription& c) {
    // Every control of a class other than static counts as holding text.
    if (_stricmp(c.windowClass, "static") != 0) return true;
    // The low five bits of a static's style give its kind; only the left, centered and right text
    // kinds take a font.
    const std::uint32_t kind = c.style & 0x1F;
    return kind == dlgstyle::kStaticLeft || kind == dlgstyle::kStaticCenter || kind == dlgstyle::kStaticRight;
}

// A dialog that only lets the system set it up.
class PassiveDialog final : public Dialog {
    // TRUE for WM_INITDIALOG lets the system set the default focus; FALSE for everything else
    // leaves it all to default handling.
    INT_PTR OnMessage(UINT msg, WPARAM, LPARAM) override { return msg == WM_INITDIALOG; }
};

TEST_F(DialogTest, EveryTemplateCountsItsControlsAndAlignsItsItems) {
    for (int n = 0; n < kDialogCount; ++n) {
        const DialogDescription& dialog = *FindDialogDescription(n);
        // Each template lives in a global memory block the test owns, locks for reading and frees
        // afterwards.
        HGLOBAL block = BuildDialogTemplate(n);
        ASSERT_NE(block, nullptr) << "dialog " << n;
        const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
        ASSERT_NE(bytes, nullptr);
        const ui_test::TemplateContents t = ui_test::TemplateReader(bytes, GlobalSize(block)).Read(false);
        EXPECT_TRUE(t.complete) << "dialog " << n;
        EXPECT_EQ(t.itemCount, static_cast<int>(dialog.controls.size())) << "dialog " << n;
        EXPECT_EQ(t.items.size(), dialog.controls.size()) << "dialog " << n;
        for (std::size_t i = 0; i < t.items.size(); ++i) {
            // Checks alignment of the real address, not just the offset, since the dialog manager
            // reads items from the locked block.
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes + t.items[i].offset) % 4, 0u) << "dialog " << n;
            EXPECT_EQ(t.items[i].id, dialog.controls[i].id) << "dialog " << n << " item " << i;
        }
        GlobalUnlock(block);
        GlobalFree(block);
    }
    // Numbers outside the table produce no block at all.
    EXPECT_EQ(BuildDialogTemplate(kDialogCount), nullptr);
    EXPECT_EQ(BuildDialogTemplate(-1), nullptr);
}

TEST_F(DialogTest, TemplateScalesByTheBaseUnitsItIsGiven) {
    const struct {
        DialogBaseUnits units;
        int okWidth;   // stored 31
        int okHeight;  // stored 14
    } cases[] = {{{8, 16}, 31, 14}, {{10, 20}, 24, 11}, {{6, 12}, 41, 18}};
    for (const auto& c : cases) {
        HGLOBAL block = BuildDialogTemplate(kDlgBalance, c.units);
        ASSERT_NE(block, nullptr);
        const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
        const ui_test::TemplateContents t = ui_test::TemplateReader(bytes, GlobalSize(block)).Read(false);
        GlobalUnlock(block);
        GlobalFree(block);
        ASSERT_GE(t.items.size(), 2u);
        // Item 1 of the balance dialog is its OK button.
        EXPECT_EQ(t.items[1].id, kIdOk);
        EXPECT_EQ(t.items[1].width, c.okWidth) << c.units.horizontal;
        EXPECT_EQ(t.items[1].height, c.okHeight) << c.units.vertical;
    }
}

// Built with the system's own base units, every stored unit is two pixels:
// each dialog comes up with all its controls, of their classes, in place.
TEST_F(DialogTest, EveryDialogCreatesItsControlsTwoPixelsPerUnit) {
    for (int n = 0; n < kDialogCount; ++n) {
        const DialogDescription& dialog = *FindDialogDescription(n);
        PassiveDialog passive;
        // PassiveDialog leaves all setup to the system; ScopedWindow destroys the window at the
        // end of each iteration.
        ScopedWindow hwnd(CreateModelessDialog(parent_, n, passive));
        ASSERT_NE(hwnd.get(), nullptr) << "dialog " << n;
        EXPECT_EQ(TextOf(hwnd.get()), dialog.caption) << "dialog " << n;
        RECT client{};
        GetClientRect(hwnd.get(), &client);
        // Allows 3 pixels because scaling through the base units truncates.
        EXPECT_NEAR(client.right, 2 * dialog.width, 3) << "dialog " << n;
        EXPECT_NEAR(client.bottom, 2 * dialog.height, 3) << "dialog " << n;

        int children = 0;
        // Children come back in template order, so the second walk below can pair each child with
        // its description in turn.
        for (HWND child = GetWindow(hwnd.get(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++children;
        EXPECT_EQ(children, static_cast<int>(dialog.controls.size())) << "dialog " << n;

        HWND child = GetWindow(hwnd.get(), GW_CHILD);
        for (const ControlDescription& c : dialog.controls) {
            ASSERT_NE(child, nullptr) << "dialog " << n << " id " << c.id;
            const std::string where = "dialog " + std::to_string(n) + " id " + std::to_string(c.id);
            EXPECT_EQ(GetDlgCtrlID(child), c.id) << where;
            EXPECT_EQ(_stricmp(ClassOf(child).c_str(), c.windowClass), 0) << where << " " << ClassOf(child);
            const RECT r = RectInDialog(hwnd.get(), child);
            // Two pixels per stored unit, within 2 for rounding.
            EXPECT_NEAR(r.left, 2 * c.x, 2) << where;
            EXPECT_NEAR(r.top, 2 * c.y, 2) << where;
            EXPECT_NEAR(r.right - r.left, 2 * c.width, 2) << where;
            // A list box rounds its height to whole lines.
            if (_stricmp(c.windowClass, "LISTBOX") != 0) {
                EXPECT_NEAR(r.bottom - r.top, 2 * c.height, 2) << where;
            }
            child = GetWindow(child, GW_HWNDNEXT);
        }
    }
}

// Records the most recent message box request and counts the requests, so tests can check both
// what was said and that it was said once.
struct CapturedBox {
    int calls = 0;
    HWND owner = nullptr;
    std::string text, title;
    unsigned type = 0;
};
CapturedBox g_box;

// Stands in for the message box function and returns IDOK at once, so no box blocks the test.
int CaptureBox(HWND__* owner, const char* text, const char* title, unsigned type) {
    ++g_box.calls;
    g_box.owner = owner;
    g_box.text = text;
    g_box.title = title;
    g_box.type = type;
    return IDOK;
}

// Fails every template allocation, as if memory had run out.
HGLOBAL FailAlloc(UINT, SIZE_T) { return nullptr; }

TEST_F(DialogTest, NoMemoryForTheTemplateTellsTheUserAndShowsNothing) {
    MessageBoxFunction previousBox = SetMessageBoxFunction(CaptureBox);
    TemplateAllocFunction previousAlloc = SetTemplateAllocFunction(FailAlloc);
    g_box = {};
    PassiveDialog passive;
    // The modal call returns 0, and the modeless call below returns no window, after exactly one
    // box owned by the parent.
    EXPECT_EQ(ShowModalDialog(parent_, kDlgNewAccountName, passive), 0);
    EXPECT_EQ(g_box.calls, 1);
    EXPECT_EQ(g_box.owner, parent_);
    EXPECT_EQ(g_box.text, "Insufficient memory.");
    EXPECT_EQ(g_box.title, "Ledgerpad");
    EXPECT_EQ(g_box.type, static_cast<unsigned>(MB_OK));

    g_box = {};
    EXPECT_EQ(CreateModelessDialog(parent_, kDlgPrinting, passive), nullptr);
    EXPECT_EQ(g_box.calls, 1);
    EXPECT_EQ(g_box.text, "Insufficient memory.");
    // #32770 is the system dialog class; no window of that class with this caption may remain.
    EXPECT_EQ(FindWindowA("#32770", "Printing"), nullptr);

    // Restored in the reverse order of setting, leaving later tests the real functions.
    SetTemplateAllocFunction(previousAlloc);
    SetMessageBoxFunction(previousBox);
}

// A dialog that runs out of memory: the dialog ends and the failure
// reaches the command that opened it, past the system's dialog code, which
// tells it once. A modeless dialog tells it itself and ends.
class OutOfMemoryDialog final : public Dialog {
    INT_PTR OnMessage(UINT msg, WPARAM, LPARAM) override {
        // Throws from inside the system's dialog code, at WM_INITDIALOG.
        if (msg == WM_INITDIALOG) throw std::bad_alloc();
        return FALSE;
    }
};

TEST_F(DialogTest, ADialogThatRunsOutOfMemoryEndsAndTheCommandTellsIt) {
    MessageBoxFunction previousBox = SetMessageBoxFunction(CaptureBox);
    ModalWatchdog watchdog;
    g_box = {};
    OutOfMemoryDialog dialog;
    bool thrown = false;
    try {
        // Outside a command boundary the bad_alloc reaches the caller untold, and the parent is
        // enabled again.
        ShowModalDialog(parent_, kDlgNewAccountName, dialog);
    } catch (const std::bad_alloc&) {
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(g_box.calls, 0) << "told before the command ended";
    EXPECT_TRUE(IsWindowEnabled(parent_)) << "the dialog did not end";

    // Inside RunToCommandBoundary the same failure is told once and the boundary returns false; an
    // empty command then returns true and tells nothing more.
    EXPECT_FALSE(RunToCommandBoundary(parent_, [&] { ShowModalDialog(parent_, kDlgNewAccountName, dialog); }));
    EXPECT_EQ(g_box.calls, 1);
    EXPECT_EQ(g_box.text, "Insufficient memory.");
    EXPECT_EQ(g_box.owner, parent_);
    EXPECT_TRUE(RunToCommandBoundary(parent_, [] {}));
    EXPECT_EQ(g_box.calls, 1);

    g_box = {};
    // A modeless dialog has no caller waiting, so it tells the failure itself and no window
    // remains once the messages are pumped.
    CreateModelessDialog(parent_, kDlgPrinting, dialog);
    ui_test::PumpMessages();
    EXPECT_EQ(g_box.calls, 1);
    EXPECT_EQ(g_box.text, "Insufficient memory.");
    EXPECT_EQ(FindWindowA("#32770", "Printing"), nullptr);
    SetMessageBoxFunction(previousBox);
}

// A plain dialog as the features write them: the common messages first,
// then its own set-up; here it presses one button at once.
struct PlainRun {
    // Inputs are the first three fields; the rest are filled in at WM_INITDIALOG or as commands
    // reach the procedure.
    int dialogNumber = 0;
    EndingButtons endingButtons = EndingButtons::OkAndCancel;
    int press = kIdOk;
    RECT placed{};
    bool parentEnabled = true;
    HBRUSH staticBrush = nullptr;
    HBRUSH dialogBrush = nullptr;
    std::vector<int> ownCommands;  // the commands the skeleton left to the procedure
};

class PlainRunDialog final : public Dialog {
public:
    explicit PlainRunDialog(PlainRun& run) : m_run(run) {}

private:
    INT_PTR OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    PlainRun& m_run;
};

INT_PTR PlainRunDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM) {
    HWND hwnd = Window();
    PlainRun* run = &m_run;
    INT_PTR result = FALSE;
    // The common handler gets first look; when it claims a message, its result is the procedure's
    // answer, so the switch below sees only what the handler leaves.
    if (HandleCommonDialogMessage(hwnd, msg, wParam, {run->dialogNumber, run->endingButtons}, result)) return result;
    switch (msg) {
        case WM_INITDIALOG:
            GetWindowRect(hwnd, &run->placed);
            run->parentEnabled = IsWindowEnabled(GetWindow(hwnd, GW_OWNER));
            // Sent through the dialog procedure, so the brush returned is the common handler's
            // answer to the color message.
            run->staticBrush = reinterpret_cast<HBRUSH>(
                SendMessageA(hwnd, WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(GetDlgItem(hwnd, kIdText0))));
            run->dialogBrush = reinterpret_cast<HBRUSH>(SendMessageA(hwnd, WM_CTLCOLORDLG, 0, 0));
            // Posted rather than sent, so the press arrives through the modal loop after
            // initialization has finished.
            PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(run->press, BN_CLICKED), 0);
            return TRUE;
        case WM_COMMAND:
            // The pressed button, when the skeleton leaves it alone, ends the
            // dialog with 77; notifications from the controls are ignored.
            if (LOWORD(wParam) != run->press) return FALSE;
            // Reached only when the common handler passed the command on; an empty list means the
            // handler ended the dialog itself.
            run->ownCommands.push_back(LOWORD(wParam));
            EndDialog(hwnd, 77);
            return TRUE;
        default: return FALSE;
    }
}

TEST_F(DialogTest, ModalDialogRunsCentredOnTheMainWindowAndEndsWithItsValue) {
    const RECT main{100, 50, 740, 530};
    SetDialogMainWindowRect(main);
    ModalWatchdog watchdog;
    PlainRun run;
    run.dialogNumber = kDlgBalance;
    PlainRunDialog dialog(run);
    // 1 rather than 77 shows the common handler ended the dialog, not the procedure.
    EXPECT_EQ(ShowModalDialog(parent_, kDlgBalance, dialog), 1);
    // The owner is disabled while the modal dialog runs and enabled again once ShowModalDialog
    // returns.
    EXPECT_FALSE(run.parentEnabled);
    EXPECT_TRUE(IsWindowEnabled(parent_));
    EXPECT_EQ(run.staticBrush, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(run.dialogBrush, GetStockObject(WHITE_BRUSH));
    const int width = run.placed.right - run.placed.left;
    const int height = run.placed.bottom - run.placed.top;
    // Centered in the 640 x 480 main rectangle: a dialog 224 pixels wide sits at 100 + (640 - 224)
    // / 2 = 308.
    EXPECT_EQ(run.placed.left, 100 + (640 - width) / 2);
    EXPECT_EQ(run.placed.top, 50 + (480 - height) / 2);
}

// The skeleton ends the dialog at its ending buttons with the button's id and
// hands every other command to the procedure.
TEST_F(DialogTest, PlainDialogEndsAtItsEndingButtonsOnly) {
    const struct {
        EndingButtons buttons;
        int press;
        INT_PTR ended;
    } cases[] = {
        {EndingButtons::Cancel, kIdCancel, kIdCancel},
        {EndingButtons::Cancel, kIdOk, 77},
        {EndingButtons::OkAndCancel, kIdOk, kIdOk},
        {EndingButtons::OkAndCancel, kIdCancel, kIdCancel},
        {EndingButtons::OkAndCancel, kIdRetry, 77},
        {EndingButtons::None, kIdCancel, 77},
        {EndingButtons::None, kIdOk, 77},
    };
    SetDialogMainWindowRect({0, 0, 640, 480});
    ModalWatchdog watchdog;
    for (const auto& c : cases) {
        PlainRun run;
        run.dialogNumber = kDlgAbout;
        run.endingButtons = c.buttons;
        run.press = c.press;
        PlainRunDialog dialog(run);
        EXPECT_EQ(ShowModalDialog(parent_, kDlgAbout, dialog), c.ended)
            << static_cast<int>(c.buttons) << " " << c.press;
        // ownCommands holds the press only in the cases the procedure ended with 77.
        EXPECT_EQ(run.ownCommands, (c.ended == 77 ? std::vector<int>{c.press} : std::vector<int>{}));
    }
}

// A procedure that places the dialog itself is not moved by the skeleton.
TEST_F(DialogTest, PlainDialogPlacedByItsProcedureStaysWhereItWasCreated) {
    SetDialogMainWindowRect({100, 50, 740, 530});
    ModalWatchdog watchdog;
    PlainRun run;
    // kPlacedByProcedure is given only to the common handler while the template is still the
    // balance one, so the handler skips placement.
    run.dialogNumber = kPlacedByProcedure;
    PlainRunDialog dialog(run);
    EXPECT_EQ(ShowModalDialog(parent_, kDlgBalance, dialog), kIdOk);
    PlainRun placed;
    placed.dialogNumber = kDlgBalance;
    PlainRunDialog placedDialog(placed);
    EXPECT_EQ(ShowModalDialog(parent_, kDlgBalance, placedDialog), kIdOk);
    // The run placed normally lands elsewhere, which shows the first was left where it was
    // created; the brush shows the other common handling still applied.
    EXPECT_NE(run.placed.left, placed.placed.left);
    EXPECT_EQ(run.staticBrush, GetStockObject(WHITE_BRUSH));
}

TEST_F(DialogTest, PlaceDialogMovesByTheOffsetAndGivesEveryControlTheChosenFont) {
    SetDialogMainWindowRect({0, 0, 600, 400});
    HFONT fonts[kDialogFontCount];
    for (int i = 0; i < kDialogFontCount; ++i) {
        // Each choice gets its own font handle, so the WM_GETFONT check below tells them apart.
        fonts[i] = CreateFontA(12 + i, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    }
    SetDialogFonts(fonts[0], fonts[1], fonts[2]);
    for (int dialogNumber : {kDlgAbout, kDlgRenameAccount, kDlgAccountInfo}) {
        for (int choice = 0; choice < kDialogFontCount; ++choice) {
            PassiveDialog passive;
            ScopedWindow hwnd(CreateModelessDialog(parent_, dialogNumber, passive));
            ASSERT_NE(hwnd.get(), nullptr);
            // Centers vertically in the 600 x 400 main rectangle and then moves down by 30.
            PlaceDialog(hwnd.get(), dialogNumber, choice, 30);
            RECT placed{};
            GetWindowRect(hwnd.get(), &placed);
            EXPECT_EQ(placed.top, (400 - (placed.bottom - placed.top)) / 2 + 30) << dialogNumber;
            for (const ControlDescription& c : FindDialogDescription(dialogNumber)->controls) {
                if (!HoldsText(c)) continue;
                HWND control = GetDlgItem(hwnd.get(), c.id);
                EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), fonts[choice])
                    << "dialog " << dialogNumber << " id " << c.id << " choice " << choice;
            }
        }
    }
    // Clears the dialog fonts before deleting them, so nothing keeps handles to deleted fonts.
    SetDialogFonts(nullptr, nullptr, nullptr);
    for (HFONT font : fonts) DeleteObject(font);
}

// A dialog that notes every message it gets: commands end it with 1000 plus
// their id, and its edit controls get the gray brush.
class ProbeDialog final : public Dialog {
public:
    std::vector<UINT> messages;
    std::vector<int> commands;  // their ids
    HWND windowAtInit = nullptr;
    LPARAM initParameter = 0;
    std::string caption;
    std::function<void(ProbeDialog&)> onInit;

private:
    // Records every message before acting on it, so the test can check order from WM_INITDIALOG
    // through WM_NCDESTROY.
    INT_PTR OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        messages.push_back(msg);
        switch (msg) {
            case WM_INITDIALOG:
                windowAtInit = Window();
                initParameter = lParam;
                caption = TextOf(Window());
                if (onInit) onInit(*this);
                return TRUE;
            case WM_CTLCOLOREDIT: return reinterpret_cast<INT_PTR>(GetStockObject(GRAY_BRUSH));
            case WM_COMMAND:
                commands.push_back(LOWORD(wParam));
                // Ends with 1000 plus the id, a value the skeleton would not choose, so the return
                // shows the object decided.
                if (LOWORD(wParam) == kIdOk || LOWORD(wParam) == kIdCancel) EndDialog(Window(), 1000 + LOWORD(wParam));
                return TRUE;
            default: return FALSE;
        }
    }
};

TEST_F(DialogTest, ModalDialogGetsItsMessagesAndEndsWithTheValueItChose) {
    ModalWatchdog watchdog;
    for (const int dialogNumber : {kDlgConfirmPassword, kDlgCreatePassword}) {
        ProbeDialog probe;
        probe.onInit = [](ProbeDialog& d) {
            // Posted at init, so Cancel arrives through the modal loop and ends the dialog.
            PostMessageA(d.Window(), WM_COMMAND, MAKEWPARAM(kIdCancel, 0), 0);
        };
        EXPECT_EQ(ShowModalDialog(parent_, dialogNumber, probe), 1000 + kIdCancel);
        EXPECT_EQ(probe.caption, FindDialogDescription(dialogNumber)->caption);
        ASSERT_FALSE(probe.messages.empty());
        // Nothing reaches the object before WM_INITDIALOG; WM_NCDESTROY is last.
        EXPECT_EQ(probe.messages.front(), static_cast<UINT>(WM_INITDIALOG));
        EXPECT_EQ(probe.messages.back(), static_cast<UINT>(WM_NCDESTROY));
        EXPECT_EQ(std::count(probe.commands.begin(), probe.commands.end(), kIdCancel), 1);
        EXPECT_NE(probe.windowAtInit, nullptr);
        // After destruction the object no longer holds the window.
        EXPECT_EQ(probe.Window(), nullptr);
        EXPECT_FALSE(IsWindow(probe.windowAtInit));
    }
}

TEST_F(DialogTest, ModelessDialogKeepsItsObjectInItsUserDataUntilItIsDestroyed) {
    ProbeDialog probe;
    HWND hwnd = CreateModelessDialog(parent_, kDlgFind, probe);
    ScopedWindow owned(hwnd);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(probe.Window(), hwnd);
    EXPECT_EQ(probe.windowAtInit, hwnd);
    EXPECT_EQ(probe.caption, "Find");
    EXPECT_EQ(probe.messages.front(), static_cast<UINT>(WM_INITDIALOG));
    // The object's address arrives as the init parameter and stays in DWLP_USER while the window
    // lives.
    EXPECT_EQ(probe.initParameter, reinterpret_cast<LPARAM>(&probe));
    EXPECT_EQ(GetWindowLongPtrA(hwnd, DWLP_USER), reinterpret_cast<LONG_PTR>(&probe));

    // The object's answer is the dialog procedure's.
    HDC dc = GetDC(hwnd);
    // For color messages the dialog procedure's return goes straight back as the SendMessage
    // result, so the gray brush comes back here.
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, kIdFindText)))),
              GetStockObject(GRAY_BRUSH));
    ReleaseDC(hwnd, dc);
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(kIdFindMatchCase, BN_CLICKED), 0);
    EXPECT_EQ(probe.commands.back(), kIdFindMatchCase);

    DestroyWindow(hwnd);
    EXPECT_EQ(probe.messages.back(), static_cast<UINT>(WM_NCDESTROY));
    EXPECT_EQ(probe.Window(), nullptr);

    // The same object opens again, as the Find dialog does.
    probe.messages.clear();
    // The same object opens a second window and is attached to it afresh.
    ScopedWindow again(CreateModelessDialog(parent_, kDlgFind, probe));
    ASSERT_NE(again.get(), nullptr);
    EXPECT_EQ(probe.Window(), again.get());
    EXPECT_EQ(probe.messages.front(), static_cast<UINT>(WM_INITDIALOG));
}

// A plain dialog procedure with no object behind it.
INT_PTR CALLBACK PassiveProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

TEST_F(DialogTest, DialogProcedureWithoutAnObjectAnswersFalse) {
    ProbeDialog info;
    ScopedWindow hwnd(CreateModelessDialog(parent_, kDlgAccountInfo, info));
    ASSERT_NE(hwnd.get(), nullptr);
    // The procedure every object-backed dialog shares, read from a live dialog.
    auto shared = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hwnd.get(), DWLP_DLGPROC));
    ASSERT_NE(shared, nullptr);

    // Another dialog that has no object.
    HGLOBAL block = BuildDialogTemplate(kDlgPassword);
    ASSERT_NE(block, nullptr);
    ScopedWindow stranger(CreateDialogIndirectParamA(
        GetModuleHandleA(nullptr), static_cast<const DLGTEMPLATE*>(GlobalLock(block)), parent_, PassiveProc, 0));
    GlobalUnlock(block);
    GlobalFree(block);
    ASSERT_NE(stranger.get(), nullptr);
    // Called for a window with no object in its user data, it answers FALSE and neither ends that
    // window nor reaches the other dialog's object.
    EXPECT_EQ(shared(stranger.get(), WM_COMMAND, MAKEWPARAM(kIdOk, BN_CLICKED), 0), FALSE);
    EXPECT_TRUE(IsWindow(stranger.get()));
    EXPECT_EQ(std::count(info.commands.begin(), info.commands.end(), kIdOk), 0);
}

TEST_F(DialogTest, ItemTextIsReadWholeAndSetAtOnce) {
    PassiveDialog info;
    ScopedWindow hwnd(CreateModelessDialog(parent_, kDlgAccountInfo, info));
    ASSERT_NE(hwnd.get(), nullptr);

    // 300 characters, longer than a fixed 256-byte buffer, must still come back whole.
    const std::string longText(300, 'x');
    const struct {
        int id;
        std::string text;
    } cases[] = {
        {kIdInfoInstitution, "First Savings"},
        {kIdInfoAddress, "12 Main St\r\nSpringfield"},
        {kIdInfoNotes, longText},
        {kIdInfoPhone, ""},
    };
    for (const auto& c : cases) {
        SetDialogItemTextAtOnce(hwnd.get(), c.id, c.text.c_str());
        EXPECT_EQ(DialogItemText(hwnd.get(), c.id), c.text) << c.id;
    }
    // An id with no control reads back as an empty string.
    EXPECT_EQ(DialogItemText(hwnd.get(), 9999), "");
}

}  // namespace

namespace {

// An exception type only these tests throw, so EXPECT_THROW can tell it from anything else.
struct DialogFailure {};

// Throws at WM_INITDIALOG or, when told, at OK, which it posts to itself.
class ThrowingDialog final : public Dialog {
public:
    bool throwAtInit = true;
    bool outOfMemory = false;

private:
    INT_PTR OnMessage(UINT msg, WPARAM wParam, LPARAM) override {
        if (msg == WM_INITDIALOG) {
            if (throwAtInit) Throw();
            // When not throwing at init, posts OK so the throw happens later, inside the running
            // modal loop.
            PostMessageA(Window(), WM_COMMAND, MAKEWPARAM(kIdOk, 0), 0);
            return TRUE;
        }
        if (msg == WM_COMMAND && LOWORD(wParam) == kIdOk) Throw();
        return FALSE;
    }
    void Throw() const {
        if (outOfMemory) throw std::bad_alloc();
        throw DialogFailure{};
    }
};

TEST_F(DialogTest, ExceptionFromDialogCodeEndsTheDialogAndReachesTheCaller) {
    for (bool atInit : {true, false}) {
        ModalWatchdog watchdog;
        ThrowingDialog dialog;
        dialog.throwAtInit = atInit;
        // Whether it throws at init or at the later OK, the exception reaches the caller, the
        // owner is enabled again and no window remains.
        EXPECT_THROW(ShowModalDialog(parent_, kDlgPassword, dialog), DialogFailure) << atInit;
        EXPECT_TRUE(IsWindowEnabled(parent_)) << atInit;
        EXPECT_EQ(dialog.Window(), nullptr) << atInit;
        EXPECT_EQ(FindWindowA("#32770", FindDialogDescription(kDlgPassword)->caption), nullptr) << atInit;

        // The object can run again once it has failed.
        dialog.throwAtInit = true;
        // A second run of the same object must behave the same after a failure.
        EXPECT_THROW(ShowModalDialog(parent_, kDlgPassword, dialog), DialogFailure) << atInit;
    }
}

// Nobody waits for a modeless dialog: a later failure destroys it, and only
// a failed allocation is told, owned by the dialog's parent.
TEST_F(DialogTest, ModelessDialogThatFailsLaterIsDestroyedAndOnlyMemoryIsTold) {
    MessageBoxFunction previousBox = SetMessageBoxFunction(CaptureBox);
    const struct {
        bool outOfMemory;
        int told;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& c : cases) {
        g_box = {};
        ThrowingDialog dialog;
        dialog.throwAtInit = false;
        dialog.outOfMemory = c.outOfMemory;
        HWND hwnd = CreateModelessDialog(parent_, kDlgPrinting, dialog);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(dialog.Window(), hwnd);
        // The posted OK throws while the messages are pumped; the dialog is then destroyed, and
        // only bad_alloc produces a box, owned by the parent.
        ui_test::PumpMessages();
        EXPECT_FALSE(IsWindow(hwnd)) << c.outOfMemory;
        EXPECT_EQ(dialog.Window(), nullptr) << c.outOfMemory;
        EXPECT_EQ(g_box.calls, c.told) << c.outOfMemory;
        if (c.told) {
            EXPECT_EQ(g_box.text, "Insufficient memory.");
            EXPECT_EQ(g_box.owner, parent_);
        }
    }
    SetMessageBoxFunction(previousBox);
}

}  // namespace
