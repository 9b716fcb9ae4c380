// The choices the command line makes, read by every part of the calculator.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace units {

struct Settings {
    std::optional<std::string> output_format;
    char type = 'g';
    int digits = 8;
    bool quiet = false;
    int check = 0;    // 1: check the definitions; 2: naming each one as it is checked
    int verbose = 1;  // 0 compact, 1 default, 2 verbose
    bool round = false;
    bool strict = false;
    bool one_line = false;
    bool show_factor = false;
    bool unit_lists = true;
    bool minus = true;  // '-' subtracts; off, it multiplies
    bool oldstar = false;
    std::string locale;
    std::optional<std::string> history_file;
    std::optional<std::string> log_file;
    std::vector<std::string> files;
    bool show_version = false;
};

}  // namespace units
