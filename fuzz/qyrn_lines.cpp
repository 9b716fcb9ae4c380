// qyrn's reading of a line, without running it: the first expansion, the split into blocks and the
// chain of commands with its redirections, the late expansion of each command, and the whole text
// as a SET /a expression. The first byte, when odd, turns delayed expansion on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/sandbox.h"
#include "qyrn/core/blocks.h"
#include "qyrn/core/expansion.h"
#include "qyrn/core/int_eval.h"
#include "qyrn/core/interpreter.h"
#include "qyrn/core/parser.h"

namespace {

// Each command of the chain as it would take its words; a block's lines go the same way.
void parse(qyrn::Interpreter& interpreter, const std::string& line, int depth) {
    auto parsed = qyrn::parse_line(interpreter, line);
    if (!parsed) return;
    for (const qyrn::Link& link : parsed->chain) {
        qyrn::expand_text(interpreter, link.text);
        std::size_t open = qyrn::find_block_start(link.text);
        if (open == std::string::npos || depth > 8) continue;
        std::size_t close = qyrn::find_block_end(link.text, open);
        if (close == std::string::npos) continue;
        for (const std::string& inner : qyrn::split_block_lines(link.text.substr(open + 1, close - open - 1)))
            parse(interpreter, inner, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::enter_sandbox(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    qyrn::Interpreter interpreter;
    interpreter.options.delayed_expansion = (data[0] & 1) != 0;
    interpreter.variables.set("x", "abc def");
    interpreter.variables.set("n", "12");
    interpreter.variables.set("path", "C:\\DIR;D:\\OTHER");
    interpreter.parameters.set('0', "C:\\DIR\\X.BAT");
    interpreter.parameters.set('1', "\"quoted value\"");
    interpreter.parameters.set('2', "dir/name.txt");

    qyrn::int_eval(text, [&](const std::string& name) {
        const std::string* value = interpreter.variables.find(name);
        return value ? static_cast<std::int32_t>(std::strtol(value->c_str(), nullptr, 0)) : 0;
    });
    std::string line = qyrn::expand_percent_variables(interpreter, text);
    if (qyrn::is_line_complete(line)) parse(interpreter, line, 0);
    return 0;
}
