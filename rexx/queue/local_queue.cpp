/*
 * Keeps the lines of an in-process queue as a stack of deques: the newest buffer is at the back of
 * the vector, and each buffer's top line is at the front of its deque. Adding, pulling, taking and
 * dropping adjust one running total, so counting needs no walk through the buffers. Code that
 * moves lines in or out here has to keep that total in step.
 */
#include "rexx/queue/queue.h"

#include <iterator>

namespace orvane::queue {

QueueStatus LocalQueue::add(std::string line, bool lifo) {
    ensure_base();
    auto& top = buffers_.back();
    if (lifo)
        top.push_front(std::move(line));
    else
        top.push_back(std::move(line));
    ++lines_;
    return QueueStatus::ok;
}

Pulled LocalQueue::pull(bool) {
    // Empty buffers met on the way down go, the base buffer too once the queue is empty.
    while (!buffers_.empty()) {
        auto& top = buffers_.back();
        if (!top.empty()) {
            std::string line = std::move(top.front());
            top.pop_front();
            --lines_;
            return {QueueStatus::ok, std::move(line)};
        }
        buffers_.pop_back();
    }
    return {QueueStatus::empty, std::nullopt};
}

std::int64_t LocalQueue::count(QueueStatus& status) {
    status = QueueStatus::ok;
    return lines_;
}

std::vector<std::string> LocalQueue::take_top_buffer() {
    if (buffers_.empty()) return {};
    auto& top = buffers_.back();
    std::vector<std::string> lines(std::make_move_iterator(top.begin()), std::make_move_iterator(top.end()));
    // The size is subtracted before the clear, which would make it zero.
    lines_ -= static_cast<std::int64_t>(top.size());
    top.clear();
    return lines;
}

QueueStatus LocalQueue::clear_top_buffer() {
    take_top_buffer();
    return QueueStatus::ok;
}

std::int64_t LocalQueue::make_buffer() {
    ensure_base();
    buffers_.emplace_back();
    return buffer_count() - 1;
}

std::int64_t LocalQueue::drop_buffers(std::int64_t n) {
    ensure_base();
    // With buffers 0, 1 and 2, n = -1 becomes 2, drops the newest and returns 1; n = 0 removes 2
    // and 1, empties buffer 0 and returns 0.
    if (n < 0) n += buffer_count();
    if (n < 0 || n >= buffer_count()) return -2;
    while (buffer_count() > std::max<std::int64_t>(n, 1)) {
        lines_ -= static_cast<std::int64_t>(buffers_.back().size());
        buffers_.pop_back();
    }
    if (n == 0) {
        lines_ -= static_cast<std::int64_t>(buffers_.front().size());
        buffers_.front().clear();
    }
    return buffer_count() - 1;
}

}  // namespace orvane::queue
