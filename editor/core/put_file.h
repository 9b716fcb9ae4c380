// The PUT file: where PUT and PUTD without a file name write and GET without one reads. It lives in
// a directory of its own that only this user can enter, made on first use and removed at exit.
#pragma once

#include <string>

namespace pux {

class PutFile {
public:
    PutFile() = default;
    ~PutFile();
    PutFile(const PutFile&) = delete;
    PutFile& operator=(const PutFile&) = delete;

    // The file's path, making its directory first when needed; empty when that failed.
    std::string path();
    // Whether a PUT has written it.
    bool written() const;

private:
    std::string directory_;
};

}  // namespace pux
