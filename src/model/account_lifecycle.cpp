/*
 * Carries out the rules for bringing accounts in and out: building a chooser's list from slot
 * paths, counting existing account files, picking the slot for a new account, taking a path apart,
 * comparing two paths and checking a typed starting balance. None of these functions keeps state
 * between calls. Files are reached only through the AccountFileProbe or the exists callback, so
 * each rule can run without Win32.
 */
#include "model/account_lifecycle.h"

#include <cstring>

#include "base/bounded_text.h"
#include "values/amount.h"

const AccountListEntry* AccountList::Chosen() const {
    // The selection is 1-based, so selected 2 with three entries gives entries[1]. Any result
    // other than kChooserChosen, or a selection outside 1..size, gives null.
    if (result != kChooserChosen || selected < 1 || selected > static_cast<int>(entries.size())) return nullptr;
    return &entries[static_cast<std::size_t>(selected - 1)];
}

void BuildAccountList(AccountList& list, const char* title, std::span<const char* const> slotPaths,
                      AccountFileProbe& probe) {
    list.title = title;
    list.entries.clear();
    // A list that is never shown reads as cancelled, with the first entry preselected.
    list.selected = 1;
    list.result = kChooserCancelled;
    for (const char* path : slotPaths) {
        // Null or empty paths, missing files and headers that cannot be read are all passed over,
        // so the list can hold fewer entries than there are slot paths.
        if (!path || !*path || !probe.Exists(path)) continue;
        AccountHeader header{};
        if (!probe.ReadHeader(path, header)) continue;
        AccountListEntry entry{};
        // The header may come from a damaged file: its name is cut at its
        // field, never read past it.
        CopyBoundedField(entry.name, header.name);
        CopyBounded(entry.path, path);
        CopyBounded(entry.fileName, FileNameOfPath(path));
        list.entries.push_back(entry);
    }
}

int CountExistingAccounts(std::span<const char* const> slotPaths, AccountFileProbe& probe) {
    int count = 0;
    for (const char* path : slotPaths) {
        if (path && *path && probe.Exists(path)) ++count;
    }
    return count;
}

int FirstFreeUserSlot(int slotCount, int sampleSlot, const std::function<bool(int slot)>& exists) {
    // Slot 0 is never offered. With slotCount 4 and sampleSlot 2, exists is asked only about slots
    // 1 and 3.
    for (int slot = 1; slot < slotCount; ++slot) {
        if (slot != sampleSlot && !exists(slot)) return slot;
    }
    return -1;
}

const char* FileNameOfPath(const char* path) {
    if (!path) return "";
    const char* name = path;
    // The start of the name moves past each separator. "C:\data\a.chk" gives "a.chk", and a path
    // that ends in a separator gives "".
    for (const char* p = path; *p; ++p) {
        if (*p == '\\' || *p == '/') name = p + 1;
    }
    return name;
}

bool IsSameAccountPath(const char* a, const char* b) {
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b) {
        char ca = *a >= 'a' && *a <= 'z' ? static_cast<char>(*a - 'a' + 'A') : *a;
        char cb = *b >= 'a' && *b <= 'z' ? static_cast<char>(*b - 'a' + 'A') : *b;
        if (ca != cb) return false;
    }
    // The paths are equal only if both ended together, so "A.CHK" does not match "A.CHKX". Only
    // ASCII a-z are folded to upper case.
    return *a == *b;
}

bool IsValidAccountName(const char* name) { return name && name[0] != '\0'; }

bool CheckStartingBalanceText(const char* typed, char* cleaned, std::size_t size) {
    char text[kBalanceTextMaxLength + 1] = {};
    // The typed text is cut to kBalanceTextMaxLength characters in a local buffer, and cleaned is
    // written only once both checks pass. On failure, cleaned is left as it was.
    CopyBounded(text, typed);
    if (HasInvalidBalanceChars(text) || CleanStartingBalance(text)) return false;
    CopyBounded(cleaned, size, text);
    return true;
}
