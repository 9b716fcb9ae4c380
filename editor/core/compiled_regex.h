// A regular expression compiled by the C library's pattern compiler under chosen syntax bits, owned
// by whoever compiled it. Targets and the syntax highlighter both match with it.
#pragma once

#include <regex.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace pux {

class CompiledRegex {
public:
    CompiledRegex() = default;
    ~CompiledRegex() { regfree(&buffer); }
    CompiledRegex(const CompiledRegex&) = delete;
    CompiledRegex& operator=(const CompiledRegex&) = delete;

    // The pattern compiled under `syntax`, or the library's message in `failure`.
    static std::unique_ptr<CompiledRegex> compile(std::string_view pattern, std::uint32_t syntax,
                                                  std::string& failure) {
        auto compiled = std::make_unique<CompiledRegex>();
        re_set_syntax(syntax);
        if (const char* message = re_compile_pattern(pattern.data(), pattern.size(), &compiled->buffer)) {
            failure = message;
            return nullptr;
        }
        return compiled;
    }

    // Works out which bytes can begin a match, so that `may_start_with` lets a caller that tries
    // the pattern at many positions pass over the others without running the matcher. Without
    // memory for it every byte may start a match.
    void compute_first_bytes() {
        if (buffer.fastmap) return;
        buffer.fastmap = static_cast<char*>(std::malloc(256));  // regfree releases it
        if (buffer.fastmap) re_compile_fastmap(&buffer);
    }
    bool may_start_with(char c) const {
        return !buffer.fastmap || !buffer.fastmap_accurate || buffer.can_be_null ||
               buffer.fastmap[static_cast<unsigned char>(c)] != 0;
    }

    // The length of the match that begins at `start` of the first `size` bytes of `subject`, or -1.
    int match_at(const char* subject, size_t size, size_t start) const {
        return re_match(&buffer, subject, static_cast<regoff_t>(size), static_cast<regoff_t>(start), nullptr);
    }

    // Matching keeps scratch state in the buffer, though the pattern itself never changes.
    mutable re_pattern_buffer buffer{};
};

}  // namespace pux
