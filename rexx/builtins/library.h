// What the built-in library keeps between calls: the queues and the streams of the process. An application's services
// hand over their own; plain runs share one of the process.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "rexx/eval/function_call.h"
#include "rexx/queue/queue_stack.h"
#include "rexx/run/interpreter.h"
#include "rexx/streams/stream.h"

namespace orvane::builtins {

// A file of the extension file interface; the standard streams are in the pool but not owned.
struct ExtensionFile {
    std::FILE* file = nullptr;
    bool owned = false;
    ExtensionFile(std::FILE* f, bool own) : file(f), owned(own) {}
    ExtensionFile(ExtensionFile&& other) noexcept : file(std::exchange(other.file, nullptr)), owned(other.owned) {}
    ExtensionFile& operator=(ExtensionFile&&) = delete;
    ~ExtensionFile();
};

struct LibraryState {
    queue::QueueStack queues;
    streams::StreamTable streams;
    // RANDU's 48-bit generator.
    std::uint64_t randu_state = 0x1234ABCD330EULL;
    // GETSPACE blocks by their handle; an address is the handle's bytes.
    std::map<std::uint64_t, std::string> memory_blocks;
    std::uint64_t last_memory_handle = 0;
    // What ADDRESS environment WITH ... set for each environment, until the RexxStart that set it
    // returns.
    std::map<std::string, Redirection, std::less<>> redirections;
    // The extension file interface: logical names to open files.
    std::map<std::string, ExtensionFile, std::less<>> extension_files;
};

// Raises NOTREADY in the running program for a stream that failed or ran out of data. A name the
// system finds too long is no stream at all: error 40.27 under the function's name.
class NotreadyRaiser : public streams::ConditionSink {
public:
    explicit NotreadyRaiser(FunctionCall& call) : interpreter_(call.interpreter), function_(call.name) {}
    bool notready(const streams::Stream& stream) override;

private:
    Interpreter& interpreter_;
    std::string_view function_;
};

// Implemented by run services that keep a library state of their own.
class LibraryServices {
public:
    virtual ~LibraryServices() = default;
    virtual LibraryState& library() = 0;
    // Removes an external function the application registered; false when there was none.
    virtual bool drop_function(std::string_view) { return false; }
    // "Safe" mode: the application started the program restricted.
    virtual bool restricted() { return false; }
    // The application's environment exit, offered environment variables and the current
    // directory first: a value, or true, when it handled the request.
    virtual std::optional<std::string> exit_get_variable(std::string_view) { return std::nullopt; }
    virtual bool exit_set_variable(std::string_view, std::string_view) { return false; }
    virtual std::optional<std::string> exit_get_directory() { return std::nullopt; }
    virtual bool exit_set_directory(std::string_view) { return false; }
};

// The library services behind a run, or none for a plain run.
LibraryServices* library_services(Interpreter& interpreter);

LibraryState& library_state(Interpreter& interpreter);

}  // namespace orvane::builtins
