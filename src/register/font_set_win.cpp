/*
 * Owns the program's six font handles. Create fills each empty slot from a fixed face-and-height
 * table, the height scaled for the dpi. Swap exchanges all handles and the dpi with another set,
 * so whichever set is destroyed deletes the handles it then holds.
 */
#include <windows.h>

#include "base/bounded_text.h"
#include "register/font_set.h"

#include <utility>

#include "base/dpi_scale.h"

FontSet g_Fonts;

namespace {

struct FontSpec {
    const char* face;
    int height;  // character height in pixels
};

constexpr FontSpec kFontSpecs[kFontCount] = {
    {"Arial Bold", 11}, {"Arial Bold", 12}, {"Arial Bold", 13}, {"Arial", 11}, {"MS Sans Serif", 12}, {"Arial", 13},
};

}  // namespace

FontSet::~FontSet() {
    for (HFONT& font : m_Fonts) {
        if (font) DeleteObject(font);
        font = nullptr;
    }
}

void FontSet::Swap(FontSet& other) {
    for (int i = 0; i < kFontCount; ++i) std::swap(m_Fonts[i], other.m_Fonts[i]);
    std::swap(m_Dpi, other.m_Dpi);
}

bool FontSet::Create(int dpi) {
    bool all = true;
    m_Dpi = dpi;
    for (int i = 0; i < kFontCount; ++i) {
        // A font already made is kept, so a second Create only retries the slots that failed.
        if (m_Fonts[i]) continue;
        LOGFONTA lf{};
        // A negative height asks for the character height, not the cell's.
        lf.lfHeight = -ScaleForDpi(kFontSpecs[i].height, dpi);
        CopyBounded(lf.lfFaceName, kFontSpecs[i].face);
        m_Fonts[i] = CreateFontIndirectA(&lf);
        if (!m_Fonts[i]) all = false;
    }
    return all;
}
