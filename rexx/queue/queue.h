// The data queue: one interface with a local form, held in this process with its buffers, and a
// remote form, held by a queue server over TCP.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::queue {

// Statuses that the queue operations report to their callers.
enum class QueueStatus : int {
    ok = 0,
    empty = 1,
    timeout = 4,
    not_allowed = 5,  // the session queue cannot be deleted or created again
    no_such_queue = 9,
    server_failure = 100,  // the server cannot be reached, written or read
};

struct Pulled {
    QueueStatus status = QueueStatus::ok;
    std::optional<std::string> line;
};

class Queue {
public:
    virtual ~Queue() = default;
    virtual std::string name() const = 0;
    virtual bool external() const = 0;
    // PUSH (lifo) puts the line on top of the top buffer, QUEUE at its bottom.
    virtual QueueStatus add(std::string line, bool lifo) = 0;
    // The top line; empty or timed out leaves line empty.
    virtual Pulled pull(bool wait) = 0;
    // The number of lines, or the status that kept it from being known.
    virtual std::int64_t count(QueueStatus& status) = 0;
    // A command's input: every line of the top buffer, top first; the buffer stays, empty.
    virtual std::vector<std::string> take_top_buffer() = 0;
    // Before a command's output replaces what the queue held: the top buffer's lines go.
    virtual QueueStatus clear_top_buffer() = 0;
};

// A queue in this process, divided into buffers: the base buffer 0 at the bottom, the newest on top.
class LocalQueue : public Queue {
public:
    explicit LocalQueue(std::string name) : name_(std::move(name)) {}

    std::string name() const override { return name_; }
    bool external() const override { return false; }
    QueueStatus add(std::string line, bool lifo) override;
    Pulled pull(bool wait) override;
    std::int64_t count(QueueStatus& status) override;
    std::vector<std::string> take_top_buffer() override;
    QueueStatus clear_top_buffer() override;

    // The number of the new buffer (the number of buffers before it).
    std::int64_t make_buffer();
    // Drops buffer n (negative: counted back from the newest) and all newer; buffer 0 is only
    // emptied. The number of the newest buffer left, or -2 when n names no buffer.
    std::int64_t drop_buffers(std::int64_t n);
    std::int64_t buffer_count() const { return static_cast<std::int64_t>(buffers_.size()); }
    // The lines of each buffer from the newest down, top line first.
    const std::vector<std::deque<std::string>>& buffers() const { return buffers_; }
    void clear() { buffers_.clear(); }

    bool created = true;  // made by RXQUEUE create, not just named by RXQUEUE set

private:
    void ensure_base() {
        if (buffers_.empty()) buffers_.emplace_back();
    }
    std::string name_;
    std::vector<std::deque<std::string>> buffers_;  // front of each deque is its top line
    std::int64_t lines_ = 0;
};

}  // namespace orvane::queue
