/*
 * Turns a Windows error code into the system's message text. Trailing line breaks are removed, and
 * "Unknown error" is used when the system has no text or only line breaks.
 */
#include <windows.h>

#include "base/scoped_win.h"
#include "storage/last_error.h"

namespace {

const char kUnknownError[] = "Unknown error";

// The system's text for an error code, in a block the system allocated.
ScopedLocal SystemMessage(DWORD error) {
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    return ScopedLocal(text);
}

}  // namespace

std::string SystemErrorText(unsigned long error) {
    // Code 0 gives an empty text, which callers such as DataFileInput treat as no failure.
    if (error == 0) return {};
    const ScopedLocal message = SystemMessage(error);
    std::string text = message ? static_cast<const char*>(message.Get()) : kUnknownError;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text.empty() ? kUnknownError : text;
}
