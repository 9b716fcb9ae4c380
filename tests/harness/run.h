// Runs a program of this build the way a user would: in a fresh scratch directory, with arguments,
// environment and standard input, and returns its status and both outputs for the test to check.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace harness {

// Root passes every permission check, so a test of what a permission refuses runs the program as
// this ordinary user (nobody) when the tests run as root.
constexpr unsigned unprivileged_id = 65534;
bool running_as_root();
// In a child process: takes the unprivileged user's identity when it is root; false if that fails.
bool become_unprivileged();

// The path of a program in this build's bin directory; programs are never looked up on PATH.
std::string program_path(std::string_view program);

// A directory of its own for one test, removed with everything in it when the test ends.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }
    // Writes a file (making its directories); relative names are inside the scratch directory.
    void write(std::string_view name, std::string_view contents) const;
    std::string read(std::string_view name) const;
    bool exists(std::string_view name) const;
    // When the tests run as root: makes the unprivileged user the owner of everything in the
    // directory, so that a program run as that user meets it as a user meets a folder of their own.
    void hand_to_unprivileged_user() const;

private:
    std::string path_;
};

struct Invocation {
    std::vector<std::string> args;
    std::string input;                                     // standard input, then end of file
    std::vector<std::pair<std::string, std::string>> env;  // set over the test's own environment
    std::vector<std::string> unset;                        // removed from it
    std::string directory;                                 // working directory; empty: the test's
    std::string stdout_path;        // when set, standard output goes to this file (say /dev/full) instead
    long file_size_limit = -1;      // when set, writes past this many bytes fail as on a full disk
    long address_space_limit = -1;  // when set, the program's memory ends at this many bytes
    bool stdout_closed = false;     // the program starts without a standard output
    bool unprivileged = false;      // when the tests run as root, the program runs as unprivileged_id
};

struct Outcome {
    int status = -1;  // exit code, or 128 + n after signal n
    std::string out;
    std::string err;
};

Outcome run(std::string_view program, const Invocation& invocation = {});

}  // namespace harness
