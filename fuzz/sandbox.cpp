#include "fuzz/sandbox.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/mount.h>
#include <linux/seccomp.h>
#include <sanitizer/common_interface_defs.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz {

namespace {

[[noreturn]] void refuse(const char* what) {
    std::fprintf(stderr, "fuzz sandbox: %s: %s\n", what, std::strerror(errno));
    std::exit(1);
}

void write_text(const char* path, const std::string& text) {
    int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) refuse(path);
    bool whole = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!whole) refuse(path);
}

// A private mount namespace; without root, inside a user namespace that maps only ourselves.
void enter_private_mounts() {
    if (::unshare(CLONE_NEWNS) == 0) return;
    if (errno != EPERM) refuse("unshare");
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) refuse("unshare of a user namespace");
    write_text("/proc/self/setgroups", "deny");
    write_text("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
    write_text("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
}

void set_read_only(const char* path, bool read_only, bool recursive) {
    mount_attr attributes{};
    (read_only ? attributes.attr_set : attributes.attr_clr) = MOUNT_ATTR_RDONLY;
    if (::syscall(SYS_mount_setattr, AT_FDCWD, path, recursive ? AT_RECURSIVE : 0, &attributes, sizeof attributes) != 0)
        refuse(path);
}

void keep_writable(const std::string& directory) {
    if (::mount(directory.c_str(), directory.c_str(), nullptr, MS_BIND, nullptr) != 0) refuse(directory.c_str());
    set_read_only(directory.c_str(), false, false);
}

// No program is started and no process made: execve and execveat fail with EPERM; fork, vfork
// and a clone that makes a process of its own (without CLONE_VM, or with CLONE_VFORK as spawning
// does) with EAGAIN; clone3 with ENOSYS, so that threads come from clone, whose flags can be read.
// Threads and the leak checker's tracer (CLONE_VM alone) are let through, as is every other call.
void refuse_processes() {
    constexpr unsigned allow = 13, eperm = 14, eagain = 15, enosys = 16;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_execve, eperm - 5, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_execveat, eperm - 6, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fork, eagain - 7, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_vfork, eagain - 8, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone3, enosys - 9, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone, 0, allow - 10),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_VFORK, eagain - 12, 0),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_VM, allow - 13, eagain - 13),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAGAIN),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
    };
    static_assert(std::size(filter) == enosys + 1);
    sock_fprog program{.len = static_cast<unsigned short>(std::size(filter)), .filter = filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) refuse("no new privileges");
    if (::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) refuse("seccomp filter");
}

// The sanitizers start their symbolizer the first time they name a place in the code; once
// started it keeps running, so reports name functions and lines even after processes are refused.
void start_symbolizer() {
    char name[256];
    __sanitizer_symbolize_pc(__builtin_return_address(0), "%f", name, sizeof name);
}

// What a target reads from standard input is nothing, and what it prints goes nowhere; libFuzzer
// reports on standard error.
void quiet_standard_streams() {
    int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(null, 1) < 0) refuse("/dev/null");
    ::close(null);
}

// The scratch folder is made in the shared temporary folder before the mounts turn private, so a
// small process left outside them removes it once the fuzzer has gone, however it ends.
void remove_when_gone(const std::string& folder) {
    int ends[2];
    if (::pipe(ends) != 0) refuse("pipe");
    pid_t watcher = ::fork();
    if (watcher < 0) refuse("fork");
    if (watcher == 0) {
        ::close(ends[1]);
        char byte;
        for (;;) {
            ssize_t got = ::read(ends[0], &byte, 1);
            if (got == 0 || (got < 0 && errno != EINTR)) break;
        }
        ::rmdir(folder.c_str());
        ::_exit(0);
    }
    ::close(ends[0]);
}

// The scratch folder the sandbox made, for start_afresh.
std::string& scratch_folder() {
    static std::string folder;
    return folder;
}

bool names_existing(const std::string& path, bool* directory) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return false;
    *directory = S_ISDIR(info.st_mode);
    return true;
}

}  // namespace

void enter_sandbox(int* argc, char*** argv) {
    namespace fs = std::filesystem;
    std::string started_in = fs::current_path().string();
    std::vector<std::string> arguments(*argv, *argv + *argc);
    std::vector<std::string> writable;
    bool artifact_prefix_given = false;
    for (size_t i = 1; i < arguments.size(); ++i) {
        std::string& argument = arguments[i];
        bool flag = argument.starts_with('-');
        size_t equals = flag ? argument.find('=') : std::string::npos;
        if (flag && equals == std::string::npos) continue;
        std::string value = flag ? argument.substr(equals + 1) : argument;
        bool directory = false;
        if (flag && argument.starts_with("-artifact_prefix=")) {
            artifact_prefix_given = true;
            // The prefix is a directory followed by the start of a file name.
            std::string folder =
                fs::absolute(fs::path(value).parent_path().empty() ? "." : fs::path(value).parent_path());
            writable.push_back(folder);
            value = (fs::path(folder) / fs::path(value).filename()).string() + (value.ends_with('/') ? "/" : "");
        } else if (flag && argument.starts_with("-exact_artifact_path=")) {
            writable.push_back(fs::absolute(fs::path(value)).parent_path());
            value = fs::absolute(fs::path(value)).string();
        } else if (names_existing(value, &directory)) {
            value = fs::absolute(fs::path(value)).string();
            if (directory && !flag) writable.push_back(value);
        }
        argument = flag ? argument.substr(0, equals + 1) + value : value;
    }
    if (!artifact_prefix_given) {
        arguments.push_back("-artifact_prefix=" + started_in + "/");
        writable.push_back(started_in);
    }

    std::string scratch = (fs::temp_directory_path() / "fuzz-XXXXXX").string();
    if (!::mkdtemp(scratch.data())) refuse("scratch folder");
    remove_when_gone(scratch);
    enter_private_mounts();
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) refuse("private mounts");
    set_read_only("/", true, true);
    for (const std::string& directory : writable) keep_writable(directory);
    // What the inputs write lives in memory, within bounds, and goes with the process.
    if (::mount("tmpfs", scratch.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256m,mode=0700") != 0)
        refuse(scratch.c_str());
    if (::chdir(scratch.c_str()) != 0) refuse(scratch.c_str());
    scratch_folder() = scratch;
    start_symbolizer();
    refuse_processes();
    quiet_standard_streams();

    // libFuzzer reads the arguments again after this call.
    static std::vector<std::string> kept;
    static std::vector<char*> pointers;
    kept = std::move(arguments);
    for (std::string& argument : kept) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(kept.size());
    *argv = pointers.data();
}

void start_afresh() {
    namespace fs = std::filesystem;
    const std::string& scratch = scratch_folder();
    if (scratch.empty()) return;
    if (::chdir(scratch.c_str()) != 0) refuse(scratch.c_str());
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch, failed))
        fs::remove_all(entry.path(), failed);
}

}  // namespace fuzz
