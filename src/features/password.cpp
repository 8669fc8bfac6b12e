/*
 * Handles the create, change and remove password commands and the check done on opening, all
 * through a store and a prompts object that Password holds. HasPassword reloads the stored
 * password into m_Working, and Matches compares typed entries with that copy. Each command
 * therefore calls HasPassword before comparing anything. A command loops over its dialogs until
 * the entries agree or the user cancels or declines to retry. It then sets or clears the store,
 * mirrors the change in m_Working, saves, and tells the user whether saving worked.
 */
#include "features/password.h"

#include "ui/dialog_ids.h"

// Example: an empty text is refused, a text of kPasswordMaxLength characters is accepted, and one
// character more is refused.
bool IsPasswordLength(const PasswordText& text) { return !text.empty() && text.size() <= kPasswordMaxLength; }

int Password::OnCommand(HWND__* owner, int command) {
    switch (command) {
        case kCreatePasswordCommand: CreatePassword(owner); return 0;
        case kChangePasswordCommand: ChangePassword(owner); return 0;
        case kRemovePasswordCommand: RemovePassword(owner); return 0;
        // Zero reports the command as handled here.
        default: return command;
    }
}

bool Password::HasPassword() {
    // Reloaded from the store on each call, so Matches compares against the stored value.
    m_Working = m_Store.Get();
    return !m_Working.empty();
}

bool Password::Matches(const PasswordText& entry) const { return entry == m_Working; }

int Password::Tell(HWND__* owner, const char* text, const char* title, unsigned type) {
    // The information icon is added to every box type passed in.
    return m_Prompts.Message(owner, text, title, type | pwbox::kIconInformation);
}

void Password::SaveAndTell(HWND__* owner, const char* doneText, const char* doneTitle) {
    if (m_Store.Save()) Tell(owner, doneText, doneTitle, pwbox::kOk);
    else Tell(owner, kOptionsSaveErrorText, kOptionsSaveErrorTitle, pwbox::kOk);
}

PasswordAnswer Password::AskPassword(HWND__* owner) {
    // With no password set, access is granted without any dialog.
    if (!HasPassword()) return PasswordAnswer::Accepted;
    PasswordText entry;
    for (;;) {
        // Cleared on each try, so the dialog never shows the earlier wrong entry.
        entry.clear();
        if (m_Prompts.EnterPassword(owner, kDlgPassword, entry) != kPasswordDialogOk) return PasswordAnswer::Cancelled;
        if (Matches(entry)) return PasswordAnswer::Accepted;
        // Only Retry asks again; any other answer gives GiveUp, which differs from Cancelled on
        // the entry dialog.
        if (m_Prompts.PasswordIncorrect(owner) != kPasswordDialogRetry) return PasswordAnswer::GiveUp;
    }
}

void Password::CreatePassword(HWND__* owner) {
    if (HasPassword()) {
        Tell(owner, kAlreadyHavePasswordText, kPasswordProtectTitle, pwbox::kOk);
        return;
    }
    PasswordText first;
    PasswordText confirm;
    for (;;) {
        // The first dialog shows what was typed before, so a mistyped
        // confirmation only costs the second entry.
        if (m_Prompts.NewPassword(owner, kDlgCreatePassword, first) != kPasswordDialogOk) return;
        confirm.clear();
        // Cancelling the confirmation returns to the first dialog rather than ending the command.
        if (m_Prompts.NewPassword(owner, kDlgConfirmPassword, confirm) != kPasswordDialogOk) continue;
        if (first == confirm) break;
        Tell(owner, kPasswordsDoNotMatchText, kPasswordIncorrectTitle, pwbox::kOk);
    }
    // Store and working copy are set before saving, so the new password holds for this run even
    // when saving fails.
    m_Store.Set(first.c_str());
    m_Working = first;
    SaveAndTell(owner, kPasswordSetText, kPasswordSetTitle);
}

void Password::ChangePassword(HWND__* owner) {
    if (!HasPassword()) {
        Tell(owner, kNoPasswordToChangeText, kPasswordProtectTitle, pwbox::kOk);
        return;
    }
    PasswordText oldEntry;
    PasswordText newEntry;
    PasswordText confirm;
    for (;;) {
        // oldEntry and newEntry keep their values between passes; only confirm is cleared.
        if (m_Prompts.OldAndNewPassword(owner, oldEntry, newEntry) != kPasswordDialogOk) return;
        if (!Matches(oldEntry)) {
            // Retry reopens the old-and-new dialog; any other answer ends the command.
            if (Tell(owner, kOldPasswordWrongText, kPasswordIncorrectTitle, pwbox::kRetryCancel) != pwbox::kAnswerRetry)
                return;
            continue;
        }
        confirm.clear();
        // Cancelling the confirmation reopens the old-and-new dialog.
        if (m_Prompts.NewPassword(owner, kDlgConfirmNewPassword, confirm) != kPasswordDialogOk) continue;
        if (newEntry == confirm) break;
        Tell(owner, kPasswordsDoNotMatchText, kPasswordIncorrectTitle, pwbox::kOk);
    }
    m_Store.Set(newEntry.c_str());
    m_Working = newEntry;
    SaveAndTell(owner, kNewPasswordSetText, kNewPasswordSetTitle);
}

void Password::RemovePassword(HWND__* owner) {
    if (!HasPassword()) {
        Tell(owner, kNoPasswordToRemoveText, kPasswordProtectTitle, pwbox::kOk);
        return;
    }
    PasswordText entry;
    for (;;) {
        entry.clear();
        if (m_Prompts.EnterPassword(owner, kDlgRemovePassword, entry) != kPasswordDialogOk) return;
        if (Matches(entry)) break;
        if (Tell(owner, kPasswordWrongText, kPasswordIncorrectTitle, pwbox::kRetryCancel) != pwbox::kAnswerRetry)
            return;
    }
    // The user must still answer Yes after the correct password; any other answer leaves the
    // password in place.
    if (m_Prompts.Message(owner, kRemovePasswordQuestion, kRemovePasswordTitle, pwbox::kYesNo | pwbox::kIconQuestion) !=
        pwbox::kAnswerYes)
        return;
    // Both the working copy and the store are cleared before saving, so a later HasPassword in
    // this run reports no password.
    m_Working.clear();
    m_Store.Clear();
    SaveAndTell(owner, kPasswordRemovedText, kRemovePasswordTitle);
}
