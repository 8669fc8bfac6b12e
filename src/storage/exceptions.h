// Exceptions of the typed stream and the account-information record. Each
// carries only a code; its class turns it into a header and a message that
// it reports, line by line, to a ReporterBase. They never reach the user.
#pragma once

#include <cstdint>
#include <iterator>

class ReporterBase;

class ExceptionBase {
public:
    virtual ~ExceptionBase() = default;
    virtual void Describe(ReporterBase& reporter) const = 0;
};

// Reports the two lines every exception gives: its header, then its message.
void DescribeException(ReporterBase& reporter, const char* header, const char* message);

// One exception class serves every family: Texts names its codes and holds
// the log's texts for them (trailing blanks and commas are as the log has
// always shown them). The families stay distinct types, so a caller can
// catch a foreign version apart from a short read.
template <class Texts>
class CodedException : public ExceptionBase, public Texts {
public:
    explicit CodedException(std::int32_t code) : m_Code(code) {}
    std::int32_t Code() const { return m_Code; }
    static const char* Header() { return Texts::kHeader; }
    const char* Message() const {
        constexpr auto count = static_cast<std::int32_t>(std::size(Texts::kMessages));
        return m_Code >= 0 && m_Code < count ? Texts::kMessages[m_Code] : Texts::kUnknown;
    }
    void Describe(ReporterBase& reporter) const override { DescribeException(reporter, Header(), Message()); }

private:
    std::int32_t m_Code;
};

// The account-information file does not carry our version text or number.
struct AccountInfoErrorTexts {
    static constexpr std::int32_t kVersionText = 0;
    static constexpr std::int32_t kVersionNumber = 1;

    static constexpr const char* kHeader = "ExceptionsInitialization Error: ";
    static constexpr const char* kMessages[] = {
        "Initialization: Version type is incorrect.",
        "Initialization: Version number is incorrect.",
    };
    static constexpr const char* kUnknown = "Initialization class unknown problem,";
};

struct SerializerErrorTexts {
    static constexpr std::int32_t kCannotCreate = 0;
    static constexpr std::int32_t kWriteFailed = 1;
    static constexpr std::int32_t kShortWrite = 2;

    static constexpr const char* kHeader = "ExceptionsSerializer Error: ";
    static constexpr const char* kMessages[] = {
        "Serializer: File not found.",
        "Serializer: WriteFile was not successful.",
        "Serializer: Number of bytes written not correct.",
    };
    static constexpr const char* kUnknown = "Serializer unknown problem,";
};

struct DeSerializerErrorTexts {
    static constexpr std::int32_t kCannotOpen = 0;
    static constexpr std::int32_t kNoFileSize = 1;
    static constexpr std::int32_t kReadFailed = 2;
    static constexpr std::int32_t kShortRead = 3;
    static constexpr std::int32_t kBadBool = 4;

    static constexpr const char* kHeader = "DeSerializerExceptions Error: ";
    static constexpr const char* kMessages[] = {
        "DeSerializer: File not found.",
        "DeSerializer: Invalid file size.",
        "DeSerializer: ReadFile not successful.",
        "DeSerializer: Number of bytes read is not correct.",
        "DeSerializer: Boolean value read is corrupted.",
    };
    // The reader's unknown code shares the writer's text.
    static constexpr const char* kUnknown = "Serializer unknown problem,";
};

using ExceptionsAccountInfo = CodedException<AccountInfoErrorTexts>;
using ExceptionsSerializer = CodedException<SerializerErrorTexts>;
using ExceptionsDeSerializer = CodedException<DeSerializerErrorTexts>;
