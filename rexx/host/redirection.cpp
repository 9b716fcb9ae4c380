#include "rexx/host/redirection.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/process.h"
#include "rexx/messages/errors.h"
#include "rexx/options/options.h"
#include "rexx/os/temporary_files.h"
#include "rexx/values/characters.h"

namespace orvane::host {

namespace {

using Kind = StreamRedirect::Kind;

// The return code of a command that was not run, as of one that could not be started.
constexpr int could_not_run = -1000;

// A stem's element 0 as a count: a non-negative whole number, blanks around it allowed.
std::optional<std::int64_t> stem_count(std::string_view text) {
    while (!text.empty() && is_white_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_white_space(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (auto dot = text.find('.'); dot != std::string_view::npos) {
        if (text.find_first_not_of('0', dot + 1) != std::string_view::npos) return std::nullopt;
        text = text.substr(0, dot);
    }
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

// A redirection stream that cannot be read or written is reported once the command's RC is set
// (see failed_streams_report), not at the moment it fails.
struct QuietSink : streams::ConditionSink {
    bool notready(const streams::Stream&) override { return false; }
};

// NOTREADY for each stream the redirection failed on, as the stream functions raise it; a trap
// that takes it leaves the stream's later operations quiet.
std::function<void()> failed_streams_report(Interpreter& interpreter, std::vector<streams::Stream*> failed) {
    if (failed.empty()) return {};
    return [&interpreter, failed = std::move(failed)] {
        for (streams::Stream* stream : failed)
            if (interpreter.raise_condition(Condition::notready, stream->name(), 100 + stream->error_number()))
                stream->failure_taken();
    };
}

enum class Role { input, output, error };

constexpr const char* default_names[] = {"<stdin>", "<stdout>", "<stderr>"};
constexpr const char* role_words[] = {"for input", "for output", "for error"};

// One part of the redirection as this command uses it.
struct Part {
    Role role;
    Kind kind = Kind::normal;
    bool append = false;
    std::string name;  // the stream, stem or queue: a symbol's value already taken
    bool lifo = false;
    int descriptor = -1;  // a default stream handed over as it is
    std::optional<platform::UniqueFd> file;
    streams::Stream* stream = nullptr;
    queue::QueueStack::Target queue;
    std::int64_t next_index = 1;  // STEM: the element the next line goes to
    Part* merged_into = nullptr;  // the error that goes where the output goes
};

std::string value_of_symbol(Interpreter& interpreter, const std::string& name) {
    auto value = interpreter.variable_value(name);
    return value ? value->text() : name;
}

Part plan_part(const StreamRedirect& redirect, Role role, Interpreter& interpreter) {
    Part part{.role = role};
    if (redirect.kind == Kind::unset || redirect.kind == Kind::normal) return part;
    part.kind = redirect.kind;
    part.append = redirect.append;
    part.name = redirect.name_is_symbol && redirect.kind != Kind::stem ? value_of_symbol(interpreter, redirect.name)
                                                                       : redirect.name;
    part.lifo = redirect.kind == Kind::lifo;
    if (part.kind == Kind::stream && part.name.empty()) part.name = default_names[static_cast<int>(role)];
    return part;
}

// Whether two stream names are one file: the same device and inode, or, for a file not made
// yet, the same absolute path; a default stream is the descriptor it stands for.
bool same_stream(const Part& a, const Part& b, streams::StreamTable& table) {
    auto standard = [&](const std::string& name) -> int {
        streams::Stream* stream = table.find(name);
        return stream && stream->is_default() ? stream->descriptor() : -1;
    };
    int fa = standard(a.name), fb = standard(b.name);
    if (fa >= 0 || fb >= 0) return fa == fb;
    auto path = [&](const std::string& name) {
        streams::Stream* stream = table.find(name);
        if (stream && !stream->path().empty()) return stream->path();
        std::error_code error;
        auto absolute = std::filesystem::absolute(name, error);
        return error ? name : absolute.lexically_normal().string();
    };
    std::string pa = path(a.name), pb = path(b.name);
    struct stat sa {};
    struct stat sb {};
    if (::stat(pa.c_str(), &sa) == 0 && ::stat(pb.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return pa == pb;
}

bool same_destination(const Part& output, const Part& error, streams::StreamTable& table) {
    if (output.kind != error.kind) {
        // LIFO and FIFO to one queue are one queue.
        bool queues = (output.kind == Kind::lifo || output.kind == Kind::fifo) &&
                      (error.kind == Kind::lifo || error.kind == Kind::fifo);
        if (!queues) return false;
    }
    switch (output.kind) {
    case Kind::stream: return same_stream(output, error, table);
    case Kind::stem:
    case Kind::lifo:
    case Kind::fifo: return equal_caseless(output.name, error.name);
    default: return false;
    }
}

platform::UniqueFd temporary_file(Role role) {
    auto file = os::open_temporary_redirection_file();
    if (!file)
        raise_error(48, 920, {"creating redirection", role_words[static_cast<int>(role)], file.error().code.message()});
    return std::move(*file);
}

std::string stem_count_name(const Part& part) {
    return upper_case(part.name) + "0";
}

// Makes an output or error part ready before the command starts: a file replaced, a stem's count
// checked or reset, a queue found and cleared. A stream that cannot be opened takes nothing, and
// is among the failed.
void open_output(Part& part, CommandPlace& place, std::vector<streams::Stream*>& failed) {
    QuietSink quiet;
    switch (part.kind) {
    case Kind::stream: {
        if (streams::Stream* existing = place.streams.find(part.name); existing && existing->is_default()) {
            part.descriptor = existing->descriptor();
            return;
        }
        place.streams.close(part.name);
        streams::Stream& stream =
            place.streams.open(part.name, part.append ? streams::OpenMode::append : streams::OpenMode::replace, quiet);
        if (stream.state() != streams::StreamState::error)
            part.stream = &stream;
        else
            failed.push_back(&stream);
        break;
    }
    case Kind::stem: {
        std::string count_name = stem_count_name(part);
        if (part.append) {
            auto value = place.interpreter.variable_value(count_name);
            std::string text = value ? value->text() : count_name;
            auto count = stem_count(text);
            if (!count) raise_error(54, 1, {count_name, text});
            part.next_index = *count + 1;
        } else {
            place.interpreter.set_variable(count_name, Value::from_integer(0));
        }
        break;
    }
    case Kind::lifo:
    case Kind::fifo: {
        std::optional<std::string_view> name;
        if (!part.name.empty()) name = part.name;
        part.queue = place.queues.find(name);
        if (!part.queue.queue && name && !queue::is_external_name(*name, place.queues.naming)) {
            auto created = place.queues.create(name);
            if (created.status == queue::QueueStatus::ok && !created.generated)
                part.queue = place.queues.find(created.name);
        }
        if (!part.queue.queue) raise_error(94, 109, {part.name});
        if (!part.append && part.queue.queue->clear_top_buffer() == queue::QueueStatus::server_failure)
            raise_error(94, 99, {100, "Clearing queue"});
        break;
    }
    default: return;
    }
    part.file = temporary_file(part.role);
}

// The bytes fed to the command, or none when its input is not redirected.
std::optional<std::string> input_bytes(Part& part, CommandPlace& place) {
    QuietSink quiet;
    switch (part.kind) {
    case Kind::stream: {
        if (streams::Stream* existing = place.streams.find(part.name); existing && existing->is_default()) {
            part.descriptor = existing->descriptor();
            return std::nullopt;
        }
        streams::Stream* stream = place.streams.find(part.name);
        if (!stream) stream = &place.streams.open(part.name, streams::OpenMode::read, quiet);
        if (stream->state() != streams::StreamState::error && !stream->readable()) stream->reopen_for_both(quiet);
        // A file that cannot be read is no input: the command does not run on an empty one.
        if (stream->state() == streams::StreamState::error) {
            part.stream = stream;
            return std::nullopt;
        }
        std::string bytes;
        // The whole file is fed, whatever the program has read of it.
        if (stream->seek_read_char(1, quiet))
            while (true) {
                std::string piece = stream->read_chars(4096, quiet);
                if (piece.empty()) break;
                bytes += piece;
            }
        stream->reset();
        return bytes;
    }
    case Kind::stem: {
        std::string stem = upper_case(part.name);
        auto value = place.interpreter.variable_value(stem + "0");
        std::string text = value ? value->text() : stem + "0";
        auto count = stem_count(text);
        if (!count) raise_error(54, 1, {stem + "0", text});
        std::string bytes;
        for (std::int64_t i = 1; i <= *count; ++i) {
            std::string element = stem + std::to_string(i);
            auto line = place.interpreter.variable_value(element);
            bytes += line ? line->view() : std::string_view(element);
            bytes += '\n';
        }
        return bytes;
    }
    case Kind::lifo:
    case Kind::fifo: {
        std::optional<std::string_view> name;
        if (!part.name.empty()) name = part.name;
        auto target = place.queues.find(name);
        if (!target.queue) raise_error(94, 109, {part.name});
        std::string bytes;
        for (const std::string& line : target.queue->take_top_buffer()) {
            bytes += line;
            bytes += '\n';
        }
        return bytes;
    }
    default: return std::nullopt;
    }
}

// What the command wrote to one part's file, handed on to the stream, stem or queue.
void store_output(Part& part, CommandPlace& place, std::vector<streams::Stream*>& failed) {
    if (!part.file) return;
    if (::lseek(part.file->get(), 0, SEEK_SET) < 0)
        raise_error(48, 920, {"reading redirection", role_words[static_cast<int>(part.role)], std::strerror(errno)});
    auto bytes = platform::read_all(part.file->get(), "redirection file");
    if (!bytes)
        raise_error(48, 920,
                    {"reading redirection", role_words[static_cast<int>(part.role)], bytes.error().code.message()});
    QuietSink quiet;
    switch (part.kind) {
    case Kind::stream:
        // Bytes go to a stream unchanged; a stream that refused them keeps its failure.
        if (!part.stream) return;
        if (!bytes->empty()) part.stream->write_chars(*bytes, quiet);
        if (part.stream->state() == streams::StreamState::error)
            failed.push_back(part.stream);
        else
            part.stream->reset();
        return;
    case Kind::stem: {
        std::string stem = upper_case(part.name);
        std::int64_t index = part.next_index;
        for (const std::string& line : output_lines(*bytes))
            place.interpreter.set_variable(stem + std::to_string(index++), Value(line));
        place.interpreter.set_variable(stem + "0", Value::from_integer(index - 1));
        return;
    }
    case Kind::lifo:
    case Kind::fifo:
        for (std::string& line : output_lines(*bytes))
            if (part.queue.queue->add(std::move(line), part.lifo) == queue::QueueStatus::server_failure)
                raise_error(94, 99, {100, "Queueing line"});
        return;
    default: return;
    }
}

int descriptor_for_child(const Part& part) {
    if (part.merged_into) return descriptor_for_child(*part.merged_into);
    if (part.file) return part.file->get();
    return part.descriptor;
}

bool ends_with_word(std::string_view text, std::string_view lower, std::string_view upper_word) {
    return text.ends_with(lower) || text.ends_with(upper_word);
}

}  // namespace

std::vector<std::string> output_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        char other = c == '\r' ? '\n' : '\r';
        if (i + 1 < text.size() && text[i + 1] == other) ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

QueueForms take_queue_forms(std::string& command) {
    QueueForms forms;
    if (command.size() <= 5) return forms;
    bool from_queue = command.starts_with("lifo>") || command.starts_with("LIFO>");
    if (ends_with_word(command, ">lifo", ">LIFO")) {
        forms.output = QueueForms::Output::lifo;
        command.resize(command.size() - 5);
    } else if (ends_with_word(command, ">fifo", ">FIFO")) {
        forms.output = QueueForms::Output::fifo;
        command.resize(command.size() - 5);
    } else if (command.size() >= 8) {
        auto bar = command.rfind('|');
        if (bar != std::string::npos) {
            std::string_view rest = std::string_view(command).substr(bar + 1);
            while (!rest.empty() && is_white_space(rest.front())) rest.remove_prefix(1);
            bool piped = rest.size() >= 7 && equal_caseless(rest.substr(0, 7), "RXQUEUE") &&
                         (rest.size() == 7 || is_white_space(rest[7]));
            if (piped) {
                rest.remove_prefix(7);
                auto next_word = [&] {
                    while (!rest.empty() && is_white_space(rest.front())) rest.remove_prefix(1);
                    std::size_t end = 0;
                    while (end < rest.size() && !is_white_space(rest[end])) ++end;
                    std::string_view word = rest.substr(0, end);
                    rest.remove_prefix(end);
                    return word;
                };
                // An option: /CLEAR, /LIFO, /FIFO or any other word of five characters or more that
                // starts with '/' (FIFO); a shorter one sets nothing.
                auto apply_option = [&](std::string_view option) {
                    if (option.size() < 5) return;
                    if (equal_caseless(option, "/CLEAR")) {
                        forms.clear = true;
                        forms.output = QueueForms::Output::fifo;
                    } else if (equal_caseless(option, "/LIFO")) {
                        forms.output = QueueForms::Output::lifo;
                    } else {
                        forms.output = QueueForms::Output::fifo;
                    }
                };
                std::string_view word = next_word();
                if (word.empty()) {
                    forms.output = QueueForms::Output::fifo;
                } else if (word.front() == '/') {
                    apply_option(word);
                } else {
                    forms.queue_name = std::string(word);
                    std::string_view option = next_word();
                    if (option.empty())
                        forms.output = QueueForms::Output::fifo;
                    else
                        apply_option(option);
                }
                command.resize(bar);
            }
        }
    }
    if (from_queue) {
        forms.input_from_queue = true;
        command.erase(0, 5);
    }
    return forms;
}

CommandOutcome run_redirected_command(CommandKind kind, std::string_view command, const Redirection& redirection,
                                      const QueueForms& forms, CommandPlace place) {
    Interpreter& interpreter = place.interpreter;
    place.streams.release_files();
    Part input = plan_part(redirection.input, Role::input, interpreter);
    Part output = plan_part(redirection.output, Role::output, interpreter);
    Part error = plan_part(redirection.error, Role::error, interpreter);
    // The queue forms of the text use the current queue and win over the WITH settings.
    if (forms.input_from_queue) input = Part{.role = Role::input, .kind = Kind::fifo};
    if (forms.output != QueueForms::Output::none) {
        bool lifo = forms.output == QueueForms::Output::lifo;
        output = Part{.role = Role::output, .kind = lifo ? Kind::lifo : Kind::fifo, .append = true, .lifo = lifo};
    }

    // Output and error to one place share one file, so their lines keep their order; the place
    // is replaced unless both append.
    if (output.kind != Kind::normal && same_destination(output, error, place.streams)) {
        error.merged_into = &output;
        output.append = output.append && error.append;
    }

    // The input is read whole first: a command that reads and writes one stream gets its old
    // contents.
    std::optional<std::string> fed = input_bytes(input, place);
    if (input.stream && input.stream->state() == streams::StreamState::error)
        return {
            .rc = could_not_run, .failure = true, .report_streams = failed_streams_report(interpreter, {input.stream})};
    std::vector<streams::Stream*> failed;
    open_output(output, place, failed);
    if (!error.merged_into) open_output(error, place, failed);
    if (fed) {
        input.file = temporary_file(Role::input);
        auto written = platform::write_all(input.file->get(), *fed, "redirection file");
        if (!written || ::lseek(input.file->get(), 0, SEEK_SET) < 0)
            raise_error(48, 920, {"feeding redirection file", "for input", std::strerror(errno)});
    }

    platform::StartOptions options{.input_fd = descriptor_for_child(input),
                                   .output_fd = descriptor_for_child(output),
                                   .error_fd = descriptor_for_child(error)};
    (void)std::fflush(stdout);
    (void)std::fflush(stderr);
    CommandOutcome outcome = run_host_command(kind, command, options);
    store_output(output, place, failed);
    if (!error.merged_into) store_output(error, place, failed);
    outcome.report_streams = failed_streams_report(interpreter, std::move(failed));
    return outcome;
}

std::string describe_redirection(const StreamRedirect& redirect, char letter, Interpreter& interpreter) {
    static constexpr const char* resources[] = {"NORMAL", "NORMAL", "STREAM", "STEM", "LIFO", "FIFO"};
    std::string text = letter == 'I' ? "INPUT" : redirect.append ? "APPEND" : "REPLACE";
    text += " ";
    text += resources[static_cast<int>(redirect.kind)];
    if (!redirect.name.empty()) {
        text += " ";
        text += redirect.name_is_symbol && redirect.kind != Kind::stem ? value_of_symbol(interpreter, redirect.name)
                                                                       : redirect.name;
    }
    return text;
}

}  // namespace orvane::host
