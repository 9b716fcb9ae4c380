// The editor on a pseudo-terminal, editing f.txt in a scratch directory: where the tests of what
// the editor shows start from.
#pragma once

#include <string>
#include <string_view>

#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace pux::testing {

struct ScreenEditing {
    harness::ScratchDir dir;
    harness::Screen screen;

    explicit ScreenEditing(const std::string& contents = "one\ntwo\n", int rows = 24, int columns = 80)
        : screen(start(dir, contents, rows, columns)) {}

    // Types a command on the command line and enters it.
    void command(std::string_view text) {
        screen.send(text);
        screen.send(harness::keys::enter);
    }
    // The message area: rows 1 to 5.
    std::string area() const {
        std::string rows;
        for (int r = 1; r <= 5; ++r) rows += screen.row(r) + "\n";
        return rows;
    }
    bool wait_for_area(const std::string& rows) {
        return screen.wait_until([&](const harness::Screen&) { return area() == rows; });
    }
    // The message area's first row, where QUERY answers.
    bool wait_for_message(std::string_view text) {
        return screen.wait_until([&](const harness::Screen& s) { return s.row(1).starts_with(text); });
    }

private:
    static harness::Screen start(const harness::ScratchDir& dir, const std::string& contents, int rows, int columns) {
        dir.write("f.txt", contents);
        return harness::Screen("pux",
                               {.rows = rows, .cols = columns, .args = {"-n", "f.txt"}, .directory = dir.path()});
    }
};

}  // namespace pux::testing
