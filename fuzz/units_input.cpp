// units definitions and expressions. The input is a definitions text, then a line that holds only
// "%%", then pairs of lines: what you have and what you want (an empty want shows the have value's
// definition). The definitions are read as a units file is, from the scratch folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz/sandbox.h"
#include "platform/files.h"
#include "platform/output.h"
#include "units/answer.h"
#include "units/calculator.h"
#include "units/display.h"
#include "units/reader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::enter_sandbox(argc, argv);
    return 0;
}

namespace {

std::string_view next_line(std::string_view& text) {
    std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(line.size() < text.size() ? line.size() + 1 : line.size());
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t split = input.find("\n%%\n");
    std::string_view definitions = input.substr(0, split);
    std::string_view expressions = split == std::string_view::npos ? std::string_view{} : input.substr(split + 4);
    if (!platform::replace_file("definitions", definitions)) return 0;

    platform::StandardOutput out("units", 1);
    units::Calculator calc("units", out);
    units::Counts counts;
    if (units::readunits(calc, "definitions", counts) == units::ReadResult::cannot_open) return 0;
    while (!expressions.empty()) {
        std::string have_text(next_line(expressions));
        std::string want_text(next_line(expressions));
        units::UnitProduct have, want;
        if (units::evaluateinput(calc, have, have_text, 10) != 0) continue;
        if (want_text.empty()) {
            units::printdefinition(calc, have_text, have);
            continue;
        }
        if (units::evaluateinput(calc, want, want_text, 10) != 0) continue;
        units::printconversion(calc, have_text, have, want_text, want);
    }
    out.flush();
    return 0;
}
