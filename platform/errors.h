#pragma once
// The errors a command can end with. The window's error guard catches
// PlatformError and shows what() followed by a period.

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

// An input text that is not a number; the message quotes it as typed.
class EConvertError : public PlatformError {
public:
    explicit EConvertError(std::string_view text) : PlatformError(Message(text)) {}

private:
    static std::string Message(std::string_view text) {
        static constexpr std::string_view kTail = "' is not a valid floating point value";
        std::string message(text.size() + 1 + kTail.size(), '\'');
        text.copy(message.data() + 1, text.size());
        kTail.copy(message.data() + 1 + text.size(), kTail.size());
        return message;
    }
};

} // namespace platform
