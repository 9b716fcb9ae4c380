// A REXX value: a byte string shared by the variables and expressions that hold it, with a machine
// integer beside the text whenever the text is a plain whole number, so that counting loops and
// integer arithmetic never convert text back and forth.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

class Value {
public:
    Value() : data_(empty_data()) {}
    Value(std::string text) : data_(std::make_shared<Data>(std::move(text))) {}
    Value(std::string_view text) : data_(std::make_shared<Data>(std::string(text))) {}
    Value(const char* text) : Value(std::string_view(text)) {}
    // A computed integer; its text is the plain digits.
    static Value from_integer(int64_t n);

    const std::string& text() const { return data_->text; }
    std::string_view view() const { return data_->text; }
    size_t size() const { return data_->text.size(); }
    bool empty() const { return data_->text.empty(); }

    // The machine integer of a text made of an optional sign and digits ("007", "-12"), or of a
    // computed whole number; none for anything else or for magnitudes beyond 64 bits.
    std::optional<int64_t> integer() const;

    // Appends in place when nobody else shares the text, so that s = s || x stays linear.
    void append(std::string_view tail);
    bool same_object(const Value& other) const { return data_ == other.data_; }

private:
    struct Data {
        explicit Data(std::string t) : text(std::move(t)) {}
        std::string text;
        mutable int8_t integer_state = 0;  // 0 unknown, 1 has one, -1 has none
        mutable int64_t integer = 0;
    };
    static const std::shared_ptr<Data>& empty_data();
    std::shared_ptr<Data> data_;
};

// Reads an optional sign and decimal digits, nothing else; none when the text is anything more or
// the magnitude does not fit 64 bits.
std::optional<int64_t> read_plain_integer(std::string_view text);

}  // namespace orvane
