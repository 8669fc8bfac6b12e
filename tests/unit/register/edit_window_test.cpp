// One field's reading and writing rules: thousands separators on the way
// out, amount checks and cleaning on the way in, and each event's action.
#include <string>

#include "register/edit_window.h"
#include "register_fixture.h"

namespace register_test {
namespace {

class EditWindowTest : public RegisterTest {};

// A field adds separators only for the amount and balance kinds, and only when the text ends in
// two decimals. "1234.5" stays as it is. "999.99" has three whole digits, so it gets no comma.
// Stars in a balance are grouped like digits. Text and description kinds are never changed.
TEST_F(EditWindowTest, WritingAddsSeparatorsToAmountsAndBalancesOnly) {
    struct Case {
        int kind;
        const char* text;
        const char* shown;
    };
    // Example: "1234567.89" has the whole part 1234567, which is grouped in threes from the point
    // leftwards: 1 | 234 | 567, giving "1,234,567.89".
    const Case cases[] = {
        {kKindAmount, "1234.50", "1,234.50"},
        {kKindAmount, "", ""},
        {kKindAmount, "1234.5", "1234.5"},  // the rule counts on two decimals
        {kKindAmount, "999.99", "999.99"},
        {kKindBalance, "1234567.89", "1,234,567.89"},
        {kKindBalance, "-1234.50", "-1,234.50"},
        {kKindBalance, "*******.**", "*,***,***.**"},
        {kKindBalance, "", ""},
        {kKindText, "1234567.89", "1234567.89"},
        {kKindDescription, "1234.50", "1234.50"},
    };
    for (const Case& c : cases) {
        // Each case uses a new field on the same control, row 3 of the payment column. The kind
        // passed here decides the formatting, not the column, so a balance or text rule can be
        // tested in the payment column.
        EditWindow field(FieldId(3, PAYMENT_FLD), c.kind);
        field.SetText(c.text);
        // Both the control's text and the field's own copy must hold the formatted string.
        EXPECT_EQ(Text(3, PAYMENT_FLD), c.shown) << "kind " << c.kind << " text " << c.text;
        EXPECT_STREQ(field.Text(), c.shown);
    }
}

// Writing cuts the text to 89 characters, and Clear leaves the control empty.
TEST_F(EditWindowTest, WritingKeepsAtMost89Characters) {
    EditWindow field(FieldId(0, DESC_FLD), kKindDescription);
    const std::string longText(200, 'd');
    field.SetText(longText.c_str());
    EXPECT_EQ(Text(0, DESC_FLD), std::string(89, 'd'));
    field.Clear();
    EXPECT_EQ(Text(0, DESC_FLD), "");
}

// Commas and spaces are dropped without flagging anything, and an empty amount is not flagged. A
// second decimal point is not flagged either. Any other character, including "$" and "-", is
// removed and flags the amount. "1,000,000" is flagged although it only loses commas, while
// "999,999.99" passes.
TEST_F(EditWindowTest, ReadingAnAmountChecksAndCleansIt) {
    struct Case {
        const char* typed;
        bool invalid;
        const char* cleaned;
    };
    const Case cases[] = {
        {"1,234.56", false, "1234.56"},
        {"1 234.56", false, "1234.56"},
        {"", false, ""},
        {"999,999.99", false, "999999.99"},
        {"12.3.4", false, "12.3.4"},
        {"12a", true, "12"},
        {"$12", true, "12"},
        {"-5", true, "5"},
        {"1,000,000", true, "1000000"},
    };
    // One field is reused for every case. Type puts new text in the control before each read, and
    // GetInput writes the cleaned text back, so Text() matches out.
    EditWindow field(FieldId(2, DEPOSIT_FLD), kKindAmount);
    for (const Case& c : cases) {
        Type(2, DEPOSIT_FLD, c.typed);
        char out[kFieldTextSize];
        field.GetInput(out);
        EXPECT_STREQ(out, c.cleaned) << c.typed;
        EXPECT_STREQ(field.Text(), c.cleaned) << c.typed;
        EXPECT_EQ(field.IsInvalid(), c.invalid) << c.typed;
        // IsInvalid only reports the flag: asking twice gives the same answer.
        EXPECT_EQ(field.IsInvalid(), c.invalid) << "asking again changes nothing: " << c.typed;
    }
}

// Whatever reached a control (a paste, old text shown again), a tab or a
// line break is read as a space, in every kind of field.
TEST_F(EditWindowTest, ReadingTurnsControlCharactersIntoSpaces) {
    // "\r\n" gives a single space in "Rent May June", not two. The amount's trailing tab
    // disappears because amounts drop spaces, and it is not flagged.
    const struct {
        int field;
        int kind;
        const char* typed;
        const char* read;
    } cases[] = {
        {DESC_FLD, kKindDescription, "Rent\tMay\r\nJune", "Rent May June"},
        {NUM_FLD, kKindText, "1\t2", "1 2"},
        {PAYMENT_FLD, kKindAmount, "12.50\t", "12.50"},
    };
    for (const auto& c : cases) {
        EditWindow field(FieldId(4, c.field), c.kind);
        Type(4, c.field, c.typed);
        char out[kFieldTextSize];
        field.GetInput(out);
        EXPECT_STREQ(out, c.read) << c.typed;
        EXPECT_FALSE(field.IsInvalid()) << c.typed;
    }
}

// Reading takes 88 characters, one fewer than writing keeps. A 5-byte buffer gets 4 characters and
// the terminator.
TEST_F(EditWindowTest, ReadingTakesAtMost88CharactersAndCutsToTheCallersBuffer) {
    EditWindow field(FieldId(1, DESC_FLD), kKindDescription);
    Type(1, DESC_FLD, std::string(120, 'q'));
    char out[kFieldTextSize];
    field.GetInput(out);
    EXPECT_EQ(std::string(out), std::string(88, 'q'));
    char small[5];
    field.GetInput(small);
    EXPECT_STREQ(small, "qqqq");
    EXPECT_FALSE(field.IsInvalid());  // only amounts are checked
}

// SelectAll sets the selection from 0 to the text length, 4 for "1234", and both focus and
// selection land on the control at this field's index.
TEST_F(EditWindowTest, FocusAndSelectionGoToTheControl) {
    EditWindow field(FieldId(4, NUM_FLD), kKindText);
    EXPECT_EQ(field.Index(), Index(4, NUM_FLD));
    Type(4, NUM_FLD, "1234");
    field.SetFocusToField();
    field.SelectAll();
    EXPECT_EQ(host_.focus, Index(4, NUM_FLD));
    EXPECT_EQ(host_.selStart, 0);
    EXPECT_EQ(host_.selEnd, 4);
}

// No fixture is needed: SetAction and GetAction only turn an event into an action. Each SetAction
// replaces the previous action; the Click case is followed by ThumbDrop giving None. Navigation
// keys map to themselves, CutPaste maps to None, and only a mouse event on a field gives Click.
TEST(EditWindowAction, EventsBecomeActions) {
    struct Case {
        eventMsg ev;
        RegisterKey action;
    };
    const Case cases[] = {
        {KeyEvent(RegisterKey::Tab, 0), RegisterKey::Tab},
        {KeyEvent(RegisterKey::Enter, 0), RegisterKey::Enter},
        {KeyEvent(RegisterKey::Up, 0), RegisterKey::Up},
        {KeyEvent(RegisterKey::Down, 0, 1), RegisterKey::Down},
        {KeyEvent(RegisterKey::PageDown, 0), RegisterKey::PageDown},
        {KeyEvent(RegisterKey::PageUp, 0), RegisterKey::PageUp},
        {KeyEvent(RegisterKey::CutPaste, 0), RegisterKey::None},
        {MouseEvent(ClickTarget::Field, 5), RegisterKey::Click},
        {MouseEvent(ClickTarget::ThumbDrop, 5), RegisterKey::None},
        {MouseEvent(ClickTarget::None, 0), RegisterKey::None},
    };
    EditWindow field(FieldId(0, 0), kKindText);
    for (const Case& c : cases) {
        field.SetAction(c.ev);
        EXPECT_EQ(field.GetAction(), c.action)
            << "type " << static_cast<int>(c.ev.m_Type) << " key " << static_cast<int>(c.ev.m_Key) << " button "
            << static_cast<int>(c.ev.m_Button);
    }
}

}  // namespace
}  // namespace register_test
