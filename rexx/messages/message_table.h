// The English text of every error the interpreter raises. Subcode 0 is a number's main text, the
// others its secondary texts. A text that takes inserts ends with '|' and the comma-separated names
// of its placeholders; nothing from the '|' on is shown.
#pragma once

#include <span>
#include <string_view>

namespace orvane {

struct MessageRow {
    int number;
    int subcode;
    std::string_view text;
};

std::span<const MessageRow> message_table();

// The stored text of number.subcode, '|' and names included; empty when there is no such row.
std::string_view find_message(int number, int subcode);

}  // namespace orvane
