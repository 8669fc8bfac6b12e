/*
 * Runs the balance-account flow through BalancePrompts: an optional yes/no question, then the
 * statement dialog, then a single message with the result. StatementStep fills a fixed buffer from
 * the starting text and lets the dialog edit it. It compares the typed amount with the reconciled
 * balance and turns the outcome into a state. BalanceFromStatement shows the result message unless
 * that state is stopped. BalanceDifference and BalanceResultText are public, so the comparison and
 * the message text can also be used outside the flow.
 */
#include "features/balance_account.h"

#include <cstring>

#include "base/bounded_text.h"
#include "features/amount_text.h"
#include "values/amount.h"

namespace {

// Below a tenth of a cent two sums of cents are the same amount.
constexpr double kZeroBand = 0.001;

// The statement step: the dialog, then the comparison.
int StatementStep(double reconciledBalance, BalancePrompts& prompts, const char* typedBalance, double& difference) {
    // Reset first, so a cancelled dialog leaves no difference from an earlier pass in the caller's
    // variable.
    difference = 0.0;
    StatementText text = {};
    CopyBounded(text, typedBalance);
    if (prompts.StatementDialog(text) != kStatementDialogOk) return kBalanceStopped;
    // A NUL is forced at the buffer's end, so AmountValue reads no further than the 15 bytes,
    // whatever the dialog wrote.
    text[kStatementTextSize - 1] = '\0';
    difference = BalanceDifference(AmountValue(text), reconciledBalance);
    // The exact test against 0.0 works because BalanceDifference returns exactly 0.0 for tiny
    // differences.
    return difference == 0.0 ? kBalanceBalanced : kBalanceNotBalanced;
}

}  // namespace

double BalanceDifference(double statementBalance, double reconciledBalance) {
    const double difference = statementBalance - reconciledBalance;
    // Example: a statement of 100.00 against a reconciled 99.9995 gives 0.0005, which is inside
    // the band, so 0.0 is returned; a difference of 0.01 is returned as is.
    return (difference > -kZeroBand && difference < kZeroBand) ? 0.0 : difference;
}

std::string BalanceResultText(double difference) {
    if (difference == 0.0) return kBalancedText;
    // Written as a negation, so a NaN difference also gets the too-large text, since every
    // comparison with NaN is false.
    if (!(difference >= kSmallestBalance && difference <= kLargestBalance)) return kDifferenceTooLargeText;
    char amount[kAmountTextCapacity];
    FormatAmountText(amount, difference);
    // The formatted amount is at most 19 characters, and the 40-byte buffer leaves room for the
    // separators inserted afterwards.
    InsertThousandsSeparators(amount);
    return std::string(kNotBalancedText) + amount + kNotBalancedEnd;
}

bool AcceptStatementText(char* text) {
    if (text == nullptr) return false;
    if (HasInvalidBalanceChars(text)) return false;
    // A false result from CleanStatementBalance means the text was accepted and is left cleaned.
    return !CleanStatementBalance(text);
}

namespace {

// From the statement dialog to the message that ends the flow.
int BalanceFromStatement(double reconciledBalance, BalancePrompts& prompts, const char* typedBalance) {
    double difference = 0.0;
    // Every pass ends the flow, so the dialog opens once per command.
    int state = kBalanceStatement;
    while (state == kBalanceStatement)
        state =
            StatementStep(reconciledBalance, prompts, typedBalance ? typedBalance : kStatementStartText, difference);
    if (state != kBalanceStopped)
        prompts.Message(BalanceResultText(difference).c_str(), kBalanceTitle, balancebox::kOkInformation);
    return state;
}

}  // namespace

int RunBalanceAccount(double reconciledBalance, BalancePrompts& prompts, const char* typedBalance) {
    const int answer = prompts.Message(kBalanceQuestion, kBalanceTitle, balancebox::kYesNoInformation);
    // Any answer other than Yes shows the help text and ends the flow without opening the dialog.
    if (answer != balancebox::kAnswerYes) {
        prompts.Message(kBalanceHelpText, kBalanceTitle, balancebox::kOkInformation);
        return kBalanceStopped;
    }
    return BalanceFromStatement(reconciledBalance, prompts, typedBalance);
}

int RunBalanceAfterImport(double reconciledBalance, BalancePrompts& prompts, const char* statementBalance) {
    // Unlike RunBalanceAccount, no question is asked before the dialog opens.
    return BalanceFromStatement(reconciledBalance, prompts, statementBalance);
}
