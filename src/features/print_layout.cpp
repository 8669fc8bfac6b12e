/*
 * Turns the register into cells for printing. ComputePrintPage fixes row height, rows per page and
 * column edges in device units from the printer's resolution and body font. LayoutPrint sends the
 * title, the framed header row and one framed seven-cell row per selected transaction to a
 * PrintSink, asking for a new page only when a row is left after one fills. CellText picks each
 * column's text from the record and its running balance. CollectingSink keeps the cells by page so
 * LayoutPages can return them without a printer.
 */
#include "features/print_layout.h"

#include <algorithm>
#include <cstring>

#include "features/amount_text.h"
#include "features/date_range.h"
#include "model/account.h"
#include "values/amount.h"
#include "values/date.h"

namespace {

PrintRect RowBand(const PrintPage& page, int row, int column) {
    // Bands are stacked by row number: with rowHeight 90, row 3 spans 270 to 360 vertically.
    return {page.columnLeft[column], row * page.rowHeight, page.columnRight[column], (row + 1) * page.rowHeight};
}

// Reads up to the first NUL or `width` characters, whichever comes first, so a full field with no
// terminator is still read within bounds.
std::string FieldText(const char* field, std::size_t width) { return std::string(field, strnlen(field, width)); }

std::string AmountCellText(double amount) {
    char text[kAmountTextCapacity];
    FormatAmountText(text, amount);
    InsertThousandsSeparators(text);
    return text;
}

std::string CellText(const RecordNode& node, int column) {
    const AcctRecord& record = *node.record;
    switch (column) {
        case 0: return IsReconciled(record) ? "R" : "";
        case 1: return g_Date.ToDisplay(record.date);
        case 2: return FieldText(record.checkText, kCheckTextSize - 1);
        case 3: return FieldText(record.description, kDescriptionSize - 1);
        case 4: return AmountCellText(record.payment);
        case 5: return AmountCellText(record.deposit);
        // Column 6, and any column past it, shows the running balance.
        default: return AmountCellText(node.balance);
    }
}

bool DrawTitle(const PrintPage& page, const PrintContent& content, PrintSink& sink) {
    // The name takes the left three quarters: a pageWidth of 4780 splits at 3585.
    const int split = page.pageWidth * 3 / 4;
    // With rowHeight 90 the title band ends at 114, above the header row at 180.
    const int bottom = page.rowHeight + kPrintTitleExtra;
    PrintCell name;
    name.font = PrintFont::Title;
    name.frame = name.textRect = {0, 0, split, bottom};
    name.align = PrintAlign::Left;
    name.text = PrintTitle(content.accountName);
    // The date cell copies the name's title font, then gets its own rectangle, alignment and text.
    PrintCell date = name;
    date.frame = date.textRect = {split, 0, page.pageWidth, bottom};
    date.align = PrintAlign::Right;
    date.text = content.today;
    // The date is not drawn once the name fails.
    return sink.Cell(name) && sink.Cell(date);
}

bool DrawHeaders(const PrintPage& page, PrintSink& sink) {
    for (int column = 0; column < kPrintColumnCount; ++column) {
        PrintCell cell;
        cell.frame = cell.textRect = RowBand(page, kPrintHeaderRow, column);
        cell.align = PrintAlign::Center;
        cell.framed = true;
        cell.text = kPrintColumns[column].header;
        if (!sink.Cell(cell)) return false;
    }
    return true;
}

bool DrawRecord(const PrintPage& page, const RecordNode& node, int row, PrintSink& sink) {
    for (int column = 0; column < kPrintColumnCount; ++column) {
        PrintCell cell;
        cell.frame = RowBand(page, row, column);
        cell.textRect = cell.frame;
        // Only record rows are inset; header texts are centred over the full band.
        cell.textRect.left += kPrintCellInset;
        cell.textRect.right -= kPrintCellInset;
        cell.align = kPrintColumns[column].align;
        cell.framed = true;
        cell.text = CellText(node, column);
        if (!sink.Cell(cell)) return false;
    }
    return true;
}

class CollectingSink : public PrintSink {
public:
    // The first page is taken as started, so the collection begins with one empty page.
    CollectingSink() { pages.emplace_back(); }
    bool Cell(const PrintCell& cell) override {
        pages.back().push_back(cell);
        return true;
    }
    bool NewPage() override {
        pages.emplace_back();
        return true;
    }
    std::vector<std::vector<PrintCell>> pages;
};

}  // namespace

int PrintScale(int horizontalResolution) {
    // A HORZRES of 4800 gives (4800 - 20) / 640 = 7; a HORZRES of 600 gives 0, raised to 1.
    return std::max(1, (horizontalResolution - kPrintWidthMargin) / kPrintLayoutWidth);
}

PrintPage ComputePrintPage(int horizontalResolution, int verticalResolution, int lineHeight) {
    PrintPage page;
    page.pageWidth = horizontalResolution - kPrintWidthMargin;
    page.scale = PrintScale(horizontalResolution);
    // Integer one and a half lines: a line height of 13 gives 13 + 6 = 19.
    page.rowHeight = std::max(1, lineHeight + lineHeight / 2);
    page.rowsPerPage = std::max(1, verticalResolution / page.rowHeight);
    // With pageWidth 4780 and scale 7, extra is 4780 - 4480 = 300; never negative.
    const int extra = std::max(0, page.pageWidth - kPrintLayoutWidth * page.scale);
    for (int column = 0; column < kPrintColumnCount; ++column) {
        page.columnLeft[column] = kPrintColumns[column].left * page.scale;
        page.columnRight[column] = kPrintColumns[column].right * page.scale;
        // The description takes the spare width; the amounts move right.
        if (column >= 4) page.columnLeft[column] += extra;
        // The description's left edge stays and its right edge moves by extra, widening it;
        // payment, deposit and balance shift right whole.
        if (column >= 3) page.columnRight[column] += extra;
    }
    return page;
}

std::string PrintTitle(const std::string& accountName) { return kPrintTitlePrefix + accountName; }

std::size_t LayoutPrint(const PrintPage& page, const PrintContent& content, PrintSink& sink) {
    static const DateRange kEverything;
    // A null range falls back to a default-constructed DateRange kept for every call.
    const DateRange& range = content.range ? *content.range : kEverything;
    // Nothing is counted when the title or headers could not be drawn.
    if (!DrawTitle(page, content, sink) || !DrawHeaders(page, sink)) return 0;
    std::size_t printed = 0;
    int row = kPrintFirstRow;
    bool pageFull = false;
    for (const RecordNode* node = content.first; node != nullptr; node = node->next) {
        if (!range.Selects(*node->record, content.view)) continue;
        // pageFull is acted on only here, when a selected record is left, so no empty page follows
        // the last row.
        if (pageFull && !sink.NewPage()) break;
        pageFull = false;
        if (!DrawRecord(page, *node, row, sink)) break;
        ++printed;
        // Following pages have no title or headers: they start at row 0.
        if (++row % page.rowsPerPage == 0) {
            row = 0;
            pageFull = true;
        }
    }
    return printed;
}

std::vector<std::vector<PrintCell>> LayoutPages(const PrintPage& page, const PrintContent& content) {
    CollectingSink sink;
    LayoutPrint(page, content, sink);
    // The pages are moved out of the sink rather than copied.
    return std::move(sink.pages);
}
