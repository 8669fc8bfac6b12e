/*
 * Runs one print job on a PrintTarget. RunPrintJob starts the document, then PrintPages starts the
 * first page and lets LayoutPrint draw through a JobSink, which passes each cell and page break to
 * the target and records the step that failed as a PrintOutcome. After the pages, a cancel seen on
 * the target overrides any failure, a clean run ends the document, and every other outcome aborts
 * it. PrintFailureMessage builds the user's text from an outcome, naming the step with StepText.
 */
#include "features/print_job.h"

namespace {

// Draws the layout on the target and remembers the first step that failed.
class JobSink : public PrintSink {
public:
    explicit JobSink(PrintTarget& target) : m_Target(target) {}

    bool Cell(const PrintCell& cell) override {
        // A cancel stops the layout without setting an outcome, so it stays Printed here and
        // RunPrintJob turns it into Cancelled.
        if (m_Target.Cancelled()) return false;
        return m_Target.DrawCell(cell) || Fail(PrintOutcome::DrawFailed);
    }

    bool NewPage() override {
        // Messages are pumped before the check so a Cancel pressed during the page just drawn is
        // seen at this break.
        m_Target.Pump();
        if (m_Target.Cancelled()) return false;
        if (!m_Target.EndPage()) return Fail(PrintOutcome::EndPageFailed);
        // The old page is ended before the next is started; either failure is recorded and stops
        // the layout.
        return m_Target.StartPage() || Fail(PrintOutcome::StartPageFailed);
    }

    bool Fail(PrintOutcome outcome) {
        m_Outcome = outcome;
        return false;
    }
    PrintOutcome Outcome() const { return m_Outcome; }

private:
    PrintTarget& m_Target;
    PrintOutcome m_Outcome = PrintOutcome::Printed;
};

// The pages between StartDoc and EndDoc.
PrintOutcome PrintPages(const PrintPage& page, const PrintContent& content, PrintTarget& target) {
    JobSink sink(target);
    if (!target.StartPage()) return PrintOutcome::StartPageFailed;
    LayoutPrint(page, content, sink);
    // On a failure or cancel the open page is not ended here; RunPrintJob aborts the whole
    // document instead.
    if (sink.Outcome() != PrintOutcome::Printed || target.Cancelled()) return sink.Outcome();
    return target.EndPage() ? PrintOutcome::Printed : PrintOutcome::EndPageFailed;
}

const char* StepText(PrintOutcome outcome) {
    switch (outcome) {
        case PrintOutcome::StartDocFailed: return "the printer did not take the document";
        case PrintOutcome::StartPageFailed: return "a page could not be started";
        case PrintOutcome::DrawFailed: return "a page could not be drawn";
        case PrintOutcome::EndPageFailed: return "a page could not be finished";
        case PrintOutcome::EndDocFailed: return "the document could not be finished";
        // Outcomes that name no failed step get an empty text.
        default: return "";
    }
}

}  // namespace

PrintOutcome RunPrintJob(const PrintPage& page, const PrintContent& content, PrintTarget& target) {
    // A StartDocument refused because the user declined counts as Cancelled, not as a failure.
    if (!target.StartDocument()) return target.Cancelled() ? PrintOutcome::Cancelled : PrintOutcome::StartDocFailed;
    PrintOutcome outcome = PrintPages(page, content, target);
    // Once the user cancelled, the printer refuses the calls that follow:
    // that is the cancel, not a failure.
    if (target.Cancelled()) outcome = PrintOutcome::Cancelled;
    // EndDoc is tried only after a clean run, so its failure is the only one it can report.
    if (outcome == PrintOutcome::Printed && !target.EndDoc()) outcome = PrintOutcome::EndDocFailed;
    if (outcome != PrintOutcome::Printed) target.AbortDoc();
    return outcome;
}

std::string PrintFailureMessage(PrintOutcome outcome, const std::string& accountName, const std::string& reason) {
    std::string text = "Ledgerpad could not print " + accountName + ": " + StepText(outcome) + ".";
    // The reason goes on its own line only when there is one, e.g. "...: a page could not be
    // drawn.\n" followed by the system text.
    if (!reason.empty()) text += "\n" + reason;
    return text;
}
