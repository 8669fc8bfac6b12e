/*
 * Holds the one host the register talks to, starting with a host that does nothing, and sends the
 * register's message boxes through it. SetRegisterHost swaps the host and returns the old one. The
 * empty host gives back empty texts and a 0..0 selection, and reports every save as Saved, so
 * register code run without windows goes on as if each change were written.
 */
#include "register/register_host.h"

#include "model/account.h"
#include "model/model_texts.h"
#include "values/date.h"

namespace {

class EmptyHost final : public RegisterHost {
public:
    void SetText(int, const char*) override {}
    void GetText(int, char* out, std::size_t size) override {
        // A caller reads a terminated empty string; a size of 0 writes nothing.
        if (size > 0) out[0] = '\0';
    }
    void SetFocus(int) override {}
    void SelectAll(int) override {}
    void GetSelection(int, int& start, int& end) override { start = end = 0; }
    void SetSelection(int, int, int) override {}
    void SetScrollBar(int, int) override {}
    void ShowMessage(const char*, const char*) override {}
    void Beep() override {}
    SaveOutcome SaveAccount() override { return SaveOutcome::Saved; }
};

EmptyHost g_emptyHost;
RegisterHost* g_host = &g_emptyHost;

}  // namespace

RegisterHost& Host() { return *g_host; }

RegisterHost* SetRegisterHost(RegisterHost* host) {
    RegisterHost* previous = g_host;
    // Passing nullptr puts the empty host back, so Host() always has an object to return.
    g_host = host ? host : &g_emptyHost;
    return previous;
}

void ShowRegisterMessage(const char* text, const char* title) { Host().ShowMessage(text, title); }

void ShowRegisterDateError() {
    char message[kDateErrorMessageSize];
    g_Date.ErrorMessage(kDateErrorRegister, message, sizeof message);
    ShowRegisterMessage(message, kDateErrorTitle);
}

void ShowBalanceError(BalanceResult computeResult) {
    // Any result other than ReconciledOutOfRange shows the ending-balance text.
    ShowRegisterMessage(
        computeResult == BalanceResult::ReconciledOutOfRange ? kReconciledTooLargeText : kEndingTooLargeText,
        kDataEntryErrorTitle);
}
