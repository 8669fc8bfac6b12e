/*
 * Tests UniqueHandle with counting traits, then the Win32 owners built on it. The traits supply a
 * handle type, a none value, a validity check and a release that reports success. UniqueHandle
 * must release each handle once, whether by scope end, move, Reset or Close, and never release a
 * handle it has given up. The Win32 owners are checked against real system state: a file opened
 * without sharing shows whether it is still open, the DC's current objects show what is selected,
 * and GlobalFlags shows the lock count.
 */
#include "base/scoped_win.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Handles are small numbers here; 0 is none, and every release is noted.
std::vector<int> g_released;

// Every handle passed to Release is appended to g_released, so a test can compare both which
// handles were released and in what order.
struct CountedTraits {
    using Handle = int;
    static Handle None() { return 0; }
    static bool IsValid(Handle handle) { return handle != 0; }
    static bool Release(Handle handle) {
        g_released.push_back(handle);
        return handle != 99;  // 99: the system refuses to release it
    }
};
using Counted = UniqueHandle<CountedTraits>;

class UniqueHandleTest : public ::testing::Test {
protected:
    // g_released is global, so it is cleared before each test to keep one test's releases out of
    // another's.
    void SetUp() override { g_released.clear(); }
};

// Each case runs a lambda that owns handles, then compares the releases it caused, in order. In
// the move-onto case, 2 is released at the assignment and 1 when b leaves the scope, giving {2,
// 1}.
TEST_F(UniqueHandleTest, EachHandleIsReleasedOnceWhateverTheWayOut) {
    struct Case {
        const char* name;
        void (*run)();
        std::vector<int> released;
    };
    // The lambdas capture nothing, so each converts to the plain function pointer that run holds.
    const Case cases[] = {
        {"scope end", [] { Counted a(1); }, {1}},
        {"none held", [] { Counted a; }, {}},
        {"move construction",
         [] {
             Counted a(1);
             Counted b(std::move(a));
             // The moved-from owner holds none, so its destructor releases nothing and only b
             // releases 1.
             EXPECT_FALSE(a.IsValid());
             EXPECT_EQ(b.Get(), 1);
         },
         {1}},
        {"move onto a holder releases what it held",
         [] {
             Counted a(1), b(2);
             b = std::move(a);
             EXPECT_EQ(g_released, std::vector<int>{2});
         },
         {2, 1}},
        {"move onto itself keeps the handle",
         [] {
             Counted a(1);
             Counted& same = a;
             // Moving onto itself must not release the handle first. The expected list {1} shows
             // that 1 is released once, at scope end.
             a = std::move(same);
             EXPECT_EQ(a.Get(), 1);
         },
         {1}},
        {"reset releases the old one",
         [] {
             Counted a(1);
             a.Reset(2);
         },
         {1, 2}},
        {"release gives it up unreleased",
         [] {
             Counted a(1);
             EXPECT_EQ(a.Release(), 1);
             EXPECT_EQ(a.Get(), 0);
         },
         {}},
        {"close now, not again at the end",
         [] {
             Counted a(1);
             // Close releases now and leaves none, so the second Close and the destructor call
             // Release no more; the list is {1}.
             EXPECT_TRUE(a.Close());
             EXPECT_TRUE(a.Close());  // none held: no failure
         },
         {1}},
    };
    for (const Case& c : cases) {
        g_released.clear();
        c.run();
        EXPECT_EQ(g_released, c.released) << c.name;
    }
}

// Release refuses 99, so Close returns false. The owner still drops the handle, and its destructor
// does not try again: 99 is recorded once.
TEST_F(UniqueHandleTest, CloseTellsWhenTheSystemRefusedAndLetsGoAnyway) {
    Counted a(99);
    EXPECT_FALSE(a.Close());
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(g_released, std::vector<int>{99});
}

// What each owner counts as no handle: never handed to the system.
TEST(ScopedWin, NoneAndFailureValuesAreNotHandles) {
    // The file and find owners treat both INVALID_HANDLE_VALUE and null as no handle. The file
    // owner's none is INVALID_HANDLE_VALUE, the value CreateFile returns on failure.
    const HANDLE invalid = INVALID_HANDLE_VALUE;
    EXPECT_FALSE(FileHandleTraits::IsValid(invalid));
    EXPECT_FALSE(FileHandleTraits::IsValid(nullptr));
    EXPECT_EQ(FileHandleTraits::None(), invalid);
    EXPECT_FALSE(FindHandleTraits::IsValid(invalid));
    EXPECT_FALSE(FindHandleTraits::IsValid(nullptr));
    EXPECT_FALSE(KernelHandleTraits::IsValid(nullptr));
    EXPECT_FALSE(KernelHandleTraits::IsValid(invalid));
    EXPECT_FALSE(ScopedFile().IsValid());
    EXPECT_FALSE(ScopedFind().IsValid());
    EXPECT_EQ(ScopedFind().Get(), invalid);  // as FindFirstFile reports none
    EXPECT_FALSE(ScopedFont().IsValid());
    EXPECT_FALSE(ScopedGlobal().IsValid());
    // Closing none is no failure, and calls nothing.
    ScopedFile file(invalid);
    EXPECT_TRUE(file.Close());
}

class ScopedFileTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running at the same time off each other's
    // file.
    void SetUp() override {
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        m_Path = std::wstring(folder) + L"ledger-scoped-" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    }
    void TearDown() override { DeleteFileW(m_Path.c_str()); }

    // Opened without sharing: a second open fails while it is held.
    HANDLE OpenAlone() const {
        // OPEN_ALWAYS creates the file if it is missing, so the first open succeeds on a fresh
        // temp folder.
        return CreateFileW(m_Path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    }
    // A second exclusive open fails with a sharing violation only while some handle to the file is
    // still open. If it succeeds, the ScopedFile closes it again at once.
    bool Held() const {
        const ScopedFile other(OpenAlone());
        return !other.IsValid() && GetLastError() == ERROR_SHARING_VIOLATION;
    }

    std::wstring m_Path;
};

TEST_F(ScopedFileTest, TheFileStaysOpenWhileOwnedAndClosesWithItsLastOwner) {
    {
        ScopedFile first(OpenAlone());
        ASSERT_TRUE(first.IsValid());
        EXPECT_TRUE(Held());
        // After the move, the file must still be held: the moved-from owner must not have closed
        // it.
        ScopedFile second(std::move(first));
        EXPECT_FALSE(first.IsValid());
        EXPECT_TRUE(Held()) << "the moved-from owner closed the file";
    }
    EXPECT_FALSE(Held()) << "the owner did not close the file";
}

TEST_F(ScopedFileTest, ReleasedHandleStaysOpen) {
    HANDLE raw;
    {
        ScopedFile file(OpenAlone());
        // Release hands over the raw handle, so the scope end closes nothing and the test must
        // close it with CloseHandle.
        raw = file.Release();
    }
    EXPECT_TRUE(Held());
    CloseHandle(raw);
    EXPECT_FALSE(Held());
}

TEST(ScopedWin, FindHandleOfAnExistingFolder) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    WIN32_FIND_DATAW found;
    // The pattern lists the temp folder. For a folder that does not exist, FindFirstFileW reports
    // INVALID_HANDLE_VALUE, which ScopedFind takes as none.
    ScopedFind search(FindFirstFileW((std::wstring(folder) + L"*").c_str(), &found));
    EXPECT_TRUE(search.IsValid());
    EXPECT_TRUE(search.Close());
    const ScopedFind none(FindFirstFileW(L"C:\\no-such-folder-ledger\\*", &found));
    EXPECT_FALSE(none.IsValid());
}

// A memory DC starts with its own 1x1 bitmap selected.
class DcTest : public ::testing::Test {
protected:
    // The stock bitmap is recorded so tests can check that it is selected again. The ASSERT stops
    // the test if no DC could be made.
    void SetUp() override {
        m_Dc.Reset(CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_Dc.IsValid());
        m_Stock = GetCurrentObject(m_Dc.Get(), OBJ_BITMAP);
    }
    HDC Dc() const { return m_Dc.Get(); }

    ScopedCreatedDc m_Dc;
    HGDIOBJ m_Stock = nullptr;
};

TEST_F(DcTest, SelectionIsUndoneAtScopeEndSoTheObjectCanBeDeleted) {
    ScopedBitmap bitmap(CreateCompatibleBitmap(Dc(), 4, 4));
    ASSERT_TRUE(bitmap.IsValid());
    {
        // ScopedSelect selects the bitmap and puts back the object it displaced when it leaves the
        // scope.
        const ScopedSelect selected(Dc(), bitmap.Get());
        EXPECT_EQ(GetCurrentObject(Dc(), OBJ_BITMAP), bitmap.Get());
    }
    EXPECT_EQ(GetCurrentObject(Dc(), OBJ_BITMAP), m_Stock);
    EXPECT_TRUE(bitmap.Close()) << "a bitmap still selected cannot be deleted";
}

TEST_F(DcTest, SelectingNothingChangesNothing) {
    ScopedBitmap bitmap(CreateCompatibleBitmap(Dc(), 4, 4));
    SelectObject(Dc(), bitmap.Get());
    { const ScopedSelect selected(Dc(), nullptr); }
    EXPECT_EQ(GetCurrentObject(Dc(), OBJ_BITMAP), bitmap.Get());
    // The stock bitmap is selected again by hand so the bitmap's owner can delete it at the end of
    // the test.
    SelectObject(Dc(), m_Stock);
}

TEST_F(DcTest, KeptFontComesBackWhateverWasSelectedMeanwhile) {
    const HGDIOBJ own = GetCurrentObject(Dc(), OBJ_FONT);
    const ScopedFont a(CreateFontA(20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial"));
    const ScopedFont b(CreateFontA(30, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial"));
    ASSERT_TRUE(a && b);
    {
        // KeepSelected notes the font that is current now and selects it again at scope end,
        // however many selections happen in between.
        const KeepSelected keep(Dc(), OBJ_FONT);
        SelectObject(Dc(), a.Get());
        SelectObject(Dc(), b.Get());
    }
    EXPECT_EQ(GetCurrentObject(Dc(), OBJ_FONT), own);
}

TEST(ScopedWin, WindowDcIsGivenBack) {
    // A null window gives the screen's DC; the owner gives it back at scope end.
    const ScopedWindowDc screen(nullptr);
    EXPECT_NE(screen.Get(), nullptr);
}

TEST(ScopedWin, GlobalBlockIsUnlockedAtScopeEndAndFreedWithItsOwner) {
    ScopedGlobal block(GlobalAlloc(GMEM_MOVEABLE, 16));
    ASSERT_TRUE(block.IsValid());
    {
        // Locking raises the block's lock count to 1, and the lock's scope end brings it back to
        // 0, so the block can then be freed by Close.
        const ScopedGlobalLock memory(block.Get());
        ASSERT_NE(memory.Get(), nullptr);
        EXPECT_EQ(GlobalFlags(block.Get()) & GMEM_LOCKCOUNT, 1u);
    }
    EXPECT_EQ(GlobalFlags(block.Get()) & GMEM_LOCKCOUNT, 0u);
    EXPECT_TRUE(block.Close());
    // A lock on no block holds no memory.
    const ScopedGlobalLock none(nullptr);
    EXPECT_EQ(none.Get(), nullptr);
}

}  // namespace
