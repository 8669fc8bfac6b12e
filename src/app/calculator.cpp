#include "app/calculator.h"

#include "base/bounded_text.h"
#include "base/scoped_win.h"
#include "app/app_texts.h"
#include "ui/message_box.h"

bool StartCalculator(HWND owner) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into the command line, so it gets a copy.
    char commandLine[sizeof kCalculatorCommand];
    CopyBounded(commandLine, kCalculatorCommand);
    const BOOL started =
        CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    if (!started) {
        ShowMessage(owner, kCalculatorErrorText, kCalculatorErrorTitle, MB_OK | MB_ICONINFORMATION);
    }
    // Nothing waits for the calculator: its handles go at once.
    const ScopedHandle processHandle(process.hProcess), threadHandle(process.hThread);
    return started != FALSE;
}
