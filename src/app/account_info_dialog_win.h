// Checking Account Info (dialog 21): the seven free texts of the open
// account's information, edited in place of the class-wide fields of
// AccountInfo. Saving them is the command's business.
#pragma once

#include "ui/dialog.h"

class AccountInfoDialog final : public Dialog {
    // Fills items 2320 to 2326 from the seven texts at WM_INITDIALOG; OK
    // stores the seven item texts back; OK and Cancel end the dialog.
    INT_PTR OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
