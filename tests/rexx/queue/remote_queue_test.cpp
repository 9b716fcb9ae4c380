/*
 * Runs the remote queue client over real loopback sockets against a small server living in threads
 * of the test process. A request is a letter, six hexadecimal digits of length and the data; a
 * reply has a status digit, a six-digit number and perhaps data. Tests open a Connection, wrap it
 * in a RemoteQueue or let QueueStack do so, and then compare the results and the server's log of
 * requests. The log can be read only after the clients are destroyed, because their closing "X"
 * lets the server threads finish.
 */
#include "rexx/queue/remote_queue.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>

#include "rexx/messages/errors.h"
#include "rexx/queue/queue_stack.h"
#include "tests/harness/loopback.h"

using namespace orvane;
using namespace orvane::queue;

namespace {

// A queue server for a number of connections, each served at once, that speaks the protocol,
// answers one byte at a time and can hang up after a number of requests.
class TestServer {
public:
    // The thread starts in the body, when all members, including the lock and the log declared
    // after it, already exist. It ends only after accepting exactly `connections` clients, so a
    // count that is too high makes the join wait forever. With the default -1 the server never
    // hangs up by itself.
    explicit TestServer(int hang_up_after = -1, int connections = 1)
        : listener_(connections), hang_up_after_(hang_up_after) {
        thread_ = std::thread([this, connections] {
            std::vector<std::thread> served;
            for (int i = 0; i < connections; ++i) {
                int fd = ::accept(listener_.fd(), nullptr, nullptr);
                // A thread for each connection lets one client hold its connection open while
                // another is served.
                served.emplace_back([this, fd] { serve(fd); });
            }
            for (std::thread& t : served) t.join();
        });
    }
    ~TestServer() {
        // requests() may have joined the thread already. Clients must be declared after the
        // server, so that they are destroyed first and this join can return.
        if (thread_.joinable()) thread_.join();
    }
    // Every request as received, once the clients have gone: the letter, and its data (or the
    // data's length when that is long).
    const std::vector<std::string>& requests() {
        // Joining first means the log can be read without the lock. Call this once per server:
        // joining a second time throws.
        thread_.join();
        return requests_;
    }
    int port() const { return listener_.port(); }
    std::string name(const std::string& queue) const { return queue + "@127.0.0.1:" + std::to_string(port()); }

private:
    // Loops because recv() may deliver fewer bytes than asked for. A length of 0 succeeds without
    // reading, as a request with no data needs; a closed connection or an error returns false.
    static bool read_exactly(int fd, std::size_t n, std::string& into) {
        into.resize(n);
        std::size_t got = 0;
        while (got < n) {
            ssize_t r = ::recv(fd, into.data() + got, n - got, 0);
            if (r <= 0) return false;
            got += static_cast<std::size_t>(r);
        }
        return true;
    }
    static void reply(int fd, int status, std::size_t number, const std::string& data = {}) {
        // Seven characters and the terminating null: status 0 with number 3 gives "0000003".
        char header[8];
        std::snprintf(header, sizeof header, "%d%06zX", status, number);
        std::string message = std::string(header, 7) + data;
        // Single bytes force the client to assemble replies from partial reads. MSG_NOSIGNAL turns
        // a client that has gone into an error instead of a signal that would end the test
        // process.
        for (char c : message) ::send(fd, &c, 1, MSG_NOSIGNAL);
    }
    void serve(int fd) {
        // The lines belong to this connection alone; two clients of one server do not see each
        // other's.
        std::deque<std::string> lines;
        std::string header, data;
        for (int served = 0; read_exactly(fd, 7, header); ++served) {
            // The check comes after the header is read, so with a limit of 2 the third request is
            // neither logged nor answered.
            if (served == hang_up_after_) break;
            std::size_t length = std::stoul(header.substr(1), nullptr, 16);
            if (!read_exactly(fd, length, data)) break;
            {
                // Connection threads append to the same log.
                std::lock_guard<std::mutex> hold(requests_lock_);
                // Gives "N" for no data, "F first" for five bytes and "L 300" for a long line.
                requests_.push_back(header.substr(0, 1) + (length == 0   ? ""
                                                           : length <= 8 ? " " + data
                                                                         : " " + std::to_string(length)));
            }
            switch (header[0]) {
            // A queue named "BAD" is refused with a status no request has.
            case 'S': data == "BAD" ? reply(fd, 2, 0) : reply(fd, 0, data.size(), data); break;
            case 'G': reply(fd, 0, 1, "Q"); break;
            case 'L': lines.push_front(data), reply(fd, 0, 0); break;
            // A line "odd" is answered with a status no request has.
            case 'F': data == "odd" ? reply(fd, 2, 0) : (lines.push_back(data), reply(fd, 0, 0)); break;
            // The count travels in the number field and no data follows, unlike a pull, where that
            // field is the length of the line.
            case 'N': reply(fd, 0, lines.size()); break;
            case 'P':
            case 'p':
                if (lines.empty()) {
                    // Status 1 is how the client learns that the queue is empty.
                    reply(fd, 1, 0);
                } else {
                    reply(fd, 0, lines.front().size(), lines.front());
                    lines.pop_front();
                }
                break;
            case 'C': reply(fd, 0, 3, "NEW"); break;
            case 'D': reply(fd, 0, 0); break;
            case 'T': reply(fd, 0, 0); break;
            // Returns at once, so the descriptor is not closed again after the loop.
            case 'X': ::close(fd); return;
            default: reply(fd, 9, 0);
            }
        }
        ::close(fd);
    }

    harness::LoopbackListener listener_;
    int hang_up_after_;
    std::thread thread_;
    std::mutex requests_lock_;
    std::vector<std::string> requests_;
};

TEST(QueueNames, SplitIntoQueueHostAndPort) {
    // An empty host means the local machine.
    auto address = parse_queue_name("Q@:7000");
    EXPECT_EQ(address.queue, "Q");
    EXPECT_EQ(address.host, "127.0.0.1");
    EXPECT_EQ(address.port, 7000);
    // RXSTACK supplies the port when the name has none. The value 65535 is not taken and 5757 is
    // used instead, while 6000 is accepted.
    setenv("RXSTACK", "65535", 1);
    EXPECT_EQ(parse_queue_name("Q@127.0.0.1").port, 5757);
    setenv("RXSTACK", "6000", 1);
    EXPECT_EQ(parse_queue_name("Q@127.0.0.1").port, 6000);
    // The variable belongs to the whole process and would otherwise reach later tests.
    unsetenv("RXSTACK");
    for (const char* bad : {"Q@h:0", "Q@h:70000", "Q@h:12x"}) {
        try {
            parse_queue_name(bad);
            ADD_FAILURE() << bad;
        } catch (const RexxError& error) {
            // Number and subcode are packed into one value: error 94.104 becomes 94104.
            EXPECT_EQ(error.number * 1000 + error.subcode, 94104) << bad;
        }
    }
}

TEST(RemoteQueue, LinesTravelBothWays) {
    TestServer server;
    {
        auto connection = Connection::open(parse_queue_name(server.name("Q")));
        RemoteQueue queue(std::move(connection), "Q");
        EXPECT_EQ(queue.select(), 0);
        EXPECT_EQ(queue.add("first", false), QueueStatus::ok);
        // Added on top, so it is pulled before "first"; its length also needs more than one recv()
        // on the server's side to be harmless.
        EXPECT_EQ(queue.add(std::string(300, 'x'), true), QueueStatus::ok);
        QueueStatus status;
        EXPECT_EQ(queue.count(status), 2);
        EXPECT_EQ(queue.pull(true).line, std::string(300, 'x'));
        EXPECT_EQ(queue.pull(true).line, "first");
        EXPECT_EQ(queue.pull(true).status, QueueStatus::empty);
        EXPECT_EQ(queue.name(), server.name("Q"));
    }
    // pull(true) is sent as "p"; pull(false) would be "P". The final "X" comes from the end of the
    // block above.
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"S Q", "F first", "L 300", "N", "p", "p", "p", "X"}));
}

TEST(RemoteQueue, AServerThatHangsUpIsAFailureNotASuccess) {
    // Two requests are served: select() and the first add(). The third finds the connection
    // closed, and every later call must report the failure too.
    TestServer server(2);
    auto connection = Connection::open(parse_queue_name(server.name("Q")));
    RemoteQueue queue(std::move(connection), "Q");
    EXPECT_EQ(queue.select(), 0);
    EXPECT_EQ(queue.add("kept", false), QueueStatus::ok);
    EXPECT_EQ(queue.add("lost", false), QueueStatus::server_failure);
    EXPECT_EQ(queue.add("again", false), QueueStatus::server_failure);
    EXPECT_EQ(queue.pull(false).status, QueueStatus::server_failure);
}

TEST(RemoteQueue, AReplyThatNoRequestHasIsAnError) {
    TestServer server;
    auto connection = Connection::open(parse_queue_name(server.name("Q")));
    RemoteQueue queue(std::move(connection), "Q");
    EXPECT_EQ(queue.add("even", false), QueueStatus::ok);
    try {
        queue.add("odd", false);
        FAIL();
    } catch (const RexxError& error) {
        EXPECT_EQ(error.number * 1000 + error.subcode, 94099);
        EXPECT_EQ(error.secondary, "[Internal error with external queue interface: 2 \"Queueing line\"]");
    }
}

TEST(RemoteQueue, ALineTooLongForTheHeaderIsNotSent) {
    TestServer server(1);
    auto connection = Connection::open(parse_queue_name(server.name("Q")));
    RemoteQueue queue(std::move(connection), "Q");
    try {
        // One byte above the limit is refused with an error before the server is asked for
        // anything.
        queue.add(std::string(max_request_length + 1, 'x'), false);
        FAIL();
    } catch (const RexxError& error) {
        EXPECT_EQ(error.number * 1000 + error.subcode, 94099);
    }
}

TEST(RemoteQueue, AServerThatIsNotThereIsError94101) {
    // Binding to port 0 makes the system choose a free port. Once the socket is closed nothing
    // listens there, so the connection is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    int port = ntohs(address.sin_port);
    ::close(fd);
    try {
        Connection::open(parse_queue_name("Q@127.0.0.1:" + std::to_string(port)));
        FAIL();
    } catch (const RexxError& error) {
        EXPECT_EQ(error.number * 1000 + error.subcode, 94101);
    }
}

TEST(RemoteQueue, TheStackMakesARemoteQueueCurrent) {
    TestServer server;
    {
        QueueStack stack;
        EXPECT_EQ(stack.set_current(server.name("Q")), "SESSION");
        EXPECT_EQ(stack.current_name(), server.name("Q"));
        EXPECT_EQ(stack.current().add("line", true), QueueStatus::ok);
        // The time-out has to fit in six hexadecimal digits, so 20000000 is sent as FFFFFF, which
        // is 16777215.
        EXPECT_EQ(stack.set_timeout(20000000), QueueStatus::ok);
        // Buffers exist only in local queues; the log below shows that no request was sent for
        // this.
        EXPECT_THROW(stack.make_buffer(), RexxError);
    }
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"S Q", "G", "L line", "T FFFFFF", "X"}));
}

// A deleted remote queue, current or not, leaves the session queue current, so that later requests
// do not go to a queue the server no longer has.
TEST(RemoteQueue, DeletingARemoteQueueMakesTheSessionQueueCurrent) {
    // Two connections are expected, since remove() opens its own beside that of the current queue.
    TestServer server(-1, 2);
    {
        QueueStack stack;
        stack.set_current(server.name("A"));
        EXPECT_EQ(stack.remove(server.name("A")), QueueStatus::ok);
        EXPECT_EQ(stack.current_name(), "SESSION");
        EXPECT_EQ(stack.current().add("line", true), QueueStatus::ok);
    }
    std::vector<std::string> requests = server.requests();
    // The two connections are logged by separate threads, so their order is not fixed. The line
    // added last is absent because it went to the session queue.
    std::sort(requests.begin(), requests.end());
    EXPECT_EQ(requests, (std::vector<std::string>{"D A", "G", "S A", "X", "X"}));
}

TEST(RemoteQueue, AQueueTheServerRefusesIsAnErrorWithItsStatus) {
    TestServer server;
    QueueStack stack;
    try {
        stack.set_current(server.name("BAD"));
        FAIL();
    } catch (const RexxError& error) {
        EXPECT_EQ(error.number * 1000 + error.subcode, 94099);
        EXPECT_EQ(error.secondary, "[Internal error with external queue interface: 2 \"Setting queue\"]");
    }
    // The failed switch must leave the previous queue current.
    EXPECT_EQ(stack.current_name(), "SESSION");
}

// RXDEBUG, read once for the process, echoes each request and reply; the test runs in a process
// of its own so that the setting is read afresh, and sends the echo where the check reads it.
TEST(RemoteQueueDeathTest, RxdebugEchoesTheProtocol) {
    // This style runs the test binary again for the statement below, instead of only forking a
    // process that may have read RXDEBUG already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The check matches standard error, hence the dup2() of standard output onto it. No select()
    // is made, so the echo begins with "F": a header of 7 bytes, then the 3 bytes of "abc".
    EXPECT_EXIT(
        {
            setenv("RXDEBUG", "1", 1);
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            TestServer server;
            {
                RemoteQueue queue(Connection::open(parse_queue_name(server.name("Q"))), "Q");
                queue.add("abc", false);
                QueueStatus status;
                queue.count(status);
                queue.pull(false);
            }
            server.requests();
            std::fflush(stdout);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "In connect_to_rxstack: q = \\{name=Q, address=7F000001, portno=[0-9]+\\}\n"
        "In connect_to_rxstack: socket=[0-9]+\n\n"
        "--> Sending to [0-9]+ Action: F <abc> Len:3\n"
        "Send length: 000003\\(6\\) rc 7\n"
        "Send str length: 3\n"
        "<-- Recv result: 0000000\\(7\\) rc 7\n"
        "Hex value: 000000\n\n"
        "--> Sending to [0-9]+ Action: N <> Len:0\n"
        "Send length: 000000\\(6\\) rc 7\n"
        "<-- Recv result: 0000001\\(7\\) rc 7\n"
        "before get_length_from_header: 0000001\n"
        "Hex value: 000001\n\n"
        "--> Sending to [0-9]+ Action: P <> Len:0\n.*"
        "rc from read_result_from_rxstack=0\n"
        "<-- Recv result: abc\\(3\\) rc 3\n"
        "Disconnecting from socket [0-9]+\n");
}

}  // namespace
