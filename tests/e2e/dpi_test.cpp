// The program at the screen's dpi: the register, its font, the start screen
// and the dialogs are laid out at dpi / 96 of their 96-dpi size, no text is
// wider than its control, and a move to a screen of another dpi
// (WM_DPICHANGED) lays the main window out again. scripts/test runs these
// in prefixes set to 96, 120, 144 and 192 dpi; at 96 they hold as well.
#include <algorithm>
#include <string>
#include <vector>

#include <commctrl.h>

#include "accounts_helpers.h"
#include "data_folders.h"
#include "import/import_dialog_ids.h"
#include "app/commands.h"
#include "base/dpi_scale.h"
#include "program_test.h"
#include "register/register_layout.h"
#include "register_helpers.h"
#include "ui/dialog_ids.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace e2e {
namespace {

using namespace accounts;

// The driver is dpi aware (main.cpp): the screen's dpi as the program sees it.
int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

RECT ClientPlace(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The program's fonts, as it makes them at the screen's dpi. A font handle
// is the program's own object (neither WM_GETFONT's answer nor GetObject on
// it reaches across processes under Wine), so the driver makes the same
// font from the same description to measure with.
struct ProgramFont {
    const wchar_t* face;
    int height;  // pixels at 96 dpi
};
constexpr ProgramFont kBoldFont = {L"Arial Bold", 13};
constexpr ProgramFont kRegisterFont = {L"Arial", 13};
constexpr ProgramFont kSansSerifFont = {L"MS Sans Serif", 12};

HFONT MakeFont(const ProgramFont& f, int dpi) {
    LOGFONTW logFont{};
    logFont.lfHeight = -ScaleForDpi(f.height, dpi);
    lstrcpynW(logFont.lfFaceName, f.face, LF_FACESIZE);
    return CreateFontIndirectW(&logFont);
}

struct Measured {
    int width;
    int lineHeight;
};

// The text's width as the control draws it ('&' marks a letter and takes
// no room) in the program's font f.
bool MeasureText(HWND control, const ProgramFont& f, Measured& measured) {
    HFONT font = MakeFont(f, ScreenDpi());
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    const std::wstring text = [&] {
        wchar_t buffer[512] = {};
        SendMessageW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer));
        return std::wstring(buffer);
    }();
    RECT r = {0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    measured = {r.right - r.left, metrics.tmHeight};
    return true;
}

// Every one-line text, button, check box and radio button of `window` holds
// its text: a description of each one that does not.
std::string CutTexts(HWND window, const ProgramFont& font) {
    std::string cut;
    for (HWND control : ChildWindows(window)) {
        if (!IsWindowVisible(control) || WindowText(control).empty()) continue;
        const std::string cls = ClassName(control);
        const LONG style = GetWindowLongW(control, GWL_STYLE);
        const LONG kind = style & 0xF;
        const bool isStatic = cls == "Static" && (kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT);
        const bool isCheck =
            cls == "Button" && (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
                                kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE);
        const bool isPush = cls == "Button" && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
        if (!isStatic && !isCheck && !isPush) continue;
        Measured text{};
        if (!MeasureText(control, font, text)) {
            cut += "\n  no font to measure \"" + WindowText(control) + "\"";
            continue;
        }
        const RECT r = ClientPlace(control);
        const int width = r.right - r.left;
        if (isStatic && r.bottom - r.top >= 2 * text.lineHeight) continue;  // wraps
        const int needed = text.width + (isCheck ? GetSystemMetrics(SM_CXMENUCHECK) : 0);
        if (needed > width) {
            cut += "\n  \"" + WindowText(control) + "\" needs " + std::to_string(needed) + " pixels, has " +
                   std::to_string(width);
        }
    }
    return cut;
}

class DpiTest : public ProgramTest {
protected:
    // WM_DPICHANGED as the system sends it: the rectangle travels in lParam
    // as a pointer, so it is put in the program's memory.
    void SendDpiChanged(HWND window, int dpi, const RECT& suggested) {
        void* remote = VirtualAllocEx(app_.Handle(), nullptr, sizeof suggested, MEM_COMMIT, PAGE_READWRITE);
        ASSERT_NE(remote, nullptr);
        ASSERT_TRUE(WriteProcessMemory(app_.Handle(), remote, &suggested, sizeof suggested, nullptr));
        DWORD_PTR result = 0;
        const bool sent = SendMessageTimeoutA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                                              reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 10000, &result);
        VirtualFreeEx(app_.Handle(), remote, 0, MEM_RELEASE);
        ASSERT_TRUE(sent);
        ASSERT_TRUE(app_.WaitIdle());
    }

    // Every register control at its 96-dpi place times dpi / 96 (the panel
    // at the client's left edge) and the register font dpi / 96 as high.
    void ExpectRegisterAt(int dpi) {
        HWND main = app_.MainWindow();
        for (int index = 0; index < kFieldWindowCount; ++index) {
            HWND field = GetDlgItem(main, kFirstFieldId + index);
            ASSERT_NE(field, nullptr) << index;
            const ControlRect want = FieldRectForDpi(index, dpi);
            const RECT r = ClientPlace(field);
            const std::string where = "field " + std::to_string(index) + " at " + std::to_string(dpi) + " dpi";
            EXPECT_EQ(r.left, want.x) << where;
            EXPECT_EQ(r.top, want.y) << where;
            EXPECT_EQ(r.right - r.left, want.width) << where;
            EXPECT_EQ(r.bottom - r.top, want.height) << where;
        }
        // A one-line edit's text rectangle is one line of its font high.
        HDC dc = GetDC(nullptr);
        HFONT font = MakeFont(kRegisterFont, dpi);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        DeleteObject(font);
        ReleaseDC(nullptr, dc);
        RECT text{};
        SendMessageW(GetDlgItem(main, kFirstFieldId + DESCRIPTION_FLD), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
        EXPECT_EQ(text.bottom - text.top, metrics.tmHeight) << "the register font at " << dpi << " dpi";
        RECT client{};
        GetClientRect(main, &client);
        EXPECT_GE(client.right, ScaleForDpi(790, dpi)) << "the panel does not fit across";
        EXPECT_GE(client.bottom, ScaleForDpi(546, dpi)) << "the panel does not fit down";
    }
};

TEST_F(DpiTest, RegisterStartScreenAndWindowFollowTheScreensDpi) {
    const int dpi = ScreenDpi();
    ASSERT_TRUE(app_.Start()) << app_.DescribeWindows();
    HWND start = WaitForStartScreen(app_);
    ASSERT_NE(start, nullptr) << app_.DescribeWindows();
    ASSERT_TRUE(reg::WaitForRegisterFields(app_)) << app_.DescribeWindows();
    ASSERT_TRUE(app_.WaitIdle());
    SaveScreenshot("start-screen");

    // The start screen: 2 x dpi / 96 pixels a unit, its buttons holding
    // their texts.
    RECT client{};
    GetClientRect(start, &client);
    EXPECT_NEAR(client.right, ScaleForDpi(2 * 170, dpi), 2) << "start screen width at " << dpi;
    EXPECT_EQ(CutTexts(start, kBoldFont), "") << "on the start screen";

    ASSERT_EQ(CreateFromStartScreen(app_, "Scale"), "");
    ASSERT_TRUE(app_.WaitIdle());
    ExpectRegisterAt(dpi);
    SaveScreenshot("main-window", app_.MainWindow());
}

// The dialogs a user reaches from an open account's menu, each at the
// screen's dpi with no text cut off, closed again with Cancel.
TEST_F(DpiTest, EveryDialogHoldsItsTexts) {
    ASSERT_TRUE(app_.Start()) << app_.DescribeWindows();
    ASSERT_EQ(CreateFromStartScreen(app_, "Dialogs"), "");
    ASSERT_TRUE(app_.WaitIdle());
    HWND main = app_.MainWindow();

    // The font each dialog gives its controls.
    const struct {
        int command;
        const char* shot;
        ProgramFont font;
    } dialogs[] = {
        {IDM_ABOUT, "about", kBoldFont},
        {IDM_FIND, "find", kSansSerifFont},
        {IDM_ACCOUNT_INFO, "account-info", kSansSerifFont},
        {IDM_CREATE_ACCOUNT, "create-account", kBoldFont},
        {IDM_OPEN_ACCOUNT, "open-account", kBoldFont},
        {IDM_DELETE_ACCOUNT, "delete-account", kBoldFont},
        {IDM_RENAME_ACCOUNT, "rename-account", kBoldFont},
        {IDM_CREATE_PASSWORD, "create-password", kBoldFont},
        {IDM_REPORTS, "reports", kSansSerifFont},
        {IDM_RESTORE_BACKUP, "restore-backup", kSansSerifFont},
    };
    for (const auto& d : dialogs) {
        ASSERT_TRUE(PostCommand(main, d.command)) << d.shot;
        HWND dialog = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            for (HWND w : TopLevelWindows(app_.Id(), kDialogClass))
                if (w != main && IsWindowVisible(w)) dialog = w;
            return dialog != nullptr;
        })) << d.shot
            << " did not open\n"
            << app_.DescribeWindows();
        ASSERT_TRUE(app_.WaitIdle());
        SaveScreenshot(d.shot, dialog);
        if (ReadMessageBox(dialog)) {
            // A question first (Balance with nothing marked): the system's
            // own box, laid out by the system.
            AnswerMessageBox(app_, IDNO);
            ASSERT_TRUE(WaitGone(dialog)) << d.shot;
            ASSERT_TRUE(app_.WaitIdle());
            continue;
        }
        EXPECT_EQ(CutTexts(dialog, d.font), "") << "in " << d.shot;
        // Cancel, or the system menu's Close for a dialog without one.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        if (!WaitGone(dialog, std::chrono::seconds(3))) PostMessageA(dialog, WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitGone(dialog)) << d.shot << " stayed open";
        // Some commands end with a message (nothing to balance yet).
        if (HWND box = WaitForMessageBox(app_, std::chrono::milliseconds(300))) {
            (void)box;
            AnswerMessageBox(app_);
        }
        ASSERT_TRUE(app_.WaitIdle());
    }
}

// The import preview at the screen's dpi: its lines, list and buttons
// scaled, its check box holding its text.
TEST_F(DpiTest, ImportPreviewHoldsItsTexts) {
    ASSERT_TRUE(app_.Start()) << app_.DescribeWindows();
    ASSERT_EQ(CreateFromStartScreen(app_, "Import"), "");
    ASSERT_TRUE(app_.WaitIdle());
    const std::string text =
        "!Type:Bank\r\nD05/12/2026\r\nT-42.50\r\nPFRESH MARKET\r\n^\r\nD05/19/2026\r\nT-80.00\r\nPDR SMILE\r\n^\r\n";
    const std::string path = AccountsFolder() + "scale.qif";
    ASSERT_TRUE(WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end())));

    constexpr char kImportCaption[] = "Import Bank Statement";
    ASSERT_TRUE(PostCommand(app_.MainWindow(), IDM_IMPORT));
    HWND open = WaitForDialogShowing(app_, kImportCaption, IDOK);
    ASSERT_NE(open, nullptr) << app_.DescribeWindows();
    HWND name = GetDlgItem(open, 1148);  // the file name: a combo box, or an edit
    if (!name) name = GetDlgItem(open, 1152);
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(SetWindowTextUtf8(name, path));
    ASSERT_TRUE(ClickButton(open, IDOK));
    ASSERT_TRUE(WaitGone(open));
    HWND preview = WaitForDialogShowing(app_, kImportCaption, kIdImportList);
    ASSERT_NE(preview, nullptr) << app_.DescribeWindows();
    HWND list = GetDlgItem(preview, kIdImportList);
    ASSERT_TRUE(WaitUntil([&] { return SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == 2; }));
    ASSERT_TRUE(app_.WaitIdle());
    SaveScreenshot("import-preview", preview);

    const int dpi = ScreenDpi();
    const RECT ok = ClientPlace(GetDlgItem(preview, IDOK));
    EXPECT_NEAR(ok.right - ok.left, ScaleForDpi(2 * 40, dpi), 1) << "OK's width at " << dpi;
    EXPECT_NEAR(ok.bottom - ok.top, ScaleForDpi(2 * 14, dpi), 1) << "OK's height at " << dpi;
    EXPECT_EQ(CutTexts(preview, kSansSerifFont), "") << "in the import preview";
    ASSERT_TRUE(ClickButton(preview, IDCANCEL));
    ASSERT_TRUE(WaitGone(preview));
}

// A move to a 144-dpi screen: the window takes the suggested rectangle and
// lays the register out at 144 dpi, with a font of 20 pixels.
TEST_F(DpiTest, DpiChangedMessageLaysTheWindowOutAgain) {
    ASSERT_TRUE(app_.Start()) << app_.DescribeWindows();
    ASSERT_EQ(CreateFromStartScreen(app_, "Moved"), "");
    ASSERT_TRUE(app_.WaitIdle());
    HWND main = app_.MainWindow();

    RECT before{};
    GetWindowRect(main, &before);
    const int from = ScreenDpi();
    const RECT suggested = {10, 5, 10 + MulDiv(before.right - before.left, 144, from),
                            5 + MulDiv(before.bottom - before.top, 144, from)};
    ASSERT_NO_FATAL_FAILURE(SendDpiChanged(main, 144, suggested));

    RECT after{};
    GetWindowRect(main, &after);
    EXPECT_EQ(after.left, suggested.left);
    EXPECT_EQ(after.top, suggested.top);
    // Never smaller than suggested, unless the screen is smaller still.
    EXPECT_GE(after.right - after.left,
              std::min<int>(suggested.right - suggested.left, GetSystemMetrics(SM_CXMAXTRACK)));
    ExpectRegisterAt(144);
    SaveScreenshot("after-move-to-144-dpi", main);
}

// An open dialog moved to a 144-dpi screen takes the suggested place and
// lays its controls out at 144 dpi.
TEST_F(DpiTest, DpiChangedMessageLaysAnOpenDialogOutAgain) {
    ASSERT_TRUE(app_.Start()) << app_.DescribeWindows();
    ASSERT_EQ(CreateFromStartScreen(app_, "Find"), "");
    ASSERT_TRUE(app_.WaitIdle());
    ASSERT_TRUE(PostCommand(app_.MainWindow(), IDM_FIND));
    HWND find = app_.WaitForDialog("Find");
    ASSERT_NE(find, nullptr) << app_.DescribeWindows();
    ASSERT_TRUE(app_.WaitIdle());

    const RECT suggested = {40, 30, 40 + 600, 30 + 200};
    ASSERT_NO_FATAL_FAILURE(SendDpiChanged(find, 144, suggested));
    RECT after{};
    GetWindowRect(find, &after);
    EXPECT_EQ(after.left, suggested.left);
    EXPECT_EQ(after.top, suggested.top);
    // Find Next (stored at 137, 4, 37 x 12) at two pixels a unit times 1.5.
    const RECT next = ClientPlace(GetDlgItem(find, IDOK));
    EXPECT_EQ(next.left, 411);
    EXPECT_EQ(next.top, 12);
    EXPECT_EQ(next.right - next.left, 111);
    EXPECT_EQ(next.bottom - next.top, 36);
    SaveScreenshot("find-after-move-to-144-dpi", find);
    PostMessageA(find, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitGone(find));
}

}  // namespace
}  // namespace e2e
