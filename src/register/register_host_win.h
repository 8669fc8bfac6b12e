// The register's host over the real controls of the main window.
#pragma once

#include "register/register_host.h"

// Each override acts on the real field controls and scroll bar by the rules declared in
// RegisterHost.
class Win32RegisterHost final : public RegisterHost {
public:
    void SetText(int index, const char* text) override;
    void GetText(int index, char* out, std::size_t size) override;
    void SetFocus(int index) override;
    void SelectAll(int index) override;
    void GetSelection(int index, int& start, int& end) override;
    void SetSelection(int index, int start, int end) override;
    void SetScrollBar(int maxValue, int position) override;
    void ShowMessage(const char* text, const char* title) override;
    void Beep() override;
    SaveOutcome SaveAccount() override;
};

// The single Win32 host, created on first use. This is the instance to hand to SetRegisterHost.
Win32RegisterHost& TheWin32RegisterHost();
