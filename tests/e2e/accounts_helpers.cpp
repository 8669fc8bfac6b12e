/*
 * Drives the program's dialogs through real key presses and clicks, and builds account files byte
 * by byte for the tests. Each wait polls through WaitUntil and gives up at its deadline; the
 * dialog and message-box finders also give up as soon as the program stops running. Typing goes
 * through TypeInPlace: it selects all the text, deletes it, types the new text, then checks the
 * field's length. When the field takes fewer characters than were typed, it also checks that every
 * key was consumed. TypeInto and EnterPassword repeat this up to three times when the text that
 * arrived differs. HeaderBlock and RecordBlock fill zeroed 128-byte blocks through Put and
 * PutText, and WriteAccount joins them in the order given.
 */
#include "accounts_helpers.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace e2e::accounts {
namespace {

// A window counts as a message box exactly when ReadMessageBox can read one from it; the finders
// use this to tell message boxes from the program's own dialogs of the same class.
bool IsMessageBox(HWND window) { return ReadMessageBox(window).has_value(); }

template <typename T>
void Put(std::vector<uint8_t>& block, size_t offset, const T& value) {
    // Copies the value's raw bytes in the machine's byte order; the caller keeps offset plus
    // sizeof value within the block.
    std::memcpy(block.data() + offset, &value, sizeof value);
}

void PutText(std::vector<uint8_t>& block, size_t offset, size_t width, const std::string& text) {
    // At most width - 1 bytes are copied and no terminator is written, so the field ends in a zero
    // byte only because the blocks are zero-filled first; a 100-character name in the 89-wide name
    // field keeps its first 88.
    std::memcpy(block.data() + offset, text.data(), std::min(text.size(), width - 1));
}

// Year and day of the year of a YYYYMMDD text.
void YearAndDay(const std::string& date, uint16_t& year, uint16_t& day) {
    // Any other length leaves year and day as the caller set them, which is zero in both block
    // builders.
    if (date.size() != 8) return;
    const int y = std::stoi(date.substr(0, 4));
    const int m = std::stoi(date.substr(4, 2));
    const int d = std::stoi(date.substr(6, 2));
    // Days in the months before each month of a common year, indexed by m - 1.
    static const int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    year = static_cast<uint16_t>(y);
    // For 20260831, 2026 is not a leap year, so 212 + 31 = 243; for 20240301 the leap day is
    // added, giving 59 + 1 + 1 = 61.
    day = static_cast<uint16_t>(kBefore[m - 1] + d + (leap && m > 2 ? 1 : 0));
}

// A full field refuses the last keys without a visible change, so its text
// matching says nothing about whether they are still queued; they would land
// in whatever gets the focus next. Keys arrive in order: once a Home key has
// moved the caret, every key typed before it has been handled.
bool KeysArrived(HWND field) {
    // The field's current selection start and end as one pair, read fresh on each poll.
    auto caret = [&] {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return std::pair<DWORD, DWORD>{start, end};
    };
    const auto length = static_cast<DWORD>(SendMessageA(field, WM_GETTEXTLENGTH, 0, 0));
    // An empty field offers no caret movement to observe, so nothing is checked.
    if (length == 0) return true;
    // With Ctrl, Home and End reach the ends of a field of several lines too.
    return PressKey(VK_HOME, {VK_CONTROL}) && WaitUntil([&] {
               return caret() == std::pair<DWORD, DWORD>{0, 0};
           }) &&
           PressKey(VK_END, {VK_CONTROL}) && WaitUntil([&] {
               return caret() == std::pair<DWORD, DWORD>{length, length};
           });
}

// The length in characters as the field reports it; used as the poll condition while keys arrive.
std::size_t TextLength(HWND field) { return static_cast<std::size_t>(SendMessageA(field, WM_GETTEXTLENGTH, 0, 0)); }

// Wine's X driver sets the modifier keys to what the display holds when a
// window of the program gains the display's focus; that can let a Shift
// go between two typed keys, and "Before1" arrives as "before1". A text
// that arrived otherwise than typed is typed again, as a user would.
constexpr int kTypingAttempts = 3;

// Replaces the focused field's text with `text`, typed as keys, and waits
// until the field holds `length` characters and every key has been
// handled. The text the field then holds (empty when the field does not
// give it away); nothing when the keys did not arrive.
std::optional<std::string> TypeInPlace(HWND field, const std::string& text, std::size_t length) {
    // Result of the timed send; never read.
    DWORD_PTR ignored;
    // Selects all the text (start 0, end -1) so the Delete below clears it; the timed send returns
    // after at most 5000 ms if the field's thread does not answer.
    SendMessageTimeoutA(field, EM_SETSEL, 0, -1, SMTO_NORMAL, 5000, &ignored);
    // Waiting for length 0 confirms the Delete arrived before any new key is typed, so no old text
    // mixes into the new.
    if (!PressKey(VK_DELETE) || !WaitUntil([&] { return TextLength(field) == 0; })) return std::nullopt;
    // Keys are still on their way when TypeText returns; a button pressed
    // before they arrive would act on half the text.
    if (!text.empty() && !TypeText(text)) return std::nullopt;
    // length can be shorter than the text when the field caps its input, as a password field that
    // takes only `taken` characters does.
    if (!WaitUntil([&] { return TextLength(field) == length; })) return std::nullopt;
    // Only when the field took fewer characters than were typed can its length match while refused
    // keys are still queued; the Home/End probe then makes sure they were consumed.
    if (length != text.size() && !KeysArrived(field)) return std::nullopt;
    // What the field reports; the callers compare it with the text they expect.
    return WindowText(field);
}

}  // namespace

// Each poll scans the program's dialog-class top-level windows with that caption, skipping message
// boxes and dialogs without control `id`; the first match wins, and a program that exits ends the
// wait early with null.
HWND WaitForDialogShowing(const Program& app, const char* caption, int id, const char* text, Duration timeout) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND dialog : TopLevelWindows(app.Id(), kDialogClass, caption)) {
                if (IsMessageBox(dialog) || !GetDlgItem(dialog, id)) continue;
                if (text && ControlText(dialog, id) != text) continue;
                found = dialog;
                return true;
            }
            return !app.Running();
        },
        timeout);
    return found;
}

HWND WaitForStartScreen(const Program& app, Duration timeout) {
    // The empty caption together with the recently-used button picks the start screen out of the
    // program's other dialogs.
    return WaitForDialogShowing(app, "", kRecentButton, nullptr, timeout);
}

// Same polling as WaitForDialogShowing but over every caption; the first message box found is
// returned.
HWND WaitForMessageBox(const Program& app, Duration timeout) {
    HWND box = nullptr;
    WaitUntil(
        [&] {
            for (HWND dialog : TopLevelWindows(app.Id(), kDialogClass)) {
                if (IsMessageBox(dialog)) {
                    box = dialog;
                    return true;
                }
            }
            return !app.Running();
        },
        timeout);
    return box;
}

bool WaitGone(HWND window, Duration timeout) {
    // A hidden window counts as gone too, so a dialog that is hidden rather than destroyed also
    // ends the wait.
    return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, timeout);
}

std::optional<MessageBoxText> AnswerMessageBox(const Program& app, int button) {
    HWND box = WaitForMessageBox(app);
    if (!box) return std::nullopt;
    // The text is read before the click, while the box still exists to be read.
    std::optional<MessageBoxText> text = ReadMessageBox(box);
    // A box that does not close yields nothing, even though its text was read.
    if (!ClickButton(box, button) || !WaitGone(box)) return std::nullopt;
    return text;
}

// The expected shown text defaults to the typed text.
bool TypeInto(HWND dialog, int id, const std::string& text) { return TypeInto(dialog, id, text, text); }

bool TypeInto(HWND dialog, int id, const std::string& text, const std::string& shown) {
    HWND field = GetDlgItem(dialog, id);
    if (!field || !FocusControl(field)) return false;
    // Each attempt retypes the whole text into an emptied field; a TypeInPlace that fails ends the
    // loop at once, so only text that arrived wrong is retried.
    for (int attempt = 0; attempt < kTypingAttempts; ++attempt) {
        std::optional<std::string> typed = TypeInPlace(field, text, shown.size());
        if (!typed) return false;
        if (*typed == shown) return true;
    }
    return false;
}

bool Press(const Program& app, HWND dialog, int id) {
    if (!ClickButton(dialog, id)) return false;
    // Either outcome ends the wait: the dialog hid or closed, or any message box of the program
    // appeared; callers tell refusal from success by looking at the dialog afterwards.
    return WaitUntil([&] {
        if (!IsWindow(dialog) || !IsWindowVisible(dialog)) return true;
        for (HWND window : TopLevelWindows(app.Id(), kDialogClass))
            if (IsMessageBox(window)) return true;
        return false;
    });
}

// The field is expected to end up holding `taken` characters, the first `taken` of the text.
bool EnterPassword(Program& app, HWND dialog, const std::string& text, std::size_t taken) {
    HWND field = GetDlgItem(dialog, kPasswordField);
    if (!field || !FocusControl(field)) return false;
    for (int attempt = 0; attempt < kTypingAttempts; ++attempt) {
        std::optional<std::string> typed = TypeInPlace(field, text, taken);
        if (!typed) return false;
        // A masked field that does not give its text away is judged by
        // its length alone.
        if (typed->empty() || *typed == text.substr(0, taken))
            return app.WaitIdle() && TextLength(field) == taken && Press(app, dialog, IDOK);
    }
    // Three attempts whose text arrived different end in failure without OK being pressed.
    return false;
}

bool EnterPassword(Program& app, HWND dialog, const std::string& text) {
    return EnterPassword(app, dialog, text, text.size());
}

bool HasFocus(HWND dialog, int id) {
    // Polls until the focused window of the dialog's thread is the control, so focus that moves
    // later is waited for.
    return WaitUntil([&] { return FocusedWindow(dialog) == GetDlgItem(dialog, id); });
}

std::string FillCreateDialogs(const Program& app, const std::string& name, const std::string& balance,
                              const std::string& date) {
    // Each step pairs the label its dialog shows with the text to type; the references point at
    // the caller's arguments, which outlive the loop.
    struct Step {
        const char* label;
        const std::string& text;
    };
    const Step steps[] = {{kNameLabel, name}, {kBalanceLabel, balance}, {kDateLabel, date}};
    for (const Step& step : steps) {
        // The three dialogs share the caption and the entry field id, so the label's text is what
        // tells them apart.
        HWND dialog = WaitForDialogShowing(app, kCreateCaption, kLabel, step.label);
        if (!dialog) return std::string("no dialog showing ") + step.label + "\n" + app.DescribeWindows();
        // The extra wait reads the field through ControlText as well, after TypeInto has seen it
        // through WindowText.
        if (!TypeInto(dialog, kEntryField, step.text) ||
            !WaitUntil([&] { return ControlText(dialog, kEntryField) == step.text; }))
            return std::string("could not type into ") + step.label;
        if (!Press(app, dialog, IDOK)) return std::string("OK did not close ") + step.label;
        // Press also returns when a message box appears, so a dialog that is still showing means
        // the program refused the entry.
        if (IsWindow(dialog) && IsWindowVisible(dialog)) {
            // The message box's caption and text, when one can be read, are added to explain the
            // refusal.
            auto box = ReadMessageBox(WaitForMessageBox(app));
            return std::string("refused ") + step.label + " " + (box ? box->caption + ": " + box->text : "");
        }
    }
    // After the date dialog the program shows one more message with the create caption; it is
    // answered with OK.
    std::optional<MessageBoxText> told = AnswerMessageBox(app);
    if (!told || told->caption != kCreateCaption) return "no \"outstanding transactions\" message";
    return "";
}

std::string CreateFromStartScreen(const Program& app, const std::string& name, const std::string& balance,
                                  const std::string& date) {
    HWND start = WaitForStartScreen(app);
    if (!start) return "no start screen\n" + app.DescribeWindows();
    // The Create button leads to the name dialog, where FillCreateDialogs begins.
    if (!ClickButton(start, kCreateButton)) return "no Create button";
    return FillCreateDialogs(app, name, balance, date);
}

std::string OpenFirstFromStartScreen(const Program& app, const std::string& title) {
    HWND start = WaitForStartScreen(app);
    if (!start || !ClickButton(start, kOpenButton)) return "no start screen\n" + app.DescribeWindows();
    // The chooser is recognised by its account list control.
    HWND chooser = WaitForDialogShowing(app, nullptr, kAccountList);
    // OK takes the entry the chooser has selected when it opens, which is the first account.
    if (!chooser || !ClickButton(chooser, IDOK)) return "no account chooser\n" + app.DescribeWindows();
    // The main window's title is the only sign checked that the account opened.
    if (WaitForTitle(app.MainWindow(), title) != title) return "the account did not open\n" + app.DescribeWindows();
    return "";
}

std::string ShippedSampleFile(const std::string& name) {
    // The sample folder macro and the name are joined with a forward slash, then turned into a
    // Windows path.
    return ToWindowsPath(std::string(LEDGERPAD_SAMPLE_FOLDER) + "/" + name);
}

// Plain concatenation; no separator is added in between.
std::string AccountPath(const std::string& fileName) { return AccountsFolder() + fileName; }

std::vector<uint8_t> FileBytes(const std::string& fileName) {
    // A missing or unreadable file gives an empty vector, so tests can compare bytes without a
    // separate check.
    return ReadFileBytes(AccountPath(fileName)).value_or(std::vector<uint8_t>{});
}

std::vector<uint8_t> HeaderBlock(const std::string& name, double balance, const std::string& date) {
    // Layout as written: byte 0 is the marker, the name text starts at 2 (89 wide), the balance is
    // a double at 91, the date text starts at 99 (9 wide), the year is at 108 and the day of the
    // year at 110 as 16-bit values; the rest stays zero.
    std::vector<uint8_t> block(128, 0);
    block[0] = 0xFE;
    PutText(block, 2, 89, name);
    Put(block, 91, balance);
    PutText(block, 99, 9, date);
    uint16_t year = 0, day = 0;
    // The date text is expected as YYYYMMDD; any other length leaves year and day at 0.
    YearAndDay(date, year, day);
    Put(block, 108, year);
    Put(block, 110, day);
    return block;
}

std::vector<uint8_t> RecordBlock(const std::string& date, const std::string& description, double payment,
                                 double deposit, bool cleared) {
    // Byte 0 is 'R' for a cleared record and zero otherwise. The date text is at 2 (9 wide), the
    // year at 11, the day at 13 and the description at 22 (90 wide). Payment and deposit are
    // doubles at 112 and 120, so the record ends exactly at byte 128.
    std::vector<uint8_t> block(128, 0);
    if (cleared) block[0] = 'R';
    PutText(block, 2, 9, date);
    uint16_t year = 0, day = 0;
    YearAndDay(date, year, day);
    Put(block, 11, year);
    Put(block, 13, day);
    PutText(block, 22, 90, description);
    Put(block, 112, payment);
    Put(block, 120, deposit);
    return block;
}

bool WriteAccount(const std::string& fileName, const std::vector<std::vector<uint8_t>>& blocks) {
    std::vector<uint8_t> bytes;
    // Blocks are joined in order with no padding, so a header and two records make a 384-byte
    // file.
    for (const auto& block : blocks) bytes.insert(bytes.end(), block.begin(), block.end());
    return WriteFileBytes(AccountPath(fileName), bytes);
}

std::string StoredName(const std::vector<uint8_t>& file) {
    // A file too short to hold the whole name field has no name.
    if (file.size() < 91) return "";
    const char* name = reinterpret_cast<const char*>(file.data() + 2);
    // The name ends at its first zero byte, or after 89 bytes.
    return std::string(name, strnlen(name, 89));
}

std::string SystemErrorText(DWORD error) {
    char text[512] = {};
    // A zero length from FormatMessageA, as for an unknown code, gives an empty text.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, sizeof text, nullptr);
    std::string result(text, length);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
    return result;
}

UniqueHandle HoldFile(const std::string& path) {
    // Share mode 0 means that while the handle lives, any other open of the file fails with a
    // sharing violation.
    return UniqueHandle(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
}

std::string SaveDialogShot(HWND dialog, const std::string& name, uint32_t background) {
    // A point three pixels in from the client area's corner, converted to screen coordinates.
    POINT corner = {3, 3};
    if (!ClientToScreen(dialog, &corner)) return {};
    // Polls fresh screen captures until that pixel shows the background colour; the bounds check
    // covers a corner that lies off the captured screen.
    const bool painted = WaitUntil([&] {
        std::optional<Image> screen = CaptureScreen();
        return screen && corner.x < screen->width && corner.y < screen->height &&
               screen->Pixel(corner.x, corner.y) == background;
    });
    // SaveScreenshot's result once the dialog painted; empty otherwise.
    return painted ? SaveScreenshot(name, dialog) : std::string();
}

std::string WaitForTitle(HWND window, const std::string& title, Duration timeout) {
    std::string now;
    WaitUntil(
        [&] {
            // The last text read is kept, so on a timeout the caller sees what the title was
            // instead.
            now = WindowText(window);
            return now == title;
        },
        timeout);
    return now;
}

}  // namespace e2e::accounts
