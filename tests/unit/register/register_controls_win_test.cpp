// The register on real edit controls in a test window: the field rules as
// the controls show them, the field window procedure's handling of keys,
// characters, clicks, the wheel and the clipboard, the scroll bar, the
// painting, and a save that reaches the disk.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/account.h"
#include "model/account_builder.h"
#include "register/edit_window.h"
#include "register/multi_records.h"
#include "register/register.h"
#include "register/register_display.h"
#include "register/register_host.h"
#include "register/register_host_win.h"
#include "register/register_layout.h"
#include "storage/data_file.h"
#include "storage/save_account.h"
#include "ui/storage_messages.h"
#include "ui/message_box.h"
#include "values/date.h"

namespace {

using model_test::Cleared;
using model_test::Tx;

// One message box that code under test tried to show, kept with its title and text so a test can
// check which message appeared.
struct CapturedBox {
    std::string title;
    std::string text;
};
// Cleared in SetUp and filled by CaptureBox; tests expect it to stay empty unless they provoke a
// refusal.
std::vector<CapturedBox> g_boxes;

// Installed through SetMessageBoxFunction in SetUp in place of a real box. Its arguments come text
// first, title second, and are stored title first. Returning IDOK lets the calling code go on as
// if the user had pressed OK, so no test ever blocks on a dialog.
int CaptureBox(HWND__*, const char* text, const char* title, unsigned) {
    g_boxes.push_back({title, text});
    return IDOK;
}

// Routes WM_VSCROLL to ScrollRegister, passing on the scroll code and the scroll-bar handle. The
// scroll tests send WM_VSCROLL to parent_ and so reach the register's scroll handling; every other
// message gets default handling.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL) {
        ScrollRegister(wParam, lParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The lambda runs once, on the first call, through the function-local static, so the class is
// registered a single time for all tests; later calls just return the name.
const char* ParentClass() {
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        wc.lpszClassName = "RegisterTestParent";
        RegisterClassA(&wc);
        return "RegisterTestParent";
    }();
    return name;
}

// Drains everything queued for this thread without waiting, so messages that the controls posted
// are handled before a test checks the focus or the text.
void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

class RegisterWindowTest : public ::testing::Test {
protected:
    // The capture goes in first so that no box shown during setup reaches the screen. The date
    // format is fixed so expected texts such as "03/02/26" hold. The field procedures are attached
    // only after the controls exist and the Win32 host is set.
    void SetUp() override {
        g_boxes.clear();
        previousBox_ = SetMessageBoxFunction(CaptureBox);
        g_Date.SetDateFormat(kFormatMMDDYY);
        parent_ = CreateWindowExA(0, ParentClass(), "register", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 820, 600,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(parent_, nullptr);
        ASSERT_TRUE(CreateRegisterControls(parent_, GetModuleHandleA(nullptr), 0));
        SetRegisterHost(&TheWin32RegisterHost());  // as the main window does
        ASSERT_TRUE(AttachFieldProcedures());
        SetForegroundWindow(parent_);
        Pump();
        ClearRegister();
        g_Account.ClearAccount();
        g_Account.needsSaving = false;
        // With an empty current file name, only SaveInto gives a test a path to write to.
        CopyFixedText(g_CurrentAccountFile, sizeof g_CurrentAccountFile, "");
    }
    // DestroyWindow also destroys the child controls, so their handles in g_hFieldWindows and
    // g_hScrollBar are nulled before the next test creates new ones. Both files go before the
    // folder, since RemoveDirectoryA removes only an empty directory.
    void TearDown() override {
        ClearRegister();
        g_Account.ClearAccount();
        g_Account.isOpen = false;
        g_Account.needsSaving = false;
        DestroyWindow(parent_);
        for (HWND& field : g_hFieldWindows) field = nullptr;
        g_hScrollBar = nullptr;
        SetRegisterHost(nullptr);
        SetMessageBoxFunction(previousBox_);
        if (!folder_.empty()) {
            DeleteFileA((folder_ + "\\T.LPD").c_str());
            DeleteFileA((folder_ + "\\TI.LPD").c_str());
            RemoveDirectoryA(folder_.c_str());
        }
    }

    // Builds the account, then shows the last screenful as opening a file does. Pump lets messages
    // posted during the fill run.
    void Open(const std::vector<Tx>& txs, int view = ViewAll) {
        model_test::Build(g_Account, txs);
        g_Account.isOpen = true;
        g_Account.view = view;
        g_MultiRecords.ShowLastRecords();
        Pump();
    }
    // Saves go to a file of the test's own.
    void SaveInto() {
        // The folder is named by the process id, so separate test processes write to separate
        // files. Setting folder_ is also what makes TearDown delete the files and the folder.
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        folder_ = std::string(temp) + "ledger_register_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder_.c_str(), nullptr);
        CopyFixedText(g_CurrentAccountFile, sizeof g_CurrentAccountFile, (folder_ + "\\T.LPD").c_str());
    }

    // Maps a row and field to its control through the id offset from kFirstFieldId, the same
    // indexing the tests use for the opening and ending balance boxes.
    static HWND Field(int row, int field) { return g_hFieldWindows[FieldId(row, field) - kFirstFieldId]; }
    // Reads at most 255 characters and the terminator, enough for any register field here.
    static std::string Text(HWND control) {
        char text[256] = {};
        GetWindowTextA(control, text, sizeof text);
        return text;
    }
    static std::string Text(int row, int field) { return Text(Field(row, field)); }
    static void SetText(int row, int field, const char* text) { SetWindowTextA(Field(row, field), text); }
    // The key-up lParam 0xC0000001 sets the previous-state and transition bits with a repeat count
    // of 1, as a real release would. The WM_KEYDOWN result is returned so a test can see whether
    // the procedure consumed the key.
    static LRESULT Key(HWND control, UINT vk) {
        const LRESULT result = SendMessageA(control, WM_KEYDOWN, vk, 1);
        SendMessageA(control, WM_KEYUP, vk, 0xC0000001);
        return result;
    }
    // The cast through unsigned char keeps characters above 127 from being sign-extended into
    // WPARAM.
    static void Char(HWND control, char ch) { SendMessageA(control, WM_CHAR, static_cast<unsigned char>(ch), 1); }
    // Sends a button-down at client point (2,2), then the matching button-up: a left-up for
    // WM_LBUTTONDOWN and a right-up for any other message.
    static void Click(HWND control, UINT message = WM_LBUTTONDOWN) {
        SendMessageA(control, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, MAKELPARAM(2, 2));
        SendMessageA(control, message == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP, 0, MAKELPARAM(2, 2));
    }

    HWND parent_ = nullptr;
    MessageBoxFunction previousBox_ = nullptr;
    std::string folder_;
};

// Amounts with two decimals get thousands separators, while "1234.5" is shown as given. GetInput
// reads the control back without separators, and a letter in an amount marks the field invalid.
TEST_F(RegisterWindowTest, FieldsShowSeparatorsAndReadAmountsBack) {
    EditWindow payment(FieldId(0, PAYMENT_FLD), kKindAmount);
    payment.SetText("1234.50");
    EXPECT_EQ(Text(0, PAYMENT_FLD), "1,234.50");
    payment.SetText("1234.5");
    EXPECT_EQ(Text(0, PAYMENT_FLD), "1234.5");
    EditWindow balance(FieldId(0, BALANCE_FLD), kKindBalance);
    balance.SetText("1234567.89");
    EXPECT_EQ(Text(0, BALANCE_FLD), "1,234,567.89");

    char out[kFieldTextSize];
    SetText(0, PAYMENT_FLD, "1,234.56");
    payment.GetInput(out);
    EXPECT_STREQ(out, "1234.56");
    EXPECT_STREQ(payment.Text(), "1234.56");
    EXPECT_FALSE(payment.IsInvalid());
    EXPECT_EQ(Text(0, PAYMENT_FLD), "1,234.56");  // the control keeps what was typed
    SetText(0, PAYMENT_FLD, "12a");
    payment.GetInput(out);
    EXPECT_TRUE(payment.IsInvalid());
}

// A lowercase r is stored as "R", and a second character is refused. Of the 120 characters typed
// into the description, the control keeps kFieldReadSize - 1, so the typing limit matches the size
// read back.
TEST_F(RegisterWindowTest, TheReconcileFieldTakesOneCapitalLetter) {
    HWND r = Field(0, RECONCILE_FLD);
    Char(r, 'r');
    Char(r, 'x');
    EXPECT_EQ(Text(r), "R");
    const std::string longText(120, 'd');
    HWND description = Field(0, DESC_FLD);
    for (char ch : longText) Char(description, ch);
    EXPECT_EQ(Text(description).size(), kFieldReadSize - 1);  // nothing typed is cut off later
}

// After the fill from the top, the five records occupy rows 0 to 4 and the later rows stay empty.
// After row 2 the balance is 100 - 25 + 12,345,678 = 12,345,753.00, and the test expects asterisks
// of the field's shape there. The ending balance, 12,345,752.00 after row 4's payment of 1, is
// shown the same way.
TEST_F(RegisterWindowTest, DisplayRecordsFillsTheControls) {
    model_test::Build(g_Account, {{.desc = "a", .date = "20260301", .deposit = 100},
                                  {.desc = "b", .date = "20260302", .check = 7, .payment = 25},
                                  {.desc = "c", .date = "20260303", .deposit = 12345678},
                                  {.desc = "d", .date = "20260304"},
                                  {.desc = "e", .date = "20260305", .payment = 1}});
    g_Account.isOpen = true;
    g_Account.view = ViewAll;
    g_MultiRecords.Refill(RefillAt::Top());
    EXPECT_EQ(g_MultiRecords.LastFilledRow(), 4);
    for (int row = 0; row < kRegisterRows; ++row)
        EXPECT_EQ(Text(row, DESC_FLD), row <= 4 ? std::string(1, static_cast<char>('a' + row)) : "") << row;
    EXPECT_EQ(Text(1, DATE_FLD), "03/02/26");
    EXPECT_EQ(Text(1, NUM_FLD), "7");
    EXPECT_EQ(Text(1, PAYMENT_FLD), "25.00");
    EXPECT_EQ(Text(1, DEPOSIT_FLD), "");
    EXPECT_EQ(Text(2, DEPOSIT_FLD), "12,345,678.00");
    EXPECT_EQ(Text(2, BALANCE_FLD), "*,***,***.**");
    EXPECT_EQ(Text(g_hFieldWindows[kEndingBalanceId - kFirstFieldId]), "*,***,***.**");

    // A new date format changes only the shown text on redisplay; the stored date keeps its
    // YYYYMMDD form.
    g_Date.SetDateFormat(kFormatYYMMDD);
    DisplayRecords();
    EXPECT_EQ(Text(1, DATE_FLD), "26/03/02");
    EXPECT_STREQ(g_Account.Head()->next->record->date, "20260302");
    g_Date.SetDateFormat(kFormatMMDDYY);
}

// With only one cleared record, the current view adds a blank record, so the count becomes 2. That
// blank record fills row 0 with an empty description, and the cleared deposit appears as the
// opening balance.
TEST_F(RegisterWindowTest, CurrentViewOfClearedRecordsGetsABlankRow) {
    model_test::Build(g_Account, {Cleared({.desc = "OPENING BALANCE", .date = "20260301", .deposit = 250})});
    g_Account.isOpen = true;
    g_Account.view = ViewCurrent;
    g_MultiRecords.Refill(RefillAt::Top());
    EXPECT_EQ(g_Account.RecordCount(), 2u);
    EXPECT_EQ(g_MultiRecords.LastFilledRow(), 0);
    EXPECT_EQ(Text(0, DESC_FLD), "");
    EXPECT_EQ(Text(g_hFieldWindows[kOpeningBalanceId - kFirstFieldId]), "250.00");
}

TEST_F(RegisterWindowTest, TypingMarksTheAccountChangedButASpaceDoesNot) {
    Open({{.desc = "a", .date = "20260301"}});
    HWND description = Field(0, DESC_FLD);
    struct Step {
        UINT message;
        WPARAM code;
        bool needsSaving;
    };
    const Step steps[] = {
        {WM_CHAR, ' ', false}, {WM_KEYDOWN, VK_LEFT, false},  {WM_CHAR, 'x', true},
        {WM_CHAR, '\b', true}, {WM_KEYDOWN, VK_DELETE, true}, {WM_CUT, 0, true},
        {WM_UNDO, 0, true},
    };
    // The flag is cleared before each step, so every expectation covers that message alone: the
    // space and Left leave it false, while a character, Backspace, Delete, cut and undo set it.
    for (const Step& s : steps) {
        g_Account.needsSaving = false;
        SendMessageA(description, s.message, s.code, 1);
        EXPECT_EQ(g_Account.needsSaving, s.needsSaving) << "message " << s.message << " code " << s.code;
    }
}

TEST_F(RegisterWindowTest, TabAndEnterMoveTheFocusAndLeaveNoCharacter) {
    Open({{.desc = "a", .date = "20260301"}, {.desc = "b", .date = "20260302"}});
    g_MultiRecords.SetFocusToRecordAndField(1, DESC_FLD);
    HWND description = Field(1, DESC_FLD);
    ASSERT_EQ(GetFocus(), description);
    // The Tab key is followed by the '\t' character a keyboard would send; the description must
    // stay "b", so that character never reaches the text.
    Key(description, VK_TAB);
    Char(description, '\t');
    EXPECT_EQ(GetFocus(), Field(1, PAYMENT_FLD));
    EXPECT_EQ(Text(description), "b");
    SetWindowTextA(Field(1, PAYMENT_FLD), "25");
    // Enter commits row 1, showing "25" as "25.00", and adds a blank record in row 2, taking the
    // count from 2 to 3.
    Key(Field(1, PAYMENT_FLD), VK_RETURN);
    Char(Field(1, PAYMENT_FLD), '\r');
    EXPECT_EQ(GetFocus(), Field(2, DATE_FLD));
    EXPECT_EQ(Text(1, PAYMENT_FLD), "25.00");
    EXPECT_EQ(g_Account.RecordCount(), 3u);
    // Up from the untouched blank record takes it away again.
    EXPECT_EQ(Key(Field(2, DATE_FLD), VK_UP), 0);
    // The blank record is gone, so the count is back to 2 and the focus is on the record above.
    EXPECT_EQ(GetFocus(), Field(1, DATE_FLD));
    EXPECT_EQ(g_Account.RecordCount(), 2u);
}

TEST_F(RegisterWindowTest, ClicksMoveTheFocusExceptOnBalances) {
    Open({{.desc = "a", .date = "20260301"}, {.desc = "b", .date = "20260302"}, {.desc = "c", .date = "20260303"}});
    g_MultiRecords.SetFocusToRecordAndField(0, NUM_FLD);
    // A click, a double click and a release on any balance field or box leave the focus on row 0's
    // Num.
    for (HWND balance : {Field(1, BALANCE_FLD), g_hFieldWindows[kOpeningBalanceId - kFirstFieldId],
                         g_hFieldWindows[kEndingBalanceId - kFirstFieldId]}) {
        Click(balance);
        SendMessageA(balance, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageA(balance, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        EXPECT_EQ(GetFocus(), Field(0, NUM_FLD));
    }
    Click(Field(2, DESC_FLD));
    EXPECT_EQ(GetFocus(), Field(2, DESC_FLD));
    EXPECT_EQ(g_MultiRecords.Focus(), 2);
    // The empty row below the last record: as Down, a blank record.
    Click(Field(3, DESC_FLD));
    EXPECT_EQ(GetFocus(), Field(3, DATE_FLD));
    EXPECT_EQ(g_Account.RecordCount(), 4u);
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(RegisterWindowTest, RefusedInputShowsItsMessageAndKeepsTheFocus) {
    Open({{.desc = "a", .date = "20260301"}, {.desc = "b", .date = "20260302"}});
    g_MultiRecords.SetFocusToRecordAndField(1, PAYMENT_FLD);
    // "$5" is refused when Tab tries to leave the field. Exactly one box appears, the focus stays,
    // and the text is left as typed.
    SetText(1, PAYMENT_FLD, "$5");
    Key(Field(1, PAYMENT_FLD), VK_TAB);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].title, "Amount Error");
    EXPECT_EQ(GetFocus(), Field(1, PAYMENT_FLD));
    EXPECT_EQ(Text(1, PAYMENT_FLD), "$5");
}

TEST_F(RegisterWindowTest, WheelAndScrollBarMoveTheRows) {
    std::vector<std::string> names;
    std::vector<Tx> txs;
    for (int i = 0; i < 40; ++i) names.push_back("r" + std::to_string(i));
    for (int i = 0; i < 40; ++i) txs.push_back({.desc = names[i].c_str(), .date = "20260301"});
    // With 40 records, the last screenful starts at record 22.
    Open(txs);
    ASSERT_EQ(g_MultiRecords.TopIndex(), 22);
    g_MultiRecords.SetFocusToRecordAndField(5, DESC_FLD);
    // Half a notch waits; the second half moves one row down.
    SendMessageA(Field(5, DESC_FLD), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-60)), 0);
    EXPECT_EQ(g_MultiRecords.Focus(), 5);
    SendMessageA(Field(5, DESC_FLD), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-60)), 0);
    EXPECT_EQ(g_MultiRecords.Focus(), 6);
    EXPECT_EQ(GetFocus(), Field(6, DESC_FLD));

    // Page up moves the top from 22 to 4. The bar's position is the top plus the focused row, 4 +
    // 6 = 10, and its range ends at 39, the last record's index.
    SendMessageA(parent_, WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), reinterpret_cast<LPARAM>(g_hScrollBar));
    EXPECT_EQ(g_MultiRecords.TopIndex(), 4);
    EXPECT_EQ(GetScrollPos(g_hScrollBar, SB_CTL), 4 + 6);
    int low = -1, high = -1;
    GetScrollRange(g_hScrollBar, SB_CTL, &low, &high);
    EXPECT_EQ(high, 39);

    // Dropping the thumb at 12 makes record 12 the top row and moves the focus to row 0's Date.
    SendMessageA(parent_, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 12), reinterpret_cast<LPARAM>(g_hScrollBar));
    EXPECT_EQ(g_MultiRecords.TopIndex(), 12);
    EXPECT_EQ(Text(0, DESC_FLD), "r12");
    EXPECT_EQ(GetFocus(), Field(0, DATE_FLD));
    // The last position does nothing.
    SendMessageA(parent_, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 39), reinterpret_cast<LPARAM>(g_hScrollBar));
    EXPECT_EQ(g_MultiRecords.TopIndex(), 12);
    // Thumb tracking leaves the rows where they are; only the drop moves them.
    SendMessageA(parent_, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 30), reinterpret_cast<LPARAM>(g_hScrollBar));
    EXPECT_EQ(g_MultiRecords.TopIndex(), 12);
}

TEST_F(RegisterWindowTest, PasteIsTypingAndLosingTheFocusDropsTheSelection) {
    Open({{.desc = "a", .date = "20260301"}});
    g_MultiRecords.SetFocusToRecordAndField(0, DESC_FLD);
    HWND description = Field(0, DESC_FLD);
    DWORD start = 0, end = 0;
    // On arrival the whole text "a" is selected, so the selection ends at 1. WM_KILLFOCUS then
    // collapses it.
    SendMessageA(description, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end, 1u);  // the whole text is selected on arrival
    SendMessageA(description, WM_KILLFOCUS, 0, 0);
    SendMessageA(description, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, end);

    g_Account.needsSaving = false;
    // This uses the system clipboard: the cut puts "a" there, and the paste brings it back. Both
    // count as typing.
    SendMessageA(description, EM_SETSEL, 0, -1);
    SendMessageA(description, WM_CUT, 0, 0);
    EXPECT_TRUE(g_Account.needsSaving);
    EXPECT_EQ(Text(description), "");
    g_Account.needsSaving = false;
    SendMessageA(description, WM_PASTE, 0, 0);
    EXPECT_TRUE(g_Account.needsSaving);
    EXPECT_EQ(Text(description), "a");
}

TEST_F(RegisterWindowTest, ACommittedRowReachesTheDisk) {
    SaveInto();
    FillAccountHeader(g_Account.header, "Test", 0, "20260101", 2026, 1);
    Open({{.desc = "a", .date = "20260301"}, {.desc = "b", .date = "20260305"}});
    g_MultiRecords.SetFocusToRecordAndField(1, DATE_FLD);
    SetText(1, DATE_FLD, "2/28/26");
    // The change flag is set so that the commit triggered by Up has something to save.
    g_Account.needsSaving = true;
    Key(Field(1, DATE_FLD), VK_UP);
    // gtest evaluates the streamed message only on failure, so g_boxes[0] is read only when a box
    // exists.
    ASSERT_TRUE(g_boxes.empty()) << g_boxes[0].text;
    EXPECT_FALSE(g_Account.needsSaving);

    Account read;
    DataFile file;
    // The file read back shows that the commit both sorted the records, putting b before a by its
    // new date 2026-02-28, and saved them.
    ASSERT_TRUE(ReadAccountOrTell(file, g_CurrentAccountFile, read));
    EXPECT_EQ(model_test::Order(read), "b a");
    EXPECT_STREQ(read.Head()->record->date, "20260228");
}

TEST_F(RegisterWindowTest, ASaveAfterTheFocusedRecordWasDeletedLeavesItAlone) {
    SaveInto();
    FillAccountHeader(g_Account.header, "Test", 0, "20260101", 2026, 1);
    Open({{.desc = "a", .date = "20260301"}, {.desc = "b", .date = "20260305"}, {.desc = "c", .date = "20260306"}});
    g_MultiRecords.SetFocusToRecordAndField(1, DESC_FLD);
    RecordNode* deleted = g_MultiRecords.RowNode(1);
    // The focused row's node is unlinked and freed while the register still shows it.
    g_Account.Unlink(deleted).reset();
    // The freed node is only compared; its memory is scribbled over.
    EXPECT_EQ(g_MultiRecords.FocusedNodeInList(), nullptr);
    // The save writes the remaining records in order, a then c.
    ASSERT_EQ(SaveAccount(), SaveOutcome::Saved);
    Account read;
    DataFile file;
    ASSERT_TRUE(ReadAccountOrTell(file, g_CurrentAccountFile, read));
    EXPECT_EQ(model_test::Order(read), "a c");
}

TEST_F(RegisterWindowTest, FrameAndHeadersArePainted) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // A white 820 by 560 memory bitmap stands in for the window, so pixels can be read back with
    // GetPixel.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 820, 560);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, 820, 560};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const int left = 5, width = 798;
    DrawRegisterFrame(dc, left, width);
    DrawRegisterHeaders(dc, left);
    struct Pixel {
        int x, y;
        COLORREF color;
    };
    // Reading inward from the left edge: black, light grey, white. At the right edge: black, then
    // dark grey. There are dark grey lines at y 26 and y 484, and black at y 545.
    const Pixel pixels[] = {
        {left, 300, RGB(0, 0, 0)},
        {left + 1, 300, RGB(192, 192, 192)},
        {left + 2, 300, RGB(255, 255, 255)},
        {left + width - 1, 300, RGB(0, 0, 0)},
        {left + width - 2, 300, RGB(128, 128, 128)},
        {left + 300, 484, RGB(128, 128, 128)},
        {left + 300, 26, RGB(128, 128, 128)},
        {left + 300, 545, RGB(0, 0, 0)},
    };
    for (const Pixel& p : pixels) EXPECT_EQ(GetPixel(dc, p.x, p.y), p.color) << p.x << "," << p.y;
    // Header text on light grey inside its rectangle.
    int grey = 0, dark = 0;
    // The first header's area must hold both grey background and dark text pixels; no exact glyph
    // pixels are checked.
    for (int y = 3; y < 27; ++y)
        for (int x = left + 21; x < left + 87; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            grey += c == RGB(192, 192, 192);
            dark += GetRValue(c) < 100;
        }
    EXPECT_GT(grey, 0);
    EXPECT_GT(dark, 0);
    // The previous bitmap is selected back into the DC before this one is deleted, since a bitmap
    // still selected into a DC cannot be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

}  // namespace
