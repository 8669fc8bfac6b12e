/*
 * Tests SaveAccount against real files in a fixture folder, through the global g_Account and
 * g_CurrentAccountFile that it saves from. SetUp empties the account and the static information
 * fields and points the current file at LEDGR1.LPD, whose information file is expected beside it
 * as LEDGR1I.LPD; TearDown resets the same globals. CreateAndSave makes and saves a new account,
 * Type appends pending records, and SavedDescriptions reads the descriptions back from the raw
 * file. Failures are forced by injected atomic-file faults, a handle held open, or the read-only
 * attribute, and the user's messages are checked through ShownBoxes.
 */
#include "storage/save_account.h"
#include "ui/storage_messages.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/account.h"
#include "storage/account_info.h"
#include "storage/data_file.h"
#include "storage/save_attempt.h"
#include "account_files_fixture.h"
#include "account_golden.h"

namespace {

using namespace account_files_test;
using account_golden::EmptyInfoFile;
using account_golden::NewAccountFile;

class SaveAccountTest : public AccountFilesTest {
protected:
    void SetUp() override {
        AccountFilesTest::SetUp();
        AccountInfo::ClearFields();
        g_Account.ClearAccount();
        // Left closed so that only CreateAndSave opens an account; the no-account test depends on
        // this.
        g_Account.isOpen = false;
        accountPath = Path("LEDGR1.LPD");
        infoPath = Path("LEDGR1I.LPD");
        // SaveAccount takes its target from this global, so it must name the scratch file before
        // any save.
        std::strcpy(g_CurrentAccountFile, accountPath.c_str());
    }

    void TearDown() override {
        g_Account.ClearAccount();
        g_Account.isOpen = false;
        g_Account.needsSaving = false;
        g_CurrentAccountFile[0] = '\0';
        AccountInfo::ClearFields();
        AccountFilesTest::TearDown();
    }

    // A new account "Checking" (100.00 on 15 January 2026), saved once.
    void CreateAndSave() {
        g_Account.CreateInMemory("Checking", 100.0, "20260115", 2026, 15);
        g_Account.view = ViewAll;
        // Balances are computed before the first save, as the golden file expects.
        g_Account.ComputeBalances();
        ASSERT_EQ(SaveAccount(), SaveOutcome::Saved);
        // A save that succeeds shows no message box.
        ASSERT_TRUE(ShownBoxes().empty());
    }

    // Appends a typed, unreconciled record and marks the account changed.
    RecordNode* Type(const char* date, std::uint16_t year, std::uint16_t day, const char* desc, double payment) {
        RecordNode* node = g_Account.AppendRecord();
        CopyFixedText(node->record->date, date);
        node->record->year = year;
        node->record->dayOfYear = day;
        CopyFixedText(node->record->description, desc);
        node->record->payment = payment;
        // Without this flag set, the change would not count as pending; balances are not
        // recomputed here.
        g_Account.needsSaving = true;
        return node;
    }

    std::vector<std::string> SavedDescriptions() {
        std::vector<std::string> out;
        const Bytes bytes = ReadBytes(accountPath);
        // The file is 128-byte blocks: the first is the header, each later one a record whose
        // description starts 22 bytes in and ends at its NUL. A 384-byte file gives two
        // descriptions.
        for (std::size_t at = 128; at + 128 <= bytes.size(); at += 128)
            out.emplace_back(reinterpret_cast<const char*>(bytes.data() + at + 22));
        return out;
    }

    std::string accountPath;
    std::string infoPath;
};

TEST_F(SaveAccountTest, ANewAccountGivesTheGoldenFilePair) {
    CreateAndSave();
    EXPECT_EQ(ReadBytes(accountPath), NewAccountFile());
    EXPECT_EQ(ReadBytes(infoPath), EmptyInfoFile());
    EXPECT_FALSE(g_Account.needsSaving);
    std::vector<std::string> entries = FolderEntries(Folder());
    std::sort(entries.begin(), entries.end());
    // The first save leaves only the pair: no temporary file and no Backups folder.
    EXPECT_EQ(entries, (std::vector<std::string>{"LEDGR1.LPD", "LEDGR1I.LPD"}));
}

TEST_F(SaveAccountTest, TwoSavesOfOneStateGiveIdenticalFiles) {
    CreateAndSave();
    Type("20260120", 2026, 20, "Rent", 850.0);
    AccountInfo::SetField(kInfoInstitution, "First Harbor");
    ASSERT_EQ(SaveAccount(), SaveOutcome::Saved);
    const Bytes account = ReadBytes(accountPath), info = ReadBytes(infoPath);
    // A second save of the same state must be byte for byte the same, so nothing that changes
    // between saves may be written.
    ASSERT_EQ(SaveAccount(), SaveOutcome::Saved);
    EXPECT_EQ(ReadBytes(accountPath), account);
    EXPECT_EQ(ReadBytes(infoPath), info);
    // Header, opening balance and Rent: three blocks.
    EXPECT_EQ(account.size(), 3u * 128);
}

TEST_F(SaveAccountTest, TheCurrentViewStillWritesReconciledRecords) {
    CreateAndSave();
    Type("20260120", 2026, 20, "Rent", 850.0);
    g_Account.view = ViewCurrent;
    g_Account.ComputeBalances();
    // Only Rent is visible, since the opening balance is reconciled.
    ASSERT_EQ(g_Account.visibleCount, 1u);
    ASSERT_EQ(SaveAccount(), SaveOutcome::Saved);
    // The hidden opening-balance record is still written, ahead of Rent.
    EXPECT_EQ(SavedDescriptions(), (std::vector<std::string>{"OPENING BALANCE", "Rent"}));
    EXPECT_EQ(ReadBytes(accountPath)[128], 'R');
}

// The register puts the record it edits in date order before it saves; the
// save itself never moves a record, so the rows the register shows by view
// index stay as they were.
TEST_F(SaveAccountTest, TheRecordsAreStoredAsTheyLie) {
    CreateAndSave();
    // Typed out of date order; the save must keep this order and not sort.
    Type("20260301", 2026, 60, "March", 1);
    Type("20260401", 2026, 91, "April", 1);
    Type("20260201", 2026, 32, "February", 1);
    ASSERT_EQ(SaveAccount(), SaveOutcome::Saved);
    EXPECT_EQ(SavedDescriptions(), (std::vector<std::string>{"OPENING BALANCE", "March", "April", "February"}));
    EXPECT_EQ(g_Account.Tail()->record->description, std::string("February"));
}

TEST_F(SaveAccountTest, WithNoAccountOpenNothingIsWritten) {
    g_Account.needsSaving = true;
    // A pending change with no open account gives NoAccount, one informational box and no file.
    EXPECT_EQ(SaveAccount(), SaveOutcome::NoAccount);
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_EQ(ShownBoxes()[0].text, "There is no open account to save.");
    EXPECT_EQ(ShownBoxes()[0].title, "File Error");
    EXPECT_EQ(ShownBoxes()[0].type, unsigned(MB_OK | MB_ICONINFORMATION));
    EXPECT_TRUE(FolderEntries(Folder()).empty());
}

// Every way a save can break part-way: the previous file pair stays byte
// for byte, the user is told, and the change stays in memory and pending.
TEST_F(SaveAccountTest, AFailedSaveKeepsThePreviousFilesAndTheChange) {
    enum Breakage { Inject, HoldOpen, ReadOnly };
    struct Case {
        const char* name;
        Breakage how;
        AtomicFileFaults faults;
        bool accountKept;  // else only the information file failed
    };
    // The first injected write is the account file's and the second the information file's.
    const Case cases[] = {
        {"temporary file cannot be created", Inject, {.failCreate = true}, true},
        {"disk full on the write", Inject, {.failWriteNumber = 1}, true},
        {"short write", Inject, {.failWriteNumber = 1, .shortWrite = true}, true},
        {"flush fails", Inject, {.failFlush = true}, true},
        {"replace fails", Inject, {.failMove = true}, true},
        {"account file held open by another program", HoldOpen, {}, true},
        {"read-only account file", ReadOnly, {}, true},
        {"information file write fails", Inject, {.failWriteNumber = 2}, false},
    };
    for (const Case& c : cases) {
        ShownBoxes().clear();
        // Each case starts from a freshly saved pair, not from the files the previous case left.
        g_Account.ClearAccount();
        CreateAndSave();
        const Bytes accountBefore = ReadBytes(accountPath), infoBefore = ReadBytes(infoPath);

        Type("20260120", 2026, 20, "Rent", 850.0);
        // Both the account and the information file now have a pending change.
        AccountInfo::SetField(kInfoNotes, "changed");
        {
            // The hold lives in this block, so the handle closes before the retry below.
            std::unique_ptr<HeldOpen> held;
            if (c.how == Inject) SetAtomicFileFaultsForTesting(c.faults);
            if (c.how == HoldOpen) held = std::make_unique<HeldOpen>(accountPath);
            if (c.how == ReadOnly) SetFileAttributesA(accountPath.c_str(), FILE_ATTRIBUTE_READONLY);
            EXPECT_EQ(SaveAccount(), SaveOutcome::FailedTold) << c.name;
            // Faults and the read-only attribute are undone before the checks, so the retry can
            // write.
            ClearAtomicFileFaultsForTesting();
            SetFileAttributesA(accountPath.c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        // When only the information file fails, the account file may already hold the new data, so
        // only the information file is compared.
        const std::string& kept = c.accountKept ? accountPath : infoPath;
        EXPECT_EQ(ReadBytes(kept), c.accountKept ? accountBefore : infoBefore) << c.name;
        ASSERT_EQ(ShownBoxes().size(), 1u) << c.name;
        EXPECT_EQ(ShownBoxes()[0].text, kSaveErrorText) << c.name;
        EXPECT_EQ(ShownBoxes()[0].title, kSaveErrorTitle) << c.name;
        EXPECT_TRUE(g_Account.needsSaving) << c.name;
        // The typed record is still in memory after the failure.
        EXPECT_STREQ(g_Account.Tail()->record->description, "Rent") << c.name;
        std::vector<std::string> entries = FolderEntries(Folder());
        std::sort(entries.begin(), entries.end());
        // The Backups folder is the safety net's, no leftover.
        EXPECT_EQ(entries, (std::vector<std::string>{"Backups", "LEDGR1.LPD", "LEDGR1I.LPD"}))
            << c.name << ": no temporary file left";

        // The next save writes the change that failed.
        ShownBoxes().clear();
        EXPECT_EQ(SaveAccount(), SaveOutcome::Saved) << c.name;
        EXPECT_FALSE(g_Account.needsSaving) << c.name;
        EXPECT_EQ(SavedDescriptions(), (std::vector<std::string>{"OPENING BALANCE", "Rent"})) << c.name;
        AccountInfo::ClearFields();
        // Reads back the information file saved beside the account file.
        AccountInfo().LoadSaved(accountPath.c_str());
        EXPECT_EQ(AccountInfo::GetField(kInfoNotes), "changed") << c.name;
        AccountInfo::ClearFields();
    }
}

// Within one action a failed save is neither tried nor told again; a
// scope that keeps its failure (closing the program) shows nothing and
// knows which file failed and why.
TEST_F(SaveAccountTest, OneActionMakesOneAttempt) {
    CreateAndSave();
    Type("20260120", 2026, 20, "Rent", 850.0);
    {
        HeldOpen held(accountPath);
        // Within one action, the first failure is told and later saves are not tried.
        SaveAttempt action;
        EXPECT_EQ(SaveAccount(), SaveOutcome::FailedTold);
        EXPECT_EQ(SaveAccount(), SaveOutcome::FailedUntold) << "told once in the action";
        EXPECT_EQ(ShownBoxes().size(), 1u);
    }
    {
        HeldOpen held(accountPath);
        // A Keep scope tells nothing and keeps the failure for its owner to report.
        SaveAttempt closing(SaveAttempt::Report::Keep);
        EXPECT_EQ(SaveAccount(), SaveOutcome::FailedUntold);
        // Still only the box from the first block.
        EXPECT_EQ(ShownBoxes().size(), 1u) << "nothing shown while closing";
        ASSERT_TRUE(closing.Failed());
        EXPECT_EQ(closing.Failure().file, accountPath);
        EXPECT_NE(closing.Failure().error, 0u);
    }
    {
        // No hold this time, so the account file is written and the information file, the second
        // write, fails.
        AccountInfo::SetField(kInfoNotes, "changed");
        SetAtomicFileFaultsForTesting({.failWriteNumber = 2});  // the information file
        SaveAttempt closing(SaveAttempt::Report::Keep);
        EXPECT_EQ(SaveAccount(), SaveOutcome::FailedUntold);
        ClearAtomicFileFaultsForTesting();
        EXPECT_EQ(closing.Failure().file, infoPath);
        // The injected write fault reports the disk-full error.
        EXPECT_EQ(closing.Failure().error, static_cast<unsigned long>(ERROR_DISK_FULL));
    }
    // The scopes are gone, so this save is tried and writes the change that failed three times.
    EXPECT_TRUE(g_Account.needsSaving);
    EXPECT_EQ(SaveAccount(), SaveOutcome::Saved);
    EXPECT_EQ(SavedDescriptions(), (std::vector<std::string>{"OPENING BALANCE", "Rent"}));
}

TEST_F(SaveAccountTest, AMissingFolderFailsTheSaveAndCreatesNothing) {
    g_Account.CreateInMemory("Checking", 100.0, "20260115", 2026, 15);
    // A folder that does not exist, so neither file can be created.
    const std::string gone = Folder() + "\\gone\\LEDGR1.LPD";
    std::strcpy(g_CurrentAccountFile, gone.c_str());
    g_Account.needsSaving = true;
    EXPECT_EQ(SaveAccount(), SaveOutcome::FailedTold);
    // Both files fail, but the user gets one message.
    ASSERT_EQ(ShownBoxes().size(), 1u) << "one message for the pair";
    EXPECT_EQ(ShownBoxes()[0].text, kSaveErrorText);
    EXPECT_TRUE(g_Account.needsSaving);
    EXPECT_TRUE(FolderEntries(Folder()).empty());
}

}  // namespace
