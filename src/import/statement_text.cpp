/*
 * Shared text work for the statement readers. FileTextToAnsi picks the encoding from a byte-order
 * mark, or from whether the bytes are well-formed UTF-8 that goes beyond ASCII, and the decoders
 * turn everything into Windows-1252 with '?' for what the page lacks. Each field value then passes
 * through CleanFieldText. Refusal texts are built with Quoted and AtLine. FinishStatements is a
 * reader's last step: it turns the reader's statements into a StatementFile, or into an error.
 */
#include "import/statement_text.h"

#include <algorithm>
#include <cstdint>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Unicode characters of Windows-1252 bytes 0x80..0x9F; 0 where the page
// has no character.
constexpr char16_t kAnsiHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Length of the well-formed UTF-8 sequence at text[i] and its character;
// 0 when the bytes there are not one (overlong forms and surrogates too).
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& c) {
    // Bytes are read as unsigned so that values of 0x80 and above compare as the lead ranges below
    // expect.
    const auto byte = [&](std::size_t k) {
        return static_cast<unsigned char>(text[k]);
    };
    const unsigned char lead = byte(i);
    // Lead bytes 0xC0, 0xC1 and those above 0xF4 get length 0, since they can only begin overlong
    // forms or values past U+10FFFF.
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || i + length > text.size()) return 0;
    // The lead byte keeps 7 - length payload bits: the mask is 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits, so C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Each length has a smallest value it may carry, which rejects overlong forms: E0 80 80
    // decodes to 0, below 0x800.
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

char32_t Utf16Unit(std::string_view bytes, std::size_t i, bool bigEndian) {
    // In big-endian order the high byte comes first; the result is one code unit, not yet a
    // character.
    const auto lo = static_cast<unsigned char>(bytes[i + (bigEndian ? 1 : 0)]);
    const auto hi = static_cast<unsigned char>(bytes[i + (bigEndian ? 0 : 1)]);
    return static_cast<char32_t>(hi << 8 | lo);
}

}  // namespace

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = Upper(c);
    return upper;
}

std::string_view SkipUtf8Bom(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return bytes;
}

bool HasUtf16Bom(std::string_view bytes) {
    return bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
}

bool IsUtf8Beyond7Bit(std::string_view bytes) {
    bool beyond = false;
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(bytes, i, c);
        if (length == 0) return false;
        beyond = beyond || length > 1;
        i += length;
    }
    return beyond;
}

char AnsiOf(char32_t c) {
    // ASCII and 0xA0..0xFF are the same numbers in Unicode and Windows-1252. Code points
    // 0x80..0x9F are not copied; they go to the table search and, being absent from it, end as
    // '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < 32; ++i) {
        // The byte is the index of the matching slot plus 0x80; empty slots never match.
        if (kAnsiHighControls[i] != 0 && kAnsiHighControls[i] == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string ansi;
    ansi.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(utf8, i, c);
        // A broken sequence costs one '?' and one byte, so the next byte is tried as a fresh lead:
        // a lone C3 before 'A' gives "?A".
        ansi += length ? AnsiOf(c) : '?';
        i += length ? length : 1;
    }
    return ansi;
}

std::string Utf16ToAnsi(std::string_view bytes) {
    // Expects a byte-order mark at the start. Without one, the first two bytes are still skipped
    // and the order is taken as little-endian.
    const bool bigEndian = bytes.substr(0, 2) == "\xFE\xFF";
    std::string ansi;
    ansi.reserve(bytes.size() / 2);
    // A trailing odd byte cannot form a unit and is dropped.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = Utf16Unit(bytes, i, bigEndian);
        // Units outside the surrogate range are whole characters by themselves.
        if (unit < 0xD800 || unit > 0xDFFF) {
            ansi += AnsiOf(unit);
            continue;
        }
        // A pair stands for one character beyond the page: one '?'.
        const bool paired = unit < 0xDC00 && i + 3 < bytes.size() && Utf16Unit(bytes, i + 2, bigEndian) >= 0xDC00 &&
                            Utf16Unit(bytes, i + 2, bigEndian) <= 0xDFFF;
        // An unpaired surrogate half also becomes '?'.
        ansi += '?';
        // Stepping over the low half makes a pair give one '?' instead of two.
        if (paired) i += 2;
    }
    return ansi;
}

std::string FileTextToAnsi(std::string_view bytes) {
    // The UTF-16 mark is checked first because UTF-16 text is not read as bytes at all.
    if (HasUtf16Bom(bytes)) return Utf16ToAnsi(bytes);
    const std::string_view text = SkipUtf8Bom(bytes);
    // A change in size means a UTF-8 mark was stripped, so marked text is converted even when it
    // is plain ASCII. Unmarked ASCII, and bytes that are not well-formed UTF-8, are returned
    // unchanged.
    if (text.size() != bytes.size() || IsUtf8Beyond7Bit(text)) return Utf8ToAnsi(text);
    return std::string(text);
}

std::string CleanFieldText(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const char shown = byte < 0x20 || byte == 0x7F ? ' ' : c;
        // A space is dropped at the start and after another space. So "  A\t\nB " builds "A B ",
        // and the last space is removed below.
        if (shown == ' ' && (clean.empty() || clean.back() == ' ')) continue;
        clean += shown;
    }
    if (!clean.empty() && clean.back() == ' ') clean.pop_back();
    return clean;
}

std::string Quoted(std::string_view value) {
    constexpr std::size_t kLongest = 40;
    std::string shown = CleanFieldText(value);
    // The cut comes after cleaning, so the 40 characters are ones that will be shown. Longer
    // values end in "...", which allows up to 43 characters between the quotes.
    if (shown.size() > kLongest) shown = shown.substr(0, kLongest) + "...";
    return "\"" + shown + "\"";
}

std::string AtLine(int line, std::string_view reason) {
    return "Line " + std::to_string(line) + ": " + std::string(reason);
}

std::string CheckNumberText(std::string_view text) {
    std::string number = CleanFieldText(text);
    // This also holds for an empty string, where clearing changes nothing; "0012" keeps its zeros.
    if (number.find_first_not_of('0') == std::string::npos) number.clear();
    return number;
}

StatementTransaction TransactionTexts(int line, std::string_view checkNumber, std::string_view payee,
                                      std::string_view memo) {
    StatementTransaction transaction;
    transaction.line = line;
    transaction.checkNumber = CheckNumberText(checkNumber);
    transaction.payee = CleanFieldText(payee);
    transaction.memo = CleanFieldText(memo);
    return transaction;
}

StatementFile RefusedFile(std::string error) {
    StatementFile file;
    file.error = std::move(error);
    return file;
}

StatementFile FinishStatements(std::vector<Statement> statements) {
    StatementFile file;
    std::size_t skipped = 0;
    // Lines skipped in statements that are dropped are still counted.
    for (Statement& statement : statements) {
        skipped += statement.skippedLines;
        statement.skippedLines = 0;
        if (!statement.transactions.empty()) file.statements.push_back(std::move(statement));
    }
    if (file.statements.empty()) {
        file.error = kNoTransactions;
        return file;
    }
    // The total is placed on the first kept statement; the count of every other statement was
    // zeroed above.
    file.statements.front().skippedLines = skipped;
    for (const Statement& statement : file.statements) {
        for (const StatementTransaction& transaction : statement.transactions) {
            // A single transaction that can be imported is enough for the file to stand.
            if (transaction.refused.empty()) return file;
        }
    }
    // Every transaction was refused, so the file becomes the first refusal, with its line number,
    // and holds no statements.
    const StatementTransaction& first = file.statements.front().transactions.front();
    file.error = AtLine(first.line, first.refused);
    file.statements.clear();
    return file;
}
