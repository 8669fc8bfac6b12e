/*
 * Builds the process-wide folder texts from a documents root and an application-data root.
 * PrepareFolders trims each root, has the FolderSystem test and create the maker folder and then
 * the product folder under both roots, and stores the accounts and options folders with a trailing
 * separator. The getters and the Build*Path helpers only read these globals, so before
 * PrepareFolders runs they give empty texts. The test roots are only stored and reported back
 * here.
 */
#include "storage/data_folders.h"

#include <cstring>

#include "base/bounded_text.h"

namespace {

// Static storage starts zero-filled, so every folder text is empty until PrepareFolders fills it.
char g_documentsRoot[kPathSize];
char g_appDataRoot[kPathSize];
char g_accountsFolder[kPathSize];
char g_optionsFolder[kPathSize];

// Set only when both test roots are given.
bool g_rootsOverridden = false;
char g_testDocumentsRoot[kPathSize];
char g_testAppDataRoot[kPathSize];

// Roots are kept without a trailing "\" ("D:\" becomes "D:").
void SetRoot(char (&root)[kPathSize], const char* path) {
    CopyBounded(root, path);
    // Strips every trailing separator, not just one: "C:\Docs\\" becomes "C:\Docs". A root of only
    // separators, such as "\", becomes empty.
    std::size_t length = std::strlen(root);
    while (length > 0 && (root[length - 1] == '\\' || root[length - 1] == '/')) root[--length] = '\0';
}

void JoinPath(char (&out)[kPathSize], const char* a, const char* b, const char* c = "", const char* d = "") {
    CopyBounded(out, a);
    AppendBounded(out, b);
    AppendBounded(out, c);
    AppendBounded(out, d);
}

// Tests both roots first, then creates what is missing, application-data
// side first. True when the documents side was missing.
bool EnsureFolderPair(FolderSystem& folders, const char* appDataPath, const char* documentsPath) {
    // Both folders are tested before either is created, so the result reflects the state before
    // this call.
    bool appDataExists = folders.IsFolder(appDataPath);
    bool documentsExists = folders.IsFolder(documentsPath);
    if (!appDataExists) folders.CreateFolder(appDataPath);
    if (!documentsExists) folders.CreateFolder(documentsPath);
    return !documentsExists;
}

void BuildPath(const char* folder, char* buffer, std::size_t size, const char* fileName) {
    if (!buffer || size == 0) return;
    // The whole buffer is zeroed first, so everything after the joined text stays zero.
    std::memset(buffer, 0, size);
    CopyBounded(buffer, size, folder);
    AppendBounded(buffer, size, fileName ? fileName : "");
}

}  // namespace

bool DataFolders::PrepareFolders(const char* productName, const char* documentsRoot, const char* appDataRoot,
                                 FolderSystem& folders) {
    char productFolder[kPathSize];
    // A separator followed by the product name, so it can be appended straight after the maker
    // folder.
    JoinPath(productFolder, kPathSeparator, productName ? productName : "");
    SetRoot(g_documentsRoot, documentsRoot ? documentsRoot : "");
    SetRoot(g_appDataRoot, appDataRoot ? appDataRoot : "");

    char appDataPath[kPathSize];
    char documentsPath[kPathSize];
    JoinPath(appDataPath, g_appDataRoot, kMakerFolder);
    JoinPath(documentsPath, g_documentsRoot, kMakerFolder);
    // The maker folders come first because the product folders are created inside them; whether
    // they were new does not matter.
    EnsureFolderPair(folders, appDataPath, documentsPath);

    JoinPath(appDataPath, g_appDataRoot, kMakerFolder, productFolder);
    JoinPath(documentsPath, g_documentsRoot, kMakerFolder, productFolder);
    // Whether the documents-side product folder, which holds the accounts, was missing.
    const bool accountsFolderNew = EnsureFolderPair(folders, appDataPath, documentsPath);

    // The trailing separator lets BuildPath append a bare file name.
    JoinPath(g_accountsFolder, g_documentsRoot, kMakerFolder, productFolder, kPathSeparator);
    JoinPath(g_optionsFolder, g_appDataRoot, kMakerFolder, productFolder, kPathSeparator);
    return accountsFolderNew;
}

std::string GetAccountsFolder() { return g_accountsFolder; }

std::string GetOptionsFolder() { return g_optionsFolder; }

std::string GetAppDataFolder() { return g_appDataRoot; }

std::string GetDocumentsFolder() { return g_documentsRoot; }

void BuildAccountPath(char* buffer, std::size_t size, const char* fileName) {
    BuildPath(g_accountsFolder, buffer, size, fileName);
}

void BuildOptionsPath(char* buffer, std::size_t size, const char* fileName) {
    BuildPath(g_optionsFolder, buffer, size, fileName);
}

void SetDataRootsForTesting(const char* documentsRoot, const char* appDataRoot) {
    // Both roots must be given; if either is nullptr, both texts are emptied and the getters
    // return nullptr.
    g_rootsOverridden = documentsRoot && appDataRoot;
    CopyBounded(g_testDocumentsRoot, g_rootsOverridden ? documentsRoot : "");
    CopyBounded(g_testAppDataRoot, g_rootsOverridden ? appDataRoot : "");
}

const char* DocumentsRootForTesting() { return g_rootsOverridden ? g_testDocumentsRoot : nullptr; }

const char* AppDataRootForTesting() { return g_rootsOverridden ? g_testAppDataRoot : nullptr; }
