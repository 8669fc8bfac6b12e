/*
 * Turns a dialog description into a template in a global memory block for the dialog functions.
 * LayoutDialogTemplate produces the bytes, which are copied into a zero-filled block of at least
 * kTemplateBlockSize bytes, and the caller owns and frees that block. The static_asserts tie the
 * platform-free numbers in the shared headers to <windows.h>. Two globals hold the layout dpi,
 * which is the default for every build, and the allocation function that tests can replace.
 */
#include "ui/dialog_template.h"

#include <algorithm>
#include <cstring>

#include "base/scoped_win.h"

// If a hand-written size, offset or style number ever differs from the Windows headers, the build
// fails here instead of producing a malformed template.
static_assert(sizeof(DLGTEMPLATE) == kTemplateHeaderSize);
static_assert(sizeof(DLGITEMTEMPLATE) == kTemplateItemHeaderSize);
static_assert(offsetof(DLGTEMPLATE, cdit) == kTemplateItemCountOffset);
static_assert(dlgstyle::kPopup == WS_POPUP && dlgstyle::kChild == WS_CHILD && dlgstyle::kVisible == WS_VISIBLE &&
              dlgstyle::kCaption == WS_CAPTION && dlgstyle::kBorder == WS_BORDER && dlgstyle::kVScroll == WS_VSCROLL &&
              dlgstyle::kSysMenu == WS_SYSMENU && dlgstyle::kTabStop == WS_TABSTOP && dlgstyle::kSetFont == DS_SETFONT);
static_assert(dlgstyle::kPushButton == BS_PUSHBUTTON && dlgstyle::kDefPushButton == BS_DEFPUSHBUTTON &&
              dlgstyle::kAutoCheckBox == BS_AUTOCHECKBOX && dlgstyle::kRadioButton == BS_RADIOBUTTON &&
              dlgstyle::kGroupBox == BS_GROUPBOX);
static_assert(dlgstyle::kStaticLeft == SS_LEFT && dlgstyle::kStaticCenter == SS_CENTER &&
              dlgstyle::kStaticRight == SS_RIGHT && dlgstyle::kStaticIcon == SS_ICON &&
              dlgstyle::kStaticWhiteRect == SS_WHITERECT && dlgstyle::kStaticBlackFrame == SS_BLACKFRAME);
static_assert(dlgstyle::kEditLeft == ES_LEFT && dlgstyle::kEditMultiline == ES_MULTILINE &&
              dlgstyle::kEditPassword == ES_PASSWORD && dlgstyle::kEditWantReturn == ES_WANTRETURN &&
              dlgstyle::kListNotify == LBS_NOTIFY);

namespace {

TemplateAllocFunction g_allocate = GlobalAlloc;
int g_layoutDpi = kBaseDpi;

}  // namespace

DialogBaseUnits CurrentDialogBaseUnits() {
    LONG units = GetDialogBaseUnits();
    // The low word is the horizontal base unit and the high word the vertical one; a zero unit
    // makes Scale fall back to plain dpi scaling.
    return {LOWORD(units), HIWORD(units)};
}

// A zero or negative dpi becomes kBaseDpi, so DialogLayoutDpi always returns a positive value.
void SetDialogLayoutDpi(int dpi) { g_layoutDpi = dpi > 0 ? dpi : kBaseDpi; }

int DialogLayoutDpi() { return g_layoutDpi; }

HGLOBAL BuildDialogTemplate(int dialogNumber) { return BuildDialogTemplate(dialogNumber, CurrentDialogBaseUnits()); }

HGLOBAL BuildDialogTemplate(int dialogNumber, DialogBaseUnits units, int dpi) {
    const DialogDescription* dialog = FindDialogDescription(dialogNumber);
    return dialog ? BuildDialogTemplate(*dialog, units, dpi) : nullptr;
}

HGLOBAL BuildDialogTemplate(const DialogDescription& dialog, DialogBaseUnits units, int dpi) {
    std::vector<std::uint8_t> bytes = LayoutDialogTemplate(dialog, units, dpi);
    // The block is sized for the template, so a long description can never
    // run past its end.
    ScopedGlobal block(g_allocate(GMEM_ZEROINIT, std::max(bytes.size(), kTemplateBlockSize)));
    if (!block) return nullptr;
    const ScopedGlobalLock memory(block.Get());
    if (!memory.Get()) return nullptr;
    // GMEM_ZEROINIT leaves every byte after the template zero.
    std::memcpy(memory.Get(), bytes.data(), bytes.size());
    // The caller now owns the block and frees it with GlobalFree after the dialog call returns.
    return block.Release();
}

TemplateAllocFunction SetTemplateAllocFunction(TemplateAllocFunction function) {
    TemplateAllocFunction previous = g_allocate;
    // Passing nullptr restores GlobalAlloc, and the returned previous function lets a test put
    // back what it replaced.
    g_allocate = function ? function : GlobalAlloc;
    return previous;
}
