// Painting the register panel and the events the main window hands over.
#include <windows.h>

#include "base/scoped_win.h"
#include "register/multi_records.h"
#include "register/register.h"
#include "register/register_layout.h"
#include "register/register_panel.h"

namespace {

COLORREF ToColorRef(PanelColor c) { return RGB(c.red, c.green, c.blue); }

}  // namespace

void DrawRegisterFrame(HDC dc, int left, int width) {
    const int dpi = RegisterDpi();
    const auto strokes = FrameStrokes(left, width, dpi);
    // A wider pen is drawn as one-pixel lines moved towards the panel's
    // middle, so each ring of the bevel keeps its side.
    const int middleX = left + width / 2;
    const int middleY = strokes[0].points[0].y / 2;
    for (const PanelStroke& stroke : strokes) {
        const ScopedPen pen(CreatePen(PS_SOLID, 1, ToColorRef(stroke.color)));
        const ScopedSelect selected(dc, pen.Get());
        for (int pass = 0; pass < stroke.penWidth; ++pass) {
            POINT points[5];
            for (int i = 0; i < stroke.count; ++i) {
                const PanelPoint& p = stroke.points[i];
                points[i] = {p.x < middleX ? p.x + pass : p.x - pass, p.y < middleY ? p.y + pass : p.y - pass};
            }
            Polyline(dc, points, stroke.count);
        }
    }
}

void DrawRegisterHeaders(HDC dc, int left) {
    const int dpi = RegisterDpi();
    const COLORREF oldBackground = SetBkColor(dc, ToColorRef(kPanelTextBackground));
    const int oldMode = SetBkMode(dc, OPAQUE);
    for (const PanelText& unscaled : kPanelTexts) {
        const PanelText text = PanelTextForDpi(unscaled, dpi);
        RECT rect = {left + text.left, text.top, left + text.right, text.bottom};
        const UINT align = text.align == FieldAlign::Right ? DT_RIGHT : DT_CENTER;
        DrawTextA(dc, text.text, -1, &rect, DT_SINGLELINE | DT_VCENTER | align);
    }
    SetBkMode(dc, oldMode);
    SetBkColor(dc, oldBackground);
}

void ScrollRegister(WPARAM wParam, LPARAM) {
    switch (LOWORD(wParam)) {
        case SB_LINEUP: g_MultiRecords.ScrollBarKey(RegisterKey::Up); break;
        case SB_LINEDOWN: g_MultiRecords.ScrollBarKey(RegisterKey::Down); break;
        case SB_PAGEUP: g_MultiRecords.ScrollBarKey(RegisterKey::PageUp); break;
        case SB_PAGEDOWN: g_MultiRecords.ScrollBarKey(RegisterKey::PageDown); break;
        case SB_THUMBPOSITION: {
            // The message carries 16 bits of the position; the scroll bar
            // itself knows the whole position of a longer account.
            int position = HIWORD(wParam);
            int low = 0, high = 0;
            SCROLLINFO info = {};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            if (g_hScrollBar && GetScrollRange(g_hScrollBar, SB_CTL, &low, &high) && high > 0xFFFF &&
                GetScrollInfo(g_hScrollBar, SB_CTL, &info))
                position = info.nTrackPos;
            g_MultiRecords.ThumbDrop(position);
            break;
        }
        default: break;  // thumb tracking and the rest change nothing
    }
}

void InsertDate() {
    eventMsg ev;
    ev.m_Type = EventKind::InsertDate;
    g_MultiRecords.HandleEvent(ev);
}
