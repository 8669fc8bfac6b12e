// One owner for each thing the system hands out (a file, a font, a block of
// memory): moved, never copied, released exactly once. What "none" is and
// how a handle is released comes from a traits class:
//   using Handle = ...;  static Handle None();  static bool IsValid(Handle);
//   static bool Release(Handle);  (true when the system released it)
// The Win32 traits are in base/scoped_win.h. File handles are declared here
// so that a platform-free header can hold one; they are closed in
// scoped_win.cpp.
#pragma once

#include <cstdint>
#include <utility>

template <class Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() : m_Handle(Traits::None()) {}
    explicit UniqueHandle(Handle handle) : m_Handle(handle) {}
    ~UniqueHandle() { Close(); }
    UniqueHandle(UniqueHandle&& other) noexcept : m_Handle(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle Get() const { return m_Handle; }
    bool IsValid() const { return Traits::IsValid(m_Handle); }
    explicit operator bool() const { return IsValid(); }

    // Gives the handle up without releasing it.
    Handle Release() { return std::exchange(m_Handle, Traits::None()); }
    // Releases the handle held (if any) and takes the new one.
    void Reset(Handle handle) {
        Close();
        m_Handle = handle;
    }
    // Releases the handle now. False only when the system refused to;
    // holding none is no failure.
    bool Close() {
        const Handle handle = Release();
        return !Traits::IsValid(handle) || Traits::Release(handle);
    }

private:
    Handle m_Handle;
};

// A file handle of the system: CreateFile reports a failure with
// INVALID_HANDLE_VALUE (all bits set), and null is never a file either.
struct FileHandleTraits {
    using Handle = void*;
    static Handle None() { return reinterpret_cast<Handle>(~std::uintptr_t{0}); }
    static bool IsValid(Handle handle) { return handle != nullptr && handle != None(); }
    static bool Release(Handle handle);  // CloseHandle
};
using ScopedFile = UniqueHandle<FileHandleTraits>;
