/*
 * Checks the information file that sits beside an account file. AccountInfo keeps its texts in
 * fields reached through static calls. Save writes them to a file named after the account path, so
 * LEDGR1.LPD gives LEDGR1I.LPD. LoadSaved reads them back and rewrites a file it cannot parse, and
 * ReadSavedFile reports a file that is there but cannot be read. Because the fields are static
 * they outlive each AccountInfo object, so the fixture clears them before and after every test.
 * Fault hooks make creates and reads fail on demand, and each test checks both the texts held and
 * the bytes left on disk.
 */
#include "storage/account_info.h"

#include <string>
#include <vector>

#include "storage/last_error.h"
#include "base/log.h"
#include "storage/whole_file.h"
#include "account_files_fixture.h"
#include "account_golden.h"
#include "info_file_builder.h"

namespace {

using namespace account_files_test;
using namespace info_file_test;
using account_golden::EmptyInfoFile;

// One text per field, in field order; the second holds a CR LF pair, so a line break inside a text
// is carried through the file and back.
const std::vector<std::string> kSample = {"Bank", "1 Road\r\nTown", "555", "42", "Checking", "1%", "n"};
// kInfoFieldCount empty texts: what the fields hold when LoadSaved could read nothing.
const std::vector<std::string> kEmpty(kInfoFieldCount);

// Splits the log on '\n', drops a trailing '\r' and keeps only what follows the first ":\t", so
// the time stamp goes; for example "stamp:\tDeSerializer: x" gives "DeSerializer: x". Text after
// the last '\n' is not returned.
std::vector<std::string> LogLines(const std::string& path) {
    std::vector<std::string> lines;
    std::string text(reinterpret_cast<const char*>(ReadBytes(path).data()), ReadBytes(path).size());
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line with no ":\t" is kept whole.
        const std::size_t tab = line.find(":\t");
        lines.push_back(tab == std::string::npos ? line : line.substr(tab + 2));
    }
    return lines;
}

class AcctInfoFileTest : public AccountFilesTest {
protected:
    void SetUp() override {
        AccountFilesTest::SetUp();
        // The fields are static, so without this a text left by an earlier test would show up
        // here.
        AccountInfo::ClearFields();
        accountPath = Path("LEDGR1.LPD");
        infoPath = Path("LEDGR1I.LPD");
    }
    void TearDown() override {
        // Stopped here too, so a test that fails between StartLog and its own stop does not leave
        // the log running into the next test.
        StopLogForTesting();
        AccountInfo::ClearFields();
        AccountFilesTest::TearDown();
    }
    std::string accountPath, infoPath;
    AccountInfo info;
};

// Even with every field empty, Save writes a file, equal to EmptyInfoFile. The full texts then
// give the file built with "LDGRINFO" and 0xEF11ABCD. Save makes nothing else in the folder, not
// even the account file.
TEST_F(AcctInfoFileTest, SaveWritesTheFileBesideTheAccount) {
    EXPECT_TRUE(info.Save(accountPath.c_str()));
    EXPECT_EQ(ReadBytes(infoPath), EmptyInfoFile());
    EXPECT_EQ(info.FileName(), infoPath);
    for (int i = 0; i < kInfoFieldCount; ++i) AccountInfo::SetField(i, kSample[i]);
    EXPECT_TRUE(info.Save(accountPath.c_str()));
    EXPECT_EQ(ReadBytes(infoPath), InfoFile("LDGRINFO", 0xEF11ABCDu, kSample));
    EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"LEDGR1I.LPD"});
}

TEST_F(AcctInfoFileTest, AFileThatHoldsTheTextsAlreadyIsNotWrittenAgain) {
    AccountInfo::SetField(kInfoPhone, "555");
    ASSERT_TRUE(info.Save(accountPath.c_str()));
    const Bytes saved = ReadBytes(infoPath);
    SetAtomicFileFaultsForTesting({.failCreate = true});  // any write would fail now
    // With every create failing, Save can only return true by writing nothing, which shows it
    // found the file already holding these texts.
    EXPECT_TRUE(info.Save(accountPath.c_str())) << "nothing to write";
    AccountInfo::SetField(kInfoPhone, "556");
    // Once a text differs, the write is tried, it fails, and the old bytes stay.
    EXPECT_FALSE(info.Save(accountPath.c_str())) << "a change must be written";
    EXPECT_EQ(ReadBytes(infoPath), saved);
    ClearAtomicFileFaultsForTesting();
    EXPECT_TRUE(info.Save(accountPath.c_str()));
    EXPECT_NE(ReadBytes(infoPath), saved);
}

// A valid file gives its texts, and its bytes on disk stay as they were.
TEST_F(AcctInfoFileTest, LoadSavedReadsAValidFileAndLeavesIt) {
    const Bytes valid = InfoFile("LDGRINFO", 0xEF11ABCDu, kSample);
    WriteBytes(infoPath, valid);
    info.LoadSaved(accountPath.c_str());
    EXPECT_EQ(Fields(), kSample);
    EXPECT_EQ(ReadBytes(infoPath), valid);
}

// A missing, foreign or damaged file: the texts read so far stay, and the
// file is written anew from them so the next open finds a valid one.
TEST_F(AcctInfoFileTest, LoadSavedRewritesWhatItCannotRead) {
    const Bytes valid = InfoFile("LDGRINFO", 0xEF11ABCDu, kSample);
    // The first two texts are whole, and the third length prefix points past the end of the file.
    Bytes beyond = InfoFile("LDGRINFO", 0xEF11ABCDu, {"Bank", "Addr"});
    AppendLong(beyond, 5000);  // third text claims far more than is left
    beyond.insert(beyond.end(), {'x', 'y'});
    // LoadSaved keeps the texts read before the bad one and leaves every later field empty.
    std::vector<std::string> firstTwo = kEmpty;
    firstTwo[0] = "Bank";
    firstTwo[1] = "Addr";
    // Cutting the final byte loses only the seventh text, which is one byte long; the first six
    // are read whole.
    std::vector<std::string> allButLast = kSample;
    allButLast[6] = "";

    const struct {
        const char* name;
        bool present;
        Bytes bytes;
        std::vector<std::string> fields;
    } cases[] = {
        {"missing file", false, {}, kEmpty},
        {"empty file", true, {}, kEmpty},
        {"wrong version text", true, InfoFile("LDGRINFX", 0xEF11ABCDu, kSample), kEmpty},
        {"wrong version number", true, InfoFile("LDGRINFO", 0x12345678u, kSample), kEmpty},
        {"cut inside the last text", true, Bytes(valid.begin(), valid.end() - 1), allButLast},
        {"length prefix beyond the end", true, beyond, firstTwo},
    };
    for (const auto& c : cases) {
        // Each case starts from its own bytes alone, not from the file the previous case's
        // LoadSaved rewrote.
        DeleteFileA(infoPath.c_str());
        if (c.present) WriteBytes(infoPath, c.bytes);
        // Filling every field with "stale" shows that LoadSaved replaces all of them, with empty
        // texts where it could read nothing.
        for (int i = 0; i < kInfoFieldCount; ++i) AccountInfo::SetField(i, "stale");
        info.LoadSaved(accountPath.c_str());
        EXPECT_EQ(Fields(), c.fields) << c.name;
        // The rewrite carries the same version text and number as a fresh save, whatever header
        // the refused file had.
        EXPECT_EQ(ReadBytes(infoPath), InfoFile("LDGRINFO", 0xEF11ABCDu, c.fields)) << c.name;
    }
    EXPECT_TRUE(ShownBoxes().empty()) << "the information file never troubles the user";
}

// Only a file that is not there is missing. One that is there but cannot
// be opened or read in full still holds the user's texts: it is neither
// taken (the texts of the open account stay) nor written over.
TEST_F(AcctInfoFileTest, AFileThereButUnreadableIsNeitherTakenNorWritten) {
    const Bytes valid = InfoFile("LDGRINFO", 0xEF11ABCDu, kSample);
    WriteBytes(infoPath, valid);
    // Texts of an account already open, which a failed read must leave in place.
    const std::vector<std::string> kept(kInfoFieldCount, "open account");
    const struct {
        const char* name;
        bool held;
        // The short-read reason gives half the file: a 100-byte file would read "Only 50 of its
        // 100 bytes could be read."
        FileReadFaults faults;
        std::string reason;
    } cases[] = {
        {"in use by another program", true, {}, SystemErrorText(ERROR_SHARING_VIOLATION)},
        {"read fails", false, {.failReadNumber = 1}, SystemErrorText(ERROR_READ_FAULT)},
        {"read ends early",
         false,
         {.failReadNumber = 1, .shortRead = true},
         "Only " + std::to_string(valid.size() / 2) + " of its " + std::to_string(valid.size()) +
             " bytes could be read."},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < kInfoFieldCount; ++i) AccountInfo::SetField(i, kept[i]);
        // When the case does not hold the file, another path is held, so the information file
        // itself stays free.
        HeldOpen held(c.held ? infoPath : Path("none"));
        SetFileReadFaultsForTesting(c.faults);
        const SavedInfoFile saved = info.ReadSavedFile(accountPath.c_str());
        EXPECT_EQ(saved.state, SavedInfoFile::State::Unreadable) << c.name;
        EXPECT_EQ(saved.reason, c.reason) << c.name;
        // Set again so that LoadSaved's read meets the same fault that ReadSavedFile's read met.
        SetFileReadFaultsForTesting(c.faults);
        // Unlike a missing or damaged file, an unreadable one makes LoadSaved return false and
        // leaves the fields alone.
        EXPECT_FALSE(info.LoadSaved(accountPath.c_str())) << c.name;
        ClearFileReadFaultsForTesting();
        EXPECT_EQ(Fields(), kept) << c.name;
        EXPECT_EQ(info.FileName(), infoPath) << c.name;
    }
    // After all three cases the file keeps its bytes, and no temporary file was left.
    EXPECT_EQ(ReadBytes(infoPath), valid);
    EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"LEDGR1I.LPD"});
    // With the hold released and the faults cleared, the same file now loads.
    EXPECT_TRUE(info.LoadSaved(accountPath.c_str())) << "free again, it is read";
    EXPECT_EQ(Fields(), kSample);
}

// A path in a folder that does not exist counts as missing, not unreadable: LoadSaved clears the
// texts, "kept" included, and its failed rewrite shows no box.
TEST_F(AcctInfoFileTest, SaveIntoAMissingFolderFailsQuietly) {
    const std::string gone = Folder() + "\\gone\\LEDGR1.LPD";
    AccountInfo::SetField(0, "kept");
    EXPECT_FALSE(info.Save(gone.c_str()));
    info.LoadSaved(gone.c_str());  // cannot read, cannot rewrite: no throw
    EXPECT_EQ(Fields(), kEmpty);
    EXPECT_TRUE(ShownBoxes().empty());
}

TEST_F(AcctInfoFileTest, RefusedFilesLeaveTheirStoryInTheLog) {
    const std::string program = Path("Ledgerpad.exe");
    ASSERT_TRUE(StartLog(Path("probe.txt").c_str(), program.c_str()));
    const Bytes valid = InfoFile("LDGRINFO", 0xEF11ABCDu, kSample);

    // A version number one above the expected one, so the number check refuses the file.
    WriteBytes(infoPath, InfoFile("LDGRINFO", 0xEF11ABCEu, kSample));
    info.LoadSaved(accountPath.c_str());
    // Only the first 22 bytes: the file stops inside a text, so reading that text comes up short.
    WriteBytes(infoPath, Bytes(valid.begin(), valid.begin() + 22));
    info.LoadSaved(accountPath.c_str());
    StopLogForTesting();

    std::vector<std::string> lines = LogLines(Path("Log.txt"));
    ASSERT_GE(lines.size(), 3u);
    lines.erase(lines.begin(), lines.begin() + 3);  // the log's own opening lines
    // Each refused file leaves, in order, a reason line, the catch in LoadSaved, the kind of error
    // and its message; the version case first logs both numbers.
    const std::vector<std::string> expected = {
        "versionNumber EF11ABCE  ms_VersionNumber EF11ABCD",
        "Initialization::LoadSaved ExceptionBase Exception caught",
        "ExceptionsInitialization Error: ",
        "Initialization: Version number is incorrect.",
        "versionNumber EF11ABCD  ms_VersionNumber EF11ABCD",
        "DeSerializer::GetString: bytesRead not correct",
        "Initialization::LoadSaved ExceptionBase Exception caught",
        "DeSerializerExceptions Error: ",
        "DeSerializer: Number of bytes read is not correct.",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
