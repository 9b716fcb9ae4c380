#include "tools/bytechart/bytechart.h"

#include "platform/output.h"

namespace bytechart {

namespace {

// Bell, backspace, tab, line feed, vertical tab, form feed, carriage return, shift out; cancel,
// substitute, escape.
bool disturbs_terminal(int code) {
    return (code >= 0x07 && code <= 0x0e) || (code >= 0x18 && code <= 0x1b);
}

}  // namespace

std::string chart() {
    std::string text;
    for (int code = 0x00; code <= 0xfe; ++code) {
        text += disturbs_terminal(code) ? ' ' : static_cast<char>(code);
        if (code % 16 == 15 || code == 0xfe) text += '\n';
    }
    return text;
}

int main() {
    platform::StandardOutput out("bytechart");
    out.write(chart());
    return out.finish();
}

}  // namespace bytechart
