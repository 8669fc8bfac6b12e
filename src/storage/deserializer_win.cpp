/*
 * Reads a file for the typed stream. The constructor opens it shared for reading and records its
 * size. ReadBytes reads sequentially and advances the position. BytesLeft subtracts the position
 * from the recorded size.
 */
#include <windows.h>

#include "base/wide_path_win.h"
#include "storage/deserializer.h"
#include "storage/exceptions.h"
#include "base/log.h"

DeSerializer::DeSerializer(const char* fileName)
    : m_File(CreateFileW(WidePath(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr)) {
    // A constructor that throws runs no destructor, but the members' do:
    // the file is closed on both ways out.
    if (!m_File) throw ExceptionsDeSerializer(ExceptionsDeSerializer::kCannotOpen);
    const DWORD size = GetFileSize(m_File.Get(), nullptr);
    // The high part of the size is not asked for, so m_Size holds the low 32 bits.
    if (size == INVALID_FILE_SIZE) throw ExceptionsDeSerializer(ExceptionsDeSerializer::kNoFileSize);
    m_Size = size;
}

DeSerializer::~DeSerializer() {
    if (!m_File.Close())
        WriteLog("DeSerializer::~DeSerializer CloseHandle failed error %i", static_cast<int>(GetLastError()));
}

TypedStreamReader::ReadResult DeSerializer::ReadBytes(void* bytes, std::uint32_t count) {
    DWORD read = 0;
    if (!ReadFile(m_File.Get(), bytes, count, &read, nullptr)) return ReadResult::Failed;
    m_Position += read;
    // At the end of the file, ReadFile succeeds with fewer bytes, which gives Short rather than
    // Failed.
    return read == count ? ReadResult::Read : ReadResult::Short;
}

// A position past the recorded size gives 0 instead of an unsigned wrap.
std::uint64_t DeSerializer::BytesLeft() const { return m_Position < m_Size ? m_Size - m_Position : 0; }
