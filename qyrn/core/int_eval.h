// The integer expressions of SET /a: 32-bit values that wrap, names valued by the caller, and the
// precedence of this language (lowest first): || and |, then ^, then && and &, then << and >>,
// then + and -, then * / %, then the prefixes - ! ~.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qyrn {

struct IntEvalResult {
    std::int32_t value = 0;
    enum class State { ok, syntax_error, divide_by_zero } state = State::ok;
    std::string ignored;  // characters the scanner does not know, in order; the caller echoes them
};

// The text holds lines ended by LF; the value is that of the last complete line. Each name is looked
// up once for every time it occurs.
IntEvalResult int_eval(std::string_view text, const std::function<std::int32_t(const std::string&)>& variable);

}  // namespace qyrn
