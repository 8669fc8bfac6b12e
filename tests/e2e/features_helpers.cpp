/*
 * Helpers for feature tests that reach beyond the program's windows. One runs a shell script on
 * the Unix side and waits for a marker file that the script writes last. One turns a Windows path
 * into its Unix name, one reads a list view cell out of the program's process, and one gives the
 * test printer's folder from the environment.
 */
#include "features_helpers.h"

#include <commctrl.h>

#include <cstdlib>
#include <vector>

#include "data_folders.h"
#include "settings.h"

namespace e2e::features {

bool RunLinuxCommands(const std::string& unixDir, const std::string& body, Duration timeout) {
    const std::string dir = ToWindowsPath(unixDir);
    if (!MakeFolders(dir)) return false;
    // Deleted first so that a marker left by an earlier run cannot end the wait at once.
    const std::string marker = dir + "\\commands.done";
    DeleteFileA(marker.c_str());
    const std::string script = "#!/bin/sh\ncd '" + unixDir + "'\n" + body + "\necho done >commands.done\n";
    if (!WriteFileBytes(dir + "\\commands.sh", std::vector<uint8_t>(script.begin(), script.end()))) return false;
    std::string command = "/bin/sh " + unixDir + "/commands.sh";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    // Both handles are closed without waiting on the process: only the marker tells that the
    // script finished, and if it is still missing at the timeout the result is false.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return WaitUntil([&] { return FileExists(marker); }, timeout);
}

std::string UnixPath(const std::string& windowsPath) {
    using ToUnix = char* (*)(const WCHAR*);
    // Looked up at run time; with no such export, or a failed conversion, the result is empty.
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return "";
    std::wstring wide(windowsPath.begin(), windowsPath.end());
    char* unix = toUnix(wide.c_str());
    if (!unix) return "";
    std::string result(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

std::string ListCellText(HWND list, int row, int column) {
    UniqueHandle process(
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, ProcessOf(list)));
    if (!process) return "(no process)";
    constexpr SIZE_T kTextSize = 256;
    // LVM_GETITEMTEXTA gives the list a pointer that it reads in its own process, so the LVITEMA
    // and its text buffer share one block there, with the buffer right after the struct.
    void* remote = VirtualAllocEx(process.get(), nullptr, sizeof(LVITEMA) + kTextSize, MEM_COMMIT, PAGE_READWRITE);
    if (!remote) return "(no memory)";
    LVITEMA item{};
    item.iSubItem = column;
    item.cchTextMax = kTextSize;
    item.pszText = static_cast<char*>(remote) + sizeof(LVITEMA);
    char text[kTextSize] = {};
    // Reading back one byte less than the buffer keeps the zeroed local copy terminated; each
    // failing step returns its own text in parentheses instead of a cell value.
    const bool ok = WriteProcessMemory(process.get(), remote, &item, sizeof item, nullptr) &&
                    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remote)) >= 0 &&
                    ReadProcessMemory(process.get(), item.pszText, text, kTextSize - 1, nullptr);
    VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE);
    return ok ? std::string(text) : "(unreadable)";
}

std::string PrintedFolder() {
    // Empty when the variable is unset, which callers take to mean there is no test printer.
    const char* folder = std::getenv("LEDGER_PRINTED");
    return folder ? folder : "";
}

}  // namespace e2e::features
