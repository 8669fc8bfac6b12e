// The register's event record: every key, click, wheel turn, scroll-bar
// action and Insert Date reaches MultiRecords::HandleEvent as one eventMsg.
#pragma once

// What kind of input an eventMsg carries.
enum class EventKind {
    None,
    Mouse,       // a click in a field, or a scroll-bar thumb drop
    Key,         // keyboard, wheel, scroll-bar lines and pages
    InsertDate,  // Insert Date (menu command 1017, Alt+D)
};

// What a mouse event was on (eventMsg::m_Button).
enum class ClickTarget {
    None,
    Field,      // a click in a register field
    ThumbDrop,  // the scroll bar's thumb was dropped
};

// The register's one vocabulary of keys: what the field window procedure
// makes of a key, a wheel turn or a scroll-bar action, what the register
// routes, and what the focused field acts on (a click in a field is the
// Click action there).
enum class RegisterKey {
    None,
    Tab,
    Enter,
    Up,
    Down,
    PageUp,
    PageDown,
    CutPaste,  // text cut or pasted into the field
    Click,     // a click in the field (an action only, never typed)
};

struct eventMsg {
    EventKind m_Type = EventKind::None;
    ClickTarget m_Button = ClickTarget::None;
    RegisterKey m_Key = RegisterKey::None;
    int m_FieldNumber = 0;  // identifier - 1130; the thumb position for a drop
    int m_Scroll = 0;       // 1 for the wheel and the scroll bar
};

// What EditRecord::RunWindow asks of the register, acted on by MultiRecords.
enum class RowResult {
    None,
    NextRecord,
    PreviousRecord,
    PageDown,
    PageUp,
    DateAccepted,
    OtherField,
    Refused,
};

inline eventMsg KeyEvent(RegisterKey key, int fieldNumber, int scroll = 0) {
    eventMsg ev;
    ev.m_Type = EventKind::Key;
    ev.m_Key = key;
    ev.m_FieldNumber = fieldNumber;
    ev.m_Scroll = scroll;
    return ev;
}

inline eventMsg MouseEvent(ClickTarget button, int fieldNumber) {
    eventMsg ev;
    ev.m_Type = EventKind::Mouse;
    ev.m_Button = button;
    ev.m_FieldNumber = fieldNumber;
    return ev;
}
