// The dialog descriptions and the template bytes built from them, checked
// without Windows.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/dialog_ids.h"
#include "ui/dialog_table.h"
#include "ui/dialog_template_layout.h"
#include "ui/template_reader.h"

namespace {

constexpr DialogBaseUnits kUnscaled{8, 16};

ui_test::TemplateContents ReadLayout(const std::vector<std::uint8_t>& bytes, bool hasFont = false) {
    return ui_test::TemplateReader(bytes.data(), bytes.size()).Read(hasFont);
}

TEST(DialogTableTest, EveryDialogNumberHasADescriptionAndNoOtherDoes) {
    for (int n = 0; n < kDialogCount; ++n) {
        const DialogDescription* dialog = FindDialogDescription(n);
        ASSERT_NE(dialog, nullptr) << "dialog " << n;
        EXPECT_FALSE(dialog->controls.empty()) << "dialog " << n;
    }
    EXPECT_EQ(FindDialogDescription(-1), nullptr);
    EXPECT_EQ(FindDialogDescription(kDialogCount), nullptr);
}

TEST(DialogTableTest, EveryListClosesWithTheWhiteRectangle) {
    for (int n = 0; n < kDialogCount; ++n) {
        const ControlDescription& last = FindDialogDescription(n)->controls.back();
        EXPECT_EQ(last.id, kIdWhiteRect) << "dialog " << n;
        EXPECT_STREQ(last.windowClass, "static") << "dialog " << n;
        EXPECT_EQ(last.style, dlgstyle::kStaticWhiteRect | dlgstyle::kVisible) << "dialog " << n;
        EXPECT_EQ(last.x + last.y, 0) << "dialog " << n;
        EXPECT_EQ(last.width * last.height, 1) << "dialog " << n;
    }
}

// A copied row with a forgotten id would leave one control unreachable.
// Rename Account has two controls 2502 by design (its help text and the rule
// above it); no code addresses either.
TEST(DialogTableTest, ControlIdsAreUniqueWithinADialog) {
    for (int n = 0; n < kDialogCount; ++n) {
        std::set<int> seen;
        for (const ControlDescription& control : FindDialogDescription(n)->controls) {
            const bool fresh = seen.insert(control.id).second;
            if (n == kDlgRenameAccount && control.id == kIdText2) continue;
            EXPECT_TRUE(fresh) << "dialog " << n << " id " << control.id;
        }
    }
}

// The template widens texts byte by byte, which is right for ASCII only: a
// typographic quote or dash pasted into a text would show as garbage.
TEST(DialogTableTest, TextsArePlainAscii) {
    auto isAscii = [](const char* text) {
        for (const char* p = text; *p; ++p) {
            if (static_cast<unsigned char>(*p) < 0x20 || static_cast<unsigned char>(*p) > 0x7E) return false;
        }
        return true;
    };
    for (int n = 0; n < kDialogCount; ++n) {
        const DialogDescription& dialog = *FindDialogDescription(n);
        EXPECT_TRUE(isAscii(dialog.caption)) << "dialog " << n;
        for (const ControlDescription& control : dialog.controls) {
            EXPECT_TRUE(isAscii(control.text)) << "dialog " << n << " id " << control.id;
            EXPECT_TRUE(isAscii(control.windowClass)) << "dialog " << n << " id " << control.id;
        }
    }
}

TEST(DialogTemplateLayoutTest, EveryDialogHoldsItsControlsOnFourByteBoundaries) {
    for (int n = 0; n < kDialogCount; ++n) {
        const DialogDescription& dialog = *FindDialogDescription(n);
        const ui_test::TemplateContents t = ReadLayout(LayoutDialogTemplate(dialog, kUnscaled));
        ASSERT_TRUE(t.complete) << "dialog " << n;
        EXPECT_EQ(t.itemCount, static_cast<int>(dialog.controls.size())) << "dialog " << n;
        EXPECT_EQ(t.style, dialog.style) << "dialog " << n;
        EXPECT_EQ(t.caption, dialog.caption) << "dialog " << n;
        // The reader skips to each boundary as the dialog manager does, so an
        // item written elsewhere reads back with the wrong id.
        for (std::size_t i = 0; i < t.items.size(); ++i) {
            EXPECT_EQ(t.items[i].offset % kTemplateItemAlignment, 0u) << "dialog " << n << " item " << i;
            EXPECT_EQ(t.items[i].id, dialog.controls[i].id) << "dialog " << n << " item " << i;
        }
    }
}

// Base units of 8 x 16 keep every stored number, so the items must repeat
// the description field by field, WS_CHILD added.
TEST(DialogTemplateLayoutTest, ItemsRepeatTheDescription) {
    for (int n = 0; n < kDialogCount; ++n) {
        const DialogDescription& dialog = *FindDialogDescription(n);
        const ui_test::TemplateContents t = ReadLayout(LayoutDialogTemplate(dialog, kUnscaled));
        ASSERT_EQ(t.items.size(), dialog.controls.size()) << "dialog " << n;
        EXPECT_EQ(t.width, dialog.width) << "dialog " << n;
        EXPECT_EQ(t.height, dialog.height) << "dialog " << n;
        for (std::size_t i = 0; i < t.items.size(); ++i) {
            const ControlDescription& c = dialog.controls[i];
            const ui_test::TemplateItem& item = t.items[i];
            const std::string where = "dialog " + std::to_string(n) + " id " + std::to_string(c.id);
            EXPECT_EQ(item.style, c.style | dlgstyle::kChild) << where;
            EXPECT_EQ(item.exStyle, 0u) << where;
            EXPECT_EQ(item.x, c.x) << where;
            EXPECT_EQ(item.y, c.y) << where;
            EXPECT_EQ(item.width, c.width) << where;
            EXPECT_EQ(item.height, c.height) << where;
            EXPECT_EQ(item.id, c.id) << where;
            EXPECT_EQ(item.windowClass, c.windowClass) << where;
            EXPECT_EQ(item.text, c.text) << where;
            EXPECT_EQ(item.creationDataSize, 0) << where;
        }
    }
}

TEST(DialogTemplateLayoutTest, StoredUnitsScaleToTwoPixels) {
    const struct {
        int stored;
        DialogBaseUnits units;
        int across;
        int down;
    } cases[] = {
        {31, {8, 16}, 31, 31},   {31, {10, 20}, 24, 24},  // 31 * 8 / 10 and 31 * 16 / 20
        {99, {6, 13}, 132, 121}, {185, {7, 15}, 211, 197}, {0, {10, 20}, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScaleLayoutX(c.stored, c.units), c.across) << c.stored << " at " << c.units.horizontal;
        EXPECT_EQ(ScaleLayoutY(c.stored, c.units), c.down) << c.stored << " at " << c.units.vertical;
    }
}

TEST(DialogTemplateLayoutTest, LargerBaseUnitsShrinkDialogAndItems) {
    const DialogDescription& balance = *FindDialogDescription(kDlgBalance);
    const ui_test::TemplateContents t = ReadLayout(LayoutDialogTemplate(balance, {10, 20}));
    EXPECT_EQ(t.width, 112 * 8 / 10);
    EXPECT_EQ(t.height, 99 * 16 / 20);
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 0);
    ASSERT_GE(t.items.size(), 2u);
    const ui_test::TemplateItem& ok = t.items[1];  // "&OK" at (21, 38), 31 x 14
    EXPECT_EQ(ok.id, kIdOk);
    EXPECT_EQ(ok.x, 16);
    EXPECT_EQ(ok.y, 30);
    EXPECT_EQ(ok.width, 24);
    EXPECT_EQ(ok.height, 11);
}

TEST(DialogTemplateLayoutTest, EmptyCaptionMenuAndClassAreSingleZeros) {
    const DialogDescription& start = *FindDialogDescription(kDlgStartScreen);
    const std::vector<std::uint8_t> bytes = LayoutDialogTemplate(start, kUnscaled);
    const ui_test::TemplateContents t = ReadLayout(bytes);
    EXPECT_EQ(t.caption, "");
    EXPECT_EQ(t.menu, "");
    EXPECT_EQ(t.windowClass, "");
    // Header, three empty strings of one word each, then padding to 4.
    ASSERT_FALSE(t.items.empty());
    EXPECT_EQ(t.items[0].offset, 24u);
}

// No description sets a font, but one that does must keep its items aligned
// after the odd-length face name.
TEST(DialogTemplateLayoutTest, FontOfAStyleWithSetFontIsWrittenBeforeTheItems) {
    const ControlDescription controls[] = {
        {1, 2, 3, 4, 77, dlgstyle::kVisible, "EDIT", "odd"},
        {5, 6, 7, 8, 78, dlgstyle::kVisible, "BUTTON", "ab"},
    };
    const DialogDescription dialog{
        dlgstyle::kPopup | dlgstyle::kSetFont, 0, 0, 40, 50, "", "", "Cap", 8, "Arial", controls};
    const std::vector<std::uint8_t> bytes = LayoutDialogTemplate(dialog, kUnscaled);
    const ui_test::TemplateContents t = ReadLayout(bytes, true);
    ASSERT_TRUE(t.complete);
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.faceName, "Arial");
    EXPECT_EQ(t.caption, "Cap");
    ASSERT_EQ(t.items.size(), 2u);
    for (const auto& item : t.items) EXPECT_EQ(item.offset % 4, 0u) << item.id;
    EXPECT_EQ(t.items[1].text, "ab");
    EXPECT_EQ(t.items[1].id, 78);
}

}  // namespace

TEST(DialogTemplateLayoutTest, UnitsAreTwoPixelsTimesTheScale) {
    // With the 96-dpi system font (8 x 16) a stored unit is 2 x dpi / 96
    // pixels; the dialog units the template holds say so within a unit.
    const struct {
        int dpi;
        DialogBaseUnits units;
    } cases[] = {{96, {8, 16}}, {120, {10, 20}}, {144, {8, 16}}, {144, {12, 24}}, {192, {8, 16}}, {192, {16, 32}}};
    for (const auto& c : cases) {
        for (int stored : {0, 1, 9, 31, 117, 185}) {
            const double pixels = 2.0 * stored * c.dpi / 96.0;
            // The system turns dialog units back into pixels: du * base / 4 across, du * base / 8 down.
            const double across = ScaleLayoutX(stored, c.units, c.dpi) * c.units.horizontal / 4.0;
            const double down = ScaleLayoutY(stored, c.units, c.dpi) * c.units.vertical / 8.0;
            const std::string where = std::to_string(stored) + " at " + std::to_string(c.dpi);
            EXPECT_LE(across, pixels) << where;
            EXPECT_GT(across, pixels - c.units.horizontal / 4.0) << where;
            EXPECT_LE(down, pixels) << where;
            EXPECT_GT(down, pixels - c.units.vertical / 8.0) << where;
        }
    }
    // At 96 dpi the template is what it always was, whatever the font.
    for (int stored : {31, 99, 185}) {
        EXPECT_EQ(ScaleLayoutX(stored, {7, 15}, 96), ScaleLayoutX(stored, {7, 15})) << stored;
        EXPECT_EQ(ScaleLayoutY(stored, {7, 15}, 96), ScaleLayoutY(stored, {7, 15})) << stored;
    }
}

TEST(DialogTemplateLayoutTest, PixelPlacesAreTwoPixelsAUnitTimesTheScale) {
    for (int dpi : {96, 120, 144, 192}) {
        for (int d = 0; d < kDialogCount; ++d) {
            const DialogDescription& dialog = *FindDialogDescription(d);
            for (const ControlDescription& c : dialog.controls) {
                const DialogPixelRect r = DialogRectForDpi(c.x, c.y, c.width, c.height, dpi);
                const std::string where =
                    "dialog " + std::to_string(d) + " control " + std::to_string(c.id) + " at " + std::to_string(dpi);
                EXPECT_NEAR(r.x, 2.0 * c.x * dpi / 96, 1.0) << where;
                EXPECT_NEAR(r.y, 2.0 * c.y * dpi / 96, 1.0) << where;
                EXPECT_NEAR(r.width, 2.0 * c.width * dpi / 96, 1.0) << where;
                EXPECT_NEAR(r.height, 2.0 * c.height * dpi / 96, 1.0) << where;
                if (dpi == 96) {
                    EXPECT_EQ(r.width, 2 * c.width) << where;
                }
            }
        }
    }
}
