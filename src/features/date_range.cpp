/*
 * Keeps the date range chosen for printing and export and decides which records it selects. Dates
 * are compared as (year, day-of-year) pairs. The typed texts are kept cut to 8 characters and
 * parsed through the shared g_Date object into those pairs. HasRecords walks the record list to
 * tell the caller whether anything would be selected, and Selects applies the same test to one
 * record. Both step over blank records, and over reconciled records in the Current view.
 */
#include "features/date_range.h"

#include <cstring>

#include "model/account.h"
#include "values/date.h"

DateRange g_DateRange;

namespace {

// (year, day) pairs compared year first.
bool NotLater(std::int32_t year, std::int32_t day, std::int32_t laterYear, std::int32_t laterDay) {
    // Example: (2023, 365) is not later than (2024, 1) because the year decides first; equal pairs
    // also count as not later, which makes both ends of the range inclusive.
    return year < laterYear || (year == laterYear && day <= laterDay);
}

void KeepText(char (&out)[kRangeTextSize], const char* typed) { CopyFixedText(out, sizeof out, typed); }

// Parses a copy (the parser cuts its input at the separators).
bool ParseRangeText(const char* text, std::int32_t& year, std::int32_t& day) {
    char work[kRangeTextSize];
    CopyFixedText(work, sizeof work, text);
    // On failure year and day are left untouched, so the caller's range fields keep their old
    // values.
    if (!g_Date.Parse(work)) return false;
    year = g_Date.GetYear();
    day = g_Date.GetDayOfYear();
    return true;
}

}  // namespace

// Reconciled records are not shown in the Current view; the blank record
// the register keeps for typing is not a transaction.
static bool IsSteppedOver(const AcctRecord& record, int view) {
    return (view == ViewCurrent && IsReconciled(record)) || IsBlankRecord(record);
}

RangeRecords DateRange::HasRecords(const RecordNode* first, int view) const {
    const RecordNode* node = first;
    while (true) {
        bool stepped = false;
        while (node != nullptr && IsSteppedOver(*node->record, view)) {
            node = node->next;
            stepped = true;
        }
        // Only the stretch just before the end decides: a list that ends in stepped-over records
        // gives OnlyReconciled, while an empty list, or one whose last record fell outside the
        // range, gives NothingInRange.
        if (node == nullptr) return stepped ? RangeRecords::OnlyReconciled : RangeRecords::NothingInRange;
        // With All chosen, the first record that is not stepped over is enough.
        if (choice != kRangeChoiceDates || Contains(*node->record)) return RangeRecords::Some;
        node = node->next;
    }
}

bool DateRange::Contains(const AcctRecord& record) const {
    return NotLater(fromYear, fromDay, record.year, record.dayOfYear) &&
           NotLater(record.year, record.dayOfYear, toYear, toDay);
}

bool DateRange::IsOrdered() const { return NotLater(fromYear, fromDay, toYear, toDay); }

bool DateRange::Selects(const AcctRecord& record, int view) const {
    if (IsSteppedOver(record, view)) return false;
    return choice != kRangeChoiceDates || Contains(record);
}

void DateRange::SetDefaultTexts(const Account& account) {
    char first[kDateTextSize] = {};
    char last[kDateTextSize] = {};
    account.GetDateRange(first, last);
    // The stored dates are turned into the user's display format, then cut to 8 characters by
    // KeepText.
    KeepText(fromText, g_Date.ToDisplay(first));
    KeepText(toText, g_Date.ToDisplay(last));
}

int DateRange::AcceptTexts(const char* from, const char* to) {
    KeepText(fromText, from);
    KeepText(toText, to);
    std::int32_t year = 0, day = 0;
    // From is parsed and stored before To is checked, so a bad To leaves the new From values in
    // place.
    if (!ParseRangeText(fromText, year, day)) return kRangeBadFrom;
    fromYear = year;
    fromDay = day;
    if (!ParseRangeText(toText, year, day)) return kRangeBadTo;
    toYear = year;
    toDay = day;
    return IsOrdered() ? kRangeAccepted : kRangeReversed;
}

void DateRange::Reset() {
    choice = kRangeChoiceAll;
    // The parsed year and day fields keep their values; with All chosen, HasRecords and Selects do
    // not read them.
    std::memset(fromText, 0, sizeof fromText);
    std::memset(toText, 0, sizeof toText);
}
