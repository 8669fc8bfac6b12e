// The program's icon on a window: both pictures at the sizes of the window's
// dpi, replaced without a leak on a dpi change, and gone after the drop.
#include <gtest/gtest.h>

#include "base/dpi_win.h"
#include "ui/program_icon.h"
#include "ui/test_windows.h"

namespace {

using ui_test::Recorder;
using ui_test::ScopedWindow;

HICON IconOf(HWND window, WPARAM which) { return reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, which, 0)); }

// The width of an icon's picture; 0 for a handle that is no icon (any more).
int IconWidth(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

TEST(ProgramIconTest, BothPicturesTakeTheSizesOfTheDpi) {
    Recorder recorder;
    ScopedWindow window(ui_test::CreateRecorderWindow(&recorder));
    ASSERT_NE(window.get(), nullptr);
    for (int dpi : {96, 120, 144, 192}) {
        SetProgramIcons(window.get(), dpi);
        EXPECT_EQ(IconWidth(IconOf(window.get(), ICON_SMALL)), SystemMetricForDpi(SM_CXSMICON, dpi)) << dpi;
        EXPECT_EQ(IconWidth(IconOf(window.get(), ICON_BIG)), SystemMetricForDpi(SM_CXICON, dpi)) << dpi;
    }
}

TEST(ProgramIconTest, ANewDpiAndTheDropDestroyThePicturesTheyReplace) {
    Recorder recorder;
    ScopedWindow window(ui_test::CreateRecorderWindow(&recorder));
    ASSERT_NE(window.get(), nullptr);
    SetProgramIcons(window.get(), 96);
    const HICON small96 = IconOf(window.get(), ICON_SMALL);
    const HICON big96 = IconOf(window.get(), ICON_BIG);
    ASSERT_NE(IconWidth(small96), 0);
    ASSERT_NE(IconWidth(big96), 0);

    SetProgramIcons(window.get(), 192);
    EXPECT_EQ(IconWidth(small96), 0) << "the 96-dpi small picture was left behind";
    EXPECT_EQ(IconWidth(big96), 0) << "the 96-dpi big picture was left behind";
    const HICON small192 = IconOf(window.get(), ICON_SMALL);
    ASSERT_NE(IconWidth(small192), 0);

    DropProgramIcons(window.get());
    EXPECT_EQ(IconOf(window.get(), ICON_SMALL), nullptr);
    EXPECT_EQ(IconOf(window.get(), ICON_BIG), nullptr);
    EXPECT_EQ(IconWidth(small192), 0) << "the dropped picture was not destroyed";
}

}  // namespace
