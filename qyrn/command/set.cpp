// SET: listing, assigning, asking for and computing variables; SETLOCAL: switching options.
#include <matheval.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "qyrn/command/commands.h"
#include "qyrn/core/arguments.h"
#include "qyrn/core/expansion.h"
#include "qyrn/core/int_eval.h"
#include "qyrn/core/messages.h"

namespace qyrn {
namespace {

int assign(Interpreter& interpreter, std::string_view text) {
    size_t position = 0;
    while (true) {
        position = skip_delimiters(text, position);
        if (position >= text.size()) return 0;
        std::string assignment;
        if (text[position] != '"') {
            assignment = expand_text(interpreter, text.substr(position));
            position = text.size();
        } else if (interpreter.options.compatible) {
            assignment = expand_text(interpreter, text.substr(position + 1));
            if (size_t last = assignment.rfind('"'); last != std::string::npos) assignment.resize(last);
            position = text.size();
        } else {
            auto word = next_argument(interpreter, text, position, "\t\" ");
            if (!word) return 0;
            assignment = std::move(*word);
            if (position < text.size() && text[position] == '"') ++position;
        }
        size_t equals = assignment.find('=');
        // Without a name there is nothing to set, which is no success either.
        if (equals == std::string::npos || trim_right(std::string_view(assignment).substr(0, equals)).empty()) {
            report(interpreter, Error::unexpected, assignment);
            return -1;
        }
        interpreter.variables.set(std::string_view(assignment).substr(0, equals),
                                  std::string_view(assignment).substr(equals + 1));
    }
}

int ask(Interpreter& interpreter, std::string_view text) {
    size_t start = text.find_first_not_of(" \t");
    std::string request = expand_text(interpreter, start == npos ? std::string_view() : text.substr(start));
    size_t equals = request.find('=');
    if (equals == std::string::npos) {
        report(interpreter, Error::unexpected, request);
        return -1;
    }
    interpreter.print(std::string_view(request).substr(equals + 1));
    auto answer = read_input_line(interpreter);
    std::string value = answer ? *answer : "";
    if (size_t lf = value.find('\n'); lf != std::string::npos) value.resize(lf);
    interpreter.variables.set(std::string_view(request).substr(0, equals), value);
    return 0;
}

std::int32_t integer_variable(Interpreter& interpreter, const std::string& name) {
    const std::string* value = interpreter.variables.find(name);
    return value ? std::atoi(value->c_str()) : 0;
}

double float_variable(Interpreter& interpreter, const std::string& name) {
    const std::string* value = interpreter.variables.find(name);
    if (!value || *value == "nan" || *value == "inf") return 0;
    return std::atof(value->c_str());
}

struct Assignment {
    std::string name;
    char op = 0;           // the compound operator, or 0
    bool logical = false;  // &&= and ||=
    std::string expression;
};

// "name op= expression": the name trimmed, the operator the character before '='.
Assignment split_assignment(std::string_view text, size_t equals, std::string_view operators) {
    Assignment a;
    a.expression = std::string(text.substr(equals + 1));
    std::string_view before = text.substr(0, equals);
    if (!before.empty() && operators.find(before.back()) != npos) {
        a.op = before.back();
        before.remove_suffix(1);
        if ((a.op == '&' || a.op == '|') && before.size() > 1 && before.back() == a.op) {
            a.logical = true;
            before.remove_suffix(1);
        }
    }
    a.name = trim_right(before);
    return a;
}

int set_integer(Interpreter& interpreter, std::string expression) {
    expression += '\n';
    size_t start = expression.find_first_not_of(" \t");
    std::string_view text = std::string_view(expression).substr(start == npos ? expression.size() : start);
    size_t equals = text.find('=');
    if (equals == npos) {
        report(interpreter, Error::invalid_expression, text.substr(0, text.size() - 1));
        return -1;
    }
    Assignment a = split_assignment(text, equals, "+-*/^&|");
    IntEvalResult e =
        int_eval(a.expression, [&](const std::string& name) { return integer_variable(interpreter, name); });
    interpreter.print(e.ignored);
    if (e.state == IntEvalResult::State::syntax_error) {
        std::string shown = a.expression;
        if (!shown.empty() && shown.back() == '\n') shown.pop_back();
        report(interpreter, Error::invalid_expression, shown);
        return -1;
    }
    if (e.state == IntEvalResult::State::divide_by_zero) {
        report(interpreter, Error::divide_by_zero);
        return -1;
    }
    auto wrap = [](std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); };
    std::int32_t v = a.op ? integer_variable(interpreter, a.name) : 0, r = e.value;
    std::int32_t result = r;
    switch (a.op) {
    case '+': result = wrap(std::int64_t{v} + r); break;
    case '-': result = wrap(std::int64_t{v} - r); break;
    case '*': result = wrap(std::int64_t{v} * r); break;
    case '/':
        if (r == 0) {
            report(interpreter, Error::divide_by_zero);
            return -1;
        }
        result = (v == INT32_MIN && r == -1) ? INT32_MIN : v / r;
        break;
    case '^': result = v ^ r; break;
    case '&': result = a.logical ? (v != 0 && r != 0) : (v & r); break;
    case '|': result = a.logical ? (v != 0 || r != 0) : (v | r); break;
    }
    if (!interpreter.script_mode) interpreter.print("\t\t\t\t\t\t" + std::to_string(result));
    interpreter.variables.set(a.name, std::to_string(result));
    return 0;
}

int set_float(Interpreter& interpreter, const std::string& expression) {
    size_t start = expression.find_first_not_of(' ');
    if (start == npos) {
        report(interpreter, Error::expected_more, "SET");
        return -1;
    }
    std::string_view text = std::string_view(expression).substr(start);
    size_t equals = text.find('=');
    if (equals == npos) {
        report(interpreter, Error::invalid_expression, text);
        return -1;
    }
    Assignment a = split_assignment(text, equals, "+-*/");
    std::unique_ptr<void, void (*)(void*)> evaluator(evaluator_create(a.expression.data()), evaluator_destroy);
    if (!evaluator) {
        report(interpreter, Error::invalid_expression, a.expression);
        return -1;
    }
    char** names = nullptr;
    int count = 0;
    evaluator_get_variables(evaluator.get(), &names, &count);
    std::vector<double> values;
    values.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) values.push_back(float_variable(interpreter, names[i]));
    double e = evaluator_evaluate(evaluator.get(), count, names, values.data());
    double v = a.op ? float_variable(interpreter, a.name) : 0;
    double result = a.op == '+' ? v + e : a.op == '-' ? v - e : a.op == '*' ? v * e : a.op == '/' ? v / e : e;
    char buffer[64];
    (void)std::snprintf(buffer, sizeof buffer, "%.16g", result);
    if (!interpreter.script_mode) interpreter.print(std::string("\t\t\t\t") + buffer);
    interpreter.variables.set(a.name, buffer);
    return 0;
}

int compute(Interpreter& interpreter, std::string_view text, bool floats) {
    size_t position = 0;
    while (auto word = next_argument(interpreter, text, position, "\",")) {
        int result = floats ? set_float(interpreter, *word) : set_integer(interpreter, *word);
        if (result != 0) return -1;
    }
    return 0;
}

}  // namespace

int command_set(Interpreter& interpreter, std::string& line) {
    Words words(interpreter, line, 3);
    auto word = words.next_cut(5);
    if (!word) {
        for (const Variable& v : interpreter.variables.all()) interpreter.print(v.name + "=" + v.value + "\n");
        return 0;
    }
    if (*word == "/?") {
        show_help(interpreter, Help::set);
        return -1;
    }
    if (starts_with_ignore_case(*word, "/a")) {
        size_t at = word->size() > 2 && (*word)[2] == ':' ? 3 : 2;
        char mode = at < word->size() ? (*word)[at] : '\0';
        bool floats = mode == 'f' || mode == 'F'   ? true
                      : mode == 'i' || mode == 'I' ? false
                                                   : interpreter.options.floats;
        return compute(interpreter, words.rest(), floats) == 0 ? 0 : -1;
    }
    if (equals_ignore_case(*word, "/p")) return ask(interpreter, words.rest()) == 0 ? 0 : -1;
    return assign(interpreter, std::string_view(line).substr(3)) == 0 ? 0 : -1;
}

int command_setlocal(Interpreter& interpreter, std::string& line) {
    Words words(interpreter, line, 8);
    Options& o = interpreter.options;
    while (auto word = words.next_cut(260)) {
        if (*word == "/?") {
            show_help(interpreter, Help::setlocal);
            return 0;
        }
        if (equals_ignore_case(*word, "ENABLEDELAYEDEXPANSION"))
            o.delayed_expansion = true;
        else if (equals_ignore_case(*word, "DISABLEDELAYEDEXPANSION"))
            o.delayed_expansion = false;
        else if (equals_ignore_case(*word, "ENABLEFLOATS"))
            o.floats = true;
        else if (equals_ignore_case(*word, "DISABLEFLOATS"))
            o.floats = false;
        else if (equals_ignore_case(*word, "CMDLYCORRECT"))
            o.compatible = true;
        else if (equals_ignore_case(*word, "CMDLYINCORRECT"))
            o.compatible = false;
        else if (equals_ignore_case(*word, "ENABLEEXTENSIONS") || equals_ignore_case(*word, "DISABLEEXTENSION"))
            continue;
        else {
            report(interpreter, Error::unexpected, *word);
            return 1;
        }
    }
    return 0;
}

}  // namespace qyrn
