// Cutting a file's bytes into lines: LF, CR LF and a lone CR each end a line, the bytes after the
// last line end form one more line, and Ctrl-Z bytes at the very end of the file are dropped.
// Fed in chunks, so that a large file is never held whole beside its lines.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pux {

// The line end a file was read with, in the numbering of EOLOUT.
enum class LineEnd : std::uint8_t { none = 0, lf = 1, crlf = 2, cr = 3 };

class LineSplitter {
public:
    struct Options {
        std::int64_t width;           // the longest line accepted
        std::int64_t first_line = 1;  // lines before this one (counted from 1) are skipped
        std::int64_t max_lines = 0;   // 0: no limit
    };
    // Receives each line kept; its text is valid only during the call.
    using Sink = std::function<void(std::string_view)>;

    LineSplitter(Options options, Sink sink) : options_(options), sink_(std::move(sink)) {}

    // Takes the next bytes of the file. False once a line was too long or max_lines were kept.
    bool feed(std::string_view bytes);
    // The end of the file: the carried bytes, if any, are the last line.
    bool finish();

    // The number (from 1) of the first line longer than the width, once found.
    std::optional<std::int64_t> too_long_line() const { return too_long_; }
    LineEnd first_line_end() const { return first_end_; }
    std::int64_t lines_kept() const { return kept_; }
    std::size_t longest() const { return longest_; }

private:
    bool line(std::string_view text, LineEnd end);
    bool done() const { return too_long_ || (options_.max_lines != 0 && kept_ >= options_.max_lines); }

    Options options_;
    Sink sink_;
    std::string carried_;
    bool pending_cr_ = false;  // the previous chunk ended in CR; an LF may still follow
    std::int64_t seen_ = 0;
    std::int64_t kept_ = 0;
    std::size_t longest_ = 0;
    LineEnd first_end_ = LineEnd::none;
    std::optional<std::int64_t> too_long_;
};

}  // namespace pux
