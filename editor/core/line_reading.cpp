#include "editor/core/line_reading.h"

#include <algorithm>
#include <cstring>

namespace pux {

namespace {

constexpr char ctrl_z = 0x1a;

// The first LF or CR in [start, end), or end. Most files hold no CR at all, so the CR is sought
// only before the LF, each with the library's wide scan rather than byte by byte.
const char* find_line_end(const char* start, const char* end) {
    const void* lf = std::memchr(start, '\n', static_cast<size_t>(end - start));
    const char* stop = lf ? static_cast<const char*>(lf) : end;
    const void* cr = std::memchr(start, '\r', static_cast<size_t>(stop - start));
    return cr ? static_cast<const char*>(cr) : stop;
}

}  // namespace

bool LineSplitter::line(std::string_view text, LineEnd end) {
    if (done()) return false;
    ++seen_;
    if (first_end_ == LineEnd::none && kept_ == 0 && end != LineEnd::none) first_end_ = end;
    if (seen_ < options_.first_line) return true;
    if (static_cast<std::int64_t>(text.size()) > options_.width) {
        too_long_ = seen_;
        return false;
    }
    sink_(text);
    ++kept_;
    longest_ = std::max(longest_, text.size());
    return !done();
}

bool LineSplitter::feed(std::string_view bytes) {
    if (done()) return false;
    if (pending_cr_ && !bytes.empty()) {
        pending_cr_ = false;
        bool crlf = bytes.front() == '\n';
        if (crlf) bytes.remove_prefix(1);
        if (!line(carried_, crlf ? LineEnd::crlf : LineEnd::cr)) return false;
        carried_.clear();
    }
    // Ctrl-Z bytes may end the file, so they are held back with the carried bytes until it is
    // known whether anything follows them.
    while (!bytes.empty()) {
        const char* start = bytes.data();
        const char* end = start + bytes.size();
        const char* stop = find_line_end(start, end);
        if (stop == end) {
            carried_.append(start, end);
            // A line already longer than allowed needs no more bytes to be refused; Ctrl-Z bytes at
            // its end do not count yet, since the file may end with them.
            size_t last = carried_.find_last_not_of(ctrl_z);
            if (last != std::string::npos && static_cast<std::int64_t>(last) >= options_.width &&
                seen_ + 1 >= options_.first_line) {
                too_long_ = seen_ + 1;
                return false;
            }
            return true;
        }
        std::string_view text(start, static_cast<size_t>(stop - start));
        if (!carried_.empty()) {
            carried_.append(text);
            text = carried_;
        }
        if (*stop == '\r' && stop + 1 == end) {
            // The LF of a CR LF may be the first byte of the next chunk.
            if (carried_.empty()) carried_.assign(text);
            pending_cr_ = true;
            return true;
        }
        LineEnd kind = *stop == '\n' ? LineEnd::lf : (stop[1] == '\n' ? LineEnd::crlf : LineEnd::cr);
        if (!line(text, kind)) return false;
        carried_.clear();
        bytes.remove_prefix(static_cast<size_t>(stop - start) + (kind == LineEnd::crlf ? 2 : 1));
    }
    return true;
}

bool LineSplitter::finish() {
    if (done()) return false;
    if (pending_cr_) {
        pending_cr_ = false;
        bool kept = line(carried_, LineEnd::cr);
        carried_.clear();
        return kept;
    }
    size_t end = carried_.find_last_not_of(ctrl_z);
    carried_.resize(end == std::string::npos ? 0 : end + 1);
    if (carried_.empty()) return true;
    bool kept = line(carried_, LineEnd::none);
    carried_.clear();
    return kept;
}

}  // namespace pux
