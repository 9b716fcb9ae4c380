// A listening socket on this machine's loopback address, on a port the system picks, for tests
// that play a server to the code under test.
#pragma once

#include <unistd.h>

namespace harness {

class LoopbackListener {
public:
    explicit LoopbackListener(int backlog);
    ~LoopbackListener() { ::close(fd_); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int fd() const { return fd_; }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace harness
