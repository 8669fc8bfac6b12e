// The printed pages: scale and columns for a printer's width, rows per
// page, the title, the header row, the framed cells with their alignments,
// and the page breaks.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feature_fixture.h"
#include "features/date_range.h"
#include "features/print_layout.h"

namespace {

using namespace feature_test;

// Expected geometry for one printer width. The usable page width is the horizontal resolution less
// 20, and only the description column takes up slack, so the balance column's left edge moves by
// the same amount as the description's right edge.
struct WidthCase {
    int horizontalResolution;
    int scale;
    int pageWidth;
    int descriptionRight;  // column 3
    int balanceLeft;       // column 6
    int balanceRight;
};

// In these cases the base table is 640 units wide and the scale is the largest whole multiple of
// it that fits the page width, but never below 1. For example, 2,530 / 640 gives 3; the table is
// then 1,920 wide, and the remaining 610 is added to the description column and carried by every
// column after it.
TEST(PrintPageGeometry, ScaleAndColumnsFollowThePrintersWidth) {
    const WidthCase cases[] = {
        // 4,760 wide: scale 7, a 4,480-unit table, 280 more for the description.
        {4780, 7, 4760, 391 * 7 + 280, 549 * 7 + 280, 4760},
        // Letter at 300 dpi as Wine reports it.
        {2550, 3, 2530, 391 * 3 + 610, 549 * 3 + 610, 2530},
        {660, 1, 640, 391, 549, 640},
        // Narrower than the table: scale 1, columns as they are.
        {600, 1, 580, 391, 549, 640},
        {20, 1, 0, 391, 549, 640},
    };
    for (const WidthCase& c : cases) {
        // A height of 3300 and a font height of 20 are passed only to make the call complete;
        // every check below is about width.
        const PrintPage page = ComputePrintPage(c.horizontalResolution, 3300, 20);
        EXPECT_EQ(page.scale, c.scale) << c.horizontalResolution;
        EXPECT_EQ(PrintScale(c.horizontalResolution), c.scale) << c.horizontalResolution;
        EXPECT_EQ(page.pageWidth, c.pageWidth) << c.horizontalResolution;
        EXPECT_EQ(page.columnRight[3], c.descriptionRight) << c.horizontalResolution;
        // The columns touch with no gap, so widening the description pushes column 4 right by
        // exactly the added slack.
        EXPECT_EQ(page.columnLeft[4], page.columnRight[3]) << c.horizontalResolution;
        EXPECT_EQ(page.columnLeft[6], c.balanceLeft) << c.horizontalResolution;
        EXPECT_EQ(page.columnRight[6], c.balanceRight) << c.horizontalResolution;
        // Columns left of the description keep their scaled edges.
        EXPECT_EQ(page.columnLeft[3], 128 * c.scale) << c.horizontalResolution;
        EXPECT_EQ(page.columnRight[2], 128 * c.scale) << c.horizontalResolution;
    }
}

// A row is the font height plus half of it: 20 gives 30 and 41 gives 61. Rows per page is the page
// height divided by that, rounded down: 1,200 / 30 = 40, and 3,300 / 61 = 54.
TEST(PrintPageGeometry, RowsAreALineAndAHalfHigh) {
    EXPECT_EQ(ComputePrintPage(2550, 1200, 20).rowHeight, 30);
    EXPECT_EQ(ComputePrintPage(2550, 1200, 20).rowsPerPage, 40);
    EXPECT_EQ(ComputePrintPage(2550, 3300, 41).rowHeight, 61);  // 41 + 20
    EXPECT_EQ(ComputePrintPage(2550, 3300, 41).rowsPerPage, 54);
    // A page shorter than one row still gets at least one row, and a font height of zero still
    // gives rows at least one unit high.
    EXPECT_GE(ComputePrintPage(2550, 10, 41).rowsPerPage, 1);
    EXPECT_GE(ComputePrintPage(2550, 3300, 0).rowHeight, 1);
}

// Builds an account of identical records and lays it out. The first page loses three rows to the
// title and the header row, and later pages use every row.
class PrintPages : public AccountTest {
protected:
    // Lays out `records` transactions of one dollar each in the given view and returns the cells
    // of each page.
    std::vector<std::vector<PrintCell>> Pages(int records, const PrintPage& page, int view = ViewAll) {
        std::vector<Tx> txs;
        for (int i = 0; i < records; ++i) txs.push_back({.desc = "Groceries", .date = "20130305", .payment = 1.0});
        Build(txs, view);
        // The date text is fixed so the title cells are predictable. A null range means nothing
        // beyond the view filters the records.
        PrintContent content{"My Checking", "03/05/13", account.Head(), view, nullptr};
        return LayoutPages(page, content);
    }

    // Cells of one transaction row: the cells after `skip` cells, 7 at a time.
    static std::vector<PrintCell> Row(const std::vector<PrintCell>& cells, std::size_t skip, std::size_t row) {
        // The caller must make sure `skip + (row + 1) * 7` is within the page's cells.
        return {cells.begin() + skip + row * 7, cells.begin() + skip + row * 7 + 7};
    }

    // Only the first page starts with these 9 cells, so later pages are whole multiples of 7.
    static constexpr std::size_t kFirstPageHead = 2 + 7;  // title, date, headers
};

// With 40 rows of 30 on a 1,200-high page, page one holds 40 - 3 = 37 records. So 78 records split
// into 37, 40 and 1.
TEST_F(PrintPages, FirstPageHolds37AndTheNext40FromTheTop) {
    const PrintPage page = ComputePrintPage(2550, 1200, 20);  // 40 rows of 30
    ASSERT_EQ(page.rowsPerPage, 40);
    const auto pages = Pages(37 + 40 + 1, page);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].size(), kFirstPageHead + 37 * 7);
    EXPECT_EQ(pages[1].size(), 40u * 7);
    EXPECT_EQ(pages[2].size(), 7u);
    // The first record sits on row 3, which starts at 90, below the title and the header row.
    EXPECT_EQ(Row(pages[0], kFirstPageHead, 0)[0].frame.top, 3 * 30);
    // Row 36 of the records is page row 39, so its bottom is exactly the page height of 1,200.
    EXPECT_EQ(Row(pages[0], kFirstPageHead, 36)[0].frame.bottom, 40 * 30);
    EXPECT_EQ(Row(pages[1], 0, 0)[0].frame.top, 0) << "following pages start at their top edge";
    EXPECT_EQ(Row(pages[1], 0, 39)[0].frame.top, 39 * 30);
    EXPECT_EQ(Row(pages[2], 0, 0)[0].frame.top, 0);
}

TEST_F(PrintPages, AFullLastPageIsNotFollowedByAnEmptyOne) {
    const PrintPage page = ComputePrintPage(2550, 1200, 20);
    EXPECT_EQ(Pages(37, page).size(), 1u);
    // Emptied first so that the next layout counts only the 77 records built for it. 77 is 37 +
    // 40, which fills two pages exactly.
    account.ClearAccount();
    EXPECT_EQ(Pages(77, page).size(), 2u);
}

// The title cell is unframed and spans the left three quarters of the 2,530 width (7,590 / 4 =
// 1,897 in integer arithmetic). The date cell takes the rest and is right-aligned.
TEST_F(PrintPages, TitleAndHeaderRow) {
    const PrintPage page = ComputePrintPage(2550, 3300, 20);
    const auto pages = Pages(1, page);
    const std::vector<PrintCell>& cells = pages[0];

    EXPECT_EQ(cells[0].text, "Ledgerpad: My Checking");
    EXPECT_EQ(cells[0].font, PrintFont::Title);
    EXPECT_EQ(cells[0].align, PrintAlign::Left);
    EXPECT_FALSE(cells[0].framed);
    EXPECT_EQ(cells[0].textRect, (PrintRect{0, 0, 2530 * 3 / 4, 30 + 24}));
    EXPECT_EQ(cells[1].text, "03/05/13");
    EXPECT_EQ(cells[1].align, PrintAlign::Right);
    EXPECT_EQ(cells[1].textRect, (PrintRect{2530 * 3 / 4, 0, 2530, 30 + 24}));

    const char* headers[] = {"R", "Date", "Num", "Transaction Description", "Payment", "Deposit", "Balance"};
    for (int column = 0; column < 7; ++column) {
        const PrintCell& cell = cells[2 + column];
        EXPECT_EQ(cell.text, headers[column]);
        EXPECT_EQ(cell.font, PrintFont::Body);
        EXPECT_TRUE(cell.framed);
        EXPECT_EQ(cell.align, PrintAlign::Center);
        // The header row is page row 2, from 60 to 90, with one framed and centred cell per
        // column.
        EXPECT_EQ(cell.frame, (PrintRect{page.columnLeft[column], 60, page.columnRight[column], 90}));
    }
}

// The current view hides the reconciled opening record, but its 2,000.00 still counts in the
// balance: 2,000.00 - 1,250.50 = 749.50, then 749.50 + 12.00 = 761.50. In the DD/MM/YY format,
// March 5 prints as 05/03/13.
TEST_F(PrintPages, CellsTextsAndAlignments) {
    Build({Cleared({.desc = "OPENING BALANCE", .date = "20130101", .deposit = 2000.0}),
           {.desc = "Rent", .date = "20130305", .check = 101, .payment = 1250.5},
           {.desc = "Pay", .date = "20131231", .deposit = 12.0}},
          ViewCurrent);
    g_Date.SetDateFormat(kFormatDDMMYY);
    const PrintPage page = ComputePrintPage(2550, 3300, 20);
    PrintContent content{"A", "05/03/13", account.Head(), ViewCurrent, nullptr};
    const auto pages = LayoutPages(page, content);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), kFirstPageHead + 2 * 7) << "the reconciled record is not printed";

    const std::vector<PrintCell> rent = Row(pages[0], kFirstPageHead, 0);
    const std::vector<PrintCell> pay = Row(pages[0], kFirstPageHead, 1);
    // The first column is empty for a record that is not marked R, and a record with no check
    // number has an empty third column.
    const char* rentTexts[] = {"", "05/03/13", "101", "Rent", "1,250.50", "0.00", "749.50"};
    const char* payTexts[] = {"", "31/12/13", "", "Pay", "0.00", "12.00", "761.50"};
    const PrintAlign aligns[] = {PrintAlign::Center, PrintAlign::Center, PrintAlign::Left, PrintAlign::Left,
                                 PrintAlign::Right,  PrintAlign::Right,  PrintAlign::Right};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(rent[column].text, rentTexts[column]) << "column " << column;
        EXPECT_EQ(pay[column].text, payTexts[column]) << "column " << column;
        EXPECT_EQ(rent[column].align, aligns[column]) << "column " << column;
        EXPECT_TRUE(rent[column].framed);
        EXPECT_EQ(rent[column].frame, (PrintRect{page.columnLeft[column], 90, page.columnRight[column], 120}));
        // The text sits 16 units inside the frame on the left and right, and uses the frame's full
        // height.
        EXPECT_EQ(rent[column].textRect,
                  (PrintRect{page.columnLeft[column] + 16, 90, page.columnRight[column] - 16, 120}));
    }

    // The account's view and the content's view are both switched so that they agree. The opening
    // record then appears first, marked R, with its own 2,000.00 as the balance.
    SetView(ViewAll);
    content.view = ViewAll;
    const auto all = LayoutPages(page, content);
    ASSERT_EQ(all[0].size(), kFirstPageHead + 3 * 7);
    EXPECT_EQ(Row(all[0], kFirstPageHead, 0)[0].text, "R");
    EXPECT_EQ(Row(all[0], kFirstPageHead, 0)[6].text, "2,000.00");
}

// Only the March record falls inside the range from March 1 to March 31. The February record and
// the undated one are left out.
TEST_F(PrintPages, OnlyTheRangeIsPrinted) {
    Build({{.desc = "Feb", .date = "20130210"}, {.desc = "Mar", .date = "20130310"}, {.desc = "Undated"}});
    DateRange range;
    range.choice = kRangeChoiceDates;
    ASSERT_EQ(range.AcceptTexts("03/01/13", "03/31/13"), kRangeAccepted);
    PrintContent content{"A", "x", account.Head(), ViewAll, &range};
    const auto pages = LayoutPages(ComputePrintPage(2550, 3300, 20), content);
    ASSERT_EQ(pages[0].size(), kFirstPageHead + 7);
    EXPECT_EQ(pages[0][kFirstPageHead + 3].text, "Mar");
}

// A sink whose drawing fails after a number of cells, as a printer whose
// job was cancelled does.
class FailingSink : public PrintSink {
public:
    // Accepts the first `cellsBeforeFailure` cells and refuses every cell after that.
    explicit FailingSink(int cellsBeforeFailure) : left(cellsBeforeFailure) {}
    // Post-decrement: with `left` at 3, three calls return true and the fourth returns false.
    bool Cell(const PrintCell&) override { return left-- > 0; }
    bool NewPage() override {
        ++pages;
        return true;
    }
    int left;
    int pages = 0;
};

// The page is 1,200 high, so the first page holds 37 of the 100 records, and the failure lands
// well inside it.
TEST_F(PrintPages, AFailedCellEndsThePrinting) {
    std::vector<Tx> txs(100, Tx{.desc = "x", .date = "20130101"});
    Build(txs);
    const PrintPage page = ComputePrintPage(2550, 1200, 20);
    PrintContent content{"A", "x", account.Head(), ViewAll, nullptr};
    // Passes the 9 head cells, 5 whole rows and 3 cells of the sixth row. The fourth cell of that
    // row is the one refused.
    FailingSink sink(kFirstPageHead + 7 * 5 + 3);
    // The count returned matches the five records whose rows were completed. The failure stops the
    // layout before it reaches a page break.
    EXPECT_EQ(LayoutPrint(page, content, sink), 5u);
    EXPECT_EQ(sink.pages, 0);
}

}  // namespace
