// CHANGE's engine, shared with SCHANGE, whose screen asks at each occurrence whether to change it.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/core/last_operations.h"
#include "editor/core/line_list.h"

namespace pux {

class Editor;

enum class ChangeAnswer : std::uint8_t { toggle, next, quit };

// Asked at each occurrence that would be changed: where it is, how long it now is, and whether it is
// changed at the moment. The screen shows it, with the line's text as it now stands, and returns the
// key's meaning.
class ChangeQuestion {
public:
    virtual ~ChangeQuestion() = default;
    virtual ChangeAnswer ask_about(LineNumber line, std::string_view text, std::int64_t column, std::int64_t length,
                                   bool changed) {
        (void)text;
        return ask(line, column, length, changed);
    }
    virtual ChangeAnswer ask(LineNumber, std::int64_t, std::int64_t, bool) { return ChangeAnswer::quit; }
};

// SCHANGE's question on the terminal: the occurrence is shown on its line with a prompt, and a key
// answers.
int command_schange(Editor& editor, std::string_view operands);

// Changes the occurrences that the operands name; with a question, only those the user keeps.
int change_text(Editor& editor, std::string_view operands, LastOp memory, ChangeQuestion* question);

}  // namespace pux
