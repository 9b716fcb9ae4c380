/*
 * Routes queue operations to an in-process queue or to a server, deciding by the name and the
 * naming mode. Local names are folded to upper case before lookup, while server names are sent as
 * spelt. One pointer marks the current queue: the session queue, an entry in the map of named
 * queues, or the single remote queue owned here. Whatever destroys a queue must therefore re-aim
 * that pointer before its next use.
 */
#include "rexx/queue/queue_stack.h"

#include <unistd.h>

#include <ctime>

#include "rexx/messages/errors.h"
#include "rexx/values/characters.h"

namespace orvane::queue {

namespace {

constexpr std::size_t max_named_queues = 99;

// The result is connected but has no queue selected yet; callers follow with select() before they
// use it.
std::unique_ptr<RemoteQueue> connect_remote(std::string_view name) {
    QueueAddress address = parse_queue_name(name);
    std::string queue = address.queue;
    return std::make_unique<RemoteQueue>(Connection::open(address), std::move(queue));
}

}  // namespace

// By at sign, "JOBS@host" is external and "JOBS" is local; with all_external both are external,
// yet an empty name stays local.
bool is_external_name(std::string_view name, QueueNaming naming) {
    switch (naming) {
    case QueueNaming::all_internal: return false;
    case QueueNaming::all_external: return !name.empty();
    case QueueNaming::by_at_sign: break;
    }
    return name.find('@') != std::string_view::npos;
}

// Expects a name already in upper case, since the map's keys are stored that way. The session
// queue is a member outside the map, so it is matched first.
LocalQueue* QueueStack::find_local(std::string_view upper_name) {
    if (upper_name == "SESSION") return &session_;
    auto found = named_.find(upper_name);
    return found == named_.end() ? nullptr : found->second.get();
}

QueueStack::Target QueueStack::find(std::optional<std::string_view> name) {
    if (!name) return {current_, nullptr};
    if (is_external_name(*name, naming)) {
        auto remote = connect_remote(*name);
        // A refusal raises an error inside select(), so what arrives here is a failed exchange,
        // answered with a null queue.
        if (remote->select() != 0) return {};
        Queue* queue = remote.get();
        return {queue, std::move(remote)};
    }
    return {find_local(upper_case(*name)), nullptr};
}

LocalQueue& QueueStack::local_current(std::string_view function) {
    if (current_->external()) raise_error(94, 110, {function});
    // The cast holds because current_ points to a LocalQueue whenever external() is false.
    return *static_cast<LocalQueue*>(current_);
}

std::int64_t QueueStack::make_buffer() {
    return local_current("MAKEBUF").make_buffer();
}
std::int64_t QueueStack::drop_buffers(std::int64_t n) {
    return local_current("DROPBUF").drop_buffers(n);
}

std::string QueueStack::listing() {
    QueueStatus status;
    std::string text = "==> Name: " + current_->name() + "\n";
    // The status is not looked at: a count that fails on a lost connection is listed as 0 lines.
    text += "==> Lines: " + std::to_string(current_->count(status)) + "\n";
    if (current_->external()) return text;
    const auto& buffers = static_cast<LocalQueue*>(current_)->buffers();
    // The test comes before the decrement, so the unsigned index stops after buffer 0 and a queue
    // without buffers lists none.
    for (std::size_t b = buffers.size(); b-- > 0;) {
        text += "==> Buffer: " + std::to_string(b) + "\n";
        for (const auto& line : buffers[b]) {
            text += '"';
            for (char c : line) text += is_printable(c) ? c : '?';
            text += "\"\r\n";
        }
    }
    return text + "==> End of Stack\n";
}

CreateResult QueueStack::create(std::optional<std::string_view> name) {
    if (name && is_external_name(*name, naming)) {
        QueueAddress address = parse_queue_name(*name);
        auto connection = Connection::open(address);
        auto created = create_remote_queue(*connection, address.queue);
        if (created.status < 0) return {QueueStatus::server_failure, false, {}};
        return {QueueStatus::ok, created.status == 1, created.name};
    }
    auto generate = [&] {
        // The leading S and the digits are already in upper case, so a later lookup of this name
        // finds it. The counter keeps names apart when two calls read the same clock value.
        return "S" + std::to_string(::getpid()) + "-" + std::to_string(std::clock()) + "-" +
               std::to_string(generated_count_++);
    };
    std::string wanted = name ? upper_case(*name) : std::string();
    bool generated = false;
    if (!wanted.empty()) {
        if (wanted == "SESSION") return {QueueStatus::not_allowed, false, {}};
        if (LocalQueue* existing = find_local(wanted)) {
            // A queue that set_current made on the way is adopted here with its lines, instead of
            // counting as a name already taken.
            if (!existing->created) {
                existing->created = true;
                return {QueueStatus::ok, false, wanted};
            }
            wanted.clear();
            generated = true;
        }
    }
    if (wanted.empty()) wanted = generate();
    // The session queue is not in the map and does not count: with 99 named queues present, the
    // next one raises error 5.
    if (named_.size() >= max_named_queues) raise_error(5, 0);
    named_.emplace(wanted, std::make_unique<LocalQueue>(wanted));
    return {QueueStatus::ok, generated, wanted};
}

QueueStatus QueueStack::remove(std::string_view name) {
    if (is_external_name(name, naming)) {
        QueueAddress address = parse_queue_name(name);
        if (address.queue.empty()) raise_error(94, 104, {name});
        auto connection = Connection::open(address);
        int status = delete_remote_queue(*connection, address.queue);
        if (status < 0) return QueueStatus::server_failure;
        // The session queue becomes current after any successful remote deletion, whichever queue
        // was current before.
        if (status == 0) use_session_queue();
        return static_cast<QueueStatus>(status);
    }
    std::string wanted = upper_case(name);
    if (wanted.empty()) return QueueStatus::no_such_queue;
    if (wanted == "SESSION") return QueueStatus::not_allowed;
    auto found = named_.find(wanted);
    if (found == named_.end()) return QueueStatus::no_such_queue;
    // Read before the erase destroys the queue. One that was only named by set_current is removed
    // as well, but reports no_such_queue.
    bool was_created = found->second->created;
    // Whatever queue goes, the session queue is current afterwards.
    use_session_queue();
    named_.erase(found);
    return was_created ? QueueStatus::ok : QueueStatus::no_such_queue;
}

std::string QueueStack::set_current(std::string_view name) {
    // Copied first, because the queue it comes from may be destroyed below.
    std::string previous = current_->name();
    if (is_external_name(name, naming)) {
        QueueAddress address = parse_queue_name(name);
        if (address.queue.empty()) raise_error(94, 104, {name});
        auto remote = connect_remote(name);
        // A request that could not be sent counts as the server's failure, 100; a refusal shows its status.
        if (int status = remote->select(); status != 0)
            raise_error(94, 99, {status < 0 ? 100 : status, "Setting queue from stack"});
        auto actual = remote_queue_name(remote->connection());
        if (!actual) raise_error(94, 99, {100, "Getting queue back from stack"});
        // The reply name has the server suffix, which name() adds itself, so only the part before
        // '@' is kept.
        remote->rename(actual->substr(0, actual->find('@')));
        // Everything that can raise an error has run by now, so a failed switch leaves the old
        // queue current. This assignment closes the previous remote queue, and the next line
        // re-aims the pointer.
        remote_current_ = std::move(remote);
        current_ = remote_current_.get();
        return previous;
    }
    std::string wanted = upper_case(name);
    LocalQueue* queue = find_local(wanted);
    if (!queue) {
        auto made = std::make_unique<LocalQueue>(wanted);
        made->created = false;
        queue = made.get();
        named_.emplace(wanted, std::move(made));
    }
    current_ = queue;
    remote_current_.reset();
    return previous;
}

QueueStatus QueueStack::set_timeout(std::int64_t seconds) {
    if (!current_->external()) raise_error(94, 111, {"TIMEOUT"});
    // An external current queue is the one remote_current_ owns, so the pointer is set here.
    int status = remote_current_->set_timeout(seconds);
    return status < 0 ? QueueStatus::server_failure : static_cast<QueueStatus>(status);
}

}  // namespace orvane::queue
