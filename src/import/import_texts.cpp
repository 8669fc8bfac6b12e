/*
 * Builds the user-facing texts for statement import: file names, import errors, balance-limit
 * warnings, account labels, row actions, counts, amounts and period summaries. Amounts are shown
 * with FormatAmount plus thousands separators, except TypedBalanceText, which prints plain integer
 * cents.
 */
#include "import/import_texts.h"

#include <cinttypes>
#include <cstdio>

#include "values/amount.h"
#include "values/date.h"

// Keeps what follows the last slash or backslash, so "C:\data\bank.ofx" gives "bank.ofx"; a path
// with neither comes back whole.
std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

PathMessage ImportErrorText(const std::string& fileName, const std::string& reason) {
    return {"", fileName, " cannot be imported.\n" + reason};
}

std::string BalanceLimitText(const BalanceOverflow& overflow) {
    // Only ReconciledOutOfRange names the cleared balance; every other result is worded as the
    // running balance.
    const char* balance = overflow.result == BalanceResult::ReconciledOutOfRange ? "cleared" : "running";
    char limit[kAmountTextSize];
    FormatAmount(limit, overflow.above ? kLargestBalance : kSmallestBalance);
    InsertThousandsSeparators(limit);
    return std::string("The ") + balance + " balance would go " + (overflow.above ? "above " : "below ") + limit +
           ", the " + (overflow.above ? "largest" : "smallest") + " balance the register shows.";
}

std::string StatementAccountText(const Statement& statement) {
    std::string text = statement.accountType.empty() ? "Account" : statement.accountType;
    const std::string& id = statement.accountId;
    // Shows only the last four characters of the id: type "Checking" with id "123456789" gives
    // "Checking ...6789", and ids of four or fewer characters are shown whole.
    if (!id.empty()) text += " ..." + id.substr(id.size() > 4 ? id.size() - 4 : 0);
    return text;
}

std::string AccountLineText(const Statement& statement) {
    // Empty whenever the id is empty, even if an account type is known.
    return statement.accountId.empty() ? "" : "Account: " + StatementAccountText(statement);
}

std::string ActionText(const ImportRow& row) {
    switch (row.action) {
        case ImportAction::MarkR: return "Mark R";
        case ImportAction::Add: return row.beforeOpening ? "Add (before the account's opening balance)" : "Add";
        case ImportAction::AlreadyThere: return "Already there";
        case ImportAction::Refused: break;
    }
    // Refused, and any value no case returns for, ends here with the row's refusal reason.
    return "Refused: " + row.refused;
}

std::string BeforeOpeningText(int count, const char* openingDate) {
    // A count of zero or less gives no text at all.
    if (count <= 0) return "";
    const std::string date = g_Date.ToDisplay(openingDate);
    if (count == 1)
        return "1 transaction is dated before the account's opening balance (" + date +
               "); it is left unticked. Is this statement for this account?";
    return std::to_string(count) + " transactions are dated before the account's opening balance (" + date +
           "); they are left unticked. Is this statement for this account?";
}

std::string CentsText(std::int64_t cents) {
    char text[kAmountTextSize];
    // Cents become a double before formatting: 123456 formats as 1234.56, then gains separators.
    FormatAmount(text, static_cast<double>(cents) / 100.0);
    InsertThousandsSeparators(text);
    return text;
}

std::string TypedBalanceText(std::int64_t cents) {
    // Negating in unsigned arithmetic avoids overflow for the most negative value; -5 gives
    // "-0.05", with no separators.
    const std::uint64_t magnitude =
        cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    char text[32];
    std::snprintf(text, sizeof text, "%s%" PRIu64 ".%02" PRIu64, cents < 0 ? "-" : "", magnitude / 100,
                  magnitude % 100);
    return text;
}

std::string PeriodText(const Statement& statement) {
    std::string text;
    // Either end being set prints both ends, so a missing one is displayed from an empty string.
    if (!statement.periodStart.empty() || !statement.periodEnd.empty()) {
        text = "Period: " + std::string(g_Date.ToDisplay(statement.periodStart.c_str()));
        text += std::string(" to ") + g_Date.ToDisplay(statement.periodEnd.c_str());
    }
    // Tests whether a balance is present, so a zero balance is still shown.
    if (statement.endingBalanceCents) {
        if (!text.empty()) text += "    ";
        text += "Ending balance: " + CentsText(*statement.endingBalanceCents);
    }
    if (statement.skippedLines > 0) {
        if (!text.empty()) text += "    ";
        text += SkippedLinesText(statement.skippedLines);
    }
    return text;
}

std::string SkippedLinesText(std::size_t lines) {
    return lines == 1 ? "1 line without a transaction was skipped."
                      : std::to_string(lines) + " lines without a transaction were skipped.";
}

// Only DDMMYY and YYDDMM are day-first; any other value, including unknown formats, is
// month-first.
DayOrder DayOrderOfFormat(int dateFormat) {
    return dateFormat == kFormatDDMMYY || dateFormat == kFormatYYDDMM ? DayOrder::DayFirst : DayOrder::MonthFirst;
}
