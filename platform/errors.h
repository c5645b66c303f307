#pragma once
// The errors a command can end with, by kind. The program's error guard
// catches PlatformError and words the report of its kind (app/); nothing
// here is a sentence.

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class ErrorKind {
    InvalidOperation,  // such as 0/0
    DivisionByZero,    // a finite non-zero value divided by zero
    Overflow,          // a result too large for the format it is stored in
    NotANumber,        // an input text that is not a number
};

class PlatformError : public std::exception {
public:
    explicit PlatformError(ErrorKind kind, std::string_view text = {})
        : kind_(kind), text_(std::make_shared<const std::string>(text)) {}

    ErrorKind Kind() const noexcept { return kind_; }

    // For NotANumber, the input text, whole, as typed: NUL bytes and all.
    // Shared, so that copying the error cannot throw.
    const std::string& Text() const noexcept { return *text_; }

    // The kind's name, for a developer's log: never shown to the user.
    const char* what() const noexcept override {
        switch (kind_) {
        case ErrorKind::InvalidOperation: return "platform::ErrorKind::InvalidOperation";
        case ErrorKind::DivisionByZero: return "platform::ErrorKind::DivisionByZero";
        case ErrorKind::Overflow: return "platform::ErrorKind::Overflow";
        case ErrorKind::NotANumber: return "platform::ErrorKind::NotANumber";
        }
        return "platform::PlatformError";
    }

private:
    ErrorKind kind_;
    std::shared_ptr<const std::string> text_;
};

// Invalid floating-point operation, such as 0/0.
class EInvalidOp : public PlatformError {
public:
    EInvalidOp() : PlatformError(ErrorKind::InvalidOperation) {}
};

// A finite non-zero value divided by zero.
class EZeroDivide : public PlatformError {
public:
    EZeroDivide() : PlatformError(ErrorKind::DivisionByZero) {}
};

// A result too large for the format it is stored in.
class EOverflow : public PlatformError {
public:
    EOverflow() : PlatformError(ErrorKind::Overflow) {}
};

// An input text that is not a number; it carries the text whole, as typed,
// NUL bytes and all.
class EConvertError : public PlatformError {
public:
    explicit EConvertError(std::string_view text) : PlatformError(ErrorKind::NotANumber, text) {}
};

} // namespace platform
