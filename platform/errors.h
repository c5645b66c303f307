#pragma once
// The errors a command can end with. The window's error guard catches
// PlatformError and shows Message() followed by a period.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& message)
        : std::runtime_error(message), message_(std::make_shared<const std::string>(message)) {}

    // The whole message. It may hold NUL bytes, as a quoted input text can,
    // where what() ends at the first of them. Shared, so that copying the
    // error cannot throw.
    const std::string& Message() const noexcept { return *message_; }

private:
    std::shared_ptr<const std::string> message_;
};

// Invalid floating-point operation, such as 0/0.
class EInvalidOp : public PlatformError {
public:
    EInvalidOp() : PlatformError("Invalid floating point operation") {}
};

// A finite non-zero value divided by zero.
class EZeroDivide : public PlatformError {
public:
    EZeroDivide() : PlatformError("Floating point division by zero") {}
};

// A result too large for the format it is stored in.
class EOverflow : public PlatformError {
public:
    EOverflow() : PlatformError("Floating point overflow") {}
};

// An input text that is not a number; the message quotes it whole, as typed,
// NUL bytes and all.
class EConvertError : public PlatformError {
public:
    explicit EConvertError(std::string_view text) : PlatformError(Quoting(text)) {}

private:
    static std::string Quoting(std::string_view text) {
        static constexpr std::string_view kTail = "' is not a valid floating point value";
        std::string message(text.size() + 1 + kTail.size(), '\'');
        text.copy(message.data() + 1, text.size());
        kTail.copy(message.data() + 1 + text.size(), kTail.size());
        return message;
    }
};

} // namespace platform
