// The remote form of the data queue: a queue held by a queue server, reached over TCP with a small
// protocol of one-letter requests. Each request is a 7-byte header (the letter and the data length
// in six hexadecimal digits) and its data; each reply a status digit, six hexadecimal digits and,
// for some requests, data.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "rexx/queue/queue.h"

namespace orvane::queue {

// Where a queue name of the form queue@host:port points.
struct QueueAddress {
    std::string queue;          // the part before '@'
    std::string host;           // as spelt in the name; "127.0.0.1" when empty
    std::uint32_t address = 0;  // IPv4, network order
    int port = 0;
};

// The port of a name without one: RXSTACK when it is a number from 2 to 65534, else 5757.
int default_queue_port();

// Splits and resolves a name holding '@'. Raises 94.104 for a bad port and 94.102 for a host
// without an address.
QueueAddress parse_queue_name(std::string_view name);

// The largest length the header can carry.
inline constexpr std::size_t max_request_length = 0xFFFFFF;

struct Reply {
    int status = -1;           // the status digit; -1 when the request could not be sent or read
    std::uint32_t number = 0;  // the header's six digits
    std::string data;
};

// One connection to a queue server; ends with X when it goes.
class Connection {
public:
    // Connects, or raises 94.101 naming the host, the port and the system's reason.
    static std::unique_ptr<Connection> open(const QueueAddress& address);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Sends the request and reads the reply's header, and its data when with_data says the reply
    // has some for the status received. A line too long for the header raises 94.99.
    Reply request(char letter, std::string_view data, bool (*with_data)(int status));

    const QueueAddress& address() const { return address_; }
    // "@host:port", added to the queue names the server hands back.
    std::string server_suffix() const;
    bool timeout_set = false;

private:
    Connection(QueueAddress address, platform::UniqueFd socket)
        : address_(std::move(address)), socket_(std::move(socket)) {}
    bool send_all(std::string_view bytes);
    bool receive_exactly(std::size_t count, std::string& into);

    QueueAddress address_;
    platform::UniqueFd socket_;
};

// A queue on a server, over one connection.
class RemoteQueue : public Queue {
public:
    explicit RemoteQueue(std::unique_ptr<Connection> connection, std::string queue)
        : connection_(std::move(connection)), queue_(std::move(queue)) {}

    std::string name() const override { return queue_ + connection_->server_suffix(); }
    bool external() const override { return true; }
    QueueStatus add(std::string line, bool lifo) override;
    Pulled pull(bool wait) override;
    std::int64_t count(QueueStatus& status) override;
    std::vector<std::string> take_top_buffer() override;
    QueueStatus clear_top_buffer() override;

    Connection& connection() { return *connection_; }
    // Selects the queue on the connection; the server's status, 0 or a failed send (a refusal is error 94.99).
    int select();
    // Sets the pull time-out in seconds; the server's status.
    int set_timeout(std::int64_t seconds);
    void rename(std::string queue) { queue_ = std::move(queue); }

private:
    std::unique_ptr<Connection> connection_;
    std::string queue_;
};

// The requests that act on a server as a whole.
struct CreatedQueue {
    int status = -1;
    std::string name;  // with the server suffix
};
CreatedQueue create_remote_queue(Connection& connection, std::string_view name);
int delete_remote_queue(Connection& connection, std::string_view name);
// The name of the queue selected on the connection, with the server suffix; none on failure.
std::optional<std::string> remote_queue_name(Connection& connection);

}  // namespace orvane::queue
