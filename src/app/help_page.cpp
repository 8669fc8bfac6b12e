/*
 * Finds the help page in the running program's folder and opens it with the shell's handler for
 * its type. On any failure the user sees a message with the path. BuildHelpPagePath makes the path
 * and OpenHelpPage uses it.
 */
#include "app/help_page.h"

#include <cstring>

#include <shellapi.h>

#include "base/bounded_text.h"
#include "app/app_texts.h"
#include "base/log.h"
#include "base/path_size.h"
#include "base/wide_path_win.h"
#include "ui/message_box.h"

bool BuildHelpPagePath(char* out, std::size_t size) {
    // From here on, any failure leaves out as an empty string.
    if (size == 0) return false;
    out[0] = '\0';
    wchar_t wide[kPathSize];
    char exe[kPathSize];
    const DWORD length = GetModuleFileNameW(nullptr, wide, kPathSize);
    // A length equal to kPathSize means the module path was cut short.
    if (length == 0 || length >= kPathSize || !NarrowPath(wide, exe)) return false;
    const char* slash = std::strrchr(exe, '\\');
    // The folder keeps its trailing backslash: "C:\App\x.exe" gives 7 characters, "C:\App\".
    const std::size_t folderLength = slash ? static_cast<std::size_t>(slash - exe) + 1 : 0;
    // sizeof counts the name's terminating zero, so this check guarantees room for the whole
    // result.
    if (folderLength + sizeof kHelpFileName > size) return false;
    CopyBoundedField(out, size, exe, folderLength);
    AppendBounded(out, size, kHelpFileName);
    return true;
}

bool OpenHelpPage(HWND owner) {
    char path[kPathSize];
    // An empty path skips the shell and reports the page as missing.
    if (!BuildHelpPagePath(path, sizeof path)) path[0] = '\0';
    const char* problem = kHelpMissingText;
    const std::wstring widePath = WidePath(path);
    if (path[0] && GetFileAttributesW(widePath.c_str()) != INVALID_FILE_ATTRIBUTES) {
        const HINSTANCE result = ShellExecuteW(owner, nullptr, widePath.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        // ShellExecute reports success with a value above 32.
        const INT_PTR code = reinterpret_cast<INT_PTR>(result);
        if (code > 32) return true;
        WriteLog("OpenHelpPage: ShellExecute %i", static_cast<int>(code));
        // The file exists, but the shell could not open it.
        problem = kHelpNotOpenedText;
    }
    ShowMessage(owner, FormatPathMessage(problem, path), kHelpErrorTitle, MB_OK | MB_ICONINFORMATION);
    return false;
}
