// Handlers of the stream functions: LINEIN, LINEOUT, LINES, CHARIN, CHAROUT, CHARS, STREAM.
#include <sys/stat.h>

#include <filesystem>

#include "rexx/builtins/arguments.h"
#include "rexx/builtins/families.h"
#include "rexx/builtins/library.h"
#include "rexx/builtins/strings.h"
#include "rexx/messages/errors.h"

namespace orvane::builtins {

bool NotreadyRaiser::notready(const streams::Stream& stream) {
    return interpreter_.raise_condition(Condition::notready, stream.name(), 100 + stream.error_number());
}

namespace {

using streams::OpenMode;
using streams::StreamState;

Value number(Count n) {
    return Value::from_integer(n);
}
streams::StreamTable& table(FunctionCall& call) {
    return library_state(call.interpreter).streams;
}

}  // namespace

Result builtin_linein(FunctionCall& call) {
    Arguments args(call);
    auto line = args.optional_positive(2);
    Count count = args.non_negative_or(3, 1);
    if (count > 1) raise_error(40, 39, {"LINEIN", args.text(3)});
    NotreadyRaiser sink(call.interpreter);
    auto& stream = table(call).for_input(args.text(1), sink);
    if (line && !stream.seek_read_line(*line, sink)) return Value();
    if (count == 0) return Value();
    return Value(stream.read_line(sink));
}

Result builtin_lineout(FunctionCall& call) {
    Arguments args(call);
    auto line = args.optional_positive(3);
    NotreadyRaiser sink(call.interpreter);
    auto& stream = table(call).for_output(args.text(1), sink);
    if (line && !stream.seek_write_line(*line, sink)) return number(1);
    if (auto text = args.optional_text(2)) return number(stream.write_line(*text, sink) ? 0 : 1);
    if (!line) {
        stream.write_at_end();
        table(call).close(args.text(1));
    }
    return number(0);
}

Result builtin_lines(FunctionCall& call) {
    Arguments args(call);
    bool exact = args.option_or(2, "CN", 'N') == 'C';
    NotreadyRaiser sink(call.interpreter);
    auto name = args.text(1);
    bool had_record = table(call).find(name.empty() ? "<stdin>" : name) != nullptr;
    auto& stream = table(call).for_input(name, sink);
    Count left = stream.lines_left(exact);
    if (!had_record) table(call).close(name);
    return number(left);
}

Result builtin_charin(FunctionCall& call) {
    Arguments args(call);
    auto start = args.optional_positive(2);
    Count length = args.non_negative_or(3, 1);
    NotreadyRaiser sink(call.interpreter);
    auto& stream = table(call).for_input(args.text(1), sink);
    if (start && !stream.seek_read_char(*start, sink)) return Value();
    if (length == 0) return Value();
    return Value(stream.read_chars(length, sink));
}

Result builtin_charout(FunctionCall& call) {
    Arguments args(call);
    auto start = args.optional_positive(3);
    NotreadyRaiser sink(call.interpreter);
    auto& stream = table(call).for_output(args.text(1), sink);
    auto text = args.optional_text(2);
    if (start && !stream.seek_write_char(*start, sink)) return number(text ? static_cast<Count>(text->size()) : 0);
    if (!text) {
        if (!start) table(call).close(args.text(1));
        return number(0);
    }
    return number(static_cast<Count>(text->size()) - stream.write_chars(*text, sink));
}

Result builtin_chars(FunctionCall& call) {
    Arguments args(call);
    args.option_or(2, "CN", 'N');
    NotreadyRaiser sink(call.interpreter);
    auto name = args.text(1);
    bool had_record = table(call).find(name.empty() ? "<stdin>" : name) != nullptr;
    Count left = table(call).for_input(name, sink).chars_left();
    if (!had_record) table(call).close(name);
    return number(left);
}

Result builtin_qualify(FunctionCall& call) {
    Arguments args(call);
    std::error_code error;
    auto path = std::filesystem::absolute(std::string(args.text(1)), error);
    return Value(error ? std::string(args.text(1)) : path.lexically_normal().string());
}

namespace {

std::string state_text(StreamState state) {
    switch (state) {
    case StreamState::ready: return "READY";
    case StreamState::notready: return "NOTREADY";
    case StreamState::error: break;
    }
    return "ERROR";
}

std::string words_upper(std::string_view text) {
    return translate(text, std::nullopt, std::nullopt, ' ');
}

OpenMode open_mode(std::string_view options) {
    if (options.empty()) return OpenMode::both;
    if (options == "READ") return OpenMode::read;
    auto word = options.substr(0, options.find(' '));
    if (word != "WRITE" && word != "BOTH") raise_error(93, 1, {"OPEN", "BOTH READ WRITE ''", options});
    auto after = strip(options.substr(word.size()), StripSide::leading, ' ');
    if (after.empty()) return OpenMode::both;
    if (after == "APPEND") return OpenMode::append;
    if (after == "REPLACE") return OpenMode::replace;
    raise_error(93, 1, {std::string("OPEN ") + std::string(word), "APPEND REPLACE ''", after});
}

Value stream_command(FunctionCall& call, std::string_view name, std::string_view command) {
    NotreadyRaiser sink(call.interpreter);
    auto& streams = table(call);
    std::string words = words_upper(command);
    auto first = words.substr(0, words.find(' '));
    std::string rest = words.size() > first.size() ? strip(words.substr(first.size()), StripSide::both, ' ') : "";
    if (first == "OPEN") {
        auto mode = open_mode(rest);
        auto& stream = streams.open(name, mode, sink);
        if (stream.state() == StreamState::error) return Value("ERROR:" + std::to_string(stream.error_number()));
        return Value("READY:");
    }
    if (first == "CLOSE") {
        streams.close(name);
        return Value("UNKNOWN");
    }
    if (first == "FLUSH") return Value("READY:");
    if (first == "RESET") {
        if (auto* stream = streams.find(name)) stream->reset();
        return Value("READY:");
    }
    if (first == "QUERY") {
        struct stat info {};
        bool exists = ::stat(std::string(name).c_str(), &info) == 0;
        if (rest == "EXISTS") {
            std::error_code error;
            auto path = std::filesystem::absolute(std::string(name), error);
            return Value(exists ? path.lexically_normal().string() : std::string());
        }
        if (rest == "SIZE") return Value(exists && S_ISREG(info.st_mode) ? std::to_string(info.st_size) : "");
        if (auto* stream = streams.find(name)) {
            if (rest == "POSITION" || rest == "POSITION READ" || rest == "POSITION READ CHAR")
                return number(stream->read_position() + 1);
            if (rest == "POSITION WRITE" || rest == "POSITION WRITE CHAR") return number(stream->write_position() + 1);
            if (rest == "POSITION READ LINE") return number(stream->read_line_number());
        }
        if (rest.starts_with("POSITION")) return Value();
    }
    raise_error(93, 3, {"CLOSE FLUSH OPEN POSITION QUERY SEEK", command});
}

}  // namespace

Result builtin_stream(FunctionCall& call) {
    Arguments args(call);
    auto name = args.text(1);
    if (name.empty()) raise_error(40, 27, {"STREAM", name});
    char operation = args.option_or(2, "CDS", 'S');
    if (operation == 'C') {
        if (!args.exists(3)) raise_error(40, 3, {"STREAM", 3});
        return stream_command(call, name, args.text(3));
    }
    if (args.exists(3)) raise_error(40, 4, {"STREAM", 2});
    auto* stream = table(call).find(name);
    if (!stream) return Value("UNKNOWN");
    if (operation == 'D') {
        std::string description = state_text(stream->state());
        return Value(description + ":" + stream->error_text());
    }
    return Value(state_text(stream->state()));
}

}  // namespace orvane::builtins
