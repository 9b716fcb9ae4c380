#include "qyrn/libQyrn/dynamic_string.h"

namespace qyrn {

void DynamicString::make_room(size_t length) {
    size_t needed = (length & ~(step - 1)) + step;
    if (capacity_ < needed) {
        capacity_ = needed;
        text_.reserve(needed - 1);
    }
}

void DynamicString::assign(std::string_view text) {
    make_room(text.size());
    text_.assign(text);
}

void DynamicString::append(std::string_view text) {
    make_room(text_.size() + text.size());
    text_.append(text);
}

void DynamicString::append(char c) {
    make_room(text_.size() + 1);
    text_.push_back(c);
}

void DynamicString::replace_all(std::string_view pattern, std::string_view replacement) {
    if (pattern.empty()) return;
    DynamicString work;
    size_t from = 0;
    for (size_t at; (at = text_.find(pattern, from)) != std::string::npos; from = at + pattern.size()) {
        work.append(std::string_view(text_).substr(from, at - from));
        work.append(replacement);
    }
    work.append(std::string_view(text_).substr(from));
    assign(work.view());
}

bool DynamicString::read_line(std::string_view text, size_t& position) {
    text_.clear();
    if (position >= text.size()) return false;
    size_t end = text.find_first_of("\r\n", position);
    if (end == std::string_view::npos) {
        // Reading doubles the buffer until the line fits, as a stream read would.
        size_t length = text.size() - position;
        while (capacity_ <= length) capacity_ *= 2;
        text_.reserve(capacity_ - 1);
        text_.assign(text.substr(position));
        position = text.size();
        return true;
    }
    size_t length = end - position + 1;
    while (capacity_ <= length) capacity_ *= 2;
    text_.reserve(capacity_ - 1);
    text_.assign(text.substr(position, end - position));
    text_.push_back('\n');
    position = end + 1;
    if (text[end] == '\r' && position < text.size() && text[position] == '\n') ++position;
    return true;
}

}  // namespace qyrn
