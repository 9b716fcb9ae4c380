// The stack of standard-stream levels: redirections, pipes and the /I and /O options change
// descriptors 0, 1 and 2 for a while, and popping a level closes what it opened and puts the level
// below back in force.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/files.h"

namespace qyrn {

class Interpreter;

enum class Stream : int { input = 0, output = 1, error = 2, output_and_error = 3 };

// What messages call standard output when no redirection has named it.
inline constexpr const char* standard_output_name = "standard output";

class StreamStack {
public:
    explicit StreamStack(Interpreter& interpreter);
    StreamStack(const StreamStack&) = delete;
    StreamStack& operator=(const StreamStack&) = delete;

    void push();
    void pop();  // nothing when the top is pinned
    // Opens the (device-mapped) file for the stream; false with errno set when it cannot be opened.
    bool redirect(const std::string& name, Stream stream, bool create);
    // Puts an open descriptor in force for stream 0, 1 or 2; the level owns it.
    void set_descriptor(platform::UniqueFd fd, int stream);
    void begin_pipe();
    void end_pipe();
    bool pinned() const { return levels_.back().pinned; }
    void set_pinned(bool pinned) { levels_.back().pinned = pinned; }
    size_t depth() const { return levels_.size(); }
    // A batch file's child starts from the descriptors as they are now.
    void rebase();
    // The file standard output was redirected to, as the line named it, for messages about it.
    const std::string& output_name() const { return levels_.back().output_name; }

private:
    struct Level {
        std::array<int, 3> in_force{-1, -1, -1};
        std::array<platform::UniqueFd, 3> owned;
        std::string output_name = standard_output_name;
        bool pipe = false;
        bool pinned = false;
    };
    void put_in_force(int fd, int stream);

    Interpreter& interpreter_;
    std::vector<Level> levels_;
};

// A level pushed for one line and popped whatever happens.
class StreamLevelScope {
public:
    explicit StreamLevelScope(StreamStack& streams) : streams_(streams) { streams_.push(); }
    ~StreamLevelScope() { streams_.pop(); }
    StreamLevelScope(const StreamLevelScope&) = delete;
    StreamLevelScope& operator=(const StreamLevelScope&) = delete;

private:
    StreamStack& streams_;
};

// Pins the top level for a block or a nested script, so that their lines never pop it.
class PinnedLevel {
public:
    explicit PinnedLevel(StreamStack& streams) : streams_(streams), was_(streams.pinned()), depth_(streams.depth()) {
        streams_.set_pinned(true);
    }
    ~PinnedLevel() {
        if (streams_.depth() == depth_) streams_.set_pinned(was_);
    }
    PinnedLevel(const PinnedLevel&) = delete;
    PinnedLevel& operator=(const PinnedLevel&) = delete;

private:
    StreamStack& streams_;
    bool was_;
    size_t depth_;
};

// NUL, CON, PRN, LPTn and COMn become their device paths; other names stay.
std::string map_device_name(const std::string& name);

}  // namespace qyrn
