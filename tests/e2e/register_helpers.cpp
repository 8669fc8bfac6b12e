/*
 * Helpers the register tests use to drive the running program and inspect its account file.
 * OpenWrittenAccount writes an account file with a header block and given records, starts the
 * program and opens that account. The input helpers first pass the keyboard to the focused field
 * and then wait for the program to go idle. Field windows are found from control ids laid out row
 * by row. StoredRecords reads the records back from the file as fixed 128-byte blocks.
 */
#include "register_helpers.h"

#include <cstdio>
#include <cstring>

namespace e2e::reg {
namespace {

using namespace accounts;

constexpr char kTestAccountName[] = "Register Test";

template <typename T>
T ValueAt(const std::vector<uint8_t>& bytes, size_t offset) {
    T value{};
    // The caller must ensure that offset + sizeof(T) lies within bytes.
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

std::string TextAt(const std::vector<uint8_t>& bytes, size_t offset, size_t width) {
    const char* text = reinterpret_cast<const char*>(bytes.data() + offset);
    // Text ends at the first NUL or after width bytes, whichever comes first.
    return std::string(text, strnlen(text, width));
}

bool Handled(Program& app) { return app.WaitIdle(); }

// The focused field (or the dialog control, while one is up) gets the
// keyboard, with the program in front. Brought back to the front, the main
// window passes the focus on to the register field it keeps; the keys wait
// until it has. The program settles first: just after another window took
// the foreground, its thread can still report the focus it is about to lose,
// and a focus given back before that loss is lost with it.
bool KeyboardToFocus(Program& app) {
    if (!Handled(app)) return false;
    HWND focus = FocusedWindow(app.MainWindow());
    // When a field has the focus, that field is focused directly. Otherwise the main window is
    // activated and the program is left to settle so that it can hand the focus on.
    return focus ? FocusControl(focus) : Activate(app.MainWindow()) && Handled(app);
}

}  // namespace

std::string OpenWrittenAccount(Program& app, const std::vector<Tx>& records) {
    return OpenWrittenAccount(app, records, "20260831");
}

// Returns an empty string on success, or a message naming the step that failed.
std::string OpenWrittenAccount(Program& app, const std::vector<Tx>& records, const std::string& statementDate) {
    std::vector<std::vector<uint8_t>> blocks = {HeaderBlock(kTestAccountName, 0.0, statementDate)};
    for (const Tx& tx : records)
        blocks.push_back(RecordBlock(tx.date, tx.description, tx.payment, tx.deposit, tx.cleared));
    if (!WriteAccount(kFirstSlot, blocks)) return "the account file could not be written";
    if (!app.Start()) return "no main window\n" + app.DescribeWindows();
    const std::string opened = OpenFirstFromStartScreen(app, std::string("Ledgerpad - [") + kTestAccountName + "]");
    if (!opened.empty()) return opened;
    return Handled(app) ? "" : "the program did not settle";
}

std::vector<Tx> Numbered(int count) {
    std::vector<Tx> records;
    for (int i = 0; i < count; ++i) {
        char date[9];
        // Spreads the records over days 1 to 28 of successive months so every date is valid. For
        // example, i = 29 gives "20260202".
        std::snprintf(date, sizeof date, "2026%02d%02d", 1 + i / 28, 1 + i % 28);
        records.push_back({.date = date, .description = "r" + std::to_string(i + 1), .payment = 1});
    }
    return records;
}

HWND FieldWindow(HWND main, int row, int field) {
    // Field ids run row-major from kFirstFieldId, kFieldsPerRow ids to a row.
    return GetDlgItem(main, kFirstFieldId + kFieldsPerRow * row + field);
}

// The ending-balance box is used as the sign that the register controls have been created.
bool RegisterFieldsMade(HWND main) { return main && GetDlgItem(main, kEndingBox) != nullptr; }

bool WaitForRegisterFields(const Program& app) {
    return WaitUntil([&] { return RegisterFieldsMade(app.MainWindow()); });
}

std::string FieldText(const Program& app, int row, int field) {
    return WindowText(FieldWindow(app.MainWindow(), row, field));
}

std::string BoxText(const Program& app, int id) { return ControlText(app.MainWindow(), id); }

Place FocusedPlace(const Program& app) {
    HWND focus = FocusedWindow(app.MainWindow());
    const int id = focus ? GetDlgCtrlID(focus) : 0;
    const int index = id - kFirstFieldId;
    // Anything other than a register field, including no focus at all, yields a default Place.
    if (index < 0 || index >= kRows * kFieldsPerRow) return {};
    return {index / kFieldsPerRow, index % kFieldsPerRow};
}

// Returns the last place it saw even when the wait runs out, so a failing assertion shows where
// the focus actually was.
Place WaitForFocus(const Program& app, int row, int field) {
    Place now;
    WaitUntil([&] {
        now = FocusedPlace(app);
        return now == Place{row, field};
    });
    return now;
}

bool Type(Program& app, const std::string& text) { return KeyboardToFocus(app) && TypeText(text) && Handled(app); }

bool Press(Program& app, WORD key, std::initializer_list<WORD> modifiers) {
    return KeyboardToFocus(app) && PressKey(key, modifiers) && Handled(app);
}

bool Click(Program& app, int row, int field) {
    HWND target = FieldWindow(app.MainWindow(), row, field);
    if (!target || !KeyboardToFocus(app)) return false;
    // The messages are posted, not sent, so Handled waits until the program has processed them.
    // (3,3) is a point just inside the field's client area.
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PostMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    return Handled(app);
}

bool Wheel(Program& app, int delta) {
    HWND focus = FocusedWindow(app.MainWindow());
    if (!focus) return false;
    // The delta goes in the high word as a signed short: -120 is one notch down and 120 is one
    // notch up.
    PostMessageA(focus, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))), 0);
    return Handled(app);
}

HWND ScrollBar(const Program& app) {
    for (HWND child : ChildWindows(app.MainWindow()))
        if (ClassName(child) == "ScrollBar") return child;
    return nullptr;
}

bool Scroll(Program& app, int code, int position) {
    HWND bar = ScrollBar(app);
    if (!bar) return false;
    // The scroll message goes to the main window, with the bar's handle in lParam and the code and
    // thumb position packed into wParam.
    PostMessageA(app.MainWindow(), WM_VSCROLL, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(bar));
    return Handled(app);
}

std::optional<MessageBoxText> TakeMessage(Program& app, Duration timeout) {
    HWND box = WaitForMessageBox(app, timeout);
    if (!box) return std::nullopt;
    // The text is read before OK is clicked. If the box cannot be closed, nothing is returned even
    // though it was read.
    std::optional<MessageBoxText> text = ReadMessageBox(box);
    if (!ClickButton(box, IDOK) || !WaitGone(box)) return std::nullopt;
    Handled(app);
    return text;
}

bool NoMessage(Program& app) {
    Handled(app);
    return WaitForMessageBox(app, Duration(300)) == nullptr;
}

std::vector<Tx> StoredRecords() {
    const std::vector<uint8_t> file = FileBytes(kFirstSlot);
    std::vector<Tx> records;
    // The first 128-byte block is the header and is skipped. A trailing partial block is ignored.
    for (size_t at = 128; at + 128 <= file.size(); at += 128) {
        Tx tx;
        // An 'R' in the first byte of a record marks it as cleared.
        tx.cleared = file[at] == 'R';
        tx.date = TextAt(file, at + 2, 9);
        tx.num = TextAt(file, at + 15, 5);
        tx.description = TextAt(file, at + 22, 90);
        tx.payment = ValueAt<double>(file, at + 112);
        tx.deposit = ValueAt<double>(file, at + 120);
        records.push_back(tx);
    }
    return records;
}

std::string Descriptions(const std::vector<Tx>& records) {
    std::string out;
    for (const Tx& tx : records) out += (out.empty() ? "" : " ") + tx.description;
    return out;
}

}  // namespace e2e::reg
