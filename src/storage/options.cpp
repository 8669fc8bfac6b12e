/*
 * Holds the options record in memory and converts it to and from its file image. TakeLoadedImage
 * decodes a loaded image or falls back to the defaults, and in either case applies the record's
 * date format to g_Date. MakeSaveImage copies the show state, updates the most-recent account from
 * the current file name and calls MakeImage, which stamps the signature and the current date
 * format before encoding. The text setters zero their fixed-size fields before copying.
 */
#include "storage/options.h"

#include <cstring>

#include "base/bounded_text.h"
#include "base/log.h"
#include "values/date.h"

Options g_Options;

namespace {

// The current file name while no account is open.
constexpr std::size_t kPlaceholderLength = 3;  // "new"

}  // namespace

bool Options::TakeLoadedImage(const unsigned char* bytes, std::size_t size, const char* accountsFolder) {
    if (!DecodeOptionsRecord(bytes, size, m_Record)) {
        // The defaults replace whatever a failed decode may have left in the record.
        m_Record = DefaultOptionsRecord();
        g_Date.SetDateFormat(m_Record.dateFormat);
        return false;
    }
    WriteLog("OPTIONS_INIT::LoadOptions: Most Recent: %s", m_Record.mostRecent);
    g_Date.SetDateFormat(m_Record.dateFormat);
    RebuildMostRecentPath(m_Record.mostRecent, accountsFolder);
    return true;
}

void Options::MakeSaveImage(const char* currentAccountFileName, unsigned char (&image)[kOptionsRecordSize]) {
    // The saved show state becomes the current one.
    m_Record.savedShowState = m_Record.showState;
    if (currentAccountFileName) {
        // strnlen stops at kPathSize, so a name without a terminator is not read past the field
        // size.
        std::size_t length = strnlen(currentAccountFileName, kPathSize);
        // Three characters or fewer, such as "new", keep the stored account, an empty name clears
        // it, and a longer one such as "a.dta" (5) replaces it.
        if (length > kPlaceholderLength) SetMostRecent(currentAccountFileName);
        else if (length == 0) ClearMostRecent();
    }
    MakeImage(image);
}

void Options::MakeImage(unsigned char (&image)[kOptionsRecordSize]) {
    m_Record.signature = kOptionsSignature;
    // Taken from g_Date at save time, so a format change made after the load is saved.
    m_Record.dateFormat = g_Date.GetDateFormat();
    EncodeOptionsRecord(m_Record, image);
}

void Options::SetShowState(int resizeType) {
    // These match the WM_SIZE types.
    constexpr int kResizeRestored = 0;   // SIZE_RESTORED
    constexpr int kResizeMaximized = 2;  // SIZE_MAXIMIZED
    if (resizeType == kResizeMaximized) m_Record.showState = kShowMaximized;
    else if (resizeType == kResizeRestored) m_Record.showState = kShowNormal;
}

void Options::SetWindowRect(int left, int top, int width, int height) {
    m_Record.left = left;
    m_Record.top = top;
    m_Record.width = width;
    m_Record.height = height;
}

void Options::GetMostRecent(char* out, std::size_t size) const { CopyBounded(out, size, m_Record.mostRecent); }

void Options::SetMostRecent(const char* path) {
    // Zeroing first leaves no bytes of a longer earlier path in the saved image.
    std::memset(m_Record.mostRecent, 0, kPathSize);
    CopyBounded(m_Record.mostRecent, path);
}

void Options::ClearMostRecent() { std::memset(m_Record.mostRecent, 0, kPathSize); }

void Options::GetPassword(char* out, std::size_t size) const { CopyBounded(out, size, m_Record.password); }

void Options::SetPassword(const char* password) {
    // Zeroing first leaves no characters of an earlier, longer password in the record.
    std::memset(m_Record.password, 0, kPasswordSize);
    CopyBounded(m_Record.password, password);
}

void Options::ClearPassword() { std::memset(m_Record.password, 0, kPasswordSize); }
