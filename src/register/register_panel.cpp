#include "register/register_panel.h"

std::array<PanelStroke, kFrameStrokeCount> FrameStrokes(int left, int width, int dpi) {
    // p: one 96-dpi pixel of the bevel; each of its three rings is p wide.
    const int p = ScaleForDpi(1, dpi) > 0 ? ScaleForDpi(1, dpi) : 1;
    const int l = left;
    const int r = left + width;
    const int b = ScaleForDpi(kPanelHeight, dpi);
    const int footer = ScaleForDpi(kFooterLineY, dpi);
    const int header = ScaleForDpi(kHeaderLineY, dpi);
    return {{
        // The outline.
        {kBlack, 5, {{l, b}, {l, 0}, {r, 0}, {r, b}, {l, b}}, p},
        // One ring inside: lit from the top left.
        {kLightGrey, 3, {{l + p, b - p}, {l + p, p}, {r - p, p}}, p},
        {kBlack, 3, {{r - p, p}, {r - p, b - p}, {l + p, b - p}}, p},
        // Two rings inside.
        {kWhite, 3, {{l + 2 * p, b - 2 * p}, {l + 2 * p, 2 * p}, {r - 2 * p, 2 * p}}, p},
        {kDarkGrey, 3, {{r - 2 * p, 2 * p}, {r - 2 * p, b - 2 * p}, {l + 2 * p, b - 2 * p}}, p},
        // Above the footer and below the headers.
        {kDarkGrey, 2, {{l + 3 * p, footer}, {r - 3 * p, footer}}, p},
        {kDarkGrey, 2, {{l + 3 * p, header}, {r - 3 * p, header}}, p},
    }};
}
