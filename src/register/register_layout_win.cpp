// Creation and placement of the register's controls.
#include <windows.h>

#include "register/register_layout.h"

// One edit window per field, indexed as FieldRectForDpi counts them; an entry stays null until
// CreateRegisterControls makes it.
HWND g_hFieldWindows[kFieldWindowCount] = {};
HWND g_hScrollBar = nullptr;

namespace {

// The dpi that both creating and moving scale every rectangle for; it is kBaseDpi until
// SetRegisterDpi changes it.
int g_registerDpi = kBaseDpi;

// Indexes from kRowFieldCount on are the boxes, right-aligned like each row's balance and without
// horizontal scrolling; every other field takes its column's alignment. index % MAX_FLD picks the
// column, so index MAX_FLD + RECONCILE_FLD is the second row's reconcile field.
DWORD FieldStyle(int index) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    const bool isBox = index >= kRowFieldCount;
    const int field = index % MAX_FLD;
    if (isBox || field == BALANCE_FLD) return style | ES_RIGHT;
    // Long descriptions and amounts scroll inside their field instead of
    // being refused at the field's edge.
    style |= ES_NOHIDESEL | ES_AUTOHSCROLL;
    switch (kFieldColumns[field].align) {
        case FieldAlign::Centre: style |= ES_CENTER; break;
        case FieldAlign::Right: style |= ES_RIGHT; break;
        case FieldAlign::Left: style |= ES_LEFT; break;
    }
    if (field == RECONCILE_FLD) style |= ES_UPPERCASE;
    return style;
}

}  // namespace

// A dpi of zero or less falls back to kBaseDpi.
void SetRegisterDpi(int dpi) { g_registerDpi = dpi > 0 ? dpi : kBaseDpi; }

int RegisterDpi() { return g_registerDpi; }

// Returns false at the first window that cannot be made; the windows made before it stay in
// g_hFieldWindows. Each field's control id is kFirstFieldId plus its index.
bool CreateRegisterControls(HWND parent, HINSTANCE instance, int left) {
    for (int index = 0; index < kFieldWindowCount; ++index) {
        const ControlRect r = FieldRectForDpi(index, g_registerDpi);
        HWND field =
            CreateWindowExA(0, "EDIT", "", FieldStyle(index), left + r.x, r.y, r.width, r.height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstFieldId + index)), instance, nullptr);
        if (!field) return false;
        g_hFieldWindows[index] = field;
        // Only row reconcile fields are limited to a single character; box indexes are left out
        // even when their remainder matches.
        if (index < kRowFieldCount && index % MAX_FLD == RECONCILE_FLD) {
            SendMessageA(field, EM_LIMITTEXT, 1, 0);
        }
    }
    const ControlRect s = ScrollBarRectForDpi(g_registerDpi);
    g_hScrollBar = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, left + s.x, s.y, s.width,
                                   s.height, parent, nullptr, instance, nullptr);
    if (!g_hScrollBar) return false;
    SetScrollRange(g_hScrollBar, SB_CTL, 0, 0, FALSE);
    SetScrollPos(g_hScrollBar, SB_CTL, 0, FALSE);
    return true;
}

// Null handles are skipped, so this also works after a creation that stopped part way; it uses
// whatever dpi SetRegisterDpi last set.
void MoveRegisterControls(int left) {
    for (int index = 0; index < kFieldWindowCount; ++index) {
        if (!g_hFieldWindows[index]) continue;
        const ControlRect r = FieldRectForDpi(index, g_registerDpi);
        MoveWindow(g_hFieldWindows[index], left + r.x, r.y, r.width, r.height, TRUE);
    }
    if (g_hScrollBar) {
        const ControlRect s = ScrollBarRectForDpi(g_registerDpi);
        MoveWindow(g_hScrollBar, left + s.x, s.y, s.width, s.height, TRUE);
    }
}
