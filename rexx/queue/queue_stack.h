// All the queues of a process: the session queue, the named ones, and the current queue that
// PUSH, QUEUE, PULL and QUEUED use; a name holding '@' is a queue on a server.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rexx/queue/queue.h"
#include "rexx/queue/remote_queue.h"

namespace orvane::queue {

// Which queue names are on a server: by default those holding '@'; under OPTIONS INTERNAL_QUEUES
// none, under QUEUES_301 every name.
enum class QueueNaming { by_at_sign, all_internal, all_external };
bool is_external_name(std::string_view name, QueueNaming naming = QueueNaming::by_at_sign);

struct CreateResult {
    QueueStatus status = QueueStatus::ok;
    bool generated = false;  // the name asked for was taken, another was made
    std::string name;
};

class QueueStack {
public:
    QueueStack() : current_(&session_) {}

    // Set from the running program's OPTIONS before each RXQUEUE call.
    QueueNaming naming = QueueNaming::by_at_sign;

    Queue& current() { return *current_; }
    std::string current_name() const { return current_->name(); }

    // The queue to act on: the named one (9 when there is none) or the current one. A remote
    // name gets a connection of its own, closed when the returned holder goes.
    struct Target {
        Queue* queue = nullptr;
        std::unique_ptr<Queue> temporary;
    };
    Target find(std::optional<std::string_view> name);

    // MAKEBUF and DROPBUF on the current queue; they raise 94.110 on a remote one.
    std::int64_t make_buffer();
    std::int64_t drop_buffers(std::int64_t n);
    // BUFTYPE's listing.
    std::string listing();

    CreateResult create(std::optional<std::string_view> name);
    QueueStatus remove(std::string_view name);
    // Makes the named queue current; the previous current name.
    std::string set_current(std::string_view name);
    // RXQUEUE 'T': only for a remote current queue (94.111 otherwise).
    QueueStatus set_timeout(std::int64_t seconds);

private:
    LocalQueue& local_current(std::string_view function);
    LocalQueue* find_local(std::string_view upper_name);
    void use_session_queue() {
        current_ = &session_;
        remote_current_.reset();
    }

    LocalQueue session_{"SESSION"};
    std::map<std::string, std::unique_ptr<LocalQueue>, std::less<>> named_;
    std::unique_ptr<RemoteQueue> remote_current_;
    Queue* current_;
    int generated_count_ = 0;
};

}  // namespace orvane::queue
