/*
 * Speaks the queue server's protocol over a TCP socket and builds the remote queue's operations on
 * it. A name is resolved to an address, a connection is opened, and each operation then sends one
 * request and reads its one reply before the next may start. The caller of a request must say
 * which statuses bring data, since unread bytes would be taken for the next reply's header. A
 * negative status means that the exchange itself failed; for most operations, a status the request
 * does not expect is raised as an error.
 */
#include "rexx/queue/remote_queue.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "rexx/messages/errors.h"

namespace orvane::queue {

namespace {

constexpr int standard_port = 5757;

// The whole text must be a number: "5000" gives 5000, while "5000x" and an empty text give
// nothing. Ranges are left to the callers.
std::optional<int> read_port(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// These three tell request() for which statuses data follows the header. For a reply without data
// its number is not a length, and reading that many bytes would block or eat into the next reply.
bool never(int) {
    return false;
}
bool when_ok(int status) {
    return status == 0;
}
bool when_ok_or_one(int status) {
    return status == 0 || status == 1;
}

// Six upper-case hexadecimal digits, as headers carry lengths and time-outs.
std::string six_digits(std::uint64_t value) {
    // The format pads but does not cut: 300 becomes "00012C", and a value above 0xFFFFFF would
    // take more than six digits and no longer fit its field.
    char digits[24];
    (void)std::snprintf(digits, sizeof digits, "%06llX", static_cast<unsigned long long>(value));
    return digits;
}

std::optional<std::uint32_t> six_digits_value(std::string_view digits) {
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// RXDEBUG set: every request and reply is echoed on standard output.
bool tracing() {
    // Looked up once per process, so changing the variable after the first call has no effect.
    static const bool on = std::getenv("RXDEBUG") != nullptr;
    return on;
}

}  // namespace

int default_queue_port() {
    const char* value = std::getenv("RXSTACK");
    if (!value) return standard_port;
    auto port = read_port(value);
    // Text that is no number and numbers out of range fall back to the standard port without an
    // error.
    return port && *port >= 2 && *port <= 65534 ? *port : standard_port;
}

// "JOBS@host:5000" gives queue JOBS, that host and port 5000; "JOBS@" gives the loopback address
// and the default port. A name without '@' also means the local machine, as happens when every
// name is external.
QueueAddress parse_queue_name(std::string_view name) {
    QueueAddress result;
    auto at = name.find('@');
    result.queue = std::string(name.substr(0, at));
    if (at == std::string_view::npos) {
        result.host = "127.0.0.1";
        result.address = htonl(INADDR_LOOPBACK);
        result.port = default_queue_port();
        return result;
    }
    std::string_view server = name.substr(at + 1);
    auto colon = server.find(':');
    if (colon != std::string_view::npos) {
        auto port = read_port(server.substr(colon + 1));
        // An empty port, as in "JOBS@host:", is an error too, not a request for the default.
        if (!port || *port < 1 || *port > 65535) raise_error(94, 104, {name});
        result.port = *port;
        server = server.substr(0, colon);
    } else {
        result.port = default_queue_port();
    }
    result.host = server.empty() ? "127.0.0.1" : std::string(server);
    in_addr numeric{};
    // A dotted address is used as it is, already in network order; only other host names go to the
    // resolver.
    if (::inet_pton(AF_INET, result.host.c_str(), &numeric) == 1) {
        result.address = numeric.s_addr;
        return result;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(result.host.c_str(), nullptr, &hints, &found) != 0 || !found) raise_error(94, 102, {result.host});
    // Of several addresses the first is taken; the hints limit the list to IPv4, which makes the
    // cast valid.
    result.address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    ::freeaddrinfo(found);
    return result;
}

std::unique_ptr<Connection> Connection::open(const QueueAddress& address) {
    platform::UniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<std::uint16_t>(address.port));
    peer.sin_addr.s_addr = address.address;
    if (tracing())
        std::printf("In connect_to_rxstack: q = {name=%.*s, address=%08X, portno=%d}\n",
                    static_cast<int>(address.queue.size()), address.queue.data(), ntohl(address.address), address.port);
    bool connected = socket && ::connect(socket.get(), reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0;
    if (tracing()) std::printf("In connect_to_rxstack: socket=%d\n", connected ? socket.get() : -1);
    if (!connected) raise_error(94, 101, {address.host, address.port, std::strerror(errno)});
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<Connection>(new Connection(address, std::move(socket)));
}

Connection::~Connection() {
    if (!socket_) return;
    if (tracing()) std::printf("Disconnecting from socket %d\n", socket_.get());
    // A complete header with length zero. No reply is read and a failed send is ignored, as the
    // connection ends either way.
    send_all("X000000");
}

std::string Connection::server_suffix() const {
    return "@" + address_.host + ":" + std::to_string(address_.port);
}

// A peer that has gone is a failed send, never a signal that ends the program.
bool Connection::send_all(std::string_view bytes) {
    // One send may take only part of the bytes; the rest goes in further rounds, and an
    // interrupted call is repeated.
    while (!bytes.empty()) {
        ssize_t sent = ::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// A stream delivers a reply in pieces of any size, so reading goes on until count bytes are in. A
// peer that closes early gives false, with the string at full length but only partly filled.
bool Connection::receive_exactly(std::size_t count, std::string& into) {
    into.resize(count);
    std::size_t got = 0;
    while (got < count) {
        ssize_t n = ::recv(socket_.get(), into.data() + got, count - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

Reply Connection::request(char letter, std::string_view data, bool (*with_data)(int status)) {
    // Checked before anything is sent, so the connection stays usable after this error.
    if (data.size() > max_request_length) raise_error(94, 99, {100, "Line too long for the queue server"});
    std::string message(1, letter);
    message += six_digits(data.size());
    message.append(data);
    Reply reply;
    std::string header;
    bool trace = tracing();
    if (trace)
        std::printf("\n--> Sending to %d Action: %c <%.*s> Len:%zu\n", socket_.get(), letter,
                    static_cast<int>(data.size()), data.data(), data.size());
    // Header and data go out together: two small writes would wait on each other's acknowledgement.
    bool sent = socket_ && send_all(message);
    if (trace) {
        std::printf("Send length: %.*s(%d) rc %d\n", 6, message.data() + 1, 6, sent ? 7 : -1);
        if (letter == 'T')
            std::printf("Send timeout: %.*s(%d) rc %d\n", static_cast<int>(data.size()), data.data(),
                        static_cast<int>(data.size()), sent ? static_cast<int>(data.size()) : -1);
        else if (!data.empty())
            std::printf("Send str length: %zu\n", data.size());
    }
    // The reply still has its initial status of -1, which callers read as a server failure.
    if (!sent) return reply;
    bool received = receive_exactly(7, header);
    if (trace) std::printf("<-- Recv result: %.*s(%d) rc %d\n", 7, header.data(), 7, received ? 7 : -1);
    if (!received) return reply;
    if (trace && letter == 'N') std::printf("before get_length_from_header: %.*s\n", 7, header.data());
    auto number = six_digits_value(std::string_view(header).substr(1));
    if (trace) std::printf("Hex value: %.*s\n", 6, header.data() + 1);
    // The header "000000C" gives status 0 and number 12, which is a data length or, for 'N', the
    // count itself. Digits that cannot be read count as 0.
    reply.status = header[0] - '0';
    reply.number = number.value_or(0);
    if (trace && (letter == 'P' || letter == 'p')) std::printf("rc from read_result_from_rxstack=%d\n", reply.status);
    // Data that breaks off turns even a good status into -1, so a partial line is not taken for a
    // whole one.
    if (with_data(reply.status) && !receive_exactly(reply.number, reply.data)) reply.status = -1;
    if (trace && with_data(reply.status) && reply.status >= 0)
        std::printf("<-- Recv result: %.*s(%zu) rc %zu\n", static_cast<int>(reply.data.size()), reply.data.data(),
                    reply.data.size(), reply.data.size());
    return reply;
}

namespace {

QueueStatus status_of(int status) {
    return status < 0 ? QueueStatus::server_failure : static_cast<QueueStatus>(status);
}

// A reply the request cannot have is the server's fault, reported rather than taken as something
// it did not say. A request that could not be sent keeps its own status.
int expected(int status, std::initializer_list<int> normal, const char* doing) {
    // After this test a caller holds either one of its normal statuses or a negative one.
    if (status < 0 || std::find(normal.begin(), normal.end(), status) != normal.end()) return status;
    raise_error(94, 99, {status, doing});
}

}  // namespace

QueueStatus RemoteQueue::add(std::string line, bool lifo) {
    return status_of(expected(connection_->request(lifo ? 'L' : 'F', line, never).status, {0}, "Queueing line"));
}

Pulled RemoteQueue::pull(bool wait) {
    // Once a time-out was set on this connection, a waiting pull is sent as 'P', the same letter
    // as one that does not wait.
    char letter = wait && !connection_->timeout_set ? 'p' : 'P';
    Reply reply = connection_->request(letter, {}, when_ok);
    // Called only for the error it may raise; empty, timed out and failed replies go on to the
    // last return.
    expected(reply.status, {0, 1, 4}, "Getting line from queue");
    if (reply.status == 0) return {QueueStatus::ok, std::move(reply.data)};
    return {status_of(reply.status), std::nullopt};
}

std::int64_t RemoteQueue::count(QueueStatus& status) {
    Reply reply = connection_->request('N', {}, never);
    status = status_of(expected(reply.status, {0}, "Getting number in queue"));
    return reply.status == 0 ? reply.number : 0;
}

// The server has no buffers: every line it holds, taken without waiting.
std::vector<std::string> RemoteQueue::take_top_buffer() {
    std::vector<std::string> lines;
    while (true) {
        Reply reply = connection_->request('P', {}, when_ok);
        // Empty, timed out and a failed exchange all end the loop, and the lines already taken are
        // returned.
        if (expected(reply.status, {0, 1, 4}, "Getting line from queue") != 0) return lines;
        lines.push_back(std::move(reply.data));
    }
}

QueueStatus RemoteQueue::clear_top_buffer() {
    // The status is not passed through expected(), so a refusal reaches the caller as a status and
    // not as an error.
    return status_of(connection_->request('E', {}, never).status);
}

int RemoteQueue::select() {
    // A successful reply carries data that is read and dropped; left unread, it would be taken for
    // the next header.
    return expected(connection_->request('S', queue_, when_ok).status, {0}, "Setting queue");
}

int RemoteQueue::set_timeout(std::int64_t seconds) {
    // Set before the request goes out, so later pulls change their letter even when the server
    // does not accept the time-out.
    connection_->timeout_set = true;
    // The header has room for six digits; a longer time-out waits as long as it can.
    auto value = static_cast<std::uint64_t>(std::min<std::int64_t>(seconds, 0xFFFFFF));
    // The value travels as data, not in the header's length field: 30 seconds is sent as "T000006"
    // followed by "00001E".
    return connection_->request('T', six_digits(value), never).status;
}

CreatedQueue create_remote_queue(Connection& connection, std::string_view name) {
    Reply reply = connection.request('C', name, when_ok_or_one);
    expected(reply.status, {0, 1}, "Creating queue");
    CreatedQueue created{reply.status, {}};
    // Both statuses bring a name, and 1 tells the caller that it is not the one asked for. After a
    // failed exchange the name stays empty.
    if (reply.status == 0 || reply.status == 1) created.name = reply.data + connection.server_suffix();
    return created;
}

int delete_remote_queue(Connection& connection, std::string_view name) {
    // The status is returned unchecked, so that the caller can report a refusal as its own result.
    return connection.request('D', name, never).status;
}

std::optional<std::string> remote_queue_name(Connection& connection) {
    Reply reply = connection.request('G', {}, when_ok);
    // Nothing is returned only when the exchange failed; a refusal raises an error.
    if (expected(reply.status, {0}, "Getting queue from stack") != 0) return std::nullopt;
    return reply.data + connection.server_suffix();
}

}  // namespace orvane::queue
