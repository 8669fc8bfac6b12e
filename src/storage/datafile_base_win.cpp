/*
 * Opens files by mode for DataFileBase and implements whole-file input and output for the options
 * file. The base constructor stores the name, picks access and disposition, clears the file's
 * attributes and opens a handle, except in write mode. DataFileInput::Read reads the whole file
 * into the caller's buffer through ReadWholeFile and then closes the handle. DataFileOutput opens
 * an AtomicFileWriter on the same name, and its Write either commits or abandons that writer. An
 * open failure is kept in m_OpenError so that Read can tell a missing file from an unreadable one.
 */
#include <windows.h>

#include "base/wide_path_win.h"
#include "base/bounded_text.h"
#include "storage/datafile_base.h"
#include "storage/last_error.h"
#include "base/log.h"
#include "storage/whole_file.h"

DataFileBase::DataFileBase(const char* fileName, int mode) : m_Mode(mode) {
    CopyBounded(m_FileName, fileName ? fileName : "");
    switch (mode) {
        case kDataFileWrite:
            m_DesiredAccess = GENERIC_WRITE;
            m_CreationDisposition = CREATE_ALWAYS;
            break;
        case kDataFileReadWrite:
            m_DesiredAccess = GENERIC_READ | GENERIC_WRITE;
            m_CreationDisposition = OPEN_EXISTING;
            break;
        // Any other mode asks for no read or write access and creates the file if it is missing.
        default:
            m_DesiredAccess = 0;
            m_CreationDisposition = OPEN_ALWAYS;
            break;
    }
    // Clears a read-only attribute so the open or replacement that follows is not refused; a
    // failure here, as for a missing file, is only logged.
    if (!SetFileAttributesW(WidePath(m_FileName).c_str(), FILE_ATTRIBUTE_NORMAL))
        WriteLog("DATAFILEBASE::DATAFILEBASE: SetFileAttributes: error %i", static_cast<int>(GetLastError()));
    // Write mode leaves m_File closed; the output writes through its own AtomicFileWriter.
    if (mode == kDataFileWrite) return;
    // m_ShareMode stays 0, so the open is exclusive; if another handle holds the file, the open
    // fails and the error is kept.
    HANDLE handle = CreateFileW(WidePath(m_FileName).c_str(), m_DesiredAccess, m_ShareMode, nullptr,
                                m_CreationDisposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) m_File.Reset(handle);
    else m_OpenError = GetLastError();
}

DataFileBase::~DataFileBase() { Close(); }

void DataFileBase::Close() { m_File.Close(); }

DataFileInput::DataFileInput(const char* fileName) : DataFileBase(fileName, kDataFileReadWrite) {}

std::uint32_t DataFileInput::Read(void* buffer, std::uint32_t capacity) {
    m_Failure.clear();
    if (!m_File) {
        WriteLog("DATAFILEINPUT::INVALID_HANDLE_VALUE %i", -1);
        // Only a file that is not there is missing.
        if (m_OpenError != ERROR_FILE_NOT_FOUND && m_OpenError != ERROR_PATH_NOT_FOUND)
            m_Failure = SystemErrorText(m_OpenError);
        return 0;
    }
    // The buffer is returned whatever size is asked for; capacity is the limit, so a larger file
    // comes back marked tooLarge instead of being read.
    const WholeFileRead read =
        ReadWholeFile(m_File.Get(), capacity, [&](std::size_t) { return static_cast<unsigned char*>(buffer); });
    // Closing at once releases the exclusive handle before any later write to the same file.
    Close();
    m_FileSize = static_cast<std::uint32_t>(read.size);
    // An empty file or one too large for the buffer is read but not ours.
    if (read.error == 0 && (read.tooLarge || read.size == 0)) return 0;
    if (read.Complete()) return static_cast<std::uint32_t>(read.read);
    if (read.error != 0) WriteLog("DATAFILEINPUT::Read: ReadFile failed, error %i", static_cast<int>(read.error));
    else if (read.read == 0) WriteLog("DATAFILEINPUT::Read: Error loading the file. Passed the end of the file.");
    else WriteLog("DATAFILEINPUT::Read: Error loading the Log file. Did not load all of the data.");
    // A non-empty failure text is what makes Unreadable() true.
    m_Failure = read.Reason();
    return 0;
}

DataFileOutput::DataFileOutput(const char* fileName) : DataFileBase(fileName, kDataFileWrite) {
    // A failed open is not checked here; Write returns NotWritten when it finds the writer closed.
    m_File.Open(m_FileName);
}

FileWriteResult DataFileOutput::Write(const void* buffer, std::uint32_t count) {
    if (!m_File.IsOpen()) return FileWriteResult::NotWritten;
    m_BytesWritten = 0;
    // A short write counts as a failure, and the commit runs only after every byte has been
    // written.
    bool ok = m_File.Write(buffer, count, &m_BytesWritten) && m_BytesWritten == count;
    ok = ok && m_File.Commit();
    if (!ok) {
        // Discards the temporary file, so the old file stays as it was.
        m_File.Abandon();
        WriteLog("DATAFILEOUTPUT::Write: %s not replaced, error %i", m_FileName, static_cast<int>(m_File.LastError()));
        return FileWriteResult::Failed;
    }
    return FileWriteResult::Written;
}
