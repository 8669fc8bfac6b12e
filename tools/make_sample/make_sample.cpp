// make_sample: builds the sample account that ships with Ledgerpad from its
// readable description (sample_account.txt), through the program's own
// account and information-file code, so the files are exactly what the
// program itself would write.
//
//   make_sample <description> <folder>          writes SAMPLE.LPD and SAMPLEI.LPD
//   make_sample --check <description> <folder>  fails when the files there differ
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/account.h"
#include "storage/account_image.h"
#include "storage/account_info.h"
#include "storage/memory_stream.h"
#include "values/amount.h"

namespace {

// Both images are written to, or compared against, these names inside the given folder; the
// account image goes to the first and the information texts to the second.
constexpr char kAccountFileName[] = "SAMPLE.LPD";
constexpr char kInfoFileName[] = "SAMPLEI.LPD";

// The dialog's labels name the seven information texts.
const std::map<std::string, int> kInfoLabels = {
    {"Financial Institution", kInfoInstitution},
    {"Address", kInfoAddress},
    {"Phone", kInfoPhone},
    {"Account #", kInfoAccountNumber},
    {"Account Type", kInfoAccountType},
    {"Interest Rate", kInfoInterestRate},
    {"Notes", kInfoNotes},
};

// Carries every error out of parsing and checking; main catches it and prints the description path
// before the message.
struct Failure {
    std::string message;
};

[[noreturn]] void Fail(int line, const std::string& message) {
    throw Failure{"line " + std::to_string(line) + ": " + message};
}

// Strips spaces, tabs and CR from both ends, so CRLF description files parse like LF ones; an
// all-blank string becomes empty.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) parts.push_back(Trim(part));
    // getline yields no field after a trailing separator, so "a|b|" would give two parts; this
    // restores the empty last column, giving three. Empty text gives no parts at all.
    if (!text.empty() && text.back() == separator) parts.push_back("");
    return parts;
}

// "\n" in the description is a line break, stored as CR LF as the
// dialog's multi-line fields keep it.
std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash not followed by n, including one at the very end, is copied unchanged.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Holds a date in the three forms a record stores: zero-filled digit text, the year, and the
// 1-based day of the year.
struct StoredDate {
    char text[kDateTextSize] = {};
    std::uint16_t year = 0;
    std::uint16_t dayOfYear = 0;
};

StoredDate ParseDate(int line, const std::string& text) {
    unsigned y = 0, m = 0, d = 0;
    char tail = 0;
    // The trailing %c is filled only when something follows the day, so "2024-03-01x" returns 4
    // and is refused; only an exact date returns 3.
    if (std::sscanf(text.c_str(), "%4u-%2u-%2u%c", &y, &m, &d, &tail) != 3)
        Fail(line, "date is not YYYY-MM-DD: " + text);
    using namespace std::chrono;
    const year_month_day date{year{static_cast<int>(y)}, month{m}, day{d}};
    // Field ranges alone pass values like 2023-02-30, which year_month_day rejects here.
    if (!date.ok()) Fail(line, "no such date: " + text);
    StoredDate stored;
    std::snprintf(stored.text, sizeof stored.text, "%04u%02u%02u", y, m, d);
    stored.year = static_cast<std::uint16_t>(y);
    const auto first = sys_days{year{static_cast<int>(y)} / January / 1};
    // Counts days from January 1, plus one: 2024-03-01 is 31 + 29 = 60 days later, so dayOfYear is
    // 61.
    stored.dayOfYear = static_cast<std::uint16_t>((sys_days{date} - first).count() + 1);
    return stored;
}

double ParseAmount(int line, const std::string& text, bool allowMinus) {
    char buffer[32] = {};
    // The length check keeps strcpy within the 32-byte buffer.
    if (text.size() >= sizeof buffer) Fail(line, "amount too long: " + text);
    std::strcpy(buffer, text.c_str());
    // The balance rules are used for the statement balance and the entry rules for payments and
    // deposits; either check returning true means the text is refused before AmountValue reads it.
    const bool bad = allowMinus ? HasInvalidBalanceChars(buffer) || CleanStartingBalance(buffer)
                                : HasInvalidEntryChars(buffer) || CleanEntryAmount(buffer);
    if (bad) Fail(line, "not an amount the program accepts: " + text);
    return AmountValue(buffer);
}

void CopyChecked(int line, char* field, std::size_t size, const std::string& text, const char* what) {
    // Text must leave one byte of the field free, so the message gives size - 1 as the longest
    // allowed.
    if (text.size() >= size) Fail(line, std::string(what) + " longer than " + std::to_string(size - 1) + ": " + text);
    CopyFixedText(field, size, text.c_str());
}

// Columns are reconcile mark, date, check number, description, payment and deposit, each already
// trimmed by Split.
void ParseTransaction(int line, const std::string& text, Account& account) {
    const auto parts = Split(text, '|');
    if (parts.size() != 6) Fail(line, "a transaction has six columns separated by |");
    // The record is appended before its columns are checked; any Fail ends the whole build, so a
    // half-filled record is never written.
    AcctRecord& record = *account.AppendRecord()->record;
    if (parts[0] != "" && parts[0] != "R") Fail(line, "the first column is R or empty");
    CopyFixedText(record.reconcile, parts[0].c_str());
    const StoredDate date = ParseDate(line, parts[1]);
    std::memcpy(record.date, date.text, sizeof record.date);
    record.year = date.year;
    record.dayOfYear = date.dayOfYear;
    CopyChecked(line, record.checkText, sizeof record.checkText, parts[2], "check number");
    if (!parts[2].empty()) {
        // Only digits pass, so signs and spaces inside a check number are refused; an empty column
        // leaves checkNumber unset.
        if (parts[2].find_first_not_of("0123456789") != std::string::npos) Fail(line, "check number is not a number");
        record.checkNumber = static_cast<std::uint16_t>(std::stoul(parts[2]));
    }
    CopyChecked(line, record.description, sizeof record.description, parts[3], "description");
    record.payment = ParseAmount(line, parts[4], false);
    record.deposit = ParseAmount(line, parts[5], false);
    // Exactly one of payment and deposit must be nonzero: both zero and both nonzero fail alike.
    if ((record.payment == 0) == (record.deposit == 0)) Fail(line, "give a payment or a deposit, not both");
}

// Collects the header keys until the transactions key creates the account from them.
struct Description {
    std::string name;
    double balance = 0;
    StoredDate date;
};

void Build(const std::string& path, Account& account) {
    std::ifstream input(path);
    if (!input) throw Failure{"cannot read " + path};
    Description facts;
    bool haveBalance = false, haveDate = false, inTransactions = false;
    // The information texts are reset first, so only texts named in this description end up in the
    // information image.
    AccountInfo::ClearFields();
    std::string text;
    // line counts every physical line, skipped ones included, so messages match the file's own
    // numbering.
    for (int line = 1; std::getline(input, text); ++line) {
        const std::string trimmed = Trim(text);
        // Blank and # lines are skipped in both sections.
        if (trimmed.empty() || trimmed[0] == '#') continue;
        // After the transactions key, every remaining line is a transaction; header keys are no
        // longer recognized.
        if (inTransactions) {
            ParseTransaction(line, text, account);
            continue;
        }
        // Only the first colon splits, so values may contain colons.
        const auto colon = trimmed.find(':');
        if (colon == std::string::npos) Fail(line, "expected \"key: value\"");
        const std::string key = Trim(trimmed.substr(0, colon));
        const std::string value = Trim(trimmed.substr(colon + 1));
        if (key == "account") {
            if (value.empty() || value.size() >= kAccountNameSize)
                Fail(line, "the account name has 1 to 88 characters");
            facts.name = value;
        } else if (key == "statement-balance") {
            facts.balance = ParseAmount(line, value, true);
            haveBalance = true;
        } else if (key == "statement-date") {
            facts.date = ParseDate(line, value);
            haveDate = true;
        } else if (key.rfind("info ", 0) == 0) {
            // The label is the text after "info ", looked up exactly as the dialog names it, such
            // as "info Account #".
            const auto label = kInfoLabels.find(key.substr(5));
            if (label == kInfoLabels.end()) Fail(line, "unknown information text: " + key.substr(5));
            AccountInfo::SetField(label->second, Unescape(value));
        } else if (key == "transactions") {
            // The account can only be created once name, balance and date are known, which is why
            // these keys must come first.
            if (facts.name.empty() || !haveBalance || !haveDate)
                Fail(line, "account, statement-balance and statement-date come before the transactions");
            account.CreateInMemory(facts.name.c_str(), facts.balance, facts.date.text, facts.date.year,
                                   facts.date.dayOfYear);
            inTransactions = true;
        } else {
            Fail(line, "unknown key: " + key);
        }
    }
    if (!inTransactions) throw Failure{"no transactions: section"};
}

// The register keeps its records sorted; the description must list them so.
void CheckOrderAndBalances(Account& account) {
    int index = 0;
    // Compares each adjacent pair; the reported number is the 1-based position of the earlier
    // record of the pair.
    for (RecordNode* node = account.Head(); node && node->next; node = node->next, ++index) {
        if (SortsBefore(*node->next->record, *node->record))
            throw Failure{"transaction " + std::to_string(index + 1) + " is out of date order"};
    }
    // Balances are computed under both views; account.view stays ViewCurrent afterwards, as
    // BuildAccountImage then sees it.
    for (int view : {ViewAll, ViewCurrent}) {
        account.view = view;
        if (account.ComputeBalances() != BalanceResult::Ok) throw Failure{"a balance is too large to display"};
    }
}

// Serializes the texts Build stored through AccountInfo's class-level setters into bytes, through
// a memory stream rather than a file.
std::vector<unsigned char> InfoImage() {
    MemorySerializer writer;
    AccountInfo info;
    info.Serialize(writer);
    return writer.Bytes();
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream file(path, std::ios::binary);
    // A missing file returns false, which --check reports as differing.
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream state after writing reports both a failed open and a failed write.
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    // --check is recognized only as the first of exactly three arguments; any other count, or four
    // arguments without it, prints usage and exits 2.
    const bool check = argc == 4 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 3 && !check) {
        std::cerr << "usage: make_sample [--check] <description> <folder>\n";
        return 2;
    }
    const std::string description = argv[check ? 2 : 1];
    // The folder always gets a trailing slash before the file names are appended.
    const std::string folder = std::string(argv[check ? 3 : 2]) + "/";
    try {
        Account account;
        Build(description, account);
        CheckOrderAndBalances(account);
        std::vector<unsigned char> accountImage;
        // Both images are built in memory before any file is touched, so a faulty description
        // leaves the folder unchanged.
        BuildAccountImage(account, accountImage);
        const std::vector<unsigned char> infoImage = InfoImage();

        const std::pair<std::string, const std::vector<unsigned char>*> files[] = {{kAccountFileName, &accountImage},
                                                                                   {kInfoFileName, &infoImage}};
        int status = 0;
        // Both files are always handled, so every stale or unwritable file is reported, and status
        // 1 stays set if either fails.
        for (const auto& [name, bytes] : files) {
            if (check) {
                std::vector<unsigned char> shipped;
                if (!ReadFile(folder + name, shipped) || shipped != *bytes) {
                    std::cerr << folder << name << " is not what " << description
                              << " describes; run make_sample to rebuild it\n";
                    status = 1;
                }
            } else if (!WriteFile(folder + name, *bytes)) {
                std::cerr << "cannot write " << folder << name << "\n";
                status = 1;
            }
        }
        // The summary is printed only when both files matched or were written.
        if (status == 0)
            std::cout << (check ? "up to date: " : "wrote ") << account.RecordCount() << " records, "
                      << accountImage.size() << " + " << infoImage.size() << " bytes\n";
        return status;
    } catch (const Failure& failure) {
        std::cerr << description << ": " << failure.message << "\n";
        return 1;
    }
}
