// InstanceSubclasser on real windows: the procedure put on a window finds
// its object and hands messages on, and a destroyed window leaves the
// registry.
#include <gtest/gtest.h>

#include <vector>

#include "ui/instance_subclasser.h"
#include "ui/test_windows.h"

namespace {

using ui_test::Recorder;
using ui_test::ScopedWindow;

// Hands every message to the procedure the shared subclasser saved for the window; the static
// depth counts nested WM_USER + 3 calls and answers -1 on the sixth, so a send answered 0 shows
// the chain ended at the window's own procedure.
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
    InstanceSubclasser subclasser;
    int owner = 0;
    ASSERT_TRUE(subclasser.Subclass(window.get(), CountingProc, &owner));
    EXPECT_EQ(subclasser.Lookup(window.get()), &owner);
    // Unsubclass puts back the procedure that was there before and drops the entry, so a repeat
    // finds nothing and fails.
    EXPECT_TRUE(subclasser.Unsubclass(window.get()));
    EXPECT_EQ(GetWindowLongPtrA(window.get(), GWLP_WNDPROC), original);
    EXPECT_EQ(subclasser.Lookup(window.get()), nullptr);
    EXPECT_FALSE(subclasser.Unsubclass(window.get()));
}

// The shared subclasser is needed because CountingProc looks the window up through it.
TEST(InstanceSubclasserTest, SubclassingTwiceKeepsTheFirstPreviousProcedure) {
    Recorder recorder;
    ScopedWindow window(ui_test::CreateRecorderWindow(&recorder));
    const LONG_PTR original = GetWindowLongPtrA(window.get(), GWLP_WNDPROC);
    InstanceSubclasser& subclasser = SharedSubclasser();
    int first = 0, second = 0;
    ASSERT_TRUE(subclasser.Subclass(window.get(), CountingProc, &first));
    // The second Subclass replaces the registered object but keeps the original procedure as the
    // one to call on, so WM_USER + 3 reaches the recorder once and the answer is 0, not the -1 of
    // a loop.
    ASSERT_TRUE(subclasser.Subclass(window.get(), CountingProc, &second));
    EXPECT_EQ(subclasser.Lookup(window.get()), &second);
    EXPECT_EQ(SendMessageA(window.get(), WM_USER + 3, 0, 0), 0);
    EXPECT_EQ(recorder.Count(WM_USER + 3), 1);
    // A single Unsubclass is enough to restore the original procedure.
    EXPECT_TRUE(subclasser.Unsubclass(window.get()));
    EXPECT_EQ(GetWindowLongPtrA(window.get(), GWLP_WNDPROC), original);
}

TEST(InstanceSubclasserTest, UnknownWindowsAreRefusedOrAnsweredWithZero) {
    InstanceSubclasser subclasser;
    // A made-up handle that names no window.
    HWND notAWindow = reinterpret_cast<HWND>(0x7654321);
    int owner = 0;
    EXPECT_FALSE(subclasser.Subclass(notAWindow, CountingProc, &owner));
    EXPECT_EQ(subclasser.Lookup(notAWindow), nullptr);
    EXPECT_FALSE(subclasser.Unsubclass(notAWindow));
    // With no entry there is no procedure to call on, so the answer is 0.
    EXPECT_EQ(subclasser.CallOldProc(notAWindow, WM_GETTEXTLENGTH, 0, 0), 0);
}

// A subclassing procedure that notes, in its window's object, each command
// it hands on.
LRESULT CALLBACK NotingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Lookup gives the vector registered for this window, or null, in which case nothing is noted.
    InstanceSubclasser& subclasser = SharedSubclasser();
    if (message == WM_COMMAND) {
        if (auto* noted = static_cast<std::vector<int>*>(subclasser.Lookup(hwnd))) noted->push_back(LOWORD(wParam));
    }
    return subclasser.CallOldProc(hwnd, message, wParam, lParam);
}

// Each window is subclassed with its own vector; a command sent to the second lands only in the
// second vector and the second recorder.
TEST(InstanceSubclasserTest, EachWindowReachesItsOwnObject) {
    Recorder firstRecorder, secondRecorder;
    ScopedWindow first(ui_test::CreateRecorderWindow(&firstRecorder));
    ScopedWindow second(ui_test::CreateRecorderWindow(&secondRecorder));
    std::vector<int> firstNoted, secondNoted;
    ASSERT_TRUE(SharedSubclasser().Subclass(first.get(), NotingProc, &firstNoted));
    ASSERT_TRUE(SharedSubclasser().Subclass(second.get(), NotingProc, &secondNoted));
    SendMessageA(second.get(), WM_COMMAND, MAKEWPARAM(8, 0), 0);
    EXPECT_TRUE(firstNoted.empty());
    EXPECT_EQ(secondNoted, std::vector<int>{8});
    EXPECT_EQ(firstRecorder.Count(WM_COMMAND), 0);
    EXPECT_EQ(secondRecorder.Count(WM_COMMAND), 1);
}

TEST(InstanceSubclasserTest, DestroyedWindowLeavesTheRegistryAfterItsProcedureSawTheEnd) {
    Recorder recorder;
    HWND hwnd = ui_test::CreateRecorderWindow(&recorder);
    std::vector<int> noted;
    ASSERT_TRUE(SharedSubclasser().Subclass(hwnd, NotingProc, &noted));
    // The entry is gone after DestroyWindow, yet the recorder saw WM_DESTROY and WM_NCDESTROY once
    // each, so the subclass procedure passed the ending messages on before the entry was dropped.
    DestroyWindow(hwnd);
    EXPECT_EQ(SharedSubclasser().Lookup(hwnd), nullptr);
    EXPECT_EQ(recorder.Count(WM_DESTROY), 1);
    EXPECT_EQ(recorder.Count(WM_NCDESTROY), 1);
}

}  // namespace
