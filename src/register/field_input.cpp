#include "register/field_input.h"

#include <algorithm>

#include "register/event_msg.h"

InputRule KeyDownRule(unsigned virtualKey) {
    switch (virtualKey) {
        case kVkTab: return {RegisterKey::Tab, true, false};
        case kVkReturn: return {RegisterKey::Enter, true, false};
        // The register moves between rows itself; the control never sees these.
        case kVkPrior: return {RegisterKey::PageUp, false, false};
        case kVkNext: return {RegisterKey::PageDown, false, false};
        case kVkUp: return {RegisterKey::Up, false, false};
        case kVkDown: return {RegisterKey::Down, false, false};
        case kVkDelete: return {RegisterKey::None, true, true};
        default: return {RegisterKey::None, true, false};
    }
}

InputRule CharRule(unsigned ch) {
    if (ch == '\t' || ch == '\r') return {RegisterKey::None, false, false};  // no beep, no character
    // Letters beyond ASCII are text too. The space alone does not count as a
    // change, nor do control characters other than Backspace.
    const bool changesText = (ch >= 33 && ch <= 126) || ch == kVkBack || (ch >= 128 && ch <= 255);
    return {RegisterKey::None, true, changesText};
}

InputRule CutPasteRule() { return {RegisterKey::CutPaste, true, true}; }

InputRule ClearUndoRule() { return {RegisterKey::None, true, true}; }

unsigned WheelLinesPerNotch(bool settingRead, unsigned setting) {
    if (!settingRead) return kDefaultWheelLines;
    return std::min(setting, kMostWheelLines);
}

RegisterKey WheelAccumulator::Add(int wheelDelta, unsigned linesPerNotch) {
    m_Remainder += wheelDelta;
    const int notches = m_Remainder / kWheelDelta;
    m_Remainder %= kWheelDelta;
    const int lines = -(notches * static_cast<int>(linesPerNotch));
    if (lines >= 1) return RegisterKey::Down;
    if (lines < 0) return RegisterKey::Up;
    return RegisterKey::None;
}
