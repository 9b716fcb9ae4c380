/*
 * Appends text to a named output through one descriptor held between writes. open must succeed
 * before write, and while it is open another open changes nothing, even with a different name.
 */
#include "editor/core/printer.h"

#include <fcntl.h>

namespace pux {

platform::Status Printer::open(const std::string& name) {
    if (fd_) return {};
    auto fd = platform::open_file(name, O_WRONLY | O_CREAT | O_APPEND, 0666);
    if (!fd) return platform::unexpected(fd.error());
    name_ = name;
    fd_ = std::move(*fd);
    return {};
}

platform::Status Printer::write(std::string_view text) {
    return platform::write_all(fd_.get(), text, name_);
}

platform::Status Printer::close() {
    if (!fd_) return {};
    platform::UniqueFd fd = std::move(fd_);
    return fd.close(name_);
}

}  // namespace pux
