// The one reader of built-in arguments: every typed read of an argument goes through here, so that
// a bad argument always gives the same 40.x error naming the function, the argument and its text.
// The interpreter has already checked the argument counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "rexx/eval/function_call.h"

namespace orvane::builtins {

using Count = std::int64_t;

class Arguments {
public:
    explicit Arguments(FunctionCall& call, std::string_view name = {})
        : call_(call), name_(name.empty() ? call.name : name) {}

    bool exists(std::size_t n) const { return call_.exists(n); }
    std::size_t count() const { return call_.count(); }
    std::string_view name() const { return name_; }
    FunctionCall& call() const { return call_; }

    // The text of an argument; an omitted one reads as empty.
    std::string_view text(std::size_t n) const;
    std::optional<std::string_view> optional_text(std::size_t n) const;

    // Whole numbers that fit 32 bits: 40.12 when not whole or larger, 40.14 below 1 (positive) or
    // 40.13 below 0 (non-negative).
    Count positive(std::size_t n) const;
    Count non_negative(std::size_t n) const;
    std::optional<Count> optional_positive(std::size_t n) const;
    std::optional<Count> optional_non_negative(std::size_t n) const;
    Count positive_or(std::size_t n, Count fallback) const { return optional_positive(n).value_or(fallback); }
    Count non_negative_or(std::size_t n, Count fallback) const { return optional_non_negative(n).value_or(fallback); }
    // A place in a stream, which may lie beyond what 32 bits count: any positive whole number.
    std::optional<Count> optional_positive_offset(std::size_t n) const;
    // Any whole number: 40.11 otherwise.
    Count whole(std::size_t n) const;

    // One character: 40.23 for anything else.
    char character(std::size_t n) const;
    char pad(std::size_t n) const { return exists(n) ? character(n) : ' '; }
    std::optional<char> optional_character(std::size_t n) const;

    // The first letter, upper-cased, of an option word: 40.21 when empty, 40.28 when not one of
    // letters or extension letters; an extension letter under OPTIONS STRICT_ANSI is 90.3.
    char option(std::size_t n, std::string_view letters, std::string_view extension = {}) const;
    char option_or(std::size_t n, std::string_view letters, char fallback, std::string_view extension = {}) const {
        return exists(n) ? option(n, letters, extension) : fallback;
    }

    [[noreturn]] void fail(int subcode, std::size_t n) const;

private:
    enum class Width { bits32, bits64 };
    std::optional<Count> whole_value(std::size_t n, Width width = Width::bits32) const;

    FunctionCall& call_;
    std::string_view name_;
};

// A count or a flag as a built-in's result.
inline Value number(Count n) {
    return Value::from_integer(n);
}

// The value of a text that is a whole REXX number fitting 64 bits ("12", " 1.0", "1E3").
std::optional<Count> whole_number(std::string_view text);

}  // namespace orvane::builtins
