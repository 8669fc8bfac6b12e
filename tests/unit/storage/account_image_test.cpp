/*
 * Checks the conversion between an account's record list and its file image. LoadAccountImage
 * reads a 128-byte header and whole 128-byte records into an Account. BuildAccountImage writes
 * them back into a byte vector or a reusable AccountImage, and WriteAccountImage hands the same
 * image to a writer in pieces. Expected bytes come from the hand-made golden images, or from
 * ListImage, which walks the list itself, so the code under test never shapes its own expectation.
 * Several tests load and then build, to show a loaded file saves back byte for byte.
 */
#include "storage/account_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "account_golden.h"

namespace {

using namespace account_golden;

// An image of the given size that passes the marker check: byte 0 is 0xFE and everything else is
// zero, so every record in it is blank. A size of zero gets no marker and stays empty.
Bytes ValidImage(std::size_t size) {
    Bytes b(size, 0);
    if (size > 0) b[0] = 0xFE;
    return b;
}

// Counts the list by following next from Head, apart from RecordCount, so the two can be checked
// against each other.
std::size_t CountNodes(const Account& a) {
    std::size_t n = 0;
    for (RecordNode* p = a.Head(); p != nullptr; p = p->next) ++n;
    return n;
}

// Records start after the 128-byte header and only whole blocks count: 255 bytes gives (255 - 128)
// / 128 = 0, 300 gives 1, and any size under 256, header included, gives none.
TEST(AccountImage, RecordBlocksFollowTheSizeInWholeBlocks) {
    const struct {
        std::uint64_t size, blocks;
    } cases[] = {
        {0, 0}, {50, 0}, {127, 0}, {128, 0}, {255, 0}, {256, 1}, {300, 1}, {384, 2}, {128 + 128ull * 100000, 100000},
    };
    for (const auto& c : cases) EXPECT_EQ(CountRecordBlocks(c.size), c.blocks) << "size " << c.size;
}

// A new account is the header plus one opening-balance record, two blocks or 256 bytes, compared
// against golden bytes written field by field.
TEST(AccountImage, NewAccountGivesTheGoldenBytes) {
    Account account;
    account.CreateInMemory("Checking", 100.0, "20260115", 2026, 15);
    Bytes image;
    BuildAccountImage(account, image);
    EXPECT_EQ(image, NewAccountFile());
}

// Record numbers count from 1 for the first record after the header, and 0 means no damaged
// record; a damaged header is reported by the header flag with record 0. The largest finite double
// is still a number and must pass.
TEST(AccountImage, FindsTheFirstAmountThatIsNoNumber) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        std::size_t offset;
        double value;
        bool header;
        std::uint64_t record;
    } cases[] = {
        {"all finite", 128 + offsetof(AcctRecord, payment), 12.5, false, 0},
        {"largest finite", 128 + offsetof(AcctRecord, payment), std::numeric_limits<double>::max(), false, 0},
        {"payment not a number", 128 + offsetof(AcctRecord, payment), nan, false, 1},
        {"deposit infinite", 256 + offsetof(AcctRecord, deposit), inf, false, 2},
        {"deposit minus infinity", 384 + offsetof(AcctRecord, deposit), -inf, false, 3},
        {"statement balance", offsetof(AccountHeader, statementBalance), nan, true, 0},
    };
    for (const auto& c : cases) {
        Bytes image = ValidImage(128 * 4 + 60);  // three records and stray bytes
        image[image.size() - 8] = 0xFF;          // stray bytes are no record
        image[image.size() - 2] = 0xFF;
        // Each case places one value; offsets 128, 256 and 384 are records 1, 2 and 3, matching
        // the expected record number.
        std::memcpy(&image[c.offset], &c.value, sizeof c.value);
        const AmountDamage damage = FindDamagedAmount(image.data(), image.size());
        EXPECT_EQ(damage.header, c.header) << c.name;
        EXPECT_EQ(damage.record, c.record) << c.name;
        // The damage converts to true exactly when the header or some record was flagged.
        EXPECT_EQ(static_cast<bool>(damage), c.header || c.record != 0) << c.name;
    }
    EXPECT_EQ(AmountDamageReason({.record = 7}),
              "Transaction 7 of the file holds an amount that is not a number: the file is damaged.");
}

// Under 128 bytes there is no full header, so the load fails and the account keeps its name and
// single opening record. From 128 bytes on, the name changes and the list holds the whole blocks,
// at least one.
TEST(AccountImage, OpensByFileSize) {
    const struct {
        const char* name;
        std::size_t size;
        bool opens;
        std::size_t records;
    } cases[] = {
        {"empty", 0, false, 0},        {"50 bytes", 50, false, 0},   {"127 bytes", 127, false, 0},
        {"header only", 128, true, 1}, {"one record", 256, true, 1}, {"one record and 44 stray bytes", 300, true, 1},
        {"two records", 384, true, 2},
    };
    for (const auto& c : cases) {
        Account account;
        account.CreateInMemory("Before", 1.0, "20250101", 2025, 1);
        Bytes image = ValidImage(c.size);
        // The new name goes only where a header exists, so a refused load shows as the name
        // staying Before.
        if (c.size >= 128) PutText(image, 2, "After");
        EXPECT_EQ(LoadAccountImage(image.data(), image.size(), account), c.opens) << c.name;
        EXPECT_STREQ(account.header.name, c.opens ? "After" : "Before") << c.name;
        // A refused load keeps the one opening record of CreateInMemory, and a header-only file
        // still yields one record, so the expected count is never zero.
        EXPECT_EQ(CountNodes(account), c.records ? c.records : 1) << c.name;
        EXPECT_EQ(account.RecordCount(), CountNodes(account)) << c.name;
    }
}

// With no record blocks, the loaded list still gets one all-zero record, which is both head and
// tail.
TEST(AccountImage, HeaderOnlyOpensWithOneBlankRecord) {
    Account account;
    Bytes image = ValidImage(128);
    ASSERT_TRUE(LoadAccountImage(image.data(), image.size(), account));
    ASSERT_EQ(account.Head(), account.Tail());
    const AcctRecord blank{};
    EXPECT_EQ(std::memcmp(account.Head()->record.get(), &blank, sizeof blank), 0);
}

// Only 0xFE marks an account file; any other first byte is refused before the header or records of
// the account are replaced.
TEST(AccountImage, RefusesAWrongMarkerAndLeavesTheAccount) {
    for (unsigned char marker : {0x00, 0xFF, 0xFD, 0x02}) {
        Account account;
        account.CreateInMemory("Kept", 5.0, "20250101", 2025, 1);
        Bytes image = NewAccountFile();
        image[0] = marker;
        EXPECT_FALSE(LoadAccountImage(image.data(), image.size(), account)) << int(marker);
        EXPECT_STREQ(account.header.name, "Kept");
        EXPECT_STREQ(account.Head()->record->description, "OPENING BALANCE");
    }
}

// Loading neither sorts records by date nor checks their dates: an earlier date after a later one,
// and a date with letters, come through as stored, year 9999 and day 400 included.
TEST(AccountImage, RecordsComeInFileOrderUnchanged) {
    Bytes image = ValidImage(128 * 4);
    PutRecord(image, 0, "", "20260301", 2026, 60, "first");
    PutRecord(image, 1, "", "20260101", 2026, 1, "out of order stays");
    PutRecord(image, 2, "", "2026XX01", 9999, 400, "damaged date kept");
    Account account;
    ASSERT_TRUE(LoadAccountImage(image.data(), image.size(), account));
    std::vector<std::string> got;
    for (RecordNode* p = account.Head(); p; p = p->next) got.emplace_back(p->record->description);
    EXPECT_EQ(got, (std::vector<std::string>{"first", "out of order stays", "damaged date kept"}));
    EXPECT_EQ(int{account.Tail()->record->year}, 9999);  // packed: copy, never bind
    EXPECT_EQ(account.Tail()->next, nullptr);
}

// Each text field is loaded with its last byte forced to NUL, so a field filled to its width keeps
// width - 1 characters. The 89 name bytes give 88, the 9 date bytes give 8, the 2 mark bytes give
// 1, the 5 check-text bytes give 4 and the 90 description bytes give 89.
TEST(AccountImage, TextFieldsWithoutTheirNulAreCutAtTheirWidth) {
    Bytes image = ValidImage(256);
    std::memset(image.data() + 2, 'N', 89);         // name
    std::memset(image.data() + 99, '9', 9);         // statement date
    std::memset(image.data() + 128, 'R', 2);        // mark
    std::memset(image.data() + 128 + 2, '1', 9);    // date
    std::memset(image.data() + 128 + 15, '7', 5);   // check text
    std::memset(image.data() + 128 + 22, 'd', 90);  // description
    Account account;
    ASSERT_TRUE(LoadAccountImage(image.data(), image.size(), account));
    EXPECT_EQ(std::string(account.header.name), std::string(88, 'N'));
    EXPECT_EQ(std::string(account.header.statementDate), "99999999");
    const AcctRecord& r = *account.Head()->record;
    EXPECT_STREQ(r.reconcile, "R");
    EXPECT_STREQ(r.date, "11111111");
    EXPECT_STREQ(r.checkText, "7777");
    EXPECT_EQ(std::string(r.description), std::string(89, 'd'));
}

// Bytes after a text's NUL pass through load and build untouched, so a file saved again matches
// its old bytes even where a shorter text replaced a longer one.
TEST(AccountImage, BytesAfterATextsNulSurviveARoundTrip) {
    Bytes image = NewAccountFile();
    PutText(image, 128 + 22, "AB");
    image[128 + 22 + 2] = 0;
    image[128 + 22 + 5] = 'z';  // leftover of an older, longer description
    Account account;
    ASSERT_TRUE(LoadAccountImage(image.data(), image.size(), account));
    Bytes again;
    BuildAccountImage(account, again);
    EXPECT_EQ(again, image);
}

// Setting the view and recomputing balances does not change what is saved. The image is the
// header, the reconciled opening record at 128 and the new record at 256: three blocks.
TEST(AccountImage, SavesEveryRecordWhateverTheView) {
    Account account;
    account.CreateInMemory("Checking", 100.0, "20260115", 2026, 15);
    AcctRecord& open = *account.AppendRecord()->record;
    CopyFixedText(open.date, "20260120");
    CopyFixedText(open.description, "open");
    account.view = ViewCurrent;
    account.ComputeBalances();
    Bytes image;
    BuildAccountImage(account, image);
    ASSERT_EQ(image.size(), 128u * 3);
    EXPECT_EQ(image[128], 'R');
    EXPECT_STREQ(reinterpret_cast<const char*>(image.data() + 256 + 22), "open");
}

// The register's row for typing is a blank record at the tail: it is no
// transaction and never reaches the file, nor do blank records before it
// (from an older file), so a saved file saves again to the same bytes. A
// blank record inside the list (a row inserted above another) is kept.
TEST(AccountImage, TheBlankRowForTypingIsNeverSaved) {
    Account account;
    account.CreateInMemory("Checking", 100.0, "20260115", 2026, 15);
    // One blank record appended after the opening record is the typing row, so the image stays the
    // golden 256 bytes.
    account.AppendRecord();
    Bytes image;
    BuildAccountImage(account, image);
    EXPECT_EQ(image, NewAccountFile());
    account.AppendRecord();
    BuildAccountImage(account, image);
    EXPECT_EQ(image, NewAccountFile()) << "two blank records at the end";

    // Typing into the tail makes it a transaction, and the blank record before it is now inside
    // the list and saved too. The image is header, opening, blank and typed records, 4 blocks,
    // with the typed description at 384 + 22.
    CopyFixedText(account.Tail()->record->description, "typed");
    BuildAccountImage(account, image);
    ASSERT_EQ(image.size(), 128u * 4);
    EXPECT_EQ(image[256 + 22], 0) << "a blank record before a typed one stays";
    EXPECT_EQ(image[384 + 22], 't');

    // A header-only file loads as one blank record that is also the tail, so it saves back as the
    // 128-byte header alone, matching the file it came from.
    Account onlyBlank;
    ASSERT_TRUE(LoadAccountImage(ValidImage(128).data(), 128, onlyBlank));
    BuildAccountImage(onlyBlank, image);
    EXPECT_EQ(image, ValidImage(128));
}

// The image holds a blank record between a and b (index 2) and none at the end, so all five blocks
// come back, and a second build from the same account matches the first.
TEST(AccountImage, TwoBuildsOfOneStateAreIdentical) {
    Bytes image = NewAccountFile();
    image.resize(128 * 5, 0);
    PutRecord(image, 1, "", "20260201", 2026, 32, "a");
    PutRecord(image, 3, "", "20260202", 2026, 33, "b");
    Account account;
    ASSERT_TRUE(LoadAccountImage(image.data(), image.size(), account));
    Bytes first, second;
    BuildAccountImage(account, first);
    BuildAccountImage(account, second);
    EXPECT_EQ(first, image);
    EXPECT_EQ(second, first);
}

}  // namespace

namespace {

// One buffer serves saves of any size in turn: a smaller account after a
// larger one gives its own bytes only, a larger one after it grows the buffer.
TEST(AccountImage, AReusedBufferHoldsOnlyTheLatestImage) {
    // big has five records with only the last one non-blank, so all five are saved: 6 blocks, 768
    // bytes. small builds to 256.
    Account big, small;
    Bytes bigImage = ValidImage(128 * 6);
    PutRecord(bigImage, 4, "", "20260301", 2026, 60, "last");
    ASSERT_TRUE(LoadAccountImage(bigImage.data(), bigImage.size(), big));
    small.CreateInMemory("Checking", 100.0, "20260115", 2026, 15);
    AccountImage image;
    // Big, then small, then big again: each time the first size bytes of the reused buffer must
    // equal a fresh vector build, so nothing of the larger image may show as part of the smaller
    // one.
    for (Account* account : {&big, &small, &big}) {
        ASSERT_TRUE(BuildAccountImage(*account, image));
        std::vector<unsigned char> fresh;
        BuildAccountImage(*account, fresh);
        EXPECT_EQ(Bytes(image.bytes.get(), image.bytes.get() + image.size), fresh);
    }
    // The capacity ends at the largest image built, 768 bytes: the small build did not shrink it,
    // and the second big build left it there.
    EXPECT_EQ(image.size, 128u * 6);
    EXPECT_EQ(image.capacity, 128u * 6);
}

}  // namespace

namespace {

// Every piece a write is handed, in order.
struct Pieces {
    std::vector<Bytes> list;
    // Concatenates the pieces in call order, which must give the whole image.
    Bytes Joined() const {
        Bytes all;
        for (const Bytes& piece : list) all.insert(all.end(), piece.begin(), piece.end());
        return all;
    }
};

// Runs WriteAccountImage with a writer that keeps a copy of each piece and always accepts, so the
// write is expected to succeed.
Pieces WritePieces(Account& account) {
    Pieces pieces;
    std::vector<unsigned char> staging;
    EXPECT_TRUE(WriteAccountImage(account, staging, [&](const unsigned char* bytes, std::size_t size) {
        pieces.list.emplace_back(bytes, bytes + size);
        return true;
    }));
    return pieces;
}

// The image as the list holds it, record by record.
Bytes ListImage(const Account& account) {
    // Builds the expected image without the code under test: the raw 128 bytes of the header, then
    // the raw 128 bytes of each record in list order.
    Bytes image(reinterpret_cast<const unsigned char*>(&account.header),
                reinterpret_cast<const unsigned char*>(&account.header) + 128);
    for (RecordNode* node = account.Head(); node; node = node->next) {
        // Only a blank record at the tail is left out, matching the rule that the typing row is
        // never saved.
        if (node == account.Tail() && IsBlankRecord(*node->record)) break;
        const auto* bytes = reinterpret_cast<const unsigned char*>(node->record.get());
        image.insert(image.end(), bytes, bytes + 128);
    }
    return image;
}

// Each record gets a distinct description r0, r1 and so on, so any reordering shows in the bytes;
// every fourth is marked R and all pay 1.25.
Bytes NumberedImage(std::size_t records) {
    Bytes image = ValidImage(128 * (records + 1));
    for (std::size_t i = 0; i < records; ++i) {
        char desc[16];
        std::snprintf(desc, sizeof desc, "r%zu", i);
        PutRecord(image, i, i % 4 == 0 ? "R" : "", "20260301", 2026, 60, desc, 1.25, 0);
    }
    return image;
}

// A long account is read into one block, in file order, and goes out again
// as the header and one piece straight from that block.
TEST(AccountImage, AHundredThousandRecordsReadAsOneBlock) {
    const Bytes image = NumberedImage(100000);
    Account account;
    ASSERT_TRUE(LoadAccountImage(image.data(), image.size(), account));
    ASSERT_EQ(account.RecordCount(), 100000u);
    std::size_t i = 0;
    // Each node must hold the file's bytes for its position, and the next node's record must be
    // the adjacent AcctRecord in memory, which is what one block for all records means.
    for (RecordNode* node = account.Head(); node; node = node->next, ++i) {
        ASSERT_EQ(std::memcmp(node->record.get(), image.data() + 128 * (i + 1), 128), 0) << "record " << i;
        if (node->next) {
            ASSERT_EQ(node->next->record.get(), node->record.get() + 1) << "record " << i;
        }
    }
    // Two pieces: the header, then all 100000 records as a single piece from the block, together
    // the file's exact bytes.
    const Pieces pieces = WritePieces(account);
    EXPECT_EQ(pieces.list.size(), 2u);
    EXPECT_EQ(pieces.Joined(), image);
}

// Edits leave records in list order that no longer lie in memory order:
// the pieces still make the list's image, byte for byte, and short runs
// are gathered instead of written one by one.
TEST(AccountImage, AListMixedUpByEditsWritesItsOwnImage) {
    const Bytes image = NumberedImage(3000);
    Account account;
    ASSERT_TRUE(LoadAccountImage(image.data(), image.size(), account));
    RecordNode* node = account.Head();
    // Step 0 meets all three conditions: r0 and r1 swap records, an inserted record goes before
    // the head node, and the node now holding r0 is unlinked. The node->next->next check keeps the
    // last node from ever being unlinked.
    for (int step = 0; node && node->next; ++step) {
        if (step % 7 == 0) std::swap(node->record, node->next->record);  // a sort step
        if (step % 11 == 0) CopyFixedText(account.InsertBefore(node)->record->description, "inserted");
        if (step % 13 == 0 && node->next->next) account.Unlink(node->next);
        node = node->next;
    }
    account.AppendRecord();  // the blank row for typing is no transaction

    // The pieces must rebuild the list's own image, and fewer than 10 pieces for thousands of
    // records out of memory order shows that short runs were gathered rather than written one by
    // one.
    const Pieces pieces = WritePieces(account);
    EXPECT_EQ(pieces.Joined(), ListImage(account));
    EXPECT_LT(pieces.list.size(), 10u);
    // The single-buffer build must agree with the pieced write on the same list.
    std::vector<unsigned char> built;
    BuildAccountImage(account, built);
    EXPECT_EQ(built, ListImage(account));
}

// A piece the writer refuses ends the image there.
TEST(AccountImage, ARefusedPieceStopsTheWrite) {
    const Bytes image = NumberedImage(3000);
    Account account;
    ASSERT_TRUE(LoadAccountImage(image.data(), image.size(), account));
    std::vector<unsigned char> staging;
    // The writer refuses its first call, since ++calls > 1 is false when calls becomes 1, so the
    // write returns false and no second piece is offered.
    int calls = 0;
    EXPECT_FALSE(WriteAccountImage(account, staging, [&](const unsigned char*, std::size_t) { return ++calls > 1; }));
    EXPECT_EQ(calls, 1);
}

}  // namespace
