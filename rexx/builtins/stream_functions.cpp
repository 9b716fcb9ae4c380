// Handlers of the stream functions: LINEIN, LINEOUT, LINES, CHARIN, CHAROUT, CHARS, STREAM.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include <filesystem>

#include "rexx/builtins/arguments.h"
#include "rexx/builtins/families.h"
#include "rexx/builtins/library.h"
#include "rexx/builtins/strings.h"
#include "rexx/messages/errors.h"

namespace orvane::builtins {

// Turns stream failures into NOTREADY conditions and carries out the stream functions on the
// process's or application's StreamTable. A handler typically makes a NotreadyRaiser, gets the
// stream from the table by name, seeks if a position was given and then transfers data. The raiser
// is passed along so that opening, seeking and transferring can report through it. STREAM's
// commands go through stream_command, which hands SEEK and QUERY to their own functions.
// Restricted runs are refused before a stream is opened for writing.
bool NotreadyRaiser::notready(const streams::Stream& stream) {
    if (stream.error_number() == ENAMETOOLONG) raise_error(40, 27, {function_, stream.name()});
    // The system's error number is added to 100 to form the condition's code, so ENOENT, 2 on
    // Linux, arrives as 102.
    return interpreter_.raise_condition(Condition::notready, stream.name(), 100 + stream.error_number());
}

namespace {

using streams::OpenMode;
using streams::StreamState;

streams::StreamTable& table(FunctionCall& call) {
    return library_state(call.interpreter).streams;
}

// Only a file can be positioned: the console, a pipe or a device is error 40.42. A stream in the
// error state reports that state instead.
void check_positionable(const streams::Stream& stream, std::string_view function, std::string_view name) {
    if (stream.state() != StreamState::error && !stream.persistent()) raise_error(40, 42, {function, name});
}

// A plain run has no library services and so counts as unrestricted.
bool is_restricted(FunctionCall& call) {
    LibraryServices* services = library_services(call.interpreter);
    return services && services->restricted();
}

}  // namespace

Result builtin_linein(FunctionCall& call) {
    Arguments args(call);
    auto line = args.optional_positive(2);
    Count count = args.non_negative_or(3, 1);
    // One line at most can be asked for, so the count is either 0 or 1.
    if (count > 1) raise_error(40, 39, {"LINEIN", args.text(3)});
    // Made before the stream is looked up, because opening it can already fail and needs somewhere
    // to report.
    NotreadyRaiser sink(call);
    auto& stream = table(call).for_input(args.text(1), sink);
    if (line) check_positionable(stream, "LINEIN", args.text(1));
    if (line && !stream.seek_read_line(*line, sink)) return Value();
    // With a count of 0 the call just moves the read position, or opens the stream, and consumes
    // nothing.
    if (count == 0) return Value();
    return Value(stream.read_line(sink));
}

Result builtin_lineout(FunctionCall& call) {
    // Tested before anything else, so a restricted run does not get as far as opening or creating
    // the file.
    if (is_restricted(call)) raise_error(95, 1, {"LINEOUT"});
    Arguments args(call);
    auto line = args.optional_positive(3);
    NotreadyRaiser sink(call);
    auto& stream = table(call).for_output(args.text(1), sink);
    if (line) check_positionable(stream, "LINEOUT", args.text(1));
    // The result is the number of lines not written, so a failed seek gives 1.
    if (line && !stream.seek_write_line(*line, sink)) return number(1);
    if (auto text = args.optional_text(2))
        return number(stream.write_line(*text, sink, call.interpreter.option(lineouttrunc)) ? 0 : 1);
    // With neither text nor line the call ends the output: the write side moves to the end and the
    // file is given up. With a line alone the seek above was the whole task.
    if (!line) {
        stream.write_at_end();
        // Strictly, the stream keeps its record and only gives up its file until the next use.
        if (!call.interpreter.option(strict_ansi))
            table(call).close(args.text(1));
        else if (stream.can_swap_out())
            stream.swap_out();
    }
    return number(0);
}

Result builtin_lines(FunctionCall& call) {
    Arguments args(call);
    // C asks for an exact count. N, the default, is exact as well unless fast_lines_bif_default is
    // on.
    bool exact = args.option_or(2, "CN", 'N') == 'C' || !call.interpreter.option(fast_lines_bif_default);
    NotreadyRaiser sink(call);
    auto name = args.text(1);
    // Must be asked before for_input, which may add a record. The empty name is looked up as
    // "<stdin>".
    bool had_record = table(call).find(name.empty() ? "<stdin>" : name) != nullptr;
    auto& stream = table(call).for_input(name, sink);
    Count left = stream.lines_left(exact);
    // A stream that was opened just for this question is closed again. The count is taken first,
    // as the reference may not outlive the close.
    if (!had_record) table(call).close(name);
    return number(left);
}

Result builtin_charin(FunctionCall& call) {
    Arguments args(call);
    auto start = args.optional_positive_offset(2);
    Count length = args.non_negative_or(3, 1);
    NotreadyRaiser sink(call);
    auto& stream = table(call).for_input(args.text(1), sink);
    if (start) check_positionable(stream, "CHARIN", args.text(1));
    if (start && !stream.seek_read_char(*start, sink)) return Value();
    // A length of 0 positions the stream without reading from it.
    if (length == 0) return Value();
    return Value(stream.read_chars(length, sink));
}

Result builtin_charout(FunctionCall& call) {
    if (is_restricted(call)) raise_error(95, 1, {"CHAROUT"});
    Arguments args(call);
    auto start = args.optional_positive(3);
    NotreadyRaiser sink(call);
    auto& stream = table(call).for_output(args.text(1), sink);
    auto text = args.optional_text(2);
    if (start) check_positionable(stream, "CHAROUT", args.text(1));
    // The result counts the characters not written, so after a failed seek it is the full length
    // of the text, or 0 without one.
    if (start && !stream.seek_write_char(*start, sink)) return number(text ? static_cast<Count>(text->size()) : 0);
    if (!text) {
        // The write side goes to the end and the file is given up; the record stays.
        if (!start) {
            stream.write_at_end();
            if (stream.can_swap_out()) stream.swap_out();
        }
        return number(0);
    }
    // write_chars gives the number written: 3 out of 5 leaves a result of 2.
    return number(static_cast<Count>(text->size()) - stream.write_chars(*text, sink));
}

Result builtin_chars(FunctionCall& call) {
    Arguments args(call);
    // Called for its check of the option letter; C and N give the same count.
    args.option_or(2, "CN", 'N');
    NotreadyRaiser sink(call);
    auto name = args.text(1);
    // As in LINES, the record is looked for before for_input can add one, so that a stream opened
    // for the count alone can be closed afterwards.
    bool had_record = table(call).find(name.empty() ? "<stdin>" : name) != nullptr;
    Count left = table(call).for_input(name, sink).chars_left();
    if (!had_record) table(call).close(name);
    return number(left);
}

Result builtin_qualify(FunctionCall& call) {
    Arguments args(call);
    std::error_code error;
    // The error_code form reports a failure without throwing, and the name then comes back
    // unchanged. lexically_normal folds "." and ".." by text alone, so symbolic links are not
    // resolved.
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
    // Reached for the error state, and for a value outside the enumeration.
    return "ERROR";
}

std::string words_upper(std::string_view text) {
    return translate(text, std::nullopt, std::nullopt, ' ');
}

// Takes options that are already uppercase and stripped, as stream_command prepares them.
OpenMode open_mode(std::string_view options) {
    if (options.empty()) return OpenMode::both;
    // READ must stand alone; with anything after it, it falls through to the error below.
    if (options == "READ") return OpenMode::read;
    // Without a blank find gives npos, and the word is the whole text.
    auto word = options.substr(0, options.find(' '));
    if (word != "WRITE" && word != "BOTH") raise_error(93, 1, {"OPEN", "BOTH READ WRITE ''", options});
    // WRITE and BOTH lead to the same modes. "BOTH APPEND" leaves "APPEND" here and opens for
    // append, while "WRITE" alone leaves nothing and opens for both.
    auto after = strip(options.substr(word.size()), StripSide::leading, ' ');
    if (after.empty()) return OpenMode::both;
    if (after == "APPEND") return OpenMode::append;
    if (after == "REPLACE") return OpenMode::replace;
    raise_error(93, 1, {std::string("OPEN ") + std::string(word), "APPEND REPLACE ''", after});
}

std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        // Blanks at the end leave an empty stretch, which must not become a word.
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

// SEEK and POSITION: offset [READ|WRITE] [CHAR|LINE].
Value seek_command(FunctionCall& call, std::string_view name, std::string_view operands) {
    // "-5 READ LINE" gives three words and, further down, offset -5 from the current place, the
    // read side and counting by lines.
    auto words = words_of(operands);
    if (words.empty()) raise_error(40, 922, {"STREAM", 3, 2, 1});
    if (words.size() > 3) raise_error(40, 923, {"STREAM", 3, 4, words.size() + 1});
    std::string offset_word = words[0];
    using Stream = streams::Stream;
    Stream::From from = Stream::From::start;
    bool backward = false;
    // A bare number counts from the start, just as with "=". "+" and "-" count from the current
    // place and "<" from the end.
    if (!offset_word.empty() && std::string_view("+-<=").find(offset_word[0]) != std::string_view::npos) {
        char prefix = offset_word[0];
        from = prefix == '<' ? Stream::From::end : prefix == '=' ? Stream::From::start : Stream::From::current;
        backward = prefix == '-';
        offset_word.erase(0, 1);
    }
    bool digits = !offset_word.empty();
    for (char c : offset_word) digits = digits && is_digit(c);
    // Ten digits at most keep the number well within a 64-bit integer, so stoll cannot throw.
    if (!digits || offset_word.size() > 10) raise_error(40, 924, {"STREAM", 3, "n, +n, -n, =n or <n", words[0]});
    Count offset = std::stoll(offset_word);
    if (backward) offset = -offset;

    std::optional<Stream::Side> side;
    bool lines = false;
    for (std::size_t w = 1; w < words.size(); ++w) {
        const std::string& word = words[w];
        // The third word can only be the unit. The second may be a side or a unit, so "10 LINE" is
        // accepted without a side.
        if (w == 2 && word != "CHAR" && word != "LINE") raise_error(40, 924, {"STREAM", 3, "CHAR LINE", word});
        if (word == "READ" && w == 1)
            side = Stream::Side::read;
        else if (word == "WRITE" && w == 1)
            side = Stream::Side::write;
        else if (word == "LINE")
            lines = true;
        else if (word != "CHAR")
            raise_error(40, 924, {"STREAM", 3, "READ WRITE CHAR LINE", word});
    }
    NotreadyRaiser sink(call);
    auto& streams = table(call);
    Stream* stream = streams.find(name);
    if (!stream) {
        // Seeking on the write side would open the file for writing, which a restricted run may
        // not do.
        if (side == Stream::Side::write && is_restricted(call)) raise_error(95, 4);
        stream = &(side == Stream::Side::write ? streams.for_output(name, sink) : streams.for_input(name, sink));
    } else if (stream->state() != StreamState::error && !stream->is_default() &&
               ((side == Stream::Side::read && !stream->readable()) ||
                (side == Stream::Side::write && !stream->writable()))) {
        // The stream is open, but not for the side asked for, so it is opened again for both.
        // Default streams and streams in error are left alone.
        stream->reopen_for_both(sink);
    }
    // Without a named side the ones now open decide, so this has to follow the opening above.
    if (!side)
        side = stream->readable() && stream->writable() ? Stream::Side::both
               : stream->writable()                     ? Stream::Side::write
                                                        : Stream::Side::read;
    // Whether the stream can be positioned is known once it is open, so the test comes this late.
    check_positionable(*stream, "STREAM", name);
    Count position =
        lines ? stream->seek_lines(*side, offset, from, sink) : stream->seek_chars(*side, offset, from, sink);
    // A negative position signals failure, and the result then carries the system's error number
    // in place of a place.
    if (position < 0) return Value("ERROR:" + std::to_string(stream->error_number()));
    return number(position);
}

std::string file_time(const struct stat& info, const char* format) {
    std::tm local{};
    char text[64];
    // localtime_r gives null when it cannot convert the time; the structure is then cleared before
    // it is formatted.
    if (!::localtime_r(&info.st_mtime, &local)) local = {};
    // strftime returns the length it wrote, which becomes the length of the string.
    return {text, std::strftime(text, sizeof text, format, &local)};
}

// The status of the open stream's handle, or else of the file by name; false when there is none.
bool status_of(const streams::Stream* stream, std::string_view name, struct stat& info) {
    // An open handle is preferred, since it still refers to the same file after a rename or a
    // change of directory.
    bool known = stream && stream->descriptor() >= 0 ? ::fstat(stream->descriptor(), &info) == 0
                                                     : ::stat(std::string(name).c_str(), &info) == 0;
    // errno is read straight after the failed call, before another call can overwrite it.
    if (!known && errno == ENAMETOOLONG) raise_error(40, 27, {"STREAM", name});
    return known;
}

Value query_command(FunctionCall& call, std::string_view name, std::string_view operands) {
    auto words = words_of(operands);
    std::string first = words.empty() ? std::string() : words[0];
    // The stream is looked up and not opened, so a query leaves the table as it was.
    streams::Stream* stream = table(call).find(name);
    struct stat info {};
    bool known = status_of(stream, name, info);
    bool transient = stream && stream->descriptor() >= 0
                         ? !stream->persistent()
                         : known && !S_ISREG(info.st_mode) && !S_ISCHR(info.st_mode) && !S_ISBLK(info.st_mode);
    if (first == "DATETIME" || first == "TIMESTAMP" || first == "EXISTS" || first == "SIZE") {
        // An open pipe or other transient stream has an empty answer for these four, and so has a
        // file that does not exist.
        if (!known || (stream && stream->descriptor() >= 0 && transient)) return Value();
        if (first == "DATETIME") return Value(file_time(info, "%m-%d-%y %H:%M:%S"));
        if (first == "TIMESTAMP") return Value(file_time(info, "%Y-%m-%d %H:%M:%S"));
        if (first == "SIZE") return number(info.st_size);
        // An open stream's own file is the answer, wherever the current directory has gone since.
        if (stream && stream->descriptor() >= 0 && !stream->path().empty())
            return Value(std::filesystem::path(stream->path()).lexically_normal().string());
        // The error_code form keeps a failure from throwing.
        std::error_code error;
        return Value(std::filesystem::absolute(std::string(name), error).lexically_normal().string());
    }
    // Handle 0 counts as none, so standard input has no handle to show.
    if (first == "HANDLE") return stream && stream->descriptor() > 0 ? number(stream->descriptor()) : Value();
    if (first == "STREAMTYPE") {
        // An open stream answers for itself; the file's status by name is used when no handle is
        // open.
        if (stream && stream->descriptor() >= 0) return Value(stream->persistent() ? "PERSISTENT" : "TRANSIENT");
        if (!known) return Value("UNKNOWN");
        return Value(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "PERSISTENT"
                                                                                             : "UNKNOWN");
    }
    if (first == "SEEK" || first == "POSITION") {
        std::string where = words.size() > 1 ? words[1] : "";
        std::string unit = words.size() > 2 ? words[2] : "";
        if (where != "READ" && where != "WRITE" && where != "SYS")
            raise_error(93, 1, {"QUERY " + first, "READ WRITE SYS", where});
        if (!unit.empty() && unit != "CHAR" && unit != "LINE")
            raise_error(93, 1, {"QUERY " + first + " " + where, "CHAR LINE ''", unit});
        // The operands are checked before this point, so a wrong word is an error even when the
        // stream is not open.
        if (!stream || stream->descriptor() < 0) return Value();
        if (where == "WRITE") {
            if (!stream->write_side_placed()) return number(0);
            // Character positions are counted from 0 inside and from 1 in the answer: at the start
            // of the file the result is 1, which leaves 0 to mean no place yet.
            return number(unit == "LINE" ? stream->write_line_number() : stream->write_position() + 1);
        }
        if (!stream->read_side_placed()) return number(0);
        if (where == "READ" && unit == "LINE") return number(stream->read_line_number());
        // SYS is answered here too, with the character position of the read side.
        return number(stream->read_position() + 1);
    }
    raise_error(93, 1, {"QUERY", "DATETIME TIMESTAMP EXISTS HANDLE SIZE STREAMTYPE SEEK POSITION", first});
}

Value stream_command(FunctionCall& call, std::string_view name, std::string_view command) {
    NotreadyRaiser sink(call);
    auto& streams = table(call);
    // The command is uppercased for comparison, while the name stays as given and the error
    // messages quote the original command.
    std::string words = words_upper(strip(command, StripSide::both, ' '));
    auto first = words.substr(0, words.find(' '));
    std::string rest = words.size() > first.size() ? strip(words.substr(first.size()), StripSide::leading, ' ') : "";
    // OPEN without operands opens for both, so it counts as writing; OPEN READ is the one form of
    // OPEN that does not.
    bool opens_for_writing = (first == "OPEN" && rest != "READ") || first == "WRITE" || first == "APPEND" ||
                             first == "UPDATE" || first == "CREATE";
    if (opens_for_writing && is_restricted(call)) raise_error(95, 4);
    if (first == "OPEN") {
        auto& stream = streams.open(name, open_mode(rest), sink);
        // Opening does not fail by a null result: the stream comes back in its error state and is
        // asked for the number.
        if (stream.state() == StreamState::error) return Value("ERROR:" + std::to_string(stream.error_number()));
        return Value("READY:");
    }
    if (first == "CLOSE" && rest.empty()) {
        streams.close(name);
        // No record is left after closing, so the state is UNKNOWN, the same answer STREAM gives
        // for a name it has not opened.
        return Value("UNKNOWN");
    }
    // A file that gave up its descriptor for a while answers as the open stream it still is.
    if (auto* stream = streams.find(name); stream && stream->can_swap_in() && first != "CLOSE") stream->swap_in(sink);
    if (first == "SEEK" || first == "POSITION") return seek_command(call, name, rest);
    if (first == "QUERY") return query_command(call, name, rest);
    // The commands from here on take no operands.
    if (!rest.empty()) raise_error(93, 3, {"CLOSE FLUSH OPEN POSITION QUERY SEEK", command});
    auto* stream = streams.find(name);
    if (first == "FLUSH") {
        if (!stream) return Value("UNKNOWN");
        return Value(stream->flush(sink) ? "READY" : "ERROR");
    }
    if (first == "RESET") {
        if (!stream) return Value();
        streams.leave_error_states();
        stream->reset();
        // A reset stream is READY only if it still has a file open.
        return Value(stream->descriptor() >= 0 ? "READY" : "UNKNOWN");
    }
    if (first == "READ" || first == "WRITE" || first == "APPEND" || first == "UPDATE" || first == "CREATE") {
        // These single words are short forms of opening. WRITE opens for both and keeps the mode
        // apart from CREATE, which replaces the file.
        OpenMode mode = first == "READ"     ? OpenMode::read
                        : first == "WRITE"  ? OpenMode::both
                        : first == "APPEND" ? OpenMode::append_transient
                        : first == "UPDATE" ? OpenMode::update
                                            : OpenMode::replace;
        // Unlike OPEN, these give an empty result; a failure is reported through sink.
        streams.open(name, mode, sink);
        return Value();
    }
    if (first == "READABLE" || first == "WRITABLE" || first == "EXECUTABLE") {
        int mode = first == "READABLE" ? R_OK : first == "WRITABLE" ? W_OK : X_OK;
        // access tests the rights of the real user, and a file that does not exist gives 0.
        return number(::access(std::string(name).c_str(), mode) == 0);
    }
    if (first == "STATUS") {
        if (!stream) return Value();
        const char* open = stream->readable() && stream->writable() ? "READ/WRITE"
                           : stream->readable()                     ? "READ"
                           : stream->writable()                     ? "WRITE"
                                                                    : "NONE";
        // A side with no place yet shows 0, as the position queries do.
        bool read = stream->read_side_placed(), write = stream->write_side_placed();
        return Value(std::string(open) + " READ: char=" + std::to_string(read ? stream->read_position() + 1 : 0) +
                     " line=" + std::to_string(read ? stream->read_line_number() : 0) +
                     " WRITE: char=" + std::to_string(write ? stream->write_position() + 1 : 0) +
                     " line=" + std::to_string(write ? stream->known_write_line() : 0) + " " +
                     (stream->persistent() ? "PERSISTENT" : "TRANSIENT"));
    }
    if (first == "FSTAT") {
        struct stat info {};
        if (!status_of(stream, name, info)) return Value();
        char text[160];
        (void)std::snprintf(text, sizeof text, "%ld %ld %03o %d USER GROUP %lld", static_cast<long>(info.st_dev),
                            static_cast<long>(info.st_ino), static_cast<unsigned>(info.st_mode & 0777),
                            static_cast<int>(info.st_nlink), static_cast<long long>(info.st_size));
        // A type outside this list, such as a socket, adds nothing to the line.
        std::string kind = S_ISDIR(info.st_mode)    ? " Directory"
                           : S_ISCHR(info.st_mode)  ? " CharacterSpecial"
                           : S_ISBLK(info.st_mode)  ? " BlockSpecial"
                           : S_ISREG(info.st_mode)  ? " RegularFile"
                           : S_ISFIFO(info.st_mode) ? " FIFO"
                                                    : "";
        return Value(text + kind);
    }
    raise_error(93, 3, {"CLOSE FLUSH OPEN POSITION QUERY SEEK", command});
}

}  // namespace

Result builtin_stream(FunctionCall& call) {
    Arguments args(call);
    if (!args.exists(1)) raise_error(40, 5, {"STREAM", 1});
    auto name = args.text(1);
    // Unlike LINEIN or CHARIN, which take an empty name for a default stream, STREAM needs a real
    // one.
    if (name.empty()) raise_error(40, 27, {"STREAM", name});
    char operation = args.option_or(2, "CSD", 'S');
    if (operation == 'C') {
        if (!args.exists(3)) raise_error(40, 3, {"STREAM", 3});
        return stream_command(call, name, args.text(3));
    }
    // A third argument belongs to the C operation alone.
    if (args.exists(3)) raise_error(40, 4, {"STREAM", 2});
    // Asking for the state or description must not open anything, so the table is searched and a
    // name without a record is UNKNOWN or has an empty description.
    auto* stream = table(call).find(name);
    if (operation == 'D') {
        if (!stream) return Value();
        // The stream's own text is preferred, then the system's message for its error number;
        // without either the description is empty.
        if (!stream->error_text().empty()) return Value(stream->error_text());
        return Value(stream->error_number() != 0 ? std::strerror(stream->error_number()) : "");
    }
    if (!stream) return Value("UNKNOWN");
    return Value(state_text(stream->state()));
}

}  // namespace orvane::builtins
