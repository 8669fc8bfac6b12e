// The messages of the storage layer. Storage only returns what happened
// to a file; the window that asked tells the user with these, so that each
// result keeps one text, title and icon wherever it arises. Win32
// (storage_messages_win.cpp).
#pragma once

#include "storage/datafile_base.h"
#include "storage/save_attempt.h"

class Account;
class DataFile;
struct HWND__;

// "An error occured while trying to write to the file." for Failed, with
// no owner; true only for Written. Used for the options file.
bool TellFileWrite(FileWriteResult result);

// "Error Saving File" for Failed, owned by owner; true only for Saved.
bool TellSaveResult(HWND__* owner, SaveResult result);

// The one way to save the open account: the day's first backup, then
// g_Account to g_CurrentAccountFile and its information file, the records
// in the order they lie (the register puts the record it edits in date
// order before it saves). A save that fails leaves the previous files as
// they were, records the failure in the action (save_attempt.h) and keeps
// g_Account.needsSaving set, so that the next save writes the change;
// within an action whose save failed already nothing is tried again. A
// save that succeeds records its change in g_AccountHistory. Failures are
// told here, owned by the window of g_DataFile: "There is no open account
// to save." or "Error Saving File"; the outcome says which was shown.
SaveOutcome SaveAccount();

// The safety net (storage/backups.h): SaveAccount makes the open account's
// first backup of the day before it saves; BackUpNow makes one whatever the
// day (before an import). A backup that cannot be made is logged and told
// once a run ("Ledgerpad could not make a backup of <file>: <reason>"),
// after the save that follows it and only when that save succeeded: one
// action tells one failure. What follows a failed backup goes on.
struct BackupResult;
BackupResult BackUpNow();
void TellBackupFailure(HWND__* owner, const BackupResult& result);
inline constexpr char kBackupErrorTitle[] = "Backup";

// DataFile::WriteAccountFile, a failure told as by SaveAccount (not the
// open account: creating one writes its first file with this).
bool WriteAccountOrTell(DataFile& file, const char* name, Account& account);

// DataFile::ReadAccountFile with its failure told, owned by the file's
// window: "Unable to open account <name>.", the read error with the path
// and reason, or "This is not a Ledgerpad file or the file has been
// damaged.". True when the account was read.
bool ReadAccountOrTell(DataFile& file, const char* name, Account& account);

// DataFile::OpenFileForReading, "Unable to open account <name>." told when
// the file cannot be opened.
bool OpenFileForReading(DataFile& file, const char* name);
