#pragma once

#include <optional>
#include <string>
#include <utility>

namespace quenlith {

// What went wrong while reading a file: the line (1-based, 0 when unknown) and what was wrong.
struct ParseError {
    int line = 0;
    std::string message; // UTF-8: file text it quotes is converted first
};

// A parsed value or the reason it could not be parsed. Readers fill a new object and hand it
// back whole, so a failure never leaves half-replaced state behind.
template <class T> class Parsed {
  public:
    Parsed(T value) : value_(std::move(value)) {}
    Parsed(ParseError error) : error_(std::move(error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }
    const ParseError& error() const { return error_; }

  private:
    std::optional<T> value_;
    ParseError error_;
};

} // namespace quenlith
