// Raising numbered REXX errors. raise_error builds the secondary text from the message table and
// the inserts, and leaves by throwing RexxError; the clause interpreter offers it to a SYNTAX (or,
// for error 4, HALT) trap and otherwise the run reports it and ends with status -number.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>

namespace orvane {

// One value for a conversion of a message text: text for %s, a number for %d and %x, a character
// for %c.
class ErrorInsert {
public:
    ErrorInsert(std::string_view text) : text_(text) {}
    ErrorInsert(const std::string& text) : text_(text) {}
    ErrorInsert(const char* text) : text_(text) {}
    ErrorInsert(int n) : number_(n), is_number_(true) {}
    ErrorInsert(int64_t n) : number_(n), is_number_(true) {}
    ErrorInsert(size_t n) : number_(static_cast<int64_t>(n)), is_number_(true) {}
    ErrorInsert(char c) : text_(1, c), is_char_(true) {}

    const std::string& text() const { return text_; }
    int64_t number() const { return number_; }
    bool is_number() const { return is_number_; }
    bool is_char() const { return is_char_; }

private:
    std::string text_;
    int64_t number_ = 0;
    bool is_number_ = false;
    bool is_char_ = false;
};

struct RexxError {
    int number = 0;
    int subcode = 0;
    std::string secondary;  // the filled secondary text, empty for subcode 0
    bool offered = false;   // already offered to the traps of the level that raised it
    int line = -1;          // the line it was raised at, once known
};

[[noreturn]] void raise_error(int number, int subcode = 0, std::initializer_list<ErrorInsert> inserts = {});

// 49.1, naming the place in our own code where a consistency check failed.
[[noreturn]] void raise_internal_error(std::string_view description,
                                       std::source_location where = std::source_location::current());

// Fills %s %d %c %x and %% of a message text from the inserts, in order; every other byte, and
// the bytes of every insert, is copied as it stands. A conversion without an insert stays empty.
std::string fill_message(std::string_view text, std::initializer_list<ErrorInsert> inserts);

// The text of number.subcode as shown: cut at its '|'. With names, each conversion is replaced by
// its placeholder name (ERRORTEXT). English only skips the language chosen for the messages.
std::string message_text(int number, int subcode, bool with_names = false, bool english_only = false);
// The text of number.subcode in the chosen language, filled with the inserts.
std::string message_with_inserts(int number, int subcode, std::initializer_list<ErrorInsert> inserts);

// "Error 40.3: ..." and the main line "Error 40 running "x", line 5: ...".
std::string secondary_error_line(const RexxError& error);
std::string main_error_line(int number, std::string_view program, int line);

}  // namespace orvane
