// The field window procedure's rules for keys, characters and the wheel.
#include <gtest/gtest.h>

#include "register/event_msg.h"
#include "register/field_input.h"
#include "register/register_panel.h"

namespace {

// Tab and Return are reported and also passed on to the control. Page and arrow keys are reported
// but kept from the control. Delete passes on and marks a change. Other keys, such as left arrow
// or a letter, pass on without marking; letters mark a change through CharRule instead.
TEST(FieldInput, KeysDown) {
    struct Case {
        unsigned vk;
        InputRule rule;
    };
    // Braces follow the order the checks read: eventKey, passOn, setsNeedsSaving.
    const Case cases[] = {
        {kVkTab, {RegisterKey::Tab, true, false}},       {kVkReturn, {RegisterKey::Enter, true, false}},
        {kVkPrior, {RegisterKey::PageUp, false, false}}, {kVkNext, {RegisterKey::PageDown, false, false}},
        {kVkUp, {RegisterKey::Up, false, false}},        {kVkDown, {RegisterKey::Down, false, false}},
        {kVkDelete, {RegisterKey::None, true, true}},    {0x25 /* left */, {RegisterKey::None, true, false}},
        {'A', {RegisterKey::None, true, false}},
    };
    for (const Case& c : cases) {
        const InputRule rule = KeyDownRule(c.vk);
        EXPECT_EQ(rule.eventKey, c.rule.eventKey) << c.vk;
        EXPECT_EQ(rule.passOn, c.rule.passOn) << c.vk;
        EXPECT_EQ(rule.setsNeedsSaving, c.rule.setsNeedsSaving) << c.vk;
    }
}

// CharRule never reports a key. Tab and Return characters are kept from the control. A space
// passes on without marking a change, while printable characters, backspace and e acute mark one.
// DEL (127) and ^C pass on unmarked.
TEST(FieldInput, Characters) {
    struct Case {
        unsigned ch;
        bool passOn;
        bool changes;
    };
    const Case cases[] = {
        {'\t', false, false},
        {'\r', false, false},
        {' ', true, false},
        {'!', true, true},
        {'r', true, true},
        {'~', true, true},
        {'\b', true, true},
        {127, true, false},
        {0x03 /* ^C */, true, false},
        {0xE9 /* e acute */, true, true},
    };
    for (const Case& c : cases) {
        const InputRule rule = CharRule(c.ch);
        EXPECT_EQ(rule.eventKey, RegisterKey::None) << c.ch;
        EXPECT_EQ(rule.passOn, c.passOn) << c.ch;
        EXPECT_EQ(rule.setsNeedsSaving, c.changes) << c.ch;
    }
    // A cut or paste is reported as CutPaste and marks a change. Clearing undo passes on and marks
    // a change too.
    EXPECT_EQ(CutPasteRule().eventKey, RegisterKey::CutPaste);
    EXPECT_TRUE(CutPasteRule().setsNeedsSaving);
    EXPECT_TRUE(ClearUndoRule().setsNeedsSaving);
    EXPECT_TRUE(ClearUndoRule().passOn);
}

// With false the answer is 3 whatever the second value is. With true the second value is used as
// it stands, 0 included. 0xFFFFFFFF becomes 18, the page step.
TEST(FieldInput, WheelLinesSetting) {
    EXPECT_EQ(WheelLinesPerNotch(false, 7), 3u);
    EXPECT_EQ(WheelLinesPerNotch(true, 7), 7u);
    EXPECT_EQ(WheelLinesPerNotch(true, 0), 0u);
    EXPECT_EQ(WheelLinesPerNotch(true, 0xFFFFFFFFu), 18u);  // one page
}

// Negative deltas give Down. Trace: -360 gives one Down and leaves 0, so extra notches in one
// message are dropped. 60 waits, and 60 more reaches 120 for Up. -40 waits, then -100 makes -140:
// Down, leaving -20. Then +20 returns to 0 with no key. With 0 lines nothing is sent.
TEST(FieldInput, WheelSendsOneKeyPerMessageOnceANotchBuildsUp) {
    struct Step {
        int delta;
        unsigned lines;
        RegisterKey key;
        int remainder;
    };
    const Step steps[] = {
        {-120, 3, RegisterKey::Down, 0},                                   // towards the user
        {120, 3, RegisterKey::Up, 0},    {-360, 3, RegisterKey::Down, 0},  // three notches, still one key
        {60, 3, RegisterKey::None, 60},                                    // half a notch waits
        {60, 3, RegisterKey::Up, 0},     {-40, 3, RegisterKey::None, -40}, {-100, 3, RegisterKey::Down, -20},
        {20, 3, RegisterKey::None, 0},   {120, 0, RegisterKey::None, 0},  // no lines per notch: nothing
    };
    WheelAccumulator wheel;
    int i = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(wheel.Add(s.delta, s.lines), s.key) << "step " << i;
        EXPECT_EQ(wheel.Remainder(), s.remainder) << "step " << i;
        ++i;
    }
}

// FrameStrokes(10, 794) closes the outline by repeating its first point. The right edge is 10 +
// 794 = 804. Strokes 5 and 6 are horizontal lines at y 484 and 26, and stroke 6 runs from x 13 to
// 801.
TEST(RegisterPanel, FrameAndLines) {
    const auto strokes = FrameStrokes(10, 794);
    const PanelStroke& outline = strokes[0];
    ASSERT_EQ(outline.count, 5);
    EXPECT_EQ(outline.points[0].x, outline.points[4].x);  // closed
    EXPECT_EQ(outline.points[0].y, outline.points[4].y);
    EXPECT_EQ(outline.points[2].x, 804);
    EXPECT_EQ(outline.points[3].y, 546);
    // The bevel: light edges top-left, dark edges bottom-right.
    EXPECT_EQ(strokes[1].color.red, 192);
    EXPECT_EQ(strokes[1].points[0].x, 11);
    EXPECT_EQ(strokes[3].color.red, 255);
    EXPECT_EQ(strokes[4].points[1].x, 802);
    EXPECT_EQ(strokes[4].points[1].y, 544);
    EXPECT_EQ(strokes[5].points[0].y, 484);
    EXPECT_EQ(strokes[6].points[0].y, 26);
    EXPECT_EQ(strokes[6].points[0].x, 13);
    EXPECT_EQ(strokes[6].points[1].x, 801);
    // The box labels end in padding spaces, which the test matches exactly.
    EXPECT_STREQ(kPanelTexts[7].text, "Opening Balance ");
    EXPECT_STREQ(kPanelTexts[8].text, "Ending Balance  ");
}

}  // namespace
