// Print: the range dialog, the system's print dialog, then the pages sent
// to the spooler while a small progress dialog (dialog 8) offers Cancel and
// the main window is disabled.
#pragma once

#include <windows.h>

#include "ui/dialog.h"

struct RecordNode;

class Printer {
public:
    // True when the document reached the spooler completely.
    bool Print(HWND owner, const RecordNode* first, int view);

private:
    static BOOL CALLBACK AbortProc(HDC dc, int error);
    // Modeless: any command, Cancel or not, stops the printing and closes it.
    class ProgressDialog final : public Dialog {
        INT_PTR OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    };

    // The one printer of the run: the abort procedure and the progress
    // dialog reach it through this.
    static Printer* s_Active;

    int m_Aborted = 0;
    HWND m_Progress = nullptr;
    ProgressDialog m_ProgressDialog;
};
