/*
 * Searches the register's records for a typed text, field by field, in the text each field shows:
 * the date in the user's format, check number, description, then payment and deposit with
 * thousands separators. SetSearch fixes the pattern, and SetStart or SetStartFromSelection set
 * where to resume. FindNext then runs one pass from that record to the end and, failing that, a
 * second pass from the first record back to the start. The resume record, field state and match
 * position are shared by the passes, and every call moves them. When case is ignored, the pattern
 * and each field are upper-cased the same way, ASCII only.
 */
#include "features/text_finder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "base/bounded_text.h"
#include "features/amount_text.h"
#include "model/account.h"
#include "values/amount.h"
#include "values/date.h"

namespace {

// The program runs in the C locale: toupper and isalnum know ASCII only.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Only ASCII letters and digits make up words; any other character, including a hyphen or
// apostrophe, ends one.
bool IsWordChar(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Every character an amount text can hold. A pattern with any other
// character cannot occur in one, so the amount need not be formatted.
bool IsAmountChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-'; }

// A zero amount shows as an empty field, so it holds nothing to find.
std::size_t AmountText(double amount, char* out, std::size_t size) {
    if (amount == 0.0) {
        out[0] = '\0';
        return 0;
    }
    // Separators are added as the register shows them, so a pattern with a comma can match an
    // amount.
    FormatAmountText(out, size, amount);
    InsertThousandsSeparators(out, size);
    return std::strlen(out);
}

bool IsAmountField(int field) { return field == kFindPayment || field == kFindDeposit; }

double AmountOf(const AcctRecord& record, int field) { return field == kFindPayment ? record.payment : record.deposit; }

}  // namespace

// When out has room, it always ends up zero-terminated; the length of the field's text is
// returned, and 0 for an unknown field.
std::size_t FindFieldText(const AcctRecord& record, int field, char* out, std::size_t size) {
    if (out == nullptr || size == 0) return 0;
    out[0] = '\0';
    switch (field) {
        case kFindDate: {
            const char* shown = g_Date.ToDisplay(record.date);
            // The date is searched in the user's display format, the same text the user sees.
            return CopyBoundedField(out, size, shown, kDisplayDateSize);
        }
        case kFindCheckNumber: return CopyBoundedField(out, size, record.checkText, kCheckTextSize - 1);
        case kFindDescription: return CopyBoundedField(out, size, record.description, kDescriptionSize - 1);
        case kFindPayment: return AmountText(record.payment, out, size);
        case kFindDeposit: return AmountText(record.deposit, out, size);
    }
    return 0;
}

std::string CannotFindMessage(const std::string& searchText) {
    return std::string(kCannotFindText) + "\"" + searchText + "\"";
}

FindPlacement PlaceMatch(int recordIndex, int visibleCount, int topIndex) {
    // Near the top of a short view the match may already be in sight. If it falls within the rows
    // the view shows from topIndex, the view keeps its place and the match's row is returned;
    // otherwise the view scrolls so the match is the top row.
    if (recordIndex < kFindNoScrollRows && visibleCount < kFindNoScrollRows) {
        const int row = recordIndex - topIndex;
        if (row >= 0 && row <= kFindNoScrollRows) return {false, topIndex, row};
    }
    return {true, recordIndex, 0};
}

void TextFinder::SetSearch(const std::string& text, bool wholeWord, bool matchCase) {
    m_Text = text;
    m_WholeWord = wholeWord;
    m_MatchCase = matchCase;
    // With case ignored the pattern is upper-cased, as SearchField does to every field, so the
    // comparison ignores case.
    m_Pattern = text;
    m_AmountChars = true;
    for (char& c : m_Pattern) {
        if (!matchCase) c = Upper(c);
        // m_AmountChars stays true only when every pattern character can occur in an amount; an
        // empty pattern keeps it true.
        m_AmountChars = m_AmountChars && IsAmountChar(c);
    }
}

void TextFinder::SetStart(int recordIndex, int field, int caret) {
    m_ResumeRecord = recordIndex;
    m_FieldState = field;
    m_MatchPosition = caret;
    m_MatchEnd = -1;
    // Starting at or before the mark column searches the whole record from its date.
    if (field <= kFindRegisterMark) {
        m_FieldState = kFindDate;
        m_MatchPosition = -1;
    } else if (field > kFindDeposit) {
        // The balance is not searched: go on with the next record.
        m_ResumeRecord = recordIndex + 1;
        m_FieldState = kFindNextRecord;
        m_MatchPosition = -1;
    }
}

void TextFinder::SetStartFromSelection(int recordIndex, int field, int selectionStart, int selectionEnd) {
    const bool showsLastMatch = m_Shown.record == recordIndex && m_Shown.field == field &&
                                m_Shown.start == selectionStart && m_Shown.end == selectionEnd;
    // When the selection is exactly the match shown last, the search resumes at the later of its
    // end and that match's end, so the same match is not found again.
    SetStart(recordIndex, field, showsLastMatch ? std::max(selectionEnd, m_ShownMatchEnd) : selectionEnd);
}

void TextFinder::NoteShownMatch(const FindMatch& match, int selectionStart, int selectionEnd) {
    m_Shown = {match.record, match.field, selectionStart, selectionEnd};
    m_ShownMatchEnd = match.end;
}

void TextFinder::KeepSelection(int start, int end) {
    m_SelectionStart = start;
    m_SelectionEnd = end;
}

void TextFinder::Restart(const char* fileName) {
    m_PreviousFile = fileName;
    // -1 makes the next pass start at the first record.
    m_ResumeRecord = -1;
    m_FieldState = kFindNextRecord;
    m_MatchPosition = -1;
    m_MatchEnd = -1;
}

bool TextFinder::FindNext(const RecordNode* first, int view, const char* fileName, FindMatch& match) {
    // A null name counts as empty.
    if (fileName == nullptr) fileName = "";
    if (!m_PreviousFile.empty() && view == m_PreviousView) {
        // Another account: its records have nothing to do with the start.
        if (m_PreviousFile != fileName) Restart(fileName);
    } else {
        m_PreviousFile = fileName;
    }
    // Saved before the first pass, which moves m_ResumeRecord.
    const int start = m_ResumeRecord;
    if (SearchPass(first, view, INT_MAX, match)) return true;
    // The wrap. Records after the start were searched in full by the first
    // pass, so the second one can stop at the start record.
    Restart(fileName);
    // The second pass runs from the first record through the start record, so text before the
    // caret in the start record is searched too.
    return SearchPass(first, view, start < 0 ? INT_MAX : start, match);
}

bool TextFinder::SearchPass(const RecordNode* first, int view, int lastIndex, FindMatch& match) {
    m_PreviousView = view;
    int index = 0;
    for (const RecordNode* node = first; node != nullptr; node = node->next) {
        const AcctRecord& record = *node->record;
        // In the current view reconciled records are skipped and not counted, so index matches the
        // row numbers of that view.
        if (view == ViewCurrent && IsReconciled(record)) continue;
        if (index > lastIndex) return false;
        // Records before the resume index are passed over; the resume record continues from the
        // field and position stored.
        if (index >= m_ResumeRecord && SearchRecord(record)) {
            m_ResumeRecord = index;
            KeepSelection(m_MatchPosition, m_MatchEnd);
            match = {index, m_FieldState, m_MatchPosition, m_MatchEnd};
            return true;
        }
        ++index;
    }
    return false;
}

bool TextFinder::SearchRecord(const AcctRecord& record) {
    // A new record starts at its date field.
    if (m_FieldState == kFindNextRecord) m_FieldState = kFindDate;
    for (; m_FieldState <= kFindDeposit; ++m_FieldState) {
        char text[kFindFieldTextSize];
        const bool skip =
            IsAmountField(m_FieldState) && !CouldBeAmount() && std::isfinite(AmountOf(record, m_FieldState));
        if (!skip && SearchField(text, FindFieldText(record, m_FieldState, text, sizeof text))) return true;
        // Each later field is searched from its start.
        m_MatchPosition = -1;
    }
    m_FieldState = kFindNextRecord;
    m_MatchPosition = -1;
    return false;
}

bool TextFinder::SearchField(const char* text, std::size_t length) {
    char field[kFindFieldTextSize];
    // The field is upper-cased the same way the pattern was.
    for (std::size_t i = 0; i < length; ++i) field[i] = m_MatchCase ? text[i] : Upper(text[i]);

    const std::size_t patternLength = m_Pattern.size();
    // A stored position resumes the search there; -1 starts at the beginning of the field.
    std::size_t from = m_MatchPosition < 0 ? 0 : static_cast<std::size_t>(m_MatchPosition);
    while (from + patternLength <= length) {
        const std::size_t at = Occurrence(field, length, from);
        if (at == kNoOccurrence) break;
        m_MatchPosition = static_cast<int>(at);
        m_MatchEnd = static_cast<int>(at + patternLength);
        if (!m_WholeWord || IsWholeWord(field, length, at)) return true;
        // An occurrence that is not a whole word is passed over, and the scan goes on one
        // character later.
        from = at + 1;
    }
    m_MatchPosition = -1;
    m_MatchEnd = -1;
    return false;
}

std::size_t TextFinder::Occurrence(const char* field, std::size_t length, std::size_t from) const {
    const std::size_t patternLength = m_Pattern.size();
    // An empty pattern matches at the starting position itself.
    if (patternLength == 0) return from <= length ? from : kNoOccurrence;
    const char first = m_Pattern.front();
    const char* rest = m_Pattern.data() + 1;
    for (std::size_t at = from; at + patternLength <= length; ++at) {
        // Checks the first character before comparing the rest.
        if (field[at] == first && std::memcmp(field + at + 1, rest, patternLength - 1) == 0) return at;
    }
    return kNoOccurrence;
}

bool TextFinder::IsWholeWord(const char* text, std::size_t length, std::size_t start) const {
    const std::size_t patternLength = m_Pattern.size();
    if (patternLength == 0) return true;
    const std::size_t end = start + patternLength;
    // A side needs a word boundary only when the pattern's own character there is a word
    // character. For example, "-5" matches in "AB-5" at 2, since '-' needs no boundary before it.
    const bool startSide = start == 0 || !IsWordChar(text[start - 1]) || !IsWordChar(m_Pattern.front());
    const bool endSide = end == length || !IsWordChar(text[end]) || !IsWordChar(m_Pattern.back());
    return startSide && endSide;
}
