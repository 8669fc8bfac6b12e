/*
 * Drives a program under test from another process through the Win32 API. It finds windows by
 * enumerating top-level and child windows through a filter, reads and writes their text with timed
 * cross-process messages, and types with SendInput chords or Unicode key events. Every wait runs
 * through WaitUntil, which polls a condition every 10 ms until a steady-clock deadline. Program
 * owns the handles from one CreateProcessW call; Launch sets pid_ and WaitForMainWindow sets
 * main_, and Find, WaitIdle, Stop and DescribeWindows read them, so Launch must come first.
 */
#include "driver.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace e2e {
namespace {

// Sleep between two checks of a polled condition, so a 10 s wait makes at most about a thousand
// checks.
constexpr Duration kPollInterval = 10ms;
// Per-message limit for SendMessageTimeout calls; with SMTO_ABORTIFHUNG a hung window ends the
// call sooner, and a failed call makes the text readers return an empty string.
constexpr UINT kSendTimeoutMs = 5000;
// Cap on a text read, 65536 characters, so a large WM_GETTEXTLENGTH answer never sizes a buffer
// past 65537 characters.
constexpr LRESULT kMaxTextLength = 1 << 16;

// A null pattern matches any value; otherwise only an exact, case-sensitive match counts, so
// "Save" does not match "Save As".
bool Matches(const char* wanted, const std::string& actual) { return !wanted || actual == wanted; }

// Filter and result list for one EnumWindows pass; pid 0 accepts any process, and a null cls or
// caption accepts any value.
struct WindowQuery {
    DWORD pid;
    const char* cls;
    const char* caption;
    bool includeHidden;
    std::vector<HWND> found;
};

// Every branch returns TRUE, so the enumeration never stops early; windows failing a test are
// skipped, and matches are kept in the order the system reports them.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
    auto* query = reinterpret_cast<WindowQuery*>(param);
    // The process and visibility tests come first, so class and text are only asked of windows
    // that could still match.
    if (query->pid && ProcessOf(window) != query->pid) return TRUE;
    if (!query->includeHidden && !IsWindowVisible(window)) return TRUE;
    if (!Matches(query->cls, ClassName(window))) return TRUE;
    // The caption is checked here before WindowText, so a null caption never sends WM_GETTEXT to
    // the window.
    if (query->caption && !Matches(query->caption, WindowText(window))) return TRUE;
    query->found.push_back(window);
    return TRUE;
}

// EnumChildWindows also reaches grandchildren, so the list holds every descendant, not just direct
// children.
BOOL CALLBACK CollectChild(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

// Keys whose scan codes carry the extended flag on a real keyboard; the
// program sees them as such in WM_KEYDOWN's lParam.
bool IsExtendedKey(WORD key) {
    switch (key) {
        case VK_INSERT:
        case VK_DELETE:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_RMENU:
        case VK_RCONTROL:
        case VK_DIVIDE: return true;
        default: return false;
    }
}

// Fills both the virtual key and its scan code from the current layout and marks the extended
// keys, so the target sees the lParam a real key press would give.
INPUT KeyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

// Presses modifiers in the given order and releases them in reverse: with {VK_CONTROL, VK_SHIFT}
// and 'S' the queue gets Ctrl down, Shift down, S down, S up, Shift up, Ctrl up.
void AddChord(std::vector<INPUT>& inputs, WORD key, const std::vector<WORD>& modifiers) {
    for (WORD m : modifiers) inputs.push_back(KeyInput(m, false));
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) inputs.push_back(KeyInput(*m, true));
}

// A Unicode event carries the UTF-16 unit in wScan with wVk left 0, so no keyboard layout is
// involved.
void AddUnicode(std::vector<INPUT>& inputs, wchar_t c) {
    for (bool up : {false, true}) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = c;
        input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
        inputs.push_back(input);
    }
}

// All events go in one SendInput call so other input cannot interleave with them; an empty list
// counts as sent. A short count is printed with the last error and gives false.
bool Send(std::vector<INPUT>& inputs) {
    if (inputs.empty()) return true;
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent == inputs.size()) return true;
    std::fprintf(stderr, "%u of %zu inputs sent (error %lu)\n", sent, inputs.size(), GetLastError());
    return false;
}

// GetUpdateRect with a null rectangle only reports whether an update region exists; hidden windows
// are skipped because they are not painted.
bool HasUpdateRegion(HWND window) { return IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE); }

// True while a visible window of the process, or one of its controls, waits
// to be painted.
bool NeedsPainting(DWORD pid) {
    // Uses the default filter, so only visible top-level windows of pid are searched.
    for (HWND top : TopLevelWindows(pid)) {
        if (HasUpdateRegion(top)) return true;
        for (HWND child : ChildWindows(top))
            if (HasUpdateRegion(child)) return true;
    }
    return false;
}

// Class "caption" (and #id for a control) of a window, for the lines a
// failed step prints.
std::string Named(HWND window) {
    if (!window) return "(none)";
    std::string name = ClassName(window) + " \"" + WindowText(window) + "\"";
    // Only child windows get the #id, since only a child's value is its control id; an OK button
    // prints as Button "OK" #1.
    if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) name += " #" + std::to_string(GetDlgCtrlID(window) & 0xFFFF);
    return name;
}

// Everything before the last backslash, without it; a path with no backslash gives an empty
// string, which Launch turns into a null working folder.
std::string FolderOf(const std::string& path) {
    size_t cut = path.find_last_of('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace

// A function-local static, built on the first call and shared by every later caller.
Settings& GetSettings() {
    static Settings settings;
    return settings;
}

// Only a path starting with '/' gets the drive prefix: "/tmp/app/x.exe" becomes
// "Z:\tmp\app\x.exe", while "C:/x.exe" becomes "C:\x.exe".
std::string ToWindowsPath(std::string path) {
    bool fromLinux = !path.empty() && path[0] == '/';
    std::replace(path.begin(), path.end(), '/', '\\');
    return fromLinux ? "Z:" + path : path;
}

// done is checked before the deadline test, so a condition that already holds wins even with a
// zero timeout, and it gets one more check after the last sleep before false is returned.
bool WaitUntil(const std::function<bool()>& done, Duration timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

// ---- Windows of any process ---------------------------------------------------

std::string ClassName(HWND window) {
    char name[256] = {};
    // GetClassNameA returns 0 on failure, for example for a destroyed window, which gives an empty
    // name.
    int n = GetClassNameA(window, name, sizeof name);
    return std::string(name, n > 0 ? n : 0);
}

std::string WindowText(HWND window) {
    DWORD_PTR length = 0;
    // A window that does not answer in time, or is gone, gives an empty string instead of blocking
    // the test.
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &length)) return {};
    length = std::min<DWORD_PTR>(length, kMaxTextLength);
    // One extra character for the terminator WM_GETTEXT writes; its wParam is the buffer size
    // including it, so "Rent" needs 5.
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                             kSendTimeoutMs, &copied))
        return {};
    // copied excludes the terminator; the min keeps the result at most length characters whatever
    // copied reports.
    text.resize(std::min<size_t>(copied, length));
    return text;
}

std::string WindowTextUtf8(HWND window) {
    DWORD_PTR length = 0;
    // Same steps as WindowText but with the wide messages, so characters outside the ANSI code
    // page survive until the conversion to UTF-8.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &length)) return {};
    length = std::min<DWORD_PTR>(length, kMaxTextLength);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                             kSendTimeoutMs, &copied))
        return {};
    text.resize(std::min<size_t>(copied, length));
    return Utf8(text.c_str());
}

bool SetWindowTextUtf8(HWND window, const std::string& text) {
    // The temporary wide string lives until the end of this full expression, so it stays valid
    // while SendMessageW runs; unlike the readers, this call has no timeout.
    return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(text).c_str())) != FALSE;
}

std::string ControlText(HWND parent, int id) {
    HWND control = GetDlgItem(parent, id);
    return control ? WindowText(control) : std::string();
}

std::vector<HWND> ChildWindows(HWND parent) {
    std::vector<HWND> children;
    // The vector's address goes through LPARAM; it stays valid because EnumChildWindows returns
    // only after the last callback.
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

DWORD ProcessOf(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

std::vector<HWND> TopLevelWindows(DWORD pid, const char* cls, const char* caption, bool includeHidden) {
    WindowQuery query{pid, cls, caption, includeHidden, {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

HWND FindTopLevel(DWORD pid, const char* cls, const char* caption) {
    std::vector<HWND> found = TopLevelWindows(pid, cls, caption);
    // The first match in enumeration order; null when none matches.
    return found.empty() ? nullptr : found.front();
}

std::optional<MessageBoxText> ReadMessageBox(HWND box) {
    // Only a dialog-class window can qualify; a null or destroyed window fails IsWindow.
    if (!IsWindow(box) || ClassName(box) != kDialogClass) return std::nullopt;
    for (HWND child : ChildWindows(box)) {
        // The id is a WORD in the dialog template; compare its low 16 bits.
        if ((GetDlgCtrlID(child) & 0xFFFF) == kMessageBoxTextId && ClassName(child) == "Static")
            return MessageBoxText{WindowText(box), WindowText(child), WindowTextUtf8(child)};
    }
    return std::nullopt;
}

// GetDlgItem returns null for an id the dialog lacks, so a missing button gives false without
// posting anything.
bool ClickButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    // Posting returns before the click is handled, so a modal box cannot block the caller; true
    // only says the message was queued.
    return button && PostMessageA(button, BM_CLICK, 0, 0);
}

// The high word of wParam is 0, as a menu choice carries; lParam 0 means no control sent it.
bool PostCommand(HWND window, int command) { return PostMessageA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0); }

// ---- Keyboard -------------------------------------------------------------------

HWND FocusedWindow(HWND window) {
    // cbSize must be set before GetGUIThreadInfo accepts the structure.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    return thread && GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

namespace {

// Number of attempts; each gets a tenth of kTimeout, 1 s with the 10 s default.
constexpr int kFocusTries = 10;

// Puts `control`'s top-level window in front and gives `control` the focus,
// until the foreground is that window and the focus its thread then holds
// passes `arrived`. Asked again now and then: a window can lose the
// foreground on its way there, as a user's click can miss.
bool PutInFront(HWND control, const std::function<bool(HWND)>& arrived) {
    // GA_ROOT walks parents up to the top-level window, so a control and its dialog share the same
    // target.
    HWND top = GetAncestor(control, GA_ROOT);
    DWORD target = GetWindowThreadProcessId(control, nullptr);
    DWORD self = GetCurrentThreadId();
    // Fails at once for a window that is gone, before any attempt.
    if (!top || !target) return false;
    for (int tries = 0; tries < kFocusTries; ++tries) {
        // Sharing the program's input state for a moment lets this thread
        // set the foreground window and the focus of another process's thread.
        bool attached = target != self && AttachThreadInput(self, target, TRUE);
        SetForegroundWindow(top);
        SetFocus(control);
        // Detached right after, so the two threads do not keep sharing key state and focus past
        // this step.
        if (attached) AttachThreadInput(self, target, FALSE);
        if (WaitUntil([&] { return GetForegroundWindow() == top && arrived(FocusedWindow(control)); },
                      kTimeout / kFocusTries))
            return true;
    }
    // Names what did hold, so the log shows which window took the foreground or focus instead.
    std::fprintf(stderr, "focus not given to %s: the foreground is %s, the focus %s\n", Named(control).c_str(),
                 Named(GetForegroundWindow()).c_str(), Named(FocusedWindow(control)).c_str());
    return false;
}

}  // namespace

bool FocusControl(HWND control) {
    // Arrived only when the thread's focus is exactly this control.
    return PutInFront(control, [control](HWND focus) { return focus == control; });
}

bool Activate(HWND top) {
    HWND focus = FocusedWindow(top);
    if (focus && GetAncestor(focus, GA_ROOT) == top) return FocusControl(focus);
    // Out of the foreground, the program's thread has no focus; brought
    // back, the window gives it to the control it keeps (the main window to
    // the register's current field), not to itself.
    return PutInFront(top, [top](HWND focus) { return focus && GetAncestor(focus, GA_ROOT) == top; });
}

bool PressKey(WORD key, std::initializer_list<WORD> modifiers) {
    std::vector<INPUT> inputs;
    // The initializer list is copied into a vector because AddChord walks the modifiers in
    // reverse.
    AddChord(inputs, key, std::vector<WORD>(modifiers));
    return Send(inputs);
}

bool TypeText(std::string_view text) {
    std::vector<INPUT> inputs;
    for (char c : text) {
        if (c == '\n') {
            AddChord(inputs, VK_RETURN, {});
            continue;
        }
        // The low byte is the virtual key and the high byte the shift state, 1 Shift, 2 Ctrl, 4
        // Alt; -1 when the layout has no key for the character.
        SHORT scan = VkKeyScanA(c);
        // Characters needing Ctrl or Alt on this layout go as characters.
        if (scan != -1 && (HIBYTE(scan) & ~1) == 0) {
            std::vector<WORD> shift;
            // Where 'R' is Shift plus the R key the high byte is 1, giving Shift down, R down, R
            // up, Shift up.
            if (HIBYTE(scan) & 1) shift.push_back(VK_SHIFT);
            AddChord(inputs, LOBYTE(scan), shift);
        } else {
            // The byte is taken unsigned, so 0xE9 becomes U+00E9 instead of a sign-extended
            // negative value.
            AddUnicode(inputs, static_cast<wchar_t>(static_cast<unsigned char>(c)));
        }
    }
    return Send(inputs);
}

// ---- The program under test -------------------------------------------------------

Program::~Program() {
    // A still-running process is terminated, so a failed test does not leave the program open for
    // the next one.
    if (Running()) Kill();
}

bool Program::Launch() {
    // The program may lie in a folder named outside the code page (a copy in
    // the user's temporary folder): its path goes through the wide call.
    std::string exe = ToWindowsPath(GetSettings().program);
    // The path is quoted so spaces in it are not argument breaks; CreateProcessW may write into
    // the command line, so it is a writable wstring.
    std::wstring commandLine = Wide("\"" + exe + "\"");
    std::wstring folder = Wide(FolderOf(exe));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // Old handles and ids are cleared before any attempt, so after a failed launch pid_ is 0 and
    // DescribeWindows reports launchError_ instead of a stale process.
    process_.reset();
    thread_.reset();
    pid_ = 0;
    main_ = nullptr;
    constexpr int kTries = 3;
    for (int attempt = 1;; ++attempt) {
        // No handles are inherited; a null folder lets the child use the caller's working folder.
        if (CreateProcessW(Wide(exe).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           folder.empty() ? nullptr : folder.c_str(), &startup, &info))
            break;
        launchError_ = GetLastError();
        // Three attempts with 200 ms between them; the error of the last one is kept.
        if (attempt == kTries) return false;
        Sleep(200);
    }
    process_.reset(info.hProcess);
    thread_.reset(info.hThread);
    pid_ = info.dwProcessId;
    launchError_ = 0;
    return true;
}

bool Program::Start(Duration timeout) { return Launch() && WaitForMainWindow(timeout); }

HWND Program::WaitForMainWindow(Duration timeout) {
    WaitUntil(
        [&] {
            // main_ is updated on each poll, so it stays null if the deadline passes or the
            // process ends first.
            main_ = Find(kMainClass);
            return main_ || !Running();
        },
        timeout);
    return main_;
}

// A zero wait times out only while the process runs; no handle means not running.
bool Program::Running() const { return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

bool Program::WaitForExit(Duration timeout) {
    return process_ && WaitForSingleObject(process_.get(), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

std::optional<DWORD> Program::ExitCode() const {
    DWORD code = 0;
    // Nothing while running, so the STILL_ACTIVE placeholder is never reported as an exit code.
    if (!process_ || Running() || !GetExitCodeProcess(process_.get(), &code)) return std::nullopt;
    return code;
}

bool Program::Stop(Duration timeout) {
    if (!Running()) return true;
    // A cached main window is reused only while it still exists; otherwise a visible one is
    // searched for again.
    HWND main = main_ && IsWindow(main_) ? main_ : Find(kMainClass);
    if (main) PostMessageA(main, WM_CLOSE, 0, 0);
    // With no main window there is nothing to close, so the process is killed at once and false
    // returned.
    if (main && WaitForExit(timeout)) return true;
    Kill();
    return false;
}

void Program::Kill() {
    if (!process_) return;
    // Exit code 1, then up to kTimeout for the termination to finish, so later checks see it
    // ended.
    TerminateProcess(process_.get(), 1);
    WaitForExit(kTimeout);
}

bool Program::WaitIdle(Duration timeout) const {
    if (!Running()) return false;
    // The same millisecond count bounds WaitForInputIdle, each probe message and the whole loop.
    const auto ms = static_cast<UINT>(timeout.count());
    // Start-up: the first time the program waits for input.
    if (WaitForInputIdle(process_.get(), ms) != 0) return false;
    // A sent message is answered only from a message loop, after the
    // message being handled now; painting comes after sent messages, so
    // the windows' update regions are watched as well.
    bool answered = false;
    if (WaitUntil(
            [&] {
                DWORD_PTR ignored;
                // No main window counts as answered; a probe not answered within ms fails this try
                // and the loop tries again.
                answered = !main_ || SendMessageTimeoutA(main_, WM_NULL, 0, 0, SMTO_NORMAL, ms, &ignored);
                return answered && !NeedsPainting(pid_);
            },
            timeout))
        return true;
    // The order of the tests picks the first cause: an ended process, then a silent window, then
    // pending painting.
    std::fprintf(stderr, "the program did not settle: %s\n",
                 !Running()  ? "it ended"
                 : !answered ? "its window did not answer"
                             : "a window waits to be painted");
    return false;
}

HWND Program::Find(const char* cls, const char* caption) const {
    // Before a launch pid_ is 0, which would match every process, so null is returned instead.
    return pid_ ? FindTopLevel(pid_, cls, caption) : nullptr;
}

// Ends early with null once the process is gone, instead of waiting out the deadline.
HWND Program::WaitForWindow(const char* cls, const char* caption, Duration timeout) const {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            found = Find(cls, caption);
            return found || !Running();
        },
        timeout);
    return found;
}

HWND Program::WaitForDialog(const char* caption, Duration timeout) const {
    return WaitForWindow(kDialogClass, caption, timeout);
}

std::string Program::DescribeWindows() const {
    // pid_ stays 0 only when Launch never succeeded, so the kept CreateProcess error is shown.
    if (pid_ == 0) return "(the program did not start: CreateProcess error " + std::to_string(launchError_) + ")\n";
    std::string text;
    // Hidden windows are listed too, marked, as in #32770 "Save" (hidden).
    for (HWND window : TopLevelWindows(pid_, nullptr, nullptr, true)) {
        text +=
            ClassName(window) + " \"" + WindowText(window) + "\"" + (IsWindowVisible(window) ? "" : " (hidden)") + "\n";
    }
    if (const std::optional<DWORD> code = ExitCode())
        text += "(the program ended with code " + std::to_string(*code) + ")\n";
    return text.empty() ? "(no windows)\n" : text;
}

}  // namespace e2e
