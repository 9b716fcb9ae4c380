// A REXX value: a byte string shared by the variables and expressions that hold it, with a machine
// integer beside the text whenever the text is a plain whole number, so that counting loops and
// integer arithmetic never convert text back and forth. A computed integer is held inline and
// gets its text only when someone reads it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rexx/memory/pool.h"

namespace orvane {

class Value {
public:
    Value() : data_(empty_data()) {}
    Value(std::string text) : data_(make_data(std::move(text))) {}
    Value(std::string_view text) : data_(make_data(std::string(text))) {}
    Value(const char* text) : Value(std::string_view(text)) {}
    // A computed integer; its text is the plain digits.
    static Value from_integer(int64_t n) {
        Value v(inline_tag{});
        v.small_ = n;
        return v;
    }

    const std::string& text() const {
        if (!data_) [[unlikely]]
            materialize();
        return data_->text;
    }
    std::string_view view() const { return text(); }
    size_t size() const { return text().size(); }
    bool empty() const { return text().empty(); }

    // The machine integer of a text made of an optional sign and digits ("007", "-12"), or of a
    // computed whole number; none for anything else or for magnitudes beyond 64 bits.
    std::optional<int64_t> integer() const {
        if (!data_) return small_;
        if (data_->integer_state > 0) return data_->integer;
        if (data_->integer_state < 0) return std::nullopt;
        return read_integer();
    }

    // Appends in place when nobody else shares the text, so that s = s || x stays linear.
    void append(std::string_view tail);
    bool same_object(const Value& other) const { return data_ && data_ == other.data_; }

private:
    struct inline_tag {};
    explicit Value(inline_tag) {}
    struct Data {
        explicit Data(std::string t) : text(std::move(t)) {}
        std::string text;
        mutable int8_t integer_state = 0;  // 0 unknown, 1 has one, -1 has none
        mutable int64_t integer = 0;
    };
    static const std::shared_ptr<Data>& empty_data();
    static std::shared_ptr<Data> make_data(std::string text) {
        return std::allocate_shared<Data>(PoolAllocator<Data>(), std::move(text));
    }
    std::optional<int64_t> read_integer() const;
    void materialize() const;

    mutable std::shared_ptr<Data> data_;  // null while an inline integer has no text yet
    int64_t small_ = 0;
};

// Reads an optional sign and decimal digits, nothing else; none when the text is anything more or
// the magnitude does not fit 64 bits.
std::optional<int64_t> read_plain_integer(std::string_view text);

}  // namespace orvane
