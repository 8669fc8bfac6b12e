// Laying a created dialog out for its dpi and for the width of its texts.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "base/dpi_win.h"
#include "ui/dialog_template.h"

namespace {

struct Placed {
    HWND window;
    RECT rect;  // in the dialog's client pixels
    int grownBy;
};

bool IsClass(const char* name, const char* wanted) { return name && lstrcmpiA(name, wanted) == 0; }

// How wide the control's text needs it to be, or 0 when the control has no
// one-line text of its own (frames, pictures, edits, lists, group boxes,
// texts tall enough to wrap).
int NeededWidth(HWND window, const ControlDescription& control, int height, int dpi) {
    const bool isStatic = IsClass(control.windowClass, "STATIC");
    const bool isButton = IsClass(control.windowClass, "BUTTON");
    if (!isStatic && !isButton) return 0;
    const std::uint32_t kind = control.style & 0xF;
    if (isStatic && kind != dlgstyle::kStaticLeft && kind != dlgstyle::kStaticCenter && kind != dlgstyle::kStaticRight)
        return 0;
    if (isButton && kind == dlgstyle::kGroupBox) return 0;

    wchar_t text[256] = {};
    const int length = GetWindowTextW(window, text, 256);
    if (length <= 0) return 0;

    HDC dc = GetDC(window);
    if (!dc) return 0;
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT measured = {0, 0, 0, 0};
    // DT_CALCRECT measures the text as the control draws it: '&' marks the
    // next letter and takes no room.
    DrawTextW(dc, text, length, &measured, DT_CALCRECT | DT_SINGLELINE);
    if (old) SelectObject(dc, old);
    ReleaseDC(window, dc);

    // A text two lines high or more wraps rather than being cut.
    if (isStatic && height >= 2 * metrics.tmHeight) return 0;
    const int textWidth = measured.right - measured.left;
    if (isStatic) return textWidth;
    if (kind == dlgstyle::kAutoCheckBox || kind == dlgstyle::kRadioButton || kind == BS_CHECKBOX ||
        kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE) {
        // The box, then half an average letter of gap, as the button draws it.
        return SystemMetricForDpi(SM_CXMENUCHECK, dpi) + metrics.tmAveCharWidth / 2 + ScaleForDpi(2, dpi) + textWidth;
    }
    // A push button keeps its edge and a letter's room around the text.
    return textWidth + 2 * ScaleForDpi(4, dpi);
}

// What a dialog was laid out from, kept for a later change of dpi: its
// description, the dpi of its fonts, and the fonts made for it when it
// moved (it owns those; the first ones are the main window's).
struct LayoutState {
    const DialogDescription* description;
    int fontDpi;
    std::vector<HFONT> ownFonts;
};
constexpr char kLayoutProperty[] = "LedgerpadDialogLayout";

LayoutState* StateOf(HWND dialog) { return static_cast<LayoutState*>(GetPropA(dialog, kLayoutProperty)); }

// Every control's font again, as high at dpi as it was at the old dpi.
void RescaleFonts(HWND dialog, LayoutState& state, int dpi) {
    std::vector<std::pair<HFONT, HFONT>> made;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
        if (!font) continue;
        auto found = std::find_if(made.begin(), made.end(), [&](const auto& m) { return m.first == font; });
        if (found == made.end()) {
            LOGFONTW logFont{};
            if (!GetObjectW(font, sizeof logFont, &logFont)) continue;
            logFont.lfHeight = RescaleForDpi(logFont.lfHeight, state.fontDpi, dpi);
            HFONT scaled = CreateFontIndirectW(&logFont);
            if (!scaled) continue;
            made.emplace_back(font, scaled);
            found = made.end() - 1;
        }
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(found->second), FALSE);
    }
    for (HFONT old : state.ownFonts) DeleteObject(old);
    state.ownFonts.clear();
    for (const auto& m : made) state.ownFonts.push_back(m.second);
    state.fontDpi = dpi;
}

// The stored place at dpi, or, when a dialog is first laid out at 96 dpi,
// the place the template gave, where every pixel stays where it has always
// been.
std::vector<Placed> PlaceControls(HWND dialog, const DialogDescription& description, int dpi, bool fromTemplate) {
    std::vector<Placed> placed;
    // The controls are made in the description's order, and two of them
    // may share an identifier (a text and the line above it): each is found
    // by its place in the order, its identifier only confirming it.
    HWND next = GetWindow(dialog, GW_CHILD);
    for (const ControlDescription& control : description.controls) {
        HWND window = next && GetDlgCtrlID(next) == control.id ? next : GetDlgItem(dialog, control.id);
        if (window == next && next) next = GetWindow(next, GW_HWNDNEXT);
        RECT rect{};
        if (window) {
            if (fromTemplate) {
                GetWindowRect(window, &rect);
                MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
            } else {
                const DialogPixelRect r = DialogRectForDpi(control.x, control.y, control.width, control.height, dpi);
                rect = {r.x, r.y, r.x + r.width, r.y + r.height};
            }
        }
        placed.push_back({window, rect, 0});
    }
    return placed;
}

bool Overlap(long a0, long a1, long b0, long b1) { return a0 < b1 && b0 < a1; }

// Grows the control at index to width and moves every control that starts
// at or right of its old right edge, on the rows it spans, by the growth.
void Grow(std::vector<Placed>& placed, std::size_t index, int width, std::uint32_t align) {
    Placed& p = placed[index];
    const int growth = width - (p.rect.right - p.rect.left);
    if (growth <= 0) return;
    const RECT old = p.rect;
    if (align == dlgstyle::kStaticRight && old.left - growth >= 0) {
        p.rect.left -= growth;
    } else if (align == dlgstyle::kStaticCenter && old.left - growth / 2 >= 0) {
        p.rect.left -= growth / 2;
        p.rect.right += growth - growth / 2;
    } else {
        p.rect.right += growth;
    }
    p.grownBy = growth;
    const long pushed = p.rect.right - old.right;
    if (pushed <= 0) return;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        Placed& other = placed[i];
        if (i == index || !other.window) continue;
        if (other.rect.left >= old.right && Overlap(other.rect.top, other.rect.bottom, old.top, old.bottom)) {
            other.rect.left += pushed;
            other.rect.right += pushed;
        }
    }
}

}  // namespace

namespace {

void LayOut(HWND dialog, const DialogDescription& description, int dpi, bool fromTemplate) {
    std::vector<Placed> placed = PlaceControls(dialog, description, dpi, fromTemplate);

    RECT client{};
    GetClientRect(dialog, &client);
    int clientWidth = client.right;
    int clientHeight = client.bottom;
    if (!fromTemplate) {
        const DialogPixelRect whole = DialogRectForDpi(0, 0, description.width, description.height, dpi);
        clientWidth = whole.width;
        clientHeight = whole.height;
    }

    long rightmost = 0;
    for (const Placed& p : placed)
        if (p.window) rightmost = std::max(rightmost, p.rect.right);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i].window) continue;
        const ControlDescription& control = description.controls[i];
        const int needed = NeededWidth(placed[i].window, control, placed[i].rect.bottom - placed[i].rect.top, dpi);
        const bool isStatic = IsClass(control.windowClass, "STATIC");
        if (needed > placed[i].rect.right - placed[i].rect.left)
            Grow(placed, i, needed, isStatic ? control.style & 0xF : dlgstyle::kStaticLeft);
    }

    // The dialog keeps its right margin beside a control that grew past it.
    long grownRight = 0;
    bool moved = !fromTemplate;
    for (const Placed& p : placed) {
        if (!p.window) continue;
        grownRight = std::max(grownRight, p.rect.right);
    }
    if (grownRight > rightmost) {
        const long margin = std::max<long>(clientWidth - rightmost, ScaleForDpi(6, dpi));
        clientWidth = std::max<long>(clientWidth, grownRight + margin);
        moved = true;
    }
    for (const Placed& p : placed) {
        if (!p.window) continue;
        if (fromTemplate && p.grownBy == 0) {
            // At 96 dpi only what grew or was pushed aside moves.
            RECT now{};
            GetWindowRect(p.window, &now);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&now), 2);
            if (std::memcmp(&now, &p.rect, sizeof now) == 0) continue;
        }
        MoveWindow(p.window, p.rect.left, p.rect.top, p.rect.right - p.rect.left, p.rect.bottom - p.rect.top, FALSE);
    }
    if (!moved) return;
    RECT frame = {0, 0, clientWidth, clientHeight};
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE));
    AdjustWindowRectForDpi(&frame, style, GetMenu(dialog) != nullptr, exStyle, dpi);
    SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void FitDialogLayout(HWND dialog, const DialogDescription& description) {
    if (!dialog) return;
    // The dialog's fonts are the main window's, made for the dpi new
    // dialogs are laid out for.
    if (LayoutState* state = StateOf(dialog)) {
        state->description = &description;
    } else {
        SetPropA(dialog, kLayoutProperty, new LayoutState{&description, DialogLayoutDpi(), {}});
    }
    const int dpi = WindowDpi(dialog);
    LayOut(dialog, description, dpi, dpi == kBaseDpi);
}

bool FollowDialogDpiChange(HWND dialog, int dpi, const RECT& suggested) {
    LayoutState* state = StateOf(dialog);
    if (!state || dpi <= 0) return false;
    const DialogDescription* description = state->description;
    if (dpi != state->fontDpi) RescaleFonts(dialog, *state, dpi);
    SetWindowPos(dialog, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // A dialog the user sizes lays itself out on WM_SIZE.
    if (!(GetWindowLongPtrW(dialog, GWL_STYLE) & WS_THICKFRAME)) LayOut(dialog, *description, dpi, false);
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return true;
}

void ForgetDialogLayout(HWND dialog) {
    LayoutState* state = StateOf(dialog);
    if (!state) return;
    RemovePropA(dialog, kLayoutProperty);
    for (HFONT font : state->ownFonts) DeleteObject(font);
    delete state;
}
