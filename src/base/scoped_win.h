// Owners of Win32 handles and GDI state, released on every path: kernel
// objects, find handles, GDI objects, device contexts, global and local
// memory, loaded libraries; the selection of an object into a device
// context, a window's device context and the lock of a global block, each
// undone at the end of its scope. Win32.
#pragma once

#include <windows.h>

#include "base/unique_handle.h"

// What most handles share: null is none.
template <class T>
struct NullIsNone {
    using Handle = T;
    static Handle None() { return nullptr; }
    static bool IsValid(Handle handle) { return handle != nullptr; }
};

// Handles that CloseHandle releases and that are null when there is none
// (mutexes, processes, threads); a failed CreateFile's value is none too.
// Files: ScopedFile (base/unique_handle.h).
struct KernelHandleTraits : NullIsNone<HANDLE> {
    static bool IsValid(Handle handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static bool Release(Handle handle) { return CloseHandle(handle) != FALSE; }
};
using ScopedHandle = UniqueHandle<KernelHandleTraits>;

// FindFirstFile's search; INVALID_HANDLE_VALUE when nothing was found.
struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Handle handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static bool Release(Handle handle) { return FindClose(handle) != FALSE; }
};
using ScopedFind = UniqueHandle<FindHandleTraits>;

// A GDI object that DeleteObject releases. It must no longer be selected
// into a device context by then: declare its ScopedSelect after it.
template <class T>
struct GdiObjectTraits : NullIsNone<T> {
    static bool Release(T handle) { return DeleteObject(handle) != FALSE; }
};
using ScopedFont = UniqueHandle<GdiObjectTraits<HFONT>>;
using ScopedBrush = UniqueHandle<GdiObjectTraits<HBRUSH>>;
using ScopedPen = UniqueHandle<GdiObjectTraits<HPEN>>;
using ScopedBitmap = UniqueHandle<GdiObjectTraits<HBITMAP>>;

// A device context made by CreateCompatibleDC or CreateDC, or handed over
// by the print dialog: DeleteDC.
struct CreatedDcTraits : NullIsNone<HDC> {
    static bool Release(Handle handle) { return DeleteDC(handle) != FALSE; }
};
using ScopedCreatedDc = UniqueHandle<CreatedDcTraits>;

// GlobalAlloc's block (also the print dialog's device mode and names);
// GlobalFree returns null when it freed the block.
struct GlobalMemoryTraits : NullIsNone<HGLOBAL> {
    static bool Release(Handle handle) { return GlobalFree(handle) == nullptr; }
};
using ScopedGlobal = UniqueHandle<GlobalMemoryTraits>;

// A block the system allocated with LocalAlloc for us (FormatMessage's
// text, a security descriptor); LocalFree returns null when it freed it.
struct LocalMemoryTraits : NullIsNone<HLOCAL> {
    static bool Release(Handle handle) { return LocalFree(handle) == nullptr; }
};
using ScopedLocal = UniqueHandle<LocalMemoryTraits>;

struct LibraryTraits : NullIsNone<HMODULE> {
    static bool Release(Handle handle) { return FreeLibrary(handle) != FALSE; }
};
using ScopedLibrary = UniqueHandle<LibraryTraits>;

// A window's device context from GetDC, given back with ReleaseDC.
class ScopedWindowDc {
public:
    explicit ScopedWindowDc(HWND window) : m_Window(window), m_Dc(GetDC(window)) {}
    ~ScopedWindowDc() {
        if (m_Dc) ReleaseDC(m_Window, m_Dc);
    }
    ScopedWindowDc(const ScopedWindowDc&) = delete;
    ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;
    HDC Get() const { return m_Dc; }

private:
    HWND m_Window;
    HDC m_Dc;
};

// Selects an object into a device context and puts back what was selected
// before at the end of the scope. Without an object (or a failed
// selection) nothing is selected and nothing is put back.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : m_Dc(dc), m_Previous(object ? SelectObject(dc, object) : nullptr) {
        if (m_Previous == HGDI_ERROR) m_Previous = nullptr;
    }
    ~ScopedSelect() {
        if (m_Previous) SelectObject(m_Dc, m_Previous);
    }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

private:
    HDC m_Dc;
    HGDIOBJ m_Previous;
};

// Keeps the device context's current object of a kind (OBJ_FONT, OBJ_PEN,
// ...) and puts it back at the end of the scope, whatever is selected
// meanwhile: our own fonts can then be deleted after it.
class KeepSelected {
public:
    KeepSelected(HDC dc, UINT kind) : m_Dc(dc), m_Kept(GetCurrentObject(dc, kind)) {}
    ~KeepSelected() {
        if (m_Kept) SelectObject(m_Dc, m_Kept);
    }
    KeepSelected(const KeepSelected&) = delete;
    KeepSelected& operator=(const KeepSelected&) = delete;

private:
    HDC m_Dc;
    HGDIOBJ m_Kept;
};

// The memory of a global block while locked; unlocked at the end of the
// scope. Get() is null when the block is null or cannot be locked.
class ScopedGlobalLock {
public:
    explicit ScopedGlobalLock(HGLOBAL block) : m_Block(block), m_Memory(block ? GlobalLock(block) : nullptr) {}
    ~ScopedGlobalLock() {
        if (m_Memory) GlobalUnlock(m_Block);
    }
    ScopedGlobalLock(const ScopedGlobalLock&) = delete;
    ScopedGlobalLock& operator=(const ScopedGlobalLock&) = delete;
    void* Get() const { return m_Memory; }

private:
    HGLOBAL m_Block;
    void* m_Memory;
};
