// Printing on the real program to a real printer: a CUPS queue that makes
// PDF files (set up by scripts/printing.sh). The pages are read back with
// the PDF tools: their words and where they stand, and a picture of the
// first page for the frames; PNG copies go to the screenshot folder.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "accounts_helpers.h"
#include "features_helpers.h"
#include "program_test.h"
#include "register_helpers.h"

namespace e2e {
namespace {

using accounts::WaitForDialogShowing;
using accounts::WaitGone;

// The print command, and control ids in the program's Print Range and Printing dialogs.
constexpr int kCmdPrint = 1007;
constexpr int kRangeFrom = 2100;
constexpr int kRangeGroup = 2504;
constexpr int kPrintingName = 3070;

// One word of pdftotext -bbox output with its box in page points; y grows down the page, so a
// later row has a larger yMin.
struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};
using Page = std::vector<Word>;

// Value of the first name="..." in the tag, up to the next quote; empty when absent, which atof
// reads as 0. For xMin="10.5" the result is "10.5".
std::string Attribute(const std::string& tag, const std::string& name) {
    const size_t at = tag.find(name + "=\"");
    if (at == std::string::npos) return "";
    const size_t start = at + name.size() + 2;
    return tag.substr(start, tag.find('"', start) - start);
}

// The pages of `pdftotext -bbox` output.
std::vector<Page> ReadPages(const std::string& html) {
    std::vector<Page> pages;
    size_t at = 0;
    // Each "<page " tag opens a new page; each "<word " tag adds the text between its ">" and the
    // next "</word>" to the latest page; words before any page are dropped.
    while ((at = html.find('<', at)) != std::string::npos) {
        const size_t close = html.find('>', at);
        const std::string tag = html.substr(at, close - at + 1);
        if (tag.rfind("<page ", 0) == 0) pages.emplace_back();
        if (tag.rfind("<word ", 0) == 0 && !pages.empty()) {
            const size_t end = html.find("</word>", close);
            pages.back().push_back(
                {std::atof(Attribute(tag, "xMin").c_str()), std::atof(Attribute(tag, "yMin").c_str()),
                 std::atof(Attribute(tag, "xMax").c_str()), std::atof(Attribute(tag, "yMax").c_str()),
                 html.substr(close + 1, end - close - 1)});
        }
        at = close;
    }
    return pages;
}

std::vector<Word> WordsOf(const Page& page, const std::string& text) {
    std::vector<Word> found;
    for (const Word& w : page)
        if (w.text == text) found.push_back(w);
    return found;
}

bool Has(const Page& page, const std::string& text) { return !WordsOf(page, text).empty(); }

// Rows of a binary PGM picture that are mostly dark: the ruled lines.
int HorizontalLines(const std::vector<uint8_t>& pgm) {
    // The header is parsed as text from at most the first 64 bytes: magic, width, height and
    // maximum value.
    std::istringstream header(std::string(pgm.begin(), pgm.begin() + std::min<size_t>(pgm.size(), 64)));
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    header >> magic >> width >> height >> maxValue;
    // One whitespace byte follows the maximum value, so pixels start one past the stream's
    // position; each pixel is read as one byte.
    const size_t data = static_cast<size_t>(header.tellg()) + 1;
    // -1 when the picture is not a binary PGM or holds fewer than width x height pixel bytes.
    if (magic != "P5" || pgm.size() < data + static_cast<size_t>(width) * height) return -1;
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < height; ++y) {
        int dark = 0;
        for (int x = 0; x < width; ++x) dark += pgm[data + static_cast<size_t>(y) * width + x] < 128;
        // A row counts as ruled when more than 60% of its pixels are below 128: with a width of
        // 500 that takes 301 dark pixels.
        const bool line = dark > width * 6 / 10;
        // Only the first row of a run of ruled rows is counted, so a line a few pixels thick
        // counts once.
        lines += line && !inLine;
        inLine = line;
    }
    return lines;
}

std::string TodayMonthFirst() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[16];
    // Month, day and the year's last two digits, each zero-padded, the form the test expects in
    // the printed title.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", now.wMonth, now.wDay, now.wYear % 100);
    return text;
}

// File names without their folder, sorted; an empty set when the folder has no PDF or cannot be
// searched.
std::set<std::string> PdfFiles(const std::string& folder) {
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.pdf").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.insert(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

class PrintTest : public ProgramTest {
protected:
    // The PDFs already present are recorded so that WaitForPdf takes only a file made by this
    // test's job; without a printer folder in the environment the test is skipped.
    void SetUp() override {
        ProgramTest::SetUp();
        unixPrinted_ = features::PrintedFolder();
        if (unixPrinted_.empty()) GTEST_SKIP() << "no test printer (scripts/printing.sh sets one up)";
        printed_ = ToWindowsPath(unixPrinted_);
        before_ = PdfFiles(printed_);
    }

    // Print, All, and OK in the system's print dialog.
    std::string StartPrinting() {
        if (!PostCommand(app_.MainWindow(), kCmdPrint)) return "no command";
        HWND range = WaitForDialogShowing(app_, "Print Range", kRangeFrom);
        if (!range) return "no range dialog\n" + app_.DescribeWindows();
        if (ControlText(range, kRangeGroup) != "Print Range") return "group box " + ControlText(range, kRangeGroup);
        // The range dialog is closed before the system Print dialog is waited for; each failing
        // step returns its own reason, and an empty string means printing has started.
        if (!ClickButton(range, IDOK) || !WaitGone(range)) return "range dialog stays";
        HWND print = WaitForDialogShowing(app_, "Print", IDOK);
        if (!print) return "no print dialog\n" + app_.DescribeWindows();
        if (!ClickButton(print, IDOK)) return "no OK in the print dialog";
        return "";
    }

    // The PDF the job made, once complete; empty at the deadline.
    std::string WaitForPdf(Duration timeout) {
        std::string made;
        // A new file is taken only once its last 8 bytes contain %%EOF, so a PDF still being
        // written is not read; when several new files are complete, the last in name order wins.
        WaitUntil(
            [&] {
                for (const std::string& name : PdfFiles(printed_)) {
                    if (before_.count(name)) continue;
                    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(printed_ + "\\" + name);
                    const std::string tail =
                        bytes && bytes->size() > 8 ? std::string(bytes->end() - 8, bytes->end()) : "";
                    if (tail.find("%%EOF") != std::string::npos) made = name;
                }
                return !made.empty();
            },
            timeout);
        return made;
    }

    // The printer folder as the Unix side names it, used in shell commands and messages; printed_
    // is the same folder as a Windows path.
    std::string unixPrinted_;
    std::string printed_;
    std::set<std::string> before_;
};

TEST_F(PrintTest, PagesShowTitleHeadersFramedRowsAndASecondPageFromTheTop) {
    std::vector<reg::Tx> records;
    records.push_back({.date = "20260101", .description = "ClearedPaycheck", .deposit = 1000, .cleared = true});
    // 69 payments, 28 days to a month: month 1 + i / 28 and day 1 + i % 28, so i = 30 gives month
    // 02, day 03; descriptions run Item1 to Item69.
    for (int i = 0; i < 69; ++i) {
        char date[9];
        std::snprintf(date, sizeof date, "2026%02d%02d", 1 + i / 28, 1 + i % 28);
        records.push_back({.date = date, .description = "Item" + std::to_string(i + 1), .payment = 1.25});
    }
    // Index 10 is Item10, because the cleared record sits at index 0; it becomes a 12.50 deposit
    // with no payment.
    records[10].payment = 0;
    records[10].deposit = 12.5;
    ASSERT_EQ(reg::OpenWrittenAccount(app_, records), "");
    ASSERT_EQ(StartPrinting(), "");
    const std::string pdf = WaitForPdf(Duration(60000));
    ASSERT_FALSE(pdf.empty()) << "no PDF in " << unixPrinted_;
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(app_.MainWindow()) != FALSE; }));

    const std::string work = GetSettings().shots + "/printed";
    // pdftotext -bbox writes the words with their boxes. pdftoppm writes every page as a PNG at 60
    // dpi for the screenshots, and the first page alone in grey at 50 dpi as the first-1.pgm read
    // below.
    ASSERT_TRUE(features::RunLinuxCommands(work,
                                           "rm -f page*.png page*.pgm words.html\n"
                                           "pdftotext -bbox '" +
                                               unixPrinted_ + "/" + pdf +
                                               "' words.html\n"
                                               "pdftoppm -png -r 60 '" +
                                               unixPrinted_ + "/" + pdf +
                                               "' page\n"
                                               "pdftoppm -gray -r 50 -f 1 -l 1 '" +
                                               unixPrinted_ + "/" + pdf + "' first",
                                           Duration(60000)));
    std::optional<std::vector<uint8_t>> html = ReadFileBytes(ToWindowsPath(work) + "\\words.html");
    ASSERT_TRUE(html);
    const std::vector<Page> pages = ReadPages(std::string(html->begin(), html->end()));
    // With the cleared record not shown, the other 69 take exactly two pages.
    ASSERT_EQ(pages.size(), 2u);
    const Page& first = pages[0];
    const Page& second = pages[1];

    // The title: the account name and today's date; then the header row.
    for (const char* word : {"Ledgerpad:", "Register", "Test", "R", "Date", "Num", "Transaction", "Description",
                             "Payment", "Deposit", "Balance"})
        EXPECT_TRUE(Has(first, word)) << word;
    EXPECT_TRUE(Has(first, TodayMonthFirst()));
    EXPECT_FALSE(Has(second, "Ledgerpad:")) << "following pages have no title";
    EXPECT_FALSE(Has(second, "Payment")) << "following pages have no header row";
    // The cleared record is not printed in the Current view.
    EXPECT_FALSE(Has(first, "ClearedPaycheck"));
    EXPECT_TRUE(Has(first, "Item1"));
    // A deposit prints 0.00 in its Payment cell.
    EXPECT_TRUE(Has(first, "0.00"));
    EXPECT_TRUE(Has(first, "12.50"));

    // Amounts are right-aligned, descriptions left-aligned, dates centred.
    const std::vector<Word> payments = WordsOf(first, "1.25");
    ASSERT_GT(payments.size(), 20u);
    for (const Word& w : payments) EXPECT_NEAR(w.xMax, payments[0].xMax, 0.6);
    const Word item1 = WordsOf(first, "Item1")[0];
    const Word item2 = WordsOf(first, "Item2")[0];
    EXPECT_NEAR(item1.xMin, item2.xMin, 0.6);
    EXPECT_GT(item2.yMin, item1.yMin);
    const Word payment = WordsOf(first, "Payment")[0];
    EXPECT_GT(payments[0].xMax, payment.xMax) << "amounts end at the right of their cells";

    // The second page starts at its top edge: its first row is where the
    // first page has its title.
    double top = 1e9;
    for (const Word& w : second) top = std::min(top, w.yMin);
    const Word title = WordsOf(first, "Ledgerpad:")[0];
    const Word header = WordsOf(first, "Date")[0];
    EXPECT_LT(top, header.yMin);
    // The second page's first row sits above the first page's header row, and within 20 points of
    // the bottom of its title.
    EXPECT_LT(top, title.yMax + 20);

    // Framed rows: a ruled line above and below every row of the first page.
    std::optional<std::vector<uint8_t>> picture = ReadFileBytes(ToWindowsPath(work) + "\\first-1.pgm");
    ASSERT_TRUE(picture);
    // More than 40 separate ruled lines on the first page, each line counted once by
    // HorizontalLines.
    EXPECT_GT(HorizontalLines(*picture), 40);
}

TEST_F(PrintTest, CancelAbandonsTheJobAndGivesTheWindowBack) {
    std::vector<reg::Tx> records;
    for (int i = 0; i < 30000; ++i) {
        char date[9];
        // 336 records a year (12 months of 28 days), so the 30000 records run over many years from
        // 1990, each with a valid month and day.
        std::snprintf(date, sizeof date, "%04d%02d%02d", 1990 + i / 336, 1 + i / 28 % 12, 1 + i % 28);
        records.push_back({.date = date, .description = "Long job " + std::to_string(i), .payment = 2});
    }
    ASSERT_EQ(reg::OpenWrittenAccount(app_, records), "");
    ASSERT_EQ(StartPrinting(), "");
    // The test relies on the large account keeping the job spooling, with this dialog showing,
    // until Cancel is clicked.
    HWND progress = WaitForDialogShowing(app_, "Printing", kPrintingName);
    ASSERT_NE(progress, nullptr) << app_.DescribeWindows();
    EXPECT_EQ(ControlText(progress, kPrintingName), "Register Test");
    EXPECT_FALSE(IsWindowEnabled(app_.MainWindow())) << "the main window waits while spooling";
    ASSERT_TRUE(ClickButton(progress, IDCANCEL));
    EXPECT_TRUE(WaitGone(progress));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(app_.MainWindow()) != FALSE; }));
    ASSERT_TRUE(app_.WaitIdle());
    // No complete new PDF appears within five seconds of the cancel.
    EXPECT_TRUE(WaitForPdf(Duration(5000)).empty()) << "the cancelled job was printed";
}

}  // namespace
}  // namespace e2e
