// The state one run of the calculator shares between its parts: the settings, the definitions, the
// number format, where answers go, and what the parser keeps from one expression to the next.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/output.h"
#include "units/database.h"
#include "units/number_format.h"
#include "units/product.h"
#include "units/settings.h"

namespace units {

// Answers go to standard output and, while a log is open, to the log as well.
class Echo {
public:
    explicit Echo(platform::StandardOutput& out) : out_(out) {}

    void string(std::string_view text) {
        out_.write(text);
        if (log_) (void)std::fwrite(text.data(), 1, text.size(), log_);
    }
    template <typename... Args>
    void print(fmt::format_string<Args...> format, Args&&... args) {
        string(fmt::format(format, std::forward<Args>(args)...));
    }
    // Standard output only: prompts' error carets, search listings and help.
    void screen(std::string_view text) { out_.write(text); }

    std::FILE* log() const { return log_; }
    void set_log(std::FILE* log) { log_ = log; }
    platform::StandardOutput& out() { return out_; }

private:
    platform::StandardOutput& out_;
    std::FILE* log_ = nullptr;
};

// The value a function's parameter stands for while its body is parsed.
struct ActiveParameter {
    std::string name;
    UnitProduct value;
};

struct Calculator {
    Calculator(std::string program_name, platform::StandardOutput& out)
        : program(std::move(program_name)), echo(out), diagnostics{.program = program} {}

    std::string program;
    std::string program_path;  // as the program was started
    Settings settings;
    Database database;
    NumberFormat format;
    Echo echo;
    Diagnostics diagnostics;

    std::optional<UnitProduct> previous_result;  // what '_' stands for
    std::optional<ActiveParameter> parameter;
    int live_products = 0;  // products the parsers hold, nested parses included
    int parse_depth = 0;
    std::optional<std::string> irreduciblename;  // the first name the last reduction could not find
    std::string definition_prefix = "        Definition: ";

    bool isbaseunit(const std::string* name) const { return database.isbaseunit(name); }
    bool isdimlessbase(const std::string* name) const { return database.isdimlessbase(name); }
    SkipTest base_test() const {
        return [this](const std::string* name) { return database.isbaseunit(name); };
    }
    SkipTest dimless_test() const {
        return [this](const std::string* name) { return database.isdimlessbase(name); };
    }
};

}  // namespace units
