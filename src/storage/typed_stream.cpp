/*
 * Implements the stream encodings over abstract byte sinks and sources. Each Put turns its value
 * into little-endian bytes and hands them to Write, which turns the subclass's WriteBytes result
 * into a thrown ExceptionsSerializer. Each Get reads through Read, which logs under the caller's
 * name and throws ExceptionsDeSerializer. Strings and bools go through the long encoding; their
 * wrappers log a failure of that long through an ExceptionReporter and rethrow the same exception.
 */
#include "storage/typed_stream.h"

#include <bit>
#include <limits>

#include "storage/exception_reporter.h"
#include "storage/exceptions.h"
#include "base/log.h"

namespace {

// Only the low count bytes are kept: 0x0102 with count 4 gives 02 01 00 00.
void StoreLittleEndian(std::uint64_t value, unsigned char* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint64_t LoadLittleEndian(const unsigned char* in, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return value;
}

// Passes the exception's details to a fresh ExceptionReporter, which is used here only for the
// log.
void DescribeToLog(const ExceptionBase& e) {
    ExceptionReporter reporter;
    e.Describe(reporter);
}

}  // namespace

// A sink that wrote fewer bytes than asked is told apart from one whose write failed, so the two
// throw different codes.
void TypedStreamWriter::Write(const void* bytes, std::uint32_t count) {
    switch (WriteBytes(bytes, count)) {
        case WriteResult::Written: return;
        case WriteResult::Failed: throw ExceptionsSerializer(ExceptionsSerializer::kWriteFailed);
        case WriteResult::Short: throw ExceptionsSerializer(ExceptionsSerializer::kShortWrite);
    }
}

void TypedStreamWriter::PutLong(std::uint32_t value) {
    unsigned char bytes[4];
    StoreLittleEndian(value, bytes, 4);
    Write(bytes, 4);
}

void TypedStreamWriter::PutDouble(double value) {
    unsigned char bytes[8];
    // The double's bit pattern is stored unchanged, so NaNs and signed zeros survive a round trip.
    StoreLittleEndian(std::bit_cast<std::uint64_t>(value), bytes, 8);
    Write(bytes, 8);
}

void TypedStreamWriter::PutString(std::string_view text) {
    // A length that does not fit the prefix cannot be stored faithfully.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw ExceptionsSerializer(ExceptionsSerializer::kShortWrite);
    auto length = static_cast<std::uint32_t>(text.size());
    // The same exception object is rethrown after logging, so callers see the original code.
    try {
        PutLong(length);
    } catch (const ExceptionsSerializer& e) {
        WriteLog("Serializer::PutString Writing length caused Exception");
        DescribeToLog(e);
        throw;
    }
    // An empty string is only its zero length prefix.
    if (length) Write(text.data(), length);
}

void TypedStreamWriter::PutBool(bool value) {
    try {
        PutLong(value ? kBoolTrueMark : kBoolFalseMark);
    } catch (const ExceptionsSerializer& e) {
        WriteLog("Serializer::PutBool Exception");
        DescribeToLog(e);
        throw;
    }
}

void TypedStreamReader::Read(void* bytes, std::uint32_t count, const char* caller) {
    switch (ReadBytes(bytes, count)) {
        case ReadResult::Read: return;
        case ReadResult::Failed:
            WriteLog("DeSerializer::%s: ReadFile failed.", caller);
            throw ExceptionsDeSerializer(ExceptionsDeSerializer::kReadFailed);
        case ReadResult::Short:
            WriteLog("DeSerializer::%s: bytesRead not correct", caller);
            throw ExceptionsDeSerializer(ExceptionsDeSerializer::kShortRead);
    }
}

std::int32_t TypedStreamReader::GetLong() {
    unsigned char bytes[4];
    Read(bytes, 4, "GetLong");
    // The unsigned value is cast to int32, so FD FF FF FF reads back as -3.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(LoadLittleEndian(bytes, 4)));
}

double TypedStreamReader::GetDouble() {
    unsigned char bytes[8];
    Read(bytes, 8, "GetDouble");
    return std::bit_cast<double>(LoadLittleEndian(bytes, 8));
}

std::string TypedStreamReader::GetString() {
    std::int32_t length;
    try {
        length = GetLong();
    } catch (const ExceptionBase& e) {
        WriteLog("DeSerializer::GetString: GetLong threw exception.");
        DescribeToLog(e);
        throw;
    }
    // A negative or oversized length would read past the end of the stream:
    // refuse it as a short read before anything is allocated.
    if (length < 0 || static_cast<std::uint64_t>(length) > BytesLeft()) {
        // A prefix of 100 with 40 bytes left ends here, before any memory is allocated.
        WriteLog("DeSerializer::GetString: bytesRead not correct");
        throw ExceptionsDeSerializer(ExceptionsDeSerializer::kShortRead);
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    // Zero length reads nothing more and returns an empty string.
    if (length == 0) return text;
    Read(text.data(), static_cast<std::uint32_t>(length), "GetString");
    return text;
}

bool TypedStreamReader::GetBool() {
    std::uint32_t mark;
    try {
        mark = static_cast<std::uint32_t>(GetLong());
    } catch (const ExceptionBase& e) {
        WriteLog("DeSerializer::GetBool: GetLong threw exception.");
        DescribeToLog(e);
        throw;
    }
    // Logs the raw mark of every bool read, whether or not it is valid.
    WriteLog("DeSerializer::GetBool boolean %x", mark);
    if (mark == kBoolTrueMark) return true;
    if (mark == kBoolFalseMark) return false;
    // Any value other than the two marks is refused rather than being read as true or false.
    WriteLog("DeSerializer::GetBool: Bool data corrupted.");
    throw ExceptionsDeSerializer(ExceptionsDeSerializer::kBadBool);
}
