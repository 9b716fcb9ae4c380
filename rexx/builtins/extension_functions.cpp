// Handlers of the compatibility extensions: memory blocks reached by opaque addresses, a small file
// interface of logical names, and HASH. OPEN, CLOSE and EOF choose between that file interface
// and the stream forms at each call.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "rexx/builtins/arguments.h"
#include "rexx/builtins/families.h"
#include "rexx/builtins/library.h"
#include "rexx/memory/text_size.h"
#include "rexx/messages/errors.h"
#include "rexx/options/options.h"

namespace orvane::builtins {

namespace {

// An address is the raw bytes of a 64-bit handle, so any text of another length cannot be one.
constexpr std::size_t address_size = sizeof(std::uint64_t);

// The bytes are in the machine's own order. block_at and FREESPACE copy them back in the same way,
// so the order never matters to the program.
std::string address_text(std::uint64_t handle) {
    std::string text(address_size, '\0');
    std::memcpy(text.data(), &handle, address_size);
    return text;
}

// The live block an address names; anything else is 40.0, never a read of random memory.
std::string& block_at(FunctionCall& call, std::string_view address) {
    // Must come before the copy, which reads eight bytes whatever the length of the text.
    if (address.size() != address_size) raise_error(40, 0);
    std::uint64_t handle = 0;
    std::memcpy(&handle, address.data(), address_size);
    auto& blocks = library_state(call.interpreter).memory_blocks;
    auto found = blocks.find(handle);
    if (found == blocks.end()) raise_error(40, 0);
    // The caller gets the stored block itself, not a copy, so writes through it last. The
    // reference is good until FREESPACE erases the block.
    return found->second;
}

// EXPORT and STORAGE: the text, cut or padded to the length, written at the start of the block.
Count write_block(FunctionCall& call, const Arguments& args, std::string& block) {
    auto text = args.text(2);
    // Without a length, the whole text is written and no padding takes place.
    Count length = args.exists(3) ? args.whole(3) : static_cast<Count>(text.size());
    if (length < 0) args.fail(13, 3);
    // Compared as unsigned, which is sound because negative lengths have already been turned away.
    if (static_cast<std::uint64_t>(length) > block.size()) raise_error(40, 0);
    char pad = args.text(4).empty() ? '\0' : args.text(4)[0];
    std::string bytes(text.substr(0, static_cast<std::size_t>(length)));
    // With length 4 and a dot as pad, AB becomes AB.. and ABCDEF has been cut to ABCD.
    bytes.resize(static_cast<std::size_t>(length), pad);
    // As many bytes go out as come in, so the block keeps the size it was given by GETSPACE.
    block.replace(0, bytes.size(), bytes);
    (void)call;
    return length;
}

using FilePool = std::map<std::string, ExtensionFile, std::less<>>;

FilePool& file_pool(FunctionCall& call) {
    auto& pool = library_state(call.interpreter).extension_files;
    // The standard names are put in whenever the pool is empty. They are marked as not owned, so
    // that removing an entry does not close the stream.
    if (pool.empty()) {
        pool.emplace("STDIN", ExtensionFile{stdin, false});
        pool.emplace("STDOUT", ExtensionFile{stdout, false});
        pool.emplace("STDERR", ExtensionFile{stderr, false});
    }
    return pool;
}

std::FILE* pooled_file(FunctionCall& call, std::string_view function) {
    auto& pool = file_pool(call);
    auto name = Arguments(call).text(1);
    // Names are compared byte for byte, so stdin in small letters does not find STDIN.
    auto found = pool.find(name);
    if (found == pool.end()) raise_error(40, 27, {function, name});
    return found->second.file;
}

bool arexx_semantics(FunctionCall& call) {
    return call.interpreter.option(orvane::arexx_semantics);
}

}  // namespace

// Closing follows from ownership: erasing a pool entry closes a file that OPEN opened, and only
// that kind.
ExtensionFile::~ExtensionFile() {
    if (file && owned) (void)std::fclose(file);
}

Result builtin_hash(FunctionCall& call) {
    unsigned sum = 0;
    // The characters are summed as unsigned bytes: AB gives 65 + 66 = 131. Should the sum wrap,
    // the remainder by 256 is still right, since the wrap is a multiple of 256.
    for (unsigned char c : Arguments(call).text(1)) sum += c;
    return number(sum % 256);
}

Result builtin_getspace(FunctionCall& call) {
    Arguments args(call);
    Count size = args.whole(1);
    if (size < 1) args.fail(14, 1);
    auto& state = library_state(call.interpreter);
    // Handles count up and a freed one is not given out again, so an old address cannot come to
    // name a newer block.
    std::uint64_t handle = ++state.last_memory_handle;
    // The block starts as all NULs, so IMPORT without a length gives an empty string until
    // something is written.
    state.memory_blocks.emplace(handle, std::string(checked_size(static_cast<std::uint64_t>(size), 1), '\0'));
    return Value(address_text(handle));
}

Result builtin_freespace(FunctionCall& call) {
    Arguments args(call);
    if (!args.exists(1)) return number(-1);
    // Called for its checks alone: an address of the wrong length or without a live block ends
    // here, before the copy below reads its eight bytes.
    block_at(call, args.text(1));
    std::uint64_t handle = 0;
    std::memcpy(&handle, args.text(1).data(), address_size);
    library_state(call.interpreter).memory_blocks.erase(handle);
    return Value();
}

Result builtin_import(FunctionCall& call) {
    Arguments args(call);
    const std::string& block = block_at(call, args.text(1));
    // Without a length the block is read up to its first NUL. If it has none, find gives npos and
    // the whole block is returned.
    if (!args.exists(2)) return Value(block.substr(0, block.find('\0')));
    Count length = args.whole(2);
    if (length < 1) args.fail(14, 2);
    if (static_cast<std::uint64_t>(length) > block.size()) raise_error(40, 0);
    return Value(block.substr(0, static_cast<std::size_t>(length)));
}

Result builtin_export(FunctionCall& call) {
    Arguments args(call);
    // An empty address is told apart from an unknown one, which block_at would report as 40.0.
    if (args.text(1).empty()) raise_error(40, 21, {"EXPORT", 1});
    return number(write_block(call, args, block_at(call, args.text(1))));
}

Result builtin_storage(FunctionCall& call) {
    Arguments args(call);
    // A call without arguments is answered before the restriction is looked at, so a restricted
    // program may make it too.
    if (!args.exists(1) && args.count() == 0) return number(-1);
    LibraryServices* services = library_services(call.interpreter);
    if (services && services->restricted()) raise_error(95, 1, {"STORAGE"});
    if (args.text(1).empty()) raise_error(40, 21, {"STORAGE", 1});
    std::string& block = block_at(call, args.text(1));
    auto text = args.text(2);
    Count length = args.exists(3) ? args.whole(3) : static_cast<Count>(text.size());
    if (length < 0) args.fail(13, 3);
    // write_block makes the same checks, but the old bytes are cut out first and need a valid
    // length of their own.
    if (static_cast<std::uint64_t>(length) > block.size()) raise_error(40, 0);
    // Must be copied before the write. Storing xy over HELLO returns HE and leaves xyLLO.
    std::string before = block.substr(0, static_cast<std::size_t>(length));
    write_block(call, args, block);
    return Value(before);
}

Result builtin_exists(FunctionCall& call) {
    struct stat info {};
    // True for whatever stat can reach, directories included. A failure for any reason, such as a
    // directory that may not be searched, gives 0.
    return number(::stat(std::string(Arguments(call).text(1)).c_str(), &info) == 0);
}

// A restricted program opens files only for reading: in the file interface every mode can write.
Result builtin_open(FunctionCall& call) {
    Arguments args(call);
    LibraryServices* services = library_services(call.interpreter);
    bool restricted = services && services->restricted();
    // The stream form takes a name and R or W. The file form takes a logical name, a path and a
    // mode, so each checks its own number of arguments.
    if (!arexx_semantics(call)) {
        if (args.count() > 2) raise_error(40, 4, {"OPEN", 2});
        char option = args.option_or(2, "RW", 'R');
        if (option == 'W' && restricted) raise_error(95, 2, {"OPEN", 2});
        NotreadyRaiser sink(call);
        auto& stream =
            library_state(call.interpreter)
                .streams.open(args.text(1), option == 'R' ? streams::OpenMode::read : streams::OpenMode::both, sink);
        return number(stream.state() != streams::StreamState::error);
    }
    if (args.count() < 2) raise_error(40, 3, {"OPEN", 2});
    if (restricted) raise_error(95, 1, {"OPEN"});
    auto& pool = file_pool(call);
    // Tested before fopen, because mode W would empty the file even if the name then turned out to
    // be taken.
    if (pool.contains(args.text(1))) return number(0);
    char mode = args.option_or(3, "", 'W', "WRA");
    // W creates or empties the file, R needs one that exists and opens it for reading and writing,
    // and A adds at the end. W is the default.
    std::FILE* file = std::fopen(std::string(args.text(2)).c_str(), mode == 'W' ? "w" : mode == 'R' ? "r+" : "a");
    if (!file) return number(0);
    // From here the pool entry owns the file and closes it when erased.
    pool.emplace(std::string(args.text(1)), ExtensionFile{file, true});
    return number(1);
}

// The standard names only leave the pool: the program's own standard streams stay open.
Result builtin_close(FunctionCall& call) {
    Arguments args(call);
    if (!arexx_semantics(call)) return number(library_state(call.interpreter).streams.close(args.text(1)));
    auto& pool = file_pool(call);
    auto found = pool.find(args.text(1));
    if (found == pool.end()) return number(0);
    // Erasing runs the destructor of ExtensionFile, which is what closes the file.
    pool.erase(found);
    return number(1);
}

Result builtin_eof(FunctionCall& call) {
    Arguments args(call);
    if (!arexx_semantics(call)) {
        if (args.exists(1)) raise_error(40, 4, {"EOF", 0});
        return Value();
    }
    if (!args.exists(1)) raise_error(40, 3, {"EOF", 1});
    std::FILE* file = pooled_file(call, "EOF");
    // The C library notes the end only after a read has failed, so one character is read and
    // pushed back. On a terminal this waits for input.
    int c = std::fgetc(file);
    if (c != EOF) (void)std::ungetc(c, file);
    return number(c == EOF);
}

// Lines and characters pass every byte, NUL included.
Result builtin_readln(FunctionCall& call) {
    std::FILE* file = pooled_file(call, "READLN");
    std::string line;
    // The length is tested before the read, so that no character is taken and lost at the limit.
    // The rest of a line over 1000 characters comes with the next call.
    for (int c; line.size() < 1000 && (c = std::fgetc(file)) != EOF;) {
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    return Value(line);
}

Result builtin_readch(FunctionCall& call) {
    Arguments args(call);
    std::FILE* file = pooled_file(call, "READCH");
    if (!args.exists(2)) {
        int c = std::fgetc(file);
        // At the end of the file one byte FF is returned, which looks the same as an FF in the
        // data; EOF tells them apart if asked first.
        return Value(std::string(1, c == EOF ? '\xff' : static_cast<char>(c)));
    }
    Count n = args.whole(2);
    if (n < 1) args.fail(14, 2);
    std::string bytes(checked_size(static_cast<std::uint64_t>(n), 1), '\0');
    // Cut to what was really read: asking for 10 with 3 left gives 3 bytes, and an empty string at
    // the end.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    return Value(bytes);
}

namespace {

Result write_file(FunctionCall& call, std::string_view function, bool line) {
    Arguments args(call);
    std::FILE* file = pooled_file(call, function);
    std::string bytes(args.text(2));
    // The line end is part of the count returned, so writing abc as a line gives 4.
    if (line) bytes.push_back('\n');
    std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Bytes that the flush could not hand on never reached the file: none is counted then.
    if (std::fflush(file) != 0) written = 0;
    return number(static_cast<Count>(written));
}

}  // namespace

Result builtin_writeln(FunctionCall& call) {
    return write_file(call, "WRITELN", true);
}
Result builtin_writech(FunctionCall& call) {
    return write_file(call, "WRITECH", false);
}

Result builtin_seek(FunctionCall& call) {
    Arguments args(call);
    std::FILE* file = pooled_file(call, "SEEK");
    Count offset = args.whole(2);
    char origin = args.option_or(3, "", 'C', "CBE");
    int whence = origin == 'B' ? SEEK_SET : origin == 'E' ? SEEK_END : SEEK_CUR;
    // The result tells only whether the move worked, 0 or -1.
    return number(std::fseek(file, static_cast<long>(offset), whence) == 0 ? 0 : -1);
}

Result builtin_show(FunctionCall& call) {
    Arguments args(call);
    // Called to check the argument; the letter itself is not used.
    args.option(1, "", "F");
    auto& pool = file_pool(call);
    if (!args.text(2).empty()) return number(pool.contains(args.text(2)));
    std::string separator = args.text(3).empty() ? " " : std::string(args.text(3));
    std::string names;
    // The map keeps names in byte order, so a new pool reads STDERR STDIN STDOUT, with the
    // separator before each name but the first.
    for (const auto& [name, file] : pool) names += (names.empty() ? "" : separator) + name;
    return Value(names);
}

}  // namespace orvane::builtins
