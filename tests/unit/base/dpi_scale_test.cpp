// The one scaling of pixel figures by dpi, and the register's places that
// follow from it: at 96 dpi nothing moves; at every other dpi each place is
// its 96-dpi place times dpi / 96, within a pixel.
#include <gtest/gtest.h>

#include "base/dpi_scale.h"
#include "register/register_layout.h"
#include "register/register_panel.h"

namespace {

constexpr int kScales[] = {96, 120, 144, 192};

// The exact product, for "within a pixel" checks.
double Exact(int value, int dpi) { return value * static_cast<double>(dpi) / 96.0; }

TEST(DpiScaleTest, RoundsAsMulDivDoes) {
    const struct {
        int value, dpi, scaled;
    } cases[] = {
        {790, 96, 790}, {790, 120, 988}, {790, 144, 1185}, {790, 192, 1580},  // 987.5 and 1185 exactly
        {1, 120, 1},    {1, 144, 2},     {2, 120, 3},      {3, 120, 4},       // halves go up
        {-1, 144, -2},  {-3, 120, -4},   {0, 192, 0},      {13, 144, 20},     // halves away from zero
        {546, 0, 546},  {546, -5, 546},  {27, 168, 47},    {22, 240, 55},
    };
    for (const auto& c : cases) EXPECT_EQ(ScaleForDpi(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
}

TEST(DpiScaleTest, RescalesBetweenTwoDpis) {
    const struct {
        int value, from, to, scaled;
    } cases[] = {
        {-13, 96, 144, -20},  {-20, 144, 96, -13}, {-26, 192, 144, -20}, {-16, 120, 192, -26},
        {-20, 144, 144, -20}, {-20, 0, 144, -20},  {7, 144, 96, 5},  // 4.67 rounds up
    };
    for (const auto& c : cases)
        EXPECT_EQ(RescaleForDpi(c.value, c.from, c.to), c.scaled) << c.value << " from " << c.from << " to " << c.to;
    // From 96 dpi it is the one scaling itself.
    for (int value : {-13, -12, 11, 546, 790}) {
        for (int dpi : kScales) EXPECT_EQ(RescaleForDpi(value, 96, dpi), ScaleForDpi(value, dpi)) << value << dpi;
    }
}

TEST(DpiScaleTest, SpansKeepSharedEdges) {
    // Two spans that touch at 96 dpi touch at every dpi.
    for (int dpi : kScales) {
        const ScaledSpan first = ScaleSpanForDpi(24, 67, dpi);
        const ScaledSpan second = ScaleSpanForDpi(91, 39, dpi);
        EXPECT_EQ(first.start + first.length, second.start) << dpi;
    }
}

TEST(RegisterLayoutDpiTest, EveryControlIsItsPlaceTimesTheScale) {
    for (int dpi : kScales) {
        for (int index = 0; index < kFieldWindowCount; ++index) {
            const ControlRect base = FieldRect(index);
            const ControlRect r = FieldRectForDpi(index, dpi);
            const std::string where = "control " + std::to_string(index) + " at " + std::to_string(dpi);
            EXPECT_NEAR(r.x, Exact(base.x, dpi), 1.0) << where;
            EXPECT_NEAR(r.y, Exact(base.y, dpi), 1.0) << where;
            EXPECT_NEAR(r.width, Exact(base.width, dpi), 1.0) << where;
            EXPECT_NEAR(r.height, Exact(base.height, dpi), 1.0) << where;
            if (dpi == 96) {
                EXPECT_EQ(r.x, base.x) << where;
                EXPECT_EQ(r.y, base.y) << where;
                EXPECT_EQ(r.width, base.width) << where;
                EXPECT_EQ(r.height, base.height) << where;
            }
        }
        const ControlRect bar = ScrollBarRectForDpi(dpi);
        EXPECT_NEAR(bar.x, Exact(kScrollBarRect.x, dpi), 1.0) << dpi;
        EXPECT_NEAR(bar.height, Exact(kScrollBarRect.height, dpi), 1.0) << dpi;
    }
}

TEST(RegisterLayoutDpiTest, NeighbouringFieldsOverlapAsAt96Dpi) {
    // At 96 dpi each field's right edge lies one pixel over the next one's
    // left edge (their borders are shared); the rows stay 2 pixels apart.
    for (int dpi : kScales) {
        const int overlap = ScaleForDpi(1, dpi);
        for (int f = 0; f + 1 < MAX_FLD; ++f) {
            const ControlRect left = FieldRectForDpi(f, dpi);
            const ControlRect right = FieldRectForDpi(f + 1, dpi);
            EXPECT_EQ(left.x + left.width - right.x, overlap) << "field " << f << " at " << dpi;
        }
        const ControlRect row0 = FieldRectForDpi(FieldId(0, DATE_FLD) - kFirstFieldId, dpi);
        const ControlRect row1 = FieldRectForDpi(FieldId(1, DATE_FLD) - kFirstFieldId, dpi);
        EXPECT_NEAR(row1.y - (row0.y + row0.height), Exact(2, dpi), 1.0) << dpi;
    }
}

TEST(RegisterPanelDpiTest, FrameAndTextsScale) {
    const struct {
        int dpi, bottom, pen, footer, header, innerLeft;
    } cases[] = {
        {96, 546, 1, 484, 26, 11},
        {120, 683, 1, 605, 33, 11},  // 682.5 rounds up
        {144, 819, 2, 726, 39, 12},
        {192, 1092, 2, 968, 52, 12},
    };
    for (const auto& c : cases) {
        const auto strokes = FrameStrokes(10, ScaleForDpi(794, c.dpi), c.dpi);
        EXPECT_EQ(strokes[0].points[0].y, c.bottom) << c.dpi;
        EXPECT_EQ(strokes[0].points[2].x, 10 + ScaleForDpi(794, c.dpi)) << c.dpi;
        EXPECT_EQ(strokes[1].points[0].x, c.innerLeft) << c.dpi;
        EXPECT_EQ(strokes[5].points[0].y, c.footer) << c.dpi;
        EXPECT_EQ(strokes[6].points[0].y, c.header) << c.dpi;
        for (const PanelStroke& s : strokes) EXPECT_EQ(s.penWidth, c.pen) << c.dpi;
        for (const PanelText& t : kPanelTexts) {
            const PanelText scaled = PanelTextForDpi(t, c.dpi);
            EXPECT_NEAR(scaled.left, Exact(t.left, c.dpi), 0.5) << t.text << " at " << c.dpi;
            EXPECT_NEAR(scaled.bottom, Exact(t.bottom, c.dpi), 0.5) << t.text << " at " << c.dpi;
            EXPECT_STREQ(scaled.text, t.text);
        }
    }
}

}  // namespace
