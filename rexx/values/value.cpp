#include "rexx/values/value.h"

#include <charconv>

namespace orvane {

const std::shared_ptr<Value::Data>& Value::empty_data() {
    static const std::shared_ptr<Data> empty = std::make_shared<Data>(std::string());
    return empty;
}

void Value::materialize() const {
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, small_).ptr;
    data_ = make_data(std::string(buffer, end));
    data_->integer_state = 1;
    data_->integer = small_;
}

std::optional<int64_t> Value::read_integer() const {
    auto n = read_plain_integer(data_->text);
    data_->integer_state = n ? 1 : -1;
    if (n) data_->integer = *n;
    return n;
}

void Value::append(std::string_view tail) {
    if (data_ && data_.use_count() == 1 && data_ != empty_data()) {
        data_->text.append(tail);
        data_->integer_state = 0;
        return;
    }
    std::string joined;
    joined.reserve(size() + tail.size());
    joined.append(text()).append(tail);
    data_ = make_data(std::move(joined));
}

std::optional<int64_t> read_plain_integer(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size() || text.size() - i > 18) return std::nullopt;
    int64_t n = 0;
    for (; i < text.size(); ++i) {
        unsigned char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return negative ? -n : n;
}

}  // namespace orvane
