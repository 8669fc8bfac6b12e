// WindowBaseClass and InstanceSubclasser on real windows: attaching, the
// dispatcher's routing and filtering, and what happens when either the
// window or the object goes first.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "ui/instance_subclasser.h"
#include "ui/message_box.h"
#include "ui/test_windows.h"
#include "ui/window_base_class.h"

namespace {

using ui_test::Recorder;
using ui_test::ScopedWindow;

// Notes every operation the dispatcher calls, with its arguments.
class SpyWindow : public WindowBaseClass {
public:
    // One entry per dispatched operation, in call order, formatted with its arguments so the table
    // test can compare plain strings.
    std::vector<std::string> calls;

    void onSettingChange(const char* section) override { calls.push_back(std::string("setting ") + section); }
    void OnPaint(WPARAM wParam) override { calls.push_back("paint " + std::to_string(wParam)); }
    void OnDestroy() override { calls.push_back("destroy"); }
    // Recorded as "command id hwnd code", with the handle printed as its integer value.
    void OnCommand(int id, HWND hwndCtl, UINT codeNotify) override {
        calls.push_back("command " + std::to_string(id) + " " + std::to_string(reinterpret_cast<INT_PTR>(hwndCtl)) +
                        " " + std::to_string(codeNotify));
    }
    // Recorded as "button double x y flags".
    void OnLButtonDown(int fDoubleClick, int x, int y, UINT keyFlags) override {
        calls.push_back("button " + std::to_string(fDoubleClick) + " " + std::to_string(x) + " " + std::to_string(y) +
                        " " + std::to_string(keyFlags));
    }
    void OnSysColorChange() override { calls.push_back("colors"); }
    void OnSetFocus() override { calls.push_back("setfocus"); }
    void OnKillFocus() override { calls.push_back("killfocus"); }
};

// Turns 'a' into 'b', Left into Right; everything else goes through.
class FilterWindow : public WindowBaseClass {
public:
    // Each character OnChar received, kept as an unsigned value.
    std::vector<int> charsSeen;
    // The returned character is what the previous procedure receives in place of the typed one.
    unsigned char OnChar(unsigned char ch, LPARAM) override {
        charsSeen.push_back(ch);
        return ch == 'a' ? 'b' : ch;
    }
    unsigned char OnKeyDown(unsigned char vk, LPARAM) override { return vk == VK_LEFT ? VK_RIGHT : vk; }
};

// Answers every WM_NOTIFY itself with 42 and counts the calls.
class NotifyWindow : public WindowBaseClass {
public:
    int notifications = 0;
    LRESULT OnNotify(WPARAM, LPARAM) override {
        ++notifications;
        return 42;
    }
};

TEST(WindowBaseClassTest, AttachToSomethingThatIsNotAWindowLeavesTheObjectDetached) {
    // Both a null handle and a made-up one must be refused.
    for (HWND notAWindow : {static_cast<HWND>(nullptr), reinterpret_cast<HWND>(0x1234567)}) {
        SpyWindow spy;
        EXPECT_FALSE(spy.Attach(notAWindow));
        // A failed Attach leaves the handle null and registers nothing under it.
        EXPECT_EQ(spy.GetHwnd(), nullptr);
        EXPECT_EQ(SharedSubclasser().Lookup(notAWindow), nullptr);
    }
}

TEST(WindowBaseClassTest, AttachSubclassesTheWindowAndRegistersTheObject) {
    Recorder recorder;
    ScopedWindow window(ui_test::CreateRecorderWindow(&recorder));
    // Kept to show that Attach put a different procedure in place.
    const LONG_PTR original = GetWindowLongPtrA(window.get(), GWLP_WNDPROC);
    SpyWindow spy;
    ASSERT_TRUE(spy.Attach(window.get()));
    EXPECT_EQ(spy.GetHwnd(), window.get());
    // The object is found through the shared subclasser under its window.
    EXPECT_EQ(SharedSubclasser().Lookup(window.get()), &spy);
    EXPECT_NE(GetWindowLongPtrA(window.get(), GWLP_WNDPROC), original);

    // A message that names no operation still reaches the window's own procedure.
    SendMessageA(window.get(), WM_USER + 7, 3, 4);
    ASSERT_NE(recorder.Last(WM_USER + 7), nullptr);
    EXPECT_EQ(recorder.Last(WM_USER + 7)->wParam, 3u);
}

// A handler that runs out of memory: the subclass procedure is a boundary
// like the other window procedures, so the exception never reaches the
// system's code.
class OutOfMemoryWindow : public WindowBaseClass {
public:
    // Every WM_COMMAND throws, so the send exercises the subclass procedure's handling of the
    // exception.
    void OnCommand(int, HWND, UINT) override { throw std::bad_alloc(); }
};

// Number of message boxes requested and the text of the last one, both filled by CountBox.
int g_boxes = 0;
std::string g_boxText;
// Counts the box and answers IDOK, so nothing appears on screen.
int CountBox(HWND__*, const char* text, const char*, unsigned) {
    ++g_boxes;
    g_boxText = text;
    return IDOK;
}

TEST(WindowBaseClassTest, AHandlerOutOfMemoryEndsAtTheSubclassProcedure) {
    Recorder recorder;
    ScopedWindow window(ui_test::CreateRecorderWindow(&recorder));
    OutOfMemoryWindow object;
    ASSERT_TRUE(object.Attach(window.get()));
    // Installed for the one send and restored right after, so no other test sees CountBox.
    MessageBoxFunction previous = SetMessageBoxFunction(CountBox);
    g_boxes = 0;
    // The exception is caught inside the subclass procedure: the send answers 0 and exactly one
    // box reports the lack of memory.
    EXPECT_EQ(SendMessageA(window.get(), WM_COMMAND, MAKEWPARAM(7, 0), 0), 0);
    SetMessageBoxFunction(previous);
    EXPECT_EQ(g_boxes, 1);
    EXPECT_EQ(g_boxText, "Insufficient memory.");
    // The window goes on working.
    SendMessageA(window.get(), WM_USER + 3, 0, 0);
    EXPECT_NE(recorder.Last(WM_USER + 3), nullptr);
}

TEST(WindowBaseClassTest, DispatcherCallsTheNamedOperationAndPassesTheMessageOn) {
    Recorder recorder;
    ScopedWindow window(ui_test::CreateRecorderWindow(&recorder));
    SpyWindow spy;
    ASSERT_TRUE(spy.Attach(window.get()));
    HWND control = window.get();
    const INT_PTR controlValue = reinterpret_cast<INT_PTR>(control);
    const char section[] = "intl";
    // One message per row; call is the single string SpyWindow should record for it.
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::string call;  // "" for none
    } cases[] = {
        {WM_COMMAND, MAKEWPARAM(1234, 5), reinterpret_cast<LPARAM>(control),
         "command 1234 " + std::to_string(controlValue) + " 5"},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 7), "button 0 -3 7 1"},
        {WM_LBUTTONDBLCLK, MK_LBUTTON | MK_SHIFT, MAKELPARAM(20, -9), "button 1 20 -9 5"},
        {WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(section), "setting intl"},
        {WM_SYSCOLORCHANGE, 0, 0, "colors"},
        {WM_SETFOCUS, 0, 0, "setfocus"},
        {WM_KILLFOCUS, 0, 0, "killfocus"},
        {WM_PAINT, 0, 0, "paint 0"},
        {WM_TIMER, 9, 0, ""},  // no handler: the previous procedure has it
        {WM_USER + 1, 0, 0, ""},
    };
    // Each row starts from an empty log; for example MAKEWPARAM(1234, 5) splits into id 1234 and
    // code 5, and MK_LBUTTON | MK_SHIFT is 1 | 4 = 5 with double-click flag 1, giving "button 1 20
    // -9 5"; the coordinates come back signed from the low and high words.
    for (const auto& c : cases) {
        spy.calls.clear();
        const int before = recorder.Count(c.message);
        SendMessageA(window.get(), c.message, c.wParam, c.lParam);
        // An empty call means no operation is expected for that message.
        const std::vector<std::string> expected = c.call.empty() ? std::vector<std::string>{} : std::vector{c.call};
        EXPECT_EQ(spy.calls, expected) << "message " << c.message;
        // The recorder count must rise by exactly one for every row, handled or not, so the
        // dispatcher both calls the operation and passes the message on once.
        EXPECT_EQ(recorder.Count(c.message), before + 1) << "message " << c.message << " passed on once";
    }
}

TEST(WindowBaseClassTest, OnCharAndOnKeyDownDecideWhatThePreviousProcedureGets) {
    Recorder recorder;
    ScopedWindow parent(ui_test::CreateRecorderWindow(&recorder));
    // A stock edit control shows the effect of filtering through its text.
    ScopedWindow edit(CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent.get(), nullptr,
                                      GetModuleHandleA(nullptr), nullptr));
    FilterWindow filter;
    ASSERT_TRUE(filter.Attach(edit.get()));
    // Four characters go in with lParam 1; each 'a' becomes 'b' before the edit sees it, so the
    // text reads "bc", then 0xE9, then "b".
    for (WPARAM ch : {WPARAM('a'), WPARAM('c'), WPARAM(0xE9), WPARAM('a')}) SendMessageA(edit.get(), WM_CHAR, ch, 1);
    char text[16] = {};
    GetWindowTextA(edit.get(), text, sizeof(text));
    EXPECT_STREQ(text,
                 "bc\xE9"
                 "b");
    // The 8-bit character arrives unsigned.
    EXPECT_EQ(filter.charsSeen, (std::vector<int>{'a', 'c', 0xE9, 'a'}));

    // A second FilterWindow on the parent filters keys: Left reaches the recorder as Right, Up
    // goes through unchanged.
    FilterWindow keyFilter;
    ASSERT_TRUE(keyFilter.Attach(parent.get()));
    SendMessageA(parent.get(), WM_KEYDOWN, VK_LEFT, 1);
    SendMessageA(parent.get(), WM_KEYDOWN, VK_UP, 1);
    // Collects the key code of every WM_KEYDOWN the recorder got, in arrival order.
    const std::vector<WPARAM> keys = [&] {
        std::vector<WPARAM> seen;
        for (const auto& m : recorder.messages) {
            if (m.message == WM_KEYDOWN) seen.push_back(m.wParam);
        }
        return seen;
    }();
    EXPECT_EQ(keys, (std::vector<WPARAM>{VK_RIGHT, VK_UP}));
}

TEST(WindowBaseClassTest, NotifyAnswerComesFromOnNotifyAlone) {
    Recorder recorder;
    // What the recorder's own procedure answers to WM_NOTIFY.
    recorder.notifyResult = 77;
    ScopedWindow window(ui_test::CreateRecorderWindow(&recorder));
    // The header names the window as sender, with id 501 and code 0.
    NMHDR header{window.get(), 501, 0};

    NotifyWindow overriding;
    ASSERT_TRUE(overriding.Attach(window.get()));
    // The override's 42 is the whole answer; the recorder never sees the message.
    EXPECT_EQ(SendMessageA(window.get(), WM_NOTIFY, 501, reinterpret_cast<LPARAM>(&header)), 42);
    EXPECT_EQ(overriding.notifications, 1);
    EXPECT_EQ(recorder.Count(WM_NOTIFY), 0);

    // The default operation asks the previous procedure, exactly once.
    SpyWindow plain;
    // Attaching a second object to the same window makes it the registered one, so WM_NOTIFY now
    // reaches SpyWindow, whose inherited OnNotify passes it on and returns the recorder's 77.
    ASSERT_TRUE(plain.Attach(window.get()));
    EXPECT_EQ(SendMessageA(window.get(), WM_NOTIFY, 501, reinterpret_cast<LPARAM>(&header)), 77);
    EXPECT_EQ(recorder.Count(WM_NOTIFY), 1);
}

TEST(WindowBaseClassTest, DestroyedWindowLeavesTheRegistryAndTheObjectDestroysNothing) {
    Recorder recorder;
    HWND hwnd = ui_test::CreateRecorderWindow(&recorder);
    // Made with new so it can outlive its window and be deleted afterwards.
    auto* spy = new SpyWindow;
    ASSERT_TRUE(spy->Attach(hwnd));
    // DestroyWindow runs OnDestroy exactly once and removes the entry, while the recorder still
    // sees both ending messages.
    DestroyWindow(hwnd);
    EXPECT_EQ(spy->calls, std::vector<std::string>{"destroy"});
    EXPECT_EQ(SharedSubclasser().Lookup(hwnd), nullptr);
    EXPECT_EQ(recorder.Count(WM_DESTROY), 1);
    EXPECT_EQ(recorder.Count(WM_NCDESTROY), 1);
    EXPECT_EQ(spy->GetHwnd(), hwnd);  // stale, but harmless

    // Counts window destructions from here on; Hooked must hold for the count to mean anything.
    ui_test::DestroyCounter destroys;
    ASSERT_TRUE(destroys.Hooked());
    delete spy;
    // Deleting an object whose window is already gone destroys no window.
    EXPECT_EQ(destroys.Total(), 0);
}

TEST(WindowBaseClassTest, DestroyingTheObjectDestroysItsLiveWindow) {
    Recorder recorder;
    HWND hwnd = ui_test::CreateRecorderWindow(&recorder);
    auto* spy = new SpyWindow;
    ASSERT_TRUE(spy->Attach(hwnd));
    ui_test::DestroyCounter destroys;
    ASSERT_TRUE(destroys.Hooked());
    // Deleting the object while its window lives destroys that window exactly once, and the
    // registry entry goes with it.
    delete spy;
    EXPECT_EQ(destroys.Count(hwnd), 1);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(recorder.Count(WM_DESTROY), 1);
    EXPECT_EQ(SharedSubclasser().Lookup(hwnd), nullptr);
}

// Passes every message to the procedure recorded by the shared subclasser; nested WM_USER + 3
// beyond five answers -1, so a 0 answer means the chain ended at the window's own procedure.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static int depth = 0;
    if (message == WM_USER + 3 && ++depth > 5) return -1;  // would recurse without end
    LRESULT result = SharedSubclasser().CallOldProc(hwnd, message, wParam, lParam);
    if (message == WM_USER + 3) --depth;
    return result;
}

TEST(InstanceSubclasserTest, UnsubclassPutsTheOriginalProcedureBack) {
    Recorder recorder;
    ScopedWindow window(ui_test::CreateRecorderWindow(&recorder));
    const LONG_PTR original = GetWindowLongPtrA(window.get(), GWLP_WNDPROC);
    // A private subclasser keeps this test's entry out of the shared registry.
    InstanceSubclasser subclasser;
    int owner = 0;
    ASSERT_TRUE(subclasser.Subclass(window.get(), CountingProc, &owner));
    EXPECT_EQ(subclasser.Lookup(window.get()), &owner);
    // After Unsubclass the earlier procedure is back and the entry is gone, so a second call
    // fails.
    EXPECT_TRUE(subclasser.Unsubclass(window.get()));
    EXPECT_EQ(GetWindowLongPtrA(window.get(), GWLP_WNDPROC), original);
    EXPECT_EQ(subclasser.Lookup(window.get()), nullptr);
    EXPECT_FALSE(subclasser.Unsubclass(window.get()));
}

TEST(InstanceSubclasserTest, SubclassingTwiceKeepsTheFirstPreviousProcedure) {
    Recorder recorder;
    ScopedWindow window(ui_test::CreateRecorderWindow(&recorder));
    const LONG_PTR original = GetWindowLongPtrA(window.get(), GWLP_WNDPROC);
    InstanceSubclasser& subclasser = SharedSubclasser();
    int first = 0, second = 0;
    ASSERT_TRUE(subclasser.Subclass(window.get(), CountingProc, &first));
    // Re-subclassing swaps the object but keeps the first saved procedure, so the message reaches
    // the recorder once and the answer is 0, not -1.
    ASSERT_TRUE(subclasser.Subclass(window.get(), CountingProc, &second));
    EXPECT_EQ(subclasser.Lookup(window.get()), &second);
    EXPECT_EQ(SendMessageA(window.get(), WM_USER + 3, 0, 0), 0);
    EXPECT_EQ(recorder.Count(WM_USER + 3), 1);
    EXPECT_TRUE(subclasser.Unsubclass(window.get()));
    EXPECT_EQ(GetWindowLongPtrA(window.get(), GWLP_WNDPROC), original);
}

TEST(InstanceSubclasserTest, UnknownWindowsAreRefusedOrAnsweredWithZero) {
    InstanceSubclasser subclasser;
    // A handle that names no window.
    HWND notAWindow = reinterpret_cast<HWND>(0x7654321);
    int owner = 0;
    EXPECT_FALSE(subclasser.Subclass(notAWindow, CountingProc, &owner));
    EXPECT_EQ(subclasser.Lookup(notAWindow), nullptr);
    EXPECT_FALSE(subclasser.Unsubclass(notAWindow));
    // No entry means no procedure to call, so CallOldProc answers 0.
    EXPECT_EQ(subclasser.CallOldProc(notAWindow, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST(InstanceSubclasserTest, EachWindowReachesItsOwnObject) {
    Recorder firstRecorder, secondRecorder;
    ScopedWindow first(ui_test::CreateRecorderWindow(&firstRecorder));
    ScopedWindow second(ui_test::CreateRecorderWindow(&secondRecorder));
    // Here the objects come from Attach, so the command is seen through each SpyWindow's log.
    SpyWindow firstSpy, secondSpy;
    ASSERT_TRUE(firstSpy.Attach(first.get()));
    ASSERT_TRUE(secondSpy.Attach(second.get()));
    SendMessageA(second.get(), WM_COMMAND, MAKEWPARAM(8, 0), 0);
    EXPECT_TRUE(firstSpy.calls.empty());
    // lParam 0 gives a null control handle, printed as 0, and the notify code is 0.
    EXPECT_EQ(secondSpy.calls, std::vector<std::string>{"command 8 0 0"});
    EXPECT_EQ(firstRecorder.Count(WM_COMMAND), 0);
    EXPECT_EQ(secondRecorder.Count(WM_COMMAND), 1);
}

}  // namespace
