// Saving the open account: every change the user confirms rewrites the
// account file and its information file at once. There is no Save command.
#pragma once

#include "model/undo_history.h"
#include "storage/save_attempt.h"
#include "storage/storage_constants.h"

// Full path of the open account's file; empty while a create or an open
// from the list is choosing, "new" while the start screen shows with no
// account open.
extern char g_CurrentAccountFile[kPathSize];

inline constexpr const char kNoAccountToSaveTitle[] = "File Error";
inline constexpr const char kNoAccountToSaveText[] = "There is no open account to save.";

// The open account is saved through SaveAccount (ui/storage_messages.h),
// the one entry point: the day's backup, both files, the history and the
// message of a failure.

// What the open account's saves have changed, for Undo and Redo. Every save
// that succeeds records its change here; opening, creating, closing and
// renaming an account start it anew.
extern AccountHistory g_AccountHistory;
