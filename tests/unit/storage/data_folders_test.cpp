/*
 * Exercises DataFolders::PrepareFolders against a fake folder system that records each existence
 * test and each creation as a string, so the tests can check the exact order of calls and which
 * folders get made. The accounts side sits under the documents root and the options side under the
 * app-data root, each as a maker folder with a program folder inside it. The tests then read the
 * paths back through the free functions GetAccountsFolder, GetOptionsFolder, BuildAccountPath and
 * BuildOptionsPath. These are called without any DataFolders object, so they return what the most
 * recent PrepareFolders call stored.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "storage/data_folders.h"

namespace {

// Folders that exist, and every test and creation in order.
class FakeFolders : public FolderSystem {
public:
    // The answer comes only from existing, so a path listed in files reads as a missing folder.
    bool IsFolder(const char* path) override {
        calls.push_back(std::string("test ") + path);
        return existing.count(path) != 0;
    }
    void CreateFolder(const char* path) override {
        calls.push_back(std::string("create ") + path);
        // A creation over a path in files is still logged but leaves the path absent, which is how
        // a plain file blocking the folder is modelled.
        if (!files.count(path)) existing.insert(path);
    }
    std::set<std::string> existing;
    std::set<std::string> files;  // plain files: creating a folder there fails
    std::vector<std::string> calls;
};

}  // namespace

// Each level is tested on both roots, app data first, before either is created. The program
// folders are tested only after both maker folders exist.
TEST(DataFolders, FirstRunCreatesFourFoldersInOrder) {
    FakeFolders fs;
    DataFolders folders;
    folders.PrepareFolders("Ledgerpad", "D:\\Docs", "A:\\Roam", fs);
    EXPECT_EQ(fs.calls, (std::vector<std::string>{
                            "test A:\\Roam\\TallwoodWorks",
                            "test D:\\Docs\\TallwoodWorks",
                            "create A:\\Roam\\TallwoodWorks",
                            "create D:\\Docs\\TallwoodWorks",
                            "test A:\\Roam\\TallwoodWorks\\Ledgerpad",
                            "test D:\\Docs\\TallwoodWorks\\Ledgerpad",
                            "create A:\\Roam\\TallwoodWorks\\Ledgerpad",
                            "create D:\\Docs\\TallwoodWorks\\Ledgerpad",
                        }));
    EXPECT_EQ(GetAccountsFolder(), "D:\\Docs\\TallwoodWorks\\Ledgerpad\\");
    EXPECT_EQ(GetOptionsFolder(), "A:\\Roam\\TallwoodWorks\\Ledgerpad\\");
    EXPECT_EQ(GetAppDataFolder(), "A:\\Roam");
    EXPECT_EQ(GetDocumentsFolder(), "D:\\Docs");

    // The second run finds all four folders, so every call must start with "test ". rfind(prefix,
    // 0) == 0 is a starts-with check.
    fs.calls.clear();
    folders.PrepareFolders("Ledgerpad", "D:\\Docs", "A:\\Roam", fs);
    for (const std::string& call : fs.calls) EXPECT_EQ(call.rfind("test ", 0), 0u) << call;
}

TEST(DataFolders, OnlyMissingFoldersAreCreated) {
    FakeFolders fs;
    // Three of the four folders are present, so only the documents-side program folder should be
    // created.
    fs.existing = {"D:\\Docs\\TallwoodWorks", "A:\\Roam\\TallwoodWorks", "A:\\Roam\\TallwoodWorks\\Ledgerpad"};
    DataFolders().PrepareFolders("Ledgerpad", "D:\\Docs", "A:\\Roam", fs);
    std::vector<std::string> creations;
    for (const std::string& call : fs.calls)
        if (call.rfind("create ", 0) == 0) creations.push_back(call);
    EXPECT_EQ(creations, std::vector<std::string>{"create D:\\Docs\\TallwoodWorks\\Ledgerpad"});
}

TEST(DataFolders, FileInTheWayCountsAsMissingAndIsQuietlyLeft) {
    FakeFolders fs;
    // A plain file sits at the documents maker path: its creation is tried and has no effect, yet
    // the accounts path is reported as usual.
    fs.files = {"D:\\Docs\\TallwoodWorks"};
    DataFolders().PrepareFolders("Ledgerpad", "D:\\Docs", "A:\\Roam", fs);
    EXPECT_EQ(fs.existing.count("D:\\Docs\\TallwoodWorks"), 0u);
    EXPECT_EQ(GetAccountsFolder(), "D:\\Docs\\TallwoodWorks\\Ledgerpad\\");
}

TEST(DataFolders, RootsLoseTrailingSeparatorsAndEmptyRootsMeanTheDriveRoot) {
    FakeFolders fs;
    // "D:\\" loses its trailing separator, so the joined path has a single backslash. The empty
    // app-data root yields paths that begin with a backslash.
    DataFolders().PrepareFolders("Ledgerpad", "D:\\", "", fs);
    EXPECT_EQ(GetAccountsFolder(), "D:\\TallwoodWorks\\Ledgerpad\\");
    EXPECT_EQ(GetOptionsFolder(), "\\TallwoodWorks\\Ledgerpad\\");
    EXPECT_EQ(fs.calls.front(), "test \\TallwoodWorks");
}

TEST(DataFolders, BuiltPathsAreZeroFilledAndCutToTheBuffer) {
    FakeFolders fs;
    DataFolders().PrepareFolders("Ledgerpad", "D:\\Docs", "A:\\Roam", fs);

    char path[kPathSize];
    // The buffer is filled with 'x' so that any byte the builder fails to zero shows up.
    std::memset(path, 'x', sizeof path);
    BuildAccountPath(path, "LEDGR1.LPD");
    EXPECT_STREQ(path, "D:\\Docs\\TallwoodWorks\\Ledgerpad\\LEDGR1.LPD");
    // Every byte from the terminator to the end of the buffer must be NUL, not just the first.
    for (std::size_t i = std::strlen(path); i < sizeof path; ++i) ASSERT_EQ(path[i], '\0') << i;

    BuildAccountPath(path, "");
    EXPECT_STREQ(path, "D:\\Docs\\TallwoodWorks\\Ledgerpad\\");
    BuildOptionsPath(path, "Options.dta");
    EXPECT_STREQ(path, "A:\\Roam\\TallwoodWorks\\Ledgerpad\\Options.dta");

    // 2000 characters cannot fit, so the result is cut to kMaxPathLength characters and the last
    // byte stays the terminator.
    std::string longName(2000, 'n');
    BuildAccountPath(path, longName.c_str());
    EXPECT_EQ(std::strlen(path), kMaxPathLength);
    EXPECT_EQ(path[kPathSize - 1], '\0');

    // The size comes from the array: 10 bytes hold 9 characters, so "A:\\Roam\\T" is the cut
    // options path.
    char small[10];
    BuildOptionsPath(small, "Options.dta");
    EXPECT_STREQ(small, "A:\\Roam\\T");
}

TEST(DataFolders, OverlongRootsAreCutNotOverflowed) {
    FakeFolders fs;
    std::string root(1500, 'r');
    // Each logged call is a prefix of at most 7 characters ("create ") plus a path, so the bound
    // below holds every path to kMaxPathLength.
    DataFolders().PrepareFolders("Ledgerpad", root.c_str(), root.c_str(), fs);
    EXPECT_EQ(GetAccountsFolder().size(), kMaxPathLength);
    EXPECT_EQ(GetDocumentsFolder().size(), kMaxPathLength);
    for (const std::string& call : fs.calls) EXPECT_LE(call.size(), kMaxPathLength + 7);
}

// The sample account is copied in only on the start that makes the accounts
// folder; whatever else was missing does not count.
TEST(DataFolders, TellsWhetherTheAccountsFolderWasMissing) {
    struct Case {
        const char* name;
        std::set<std::string> existing;
        bool expected;
    };
    // The expected value is true exactly when the documents-side program folder is absent,
    // whatever else exists.
    const Case cases[] = {
        {"nothing yet", {}, true},
        {"only the options side", {"A:\\Roam\\TallwoodWorks", "A:\\Roam\\TallwoodWorks\\Ledgerpad"}, true},
        {"maker folders only", {"D:\\Docs\\TallwoodWorks", "A:\\Roam\\TallwoodWorks"}, true},
        {"accounts folder there, options missing",
         {"D:\\Docs\\TallwoodWorks", "D:\\Docs\\TallwoodWorks\\Ledgerpad"},
         false},
    };
    for (const Case& c : cases) {
        FakeFolders fs;
        fs.existing = c.existing;
        EXPECT_EQ(DataFolders().PrepareFolders("Ledgerpad", "D:\\Docs", "A:\\Roam", fs), c.expected) << c.name;
        // The fake keeps what the first call created, so a second PrepareFolders finds the
        // accounts folder and returns false in every case.
        EXPECT_FALSE(DataFolders().PrepareFolders("Ledgerpad", "D:\\Docs", "A:\\Roam", fs)) << c.name << ", again";
    }
}
