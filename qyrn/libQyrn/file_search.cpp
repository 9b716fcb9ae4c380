#include "qyrn/libQyrn/file_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <thread>

#include "qyrn/libQyrn/text.h"

namespace qyrn {
namespace {

// Records are a 4-byte length and the path; the writer batches them and closing the pipe ends the
// stream, so no byte of a name can be mistaken for an end marker.
class RecordWriter {
public:
    explicit RecordWriter(int fd) : fd_(fd) {}
    bool put(std::string_view path) {
        std::uint32_t length = static_cast<std::uint32_t>(path.size());
        buffer_.append(reinterpret_cast<const char*>(&length), sizeof length);
        buffer_.append(path);
        return buffer_.size() < batch || flush();
    }
    bool flush() {
        size_t done = 0;
        while (done < buffer_.size()) {
            ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        buffer_.clear();
        return true;
    }

private:
    static constexpr size_t batch = size_t{64} * 1024;
    int fd_;
    std::string buffer_;
};

// Reads the records of one search on the worker thread.
void read_records(int fd, bool names_only, const std::function<void(FileListEntry&&)>& take) {
    std::string pending;
    char chunk[64 * 1024];
    while (true) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(chunk, static_cast<size_t>(n));
        size_t at = 0;
        while (pending.size() - at >= sizeof(std::uint32_t)) {
            std::uint32_t length;
            std::memcpy(&length, pending.data() + at, sizeof length);
            if (pending.size() - at - sizeof length < length) break;
            FileListEntry entry;
            entry.path.assign(pending, at + sizeof length, length);
            at += sizeof length + length;
            if (!names_only) entry.has_info = ::stat(entry.path.c_str(), &entry.info) == 0;
            take(std::move(entry));
        }
        pending.erase(0, at);
    }
}

enum class Kind { none, directory, file, link, other };

Kind kind_of(const std::string& path, bool follow) {
    struct stat info;
    if ((follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) return Kind::none;
    if (S_ISDIR(info.st_mode)) return Kind::directory;
    if (S_ISREG(info.st_mode)) return Kind::file;
    if (S_ISLNK(info.st_mode)) return Kind::link;
    return Kind::other;
}

struct Components {
    std::vector<std::string> parts;
    explicit Components(std::string_view pattern) {
        size_t start = 0;
        while (true) {
            size_t end = pattern.find_first_of("/\\", start);
            parts.emplace_back(pattern.substr(start, end == std::string_view::npos ? end : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    }
};

class Walker {
public:
    Walker(const Components& components, unsigned flags, RecordWriter& out)
        : components_(components), flags_(flags), out_(out) {}

    void walk(const std::string& directory, size_t level) {
        if (stopped_) return;
        size_t levels = components_.parts.size();
        bool last = level == levels;
        bool recursive_here = (flags_ & search::recursive) && last;
        std::string component = components_.parts[level - 1];
        if (last && component == ".") component.clear();
        bool literal = !has_wildcard(component);

        if (literal && !recursive_here) {
            // A name without wildcard is exact: no need to read the directory for it.
            if (component.empty()) return;
            std::string path = join(directory, component);
            if (kind_of(path, false) == Kind::none) return;
            visit(path, component, false, last, level, entry_kind(path, DT_UNKNOWN));
            return;
        }
        DIR* dir = ::opendir(directory.c_str());
        if (!dir) return;
        while (!stopped_) {
            errno = 0;
            dirent* entry = ::readdir(dir);
            if (!entry) break;
            std::string_view name = entry->d_name;
            bool dot = name == "." || name == "..";
            bool matches = literal ? name == component : (!(dot && !last) && match_wildcard(component, name, true));
            if (!recursive_here && !matches) continue;
            std::string path = join(directory, name);
            visit(path, name, matches, last, level, entry_kind(path, entry->d_type), recursive_here);
        }
        ::closedir(dir);
    }

    void report(const std::string& path) {
        if (stopped_) return;
        if (!out_.put(path)) stopped_ = true;
        if (flags_ & search::first_only) stopped_ = true;
    }

private:
    static std::string join(const std::string& directory, std::string_view name) {
        if (directory == ".") return std::string(name);
        std::string path = directory;
        if (!is_path_separator(path.back())) path += '/';
        path += name;
        return path;
    }

    // Links count as files: the walk never enters one.
    static Kind entry_kind(const std::string& path, unsigned char type) {
        switch (type) {
        case DT_DIR: return Kind::directory;
        case DT_REG: return Kind::file;
        case DT_LNK: return Kind::link;
        case DT_UNKNOWN: return kind_of(path, false);
        default: return Kind::other;
        }
    }

    void visit(const std::string& path, std::string_view name, bool matches, bool last, size_t level, Kind kind,
               bool recursive_here = false) {
        bool dot = name == "." || name == "..";
        bool skip_dot = dot && (flags_ & search::no_dots);
        if (recursive_here) {
            if (matches && !skip_dot) report(path);
            if (!dot && kind == Kind::directory) walk(path, level);
        } else if (last) {
            if (!skip_dot) report(path);
        } else if (kind == Kind::directory || (kind == Kind::link && kind_of(path, true) == Kind::directory &&
                                               !has_wildcard(components_.parts[level - 1]))) {
            walk(path, level + 1);
        }
    }

    const Components& components_;
    unsigned flags_;
    RecordWriter& out_;
    bool stopped_ = false;
};

// Owns the pipe and the worker of one search; the worker is joined whatever happens.
class Search {
public:
    Search(std::string_view pattern, unsigned flags, std::function<void(FileListEntry&&)> take)
        : flags_(flags), take_(std::move(take)) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        read_fd_ = fds[0];
        write_fd_ = fds[1];
        bool names_only = flags & search::no_stat;
        worker_ = std::thread([this, names_only] {
            try {
                read_records(read_fd_, names_only, take_);
            } catch (...) {
                failure_ = std::current_exception();
                char sink[4096];
                while (::read(read_fd_, sink, sizeof sink) > 0) {
                }
            }
        });
        run(pattern);
    }
    ~Search() { finish(); }

    void finish() {
        if (write_fd_ >= 0) ::close(std::exchange(write_fd_, -1));
        if (worker_.joinable()) worker_.join();
        if (read_fd_ >= 0) ::close(std::exchange(read_fd_, -1));
    }
    void rethrow() {
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    void run(std::string_view pattern) {
        RecordWriter out(write_fd_);
        WildcardSplit split = split_wildcard_path(pattern);
        std::string pattern_part = split.pattern;
        if (split.fixed.empty() && split.pattern.empty()) return;
        if (split.fixed.empty()) split.fixed = ".";
        if (pattern_part.empty()) {
            bool recursive = flags_ & search::recursive;
            Kind kind = kind_of(split.fixed, !recursive);
            if (kind == Kind::directory && (flags_ & (search::recursive | search::dir_contents))) {
                if (recursive) out.put(split.fixed);
                pattern_part = "*";
            } else {
                if (kind != Kind::none) out.put(split.fixed);
                out.flush();
                return;
            }
        }
        Components components(pattern_part);
        Walker walker(components, flags_, out);
        walker.walk(split.fixed, 1);
        out.flush();
    }

    unsigned flags_;
    std::function<void(FileListEntry&&)> take_;
    int read_fd_ = -1, write_fd_ = -1;
    std::thread worker_;
    std::exception_ptr failure_;
};

}  // namespace

std::vector<FileListEntry> find_matching_files(std::string_view pattern, unsigned flags) {
    std::vector<FileListEntry> found;
    {
        Search search(pattern, flags, [&](FileListEntry&& entry) { found.push_back(std::move(entry)); });
        search.finish();
        search.rethrow();
    }
    return {std::make_move_iterator(found.rbegin()), std::make_move_iterator(found.rend())};
}

size_t for_each_match_file(std::string_view pattern, unsigned flags,
                           const std::function<void(const FileListEntry&)>& visit) {
    size_t count = 0;
    Search search(pattern, flags, [&](FileListEntry&& entry) {
        visit(entry);
        ++count;
    });
    search.finish();
    search.rethrow();
    return count;
}

unsigned read_attribute_letters(std::string_view letters) {
    unsigned filter = 0;
    bool negative = false;
    for (char c : letters) {
        unsigned bit = 0;
        switch (c) {
        case '-': negative = true; continue;
        case 'r':
        case 'R': bit = attribute::read_only; break;
        case 'i':
        case 'I': bit = attribute::empty; break;
        case 'h':
        case 'H': bit = attribute::hidden; break;
        case 's':
        case 'S': bit = attribute::system; break;
        case 'a':
        case 'A': bit = attribute::archive; break;
        case 'd':
        case 'D': bit = attribute::directory; break;
        default: continue;
        }
        filter |= negative ? bit | (bit << 1) : bit;
        negative = false;
    }
    return filter;
}

bool test_attributes(unsigned filter, const FileListEntry& entry) {
    filter &= 0xFFFF;
    if (filter == 0) return true;
    const struct stat& info = entry.info;
    auto has = [&](unsigned bit) {
        switch (bit) {
        case attribute::read_only: return (info.st_mode & S_IRUSR) && !(info.st_mode & S_IWUSR);
        case attribute::empty: return info.st_size == 0;
        case attribute::directory: return S_ISDIR(info.st_mode) || S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode);
        default: return false;
        }
    };
    for (unsigned bit : {attribute::read_only, attribute::empty, attribute::hidden, attribute::system,
                         attribute::archive, attribute::directory}) {
        if (!(filter & bit)) continue;
        bool wanted_absent = filter & (bit << 1);
        if (has(bit) == wanted_absent) return false;
    }
    return true;
}

std::pair<std::vector<FileListEntry>, std::vector<FileListEntry>> split_file_list(unsigned filter,
                                                                                  std::vector<FileListEntry> list) {
    std::pair<std::vector<FileListEntry>, std::vector<FileListEntry>> out;
    for (FileListEntry& entry : list)
        (test_attributes(filter, entry) ? out.first : out.second).push_back(std::move(entry));
    return out;
}

int read_terminal_key() {
    int fd = ::open("/dev/tty", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    termios saved;
    if (::tcgetattr(fd, &saved) != 0) return 0;
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    raw.c_cc[VMIN] = 1;
    if (::tcsetattr(fd, TCSAFLUSH, &raw) != 0) return 0;
    signed char byte = 0;
    ssize_t n = ::read(fd, &byte, 1);
    if (::tcsetattr(fd, TCSAFLUSH, &saved) != 0) return 0;
    return n == 1 ? byte : 0;
}

}  // namespace qyrn
