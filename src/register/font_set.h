// The program's six fonts, created once when the main window is created and
// deleted at exit. The register uses Arial 13; the dialogs take theirs from
// the same set.
#pragma once

struct HFONT__;

enum FontIndex {
    kFontArialBold11,
    kFontArialBold12,
    kFontArialBold13,
    kFontArial11,
    kFontSansSerif12,
    kFontArial13,
    kFontCount
};

class FontSet {
public:
    FontSet() = default;
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Creates the fonts that do not exist yet, their heights scaled for dpi;
    // false when one could not be created (text then falls back to the
    // system font).
    bool Create(int dpi = 96);
    // Exchanges the fonts of two sets: a set made for a new dpi takes over
    // while the old fonts live on in the other set until it is destroyed.
    void Swap(FontSet& other);
    int Dpi() const { return m_Dpi; }
    HFONT__* Get(FontIndex index) const { return m_Fonts[index]; }
    HFONT__* RegisterFont() const { return m_Fonts[kFontArial13]; }

private:
    HFONT__* m_Fonts[kFontCount] = {};
    int m_Dpi = 96;
};

extern FontSet g_Fonts;
