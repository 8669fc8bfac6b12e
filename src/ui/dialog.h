// One dialog on the screen, run by an object. ShowModalDialog and
// CreateModelessDialog (ui/dialog_runner.h) give the object to the system as
// the dialog's creation parameter; at WM_INITDIALOG it is kept in the
// window's user data, and from then on every message of the dialog reaches
// its OnMessage.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

class Dialog {
public:
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // The dialog's window from WM_INITDIALOG until it is destroyed, else null.
    HWND Window() const { return m_window; }

    // For the runner, which builds the template. Runs the dialog modally and
    // returns its EndDialog value. An exception from OnMessage never unwinds
    // through the system's dialog code: it ends the dialog and is thrown on
    // here, once the system has let the dialog go.
    INT_PTR RunModal(HWND parent, const DLGTEMPLATE* dialogTemplate);
    // Creates the dialog modelessly and returns its window (null when it
    // could not be made). Nobody waits for a modeless dialog: an exception
    // from OnMessage is told here ("Insufficient memory." for an allocation
    // that failed) and the dialog is destroyed. The object must outlive the
    // window.
    HWND CreateModeless(HWND parent, const DLGTEMPLATE* dialogTemplate);

protected:
    Dialog() = default;
    ~Dialog() = default;

    // Every message from WM_INITDIALOG (whose lParam is the object itself)
    // to WM_NCDESTROY; the answer is the dialog procedure's.
    virtual INT_PTR OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    void Fail(std::exception_ptr failure);

    HWND m_window = nullptr;
    bool m_modal = false;
    std::exception_ptr m_failure;
};

// A control's whole text, however long; empty when there is no such control.
std::string DialogItemText(HWND dialog, int id);
// Sets a control's text with its painting held, so that it changes at once.
void SetDialogItemTextAtOnce(HWND dialog, int id, const char* text);
