/*
 * Reads typed dates and writes dates out for the single shared g_Date. Parse checks the characters
 * and splits the input into three numbers. It maps them to month, day and year through the table
 * row for m_DateFormat, checks them, and keeps the YYYYMMDD text and the day of year. ToDisplay
 * reverses this, turning a stored YYYYMMDD into a two-digit-year display in the same order.
 * FormatHelp builds its example from today's date, which comes from the clock or from the pinned
 * test date. ErrorMessage puts that help text into the message template.
 */
#include "values/date.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/bounded_text.h"
#include "values/calendar.h"

Date g_Date;

namespace {

// Which typed part (0..2) holds the month, the day and the year.
struct PartOrder {
    int month;
    int day;
    int year;
};

// The rows are indexed by m_DateFormat. For DD/MM/YY, "25/12/24" gives parts {25, 12, 24}, so the
// month is parts[1] = 12, the day is parts[0] = 25 and the year is parts[2] = 24.
constexpr PartOrder kPartOrder[kDateFormatCount] = {
    {0, 1, 2},  // MM/DD/YY
    {1, 0, 2},  // DD/MM/YY
    {1, 2, 0},  // YY/MM/DD
    {2, 1, 0},  // YY/DD/MM
};

// The rows are in the same order as kPartOrder, so one m_DateFormat index serves both tables.
constexpr const char* kFormatNames[kDateFormatCount] = {
    "MM/DD/YY",
    "DD/MM/YY",
    "YY/MM/DD",
    "YY/DD/MM",
};

// The stored text has room for four year digits only.
constexpr int kLargestYear = 9999;

// "1/2/3" is the shortest accepted input at five characters, and "12/31/24" the longest at eight.
constexpr std::size_t kShortestInput = 5;
constexpr std::size_t kLongestInput = 8;

// These are file-level statics, so a pinned date affects every Date object. A year of 0 means that
// Today reads the clock.
int g_TestYear = 0;
int g_TestMonth = 0;
int g_TestDay = 0;

bool IsDateChar(char c) { return (c >= '0' && c <= '9') || c == '/' || c == ' '; }

bool IsSeparator(char c) { return c == '/' || c == ' '; }

// Every character is a digit here. Callers pass only runs without separators, and Parse has
// already refused anything else.
int ToNumber(const char* digits, std::size_t count) {
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value * 10 + (digits[i] - '0');
    return value;
}

// Two-digit years 80..99 are the 1900s; everything else is 2000 + part.
int YearFromPart(int part) { return (part >= 80 && part <= 99) ? 1900 + part : 2000 + part; }

// Splits "a/b c" (exactly two separators, no empty part) into numbers.
bool SplitAtSeparators(char* input, std::size_t length, int parts[3]) {
    std::size_t start = 0;
    int count = 0;
    // Running to i == length treats the end of the text as a final separator. "12/5/24" yields 12
    // at i=2, 5 at i=4 and 24 at i=7. "1//2" fails on an empty part, and a fourth part fails when
    // count is 3.
    for (std::size_t i = 0; i <= length; ++i) {
        if (i < length && !IsSeparator(input[i])) continue;
        if (count == 3 || i == start) return false;
        parts[count++] = ToNumber(input + start, i - start);
        if (i < length) input[i] = '\0';
        start = i + 1;
    }
    return count == 3;
}

// Appends src to out (capacity size), always terminating; never overflows.
void Append(char* out, std::size_t size, std::size_t& used, const char* src, std::size_t count) {
    if (used >= size) return;
    used += CopyBoundedField(out + used, size - used, src, count);
}

// One help line: "    N (i.e. T) - leading zeros ...".
void AppendHelpLine(char* out, std::size_t size, std::size_t& used, const char* name, const char* example,
                    const char* remark) {
    char line[96];
    std::snprintf(line, sizeof line, "    %s (i.e. %s) - %s", name, example, remark);
    Append(out, size, used, line, sizeof line);
}

// Replaces each '/' by replacement, or drops it when replacement is 0.
void ReplaceSlashes(const char* src, char* out, std::size_t size, char replacement) {
    std::size_t used = 0;
    // Stopping at size - 1 leaves room for the terminator. Given "MM/DD/YY" and 0, the result is
    // "MMDDYY".
    for (; *src != '\0' && used + 1 < size; ++src) {
        if (*src != '/') out[used++] = *src;
        else if (replacement != '\0') out[used++] = replacement;
    }
    if (size > 0) out[used] = '\0';
}

}  // namespace

void Date::SetDateFormat(int format) {
    // The range matters because Parse, ToDisplay, FormatName and FormatHelp index their four-entry
    // tables with this value without checking it.
    m_DateFormat = (format < 0 || format >= kDateFormatCount) ? kFormatMMDDYY : format;
}

bool Date::Parse(char* input) {
    // Clearing first means a failed parse leaves zeros in the numbers, while m_Text is written
    // only on success.
    m_Day = m_Month = m_Year = m_DayOfYear = 0;
    if (input == nullptr) return false;

    std::size_t length = 0;
    bool hasSeparator = false;
    for (; input[length] != '\0'; ++length) {
        // An input longer than eight characters is refused at its ninth character, before the rest
        // is scanned.
        if (!IsDateChar(input[length]) || length >= kLongestInput) return false;
        hasSeparator = hasSeparator || IsSeparator(input[length]);
    }
    if (length < kShortestInput) return false;

    int parts[3] = {};
    if (hasSeparator) {
        if (!SplitAtSeparators(input, length, parts)) return false;
    } else {
        // Without separators the input must be exactly six digits, two per part. For example,
        // "122524" gives 12, 25 and 24.
        if (length != 6) return false;
        for (int i = 0; i < 3; ++i) parts[i] = ToNumber(input + 2 * i, 2);
    }

    const PartOrder& order = kPartOrder[m_DateFormat];
    const int year = YearFromPart(parts[order.year]);
    // A four-digit year part of 8000 or more gives a year past 9999 and is refused.
    if (year > kLargestYear) return false;
    // Parts have at most four digits here, so they fit the 16-bit fields.
    m_Month = static_cast<short>(parts[order.month]);
    m_Day = static_cast<short>(parts[order.day]);
    m_Year = static_cast<short>(year);
    // For example, 2/29/23 is refused because 2023 is not a leap year.
    if (!IsValidMonth() || !IsValidDay()) return false;

    // The years YearFromPart can produce are all at least 1980, so the result is always eight
    // digits: 12/25/24 becomes "20241225".
    std::snprintf(m_Text, sizeof m_Text, "%4u%02d%02d", static_cast<unsigned>(m_Year), m_Month, m_Day);
    ComputeDayOfYear();
    return true;
}

const char* Date::ToDisplay(const char* stored) {
    if (stored == nullptr || stored[0] == '\0') {
        m_Display[0] = '\0';
        return m_Display;
    }
    // A damaged stored text shorter than eight characters leaves zeros in
    // the slots it cannot fill rather than reading past its end.
    char digits[kStoredDateSize] = "00000000";
    for (std::size_t i = 0; i + 1 < kStoredDateSize && stored[i] != '\0'; ++i) digits[i] = stored[i];

    // In "20241225" the year slot points at "24", the month slot at "12" and the day slot at "25".
    // Only two characters are read from each slot.
    const char* month = digits + 4;
    const char* day = digits + 6;
    const char* year = digits + 2;
    const char* slots[kDateFormatCount][3] = {
        {month, day, year},
        {day, month, year},
        {year, month, day},
        {year, day, month},
    };
    // The template supplies the slashes at positions 2 and 5, and the loop fills positions 0-1,
    // 3-4 and 6-7. For MM/DD/YY the result is "12/25/24".
    std::memcpy(m_Display, "00/00/00", kDisplayDateSize);
    for (int slot = 0; slot < 3; ++slot) {
        m_Display[3 * slot] = slots[m_DateFormat][slot][0];
        m_Display[3 * slot + 1] = slots[m_DateFormat][slot][1];
    }
    return m_Display;
}

void Date::SetTodayForTesting(int year, int month, int day) {
    g_TestYear = year;
    g_TestMonth = month;
    g_TestDay = day;
}

void Date::Today(char* out, std::size_t size) const {
    if (out == nullptr || size == 0) return;
    // A pinned test date with a year other than zero is used in place of the clock.
    int year = g_TestYear, month = g_TestMonth, day = g_TestDay;
    if (year == 0) {
        // Single-threaded program: the shared buffer of localtime is safe.
        std::time_t now = std::time(nullptr);
        const std::tm* local = std::localtime(&now);
        if (local == nullptr) {
            out[0] = '\0';
            return;
        }
        year = local->tm_year + 1900;
        month = local->tm_mon + 1;
        day = local->tm_mday;
    }
    std::snprintf(out, size, "%4d%02d%02d", year, month, day);
}

void Date::FormatName(char* out, std::size_t size) const {
    if (out != nullptr) CopyBounded(out, size, kFormatNames[m_DateFormat]);
}

void Date::FormatHelp(char* out, std::size_t size) {
    if (out == nullptr || size == 0) return;
    char today[kStoredDateSize];
    Today(today, sizeof today);
    char example[kDisplayDateSize];
    // ToDisplay's buffer is overwritten by its next call, so the example is copied out before
    // anything else uses it.
    CopyBounded(example, sizeof example, ToDisplay(today));
    const char* name = kFormatNames[m_DateFormat];

    char spacedName[kDateFormatNameSize], spacedExample[kDisplayDateSize];
    char bareName[kDateFormatNameSize], bareExample[kDisplayDateSize];
    // From "MM/DD/YY" the three help lines show the slashed form, the spaced form "MM DD YY" and
    // the bare form "MMDDYY". The same applies to the example date.
    ReplaceSlashes(name, spacedName, sizeof spacedName, ' ');
    ReplaceSlashes(example, spacedExample, sizeof spacedExample, ' ');
    ReplaceSlashes(name, bareName, sizeof bareName, '\0');
    ReplaceSlashes(example, bareExample, sizeof bareExample, '\0');

    std::size_t used = 0;
    out[0] = '\0';
    // Only the first two remarks end in a newline, so the help text has no trailing line break.
    AppendHelpLine(out, size, used, name, example, "leading zeros not required\n");
    AppendHelpLine(out, size, used, spacedName, spacedExample, "leading zeros not required\n");
    AppendHelpLine(out, size, used, bareName, bareExample, "leading zeros required");
}

void Date::ErrorMessage(int kind, char* out, std::size_t size) {
    if (out == nullptr || size == 0) return;
    if (kind < 0 || kind >= kDateErrorKindCount) kind = kDateErrorRegister;
    char help[kDateHelpSize];
    FormatHelp(help, sizeof help);

    const char* text = kDateErrorTexts[kind];
    // Every template contains "%s". Its text before the mark, the help text and then its text
    // after the two-character mark are appended in that order.
    const char* mark = std::strstr(text, "%s");
    std::size_t used = 0;
    out[0] = '\0';
    Append(out, size, used, text, static_cast<std::size_t>(mark - text));
    Append(out, size, used, help, sizeof help);
    Append(out, size, used, mark + 2, std::strlen(mark + 2));
}

bool Date::IsLeapYear() const { return ::IsLeapYear(m_Year); }

bool Date::IsValidMonth() const { return m_Month >= 1 && m_Month <= 12; }

bool Date::IsValidDay() const {
    // A zero year is refused even when the month and day would fit.
    if (!IsValidMonth() || m_Day < 1 || m_Year == 0) return false;
    return m_Day <= DaysInMonth(m_Year, m_Month);
}

short Date::ComputeDayOfYear() {
    // For example, 3/1/24 stores 61, because 31 + 29 days come before it.
    m_DayOfYear = static_cast<short>(DayOfYear(m_Year, m_Month, m_Day));
    return m_DayOfYear;
}
