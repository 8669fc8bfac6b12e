/*
 * Finds and resets the program's data folders under the user's Documents and roaming AppData
 * folders, and gives the tests small file helpers built on wide-character Windows calls.
 * KnownFolder asks the shell for a folder path, and MakerFolderIn then ProductFolderIn append the
 * maker and product names, each ending with a backslash. Any of these returns an empty string when
 * the shell lookup fails, so callers treat empty as "no folder". ResetDataFolders removes the
 * product tree in both places and then removes the maker folder only if it is left empty. Every
 * path crosses the API as UTF-8 converted by Wide and Utf8.
 */
#include "data_folders.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>

#include "base/utf16.h"
#include "unique_handle.h"

namespace e2e {
namespace {

constexpr char kMakerFolder[] = "TallwoodWorks";
constexpr char kProductFolder[] = "Ledgerpad";

std::string KnownFolder(REFKNOWNFOLDERID id) {
    wchar_t* found = nullptr;
    std::string path;
    // `found` is freed whether or not the call succeeded, because the shell may allocate it in
    // either case. CoTaskMemFree accepts nullptr.
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &found))) path = Utf8(found);
    CoTaskMemFree(found);
    return path;
}

std::string MakerFolderIn(REFKNOWNFOLDERID id) {
    std::string root = KnownFolder(id);
    // For a root of D:\Docs this gives D:\Docs\TallwoodWorks\, and the trailing backslash lets
    // callers append names directly.
    return root.empty() ? root : root + "\\" + kMakerFolder + "\\";
}

std::string ProductFolderIn(REFKNOWNFOLDERID id) {
    std::string maker = MakerFolderIn(id);
    return maker.empty() ? maker : maker + kProductFolder + "\\";
}

// Deletes `folder` (with its trailing backslash) and everything below it.
// Read-only files are made writable first, as a user deleting them would.
bool RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Wide(folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = Utf8(found.cFileName);
            // Skipping these entries keeps the recursion from walking into the folder itself or
            // its parent.
            if (name == "." || name == "..") continue;
            std::string path = folder + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path + "\\");
            } else {
                SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(Wide(path).c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(Wide(folder).c_str());
    return !FolderExists(folder);
}

bool ResetIn(REFKNOWNFOLDERID id) {
    std::string product = ProductFolderIn(id);
    if (product.empty()) return false;
    // A product folder that does not exist counts as reset. Only an unresolved known folder or a
    // tree that survives deletion returns false.
    if (FolderExists(product) && !RemoveTree(product)) return false;
    RemoveDirectoryW(Wide(MakerFolderIn(id)).c_str());  // only succeeds when empty
    return true;
}

}  // namespace

std::wstring Wide(const std::string& path) {
    std::u16string wide;
    Utf8ToUtf16(path.c_str(), wide);
    // wchar_t is 16 bits on Windows, so the elements are copied one to one.
    return std::wstring(wide.begin(), wide.end());
}

std::string Utf8(const wchar_t* text) {
    std::string narrow;
    // This cast relies on wchar_t and char16_t both being 16-bit UTF-16 units on Windows.
    Utf16ToUtf8(reinterpret_cast<const char16_t*>(text), narrow);
    return narrow;
}

std::string AccountsFolder() { return ProductFolderIn(FOLDERID_Documents); }
std::string OptionsFolder() { return ProductFolderIn(FOLDERID_RoamingAppData); }
std::string ProfileFolder() { return KnownFolder(FOLDERID_Profile); }

bool ResetDataFolders() {
    // Both resets run before the results are combined, so AppData is still cleared when the
    // Documents reset fails.
    bool documents = ResetIn(FOLDERID_Documents);
    bool appData = ResetIn(FOLDERID_RoamingAppData);
    return documents && appData;
}

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path) {
    // The share flags let the file be read while the program has it open for writing or deletion.
    UniqueHandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size;
    // Files over 1 GiB are refused, which also keeps the size within the DWORD that ReadFile
    // takes.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > (1LL << 30)) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
    DWORD done = 0;
    // An empty file returns an empty vector rather than nullopt. A short read counts as a failure.
    if (!bytes.empty() &&
        (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) || done != bytes.size()))
        return std::nullopt;
    return bytes;
}

// `path` is a prefix, not a folder: "X\acct" matches X\acct1 and X\acct.bak. Only bare file names
// come back, sorted, and no folders are included.
std::vector<std::string> FilesStartingWith(const std::string& path) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Wide(path + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(Utf8(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

bool MakeFolders(const std::string& folder) {
    if (folder.empty() || FolderExists(folder)) return true;
    std::string trimmed = folder;
    while (!trimmed.empty() && (trimmed.back() == '\\' || trimmed.back() == '/')) trimmed.pop_back();
    size_t cut = trimmed.find_last_of("\\/");
    // The cut > 2 check stops the recursion at a drive root. For C:\a\b, the recursion goes to
    // C:\a, whose cut is 2, so C:\a is created directly and then b.
    if (cut != std::string::npos && cut > 2 && !MakeFolders(trimmed.substr(0, cut))) return false;
    // A folder that already exists after a failed create still counts as made.
    return CreateDirectoryW(Wide(trimmed).c_str(), nullptr) || FolderExists(trimmed);
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    size_t cut = path.find_last_of("\\/");
    if (cut != std::string::npos && !MakeFolders(path.substr(0, cut))) return false;
    UniqueHandle file(
        CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD done = 0;
    return bytes.empty() || (WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                             done == bytes.size());
}

}  // namespace e2e
