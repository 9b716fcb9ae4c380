#include "qyrn/libQyrn/text.h"

#include <cctype>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

namespace qyrn {

size_t fixed_prefix_length(std::string_view path) {
    size_t wildcard = path.find_first_of("*?");
    std::string_view before = path.substr(0, wildcard);
    size_t last = before.find_last_of("/\\");
    return last == std::string_view::npos ? 0 : last;
}

std::string_view file_name_part(std::string_view path) {
    size_t last = path.find_last_of("/\\");
    return last == std::string_view::npos ? path : path.substr(last + 1);
}

std::string join_path(std::string_view directory, std::string_view name) {
    if (directory.empty() || directory == ".") return std::string(name);
    std::string out(directory);
    if (!is_path_separator(out.back())) out += '/';
    out += name;
    return out;
}

WildcardSplit split_wildcard_path(std::string_view path) {
    size_t wildcard = path.find_first_of("*?");
    if (wildcard == std::string_view::npos) return {std::string(path), {}};
    size_t last = path.substr(0, wildcard).find_last_of("/\\");
    if (last == std::string_view::npos) return {{}, std::string(path)};
    // A leading '/' alone, and a drive prefix, stay whole.
    size_t keep = last == 0 ? 1 : (last == 2 && path[1] == ':') ? 3 : last;
    return {std::string(path.substr(0, keep)), std::string(path.substr(last + 1))};
}

std::string size_text(std::uint64_t bytes) {
    if (bytes == 0) return {};
    static const char* const units[] = {"o", "ko", "mo", "go", "to"};
    std::uint64_t value = bytes, rest = 0;
    int divisions = 0;
    while (value > 999) {
        rest = value % 1000;
        value /= 1000;
        ++divisions;
    }
    const char* unit = units[divisions < 5 ? divisions : 4];
    if (value > 99) return fmt::format(" {} {}", value, unit);
    if (value > 9) return fmt::format("  {} {}", value, unit);
    return fmt::format("{},{:02} {}", value, rest / 10, unit);
}

namespace {

bool same(char a, char b, bool ignore_case) {
    if (!ignore_case) return a == b;
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

bool ends_with(std::string_view name, std::string_view tail, bool ignore_case) {
    if (name.size() < tail.size()) return false;
    name = name.substr(name.size() - tail.size());
    for (size_t i = 0; i < tail.size(); ++i)
        if (!same(name[i], tail[i], ignore_case)) return false;
    return true;
}

// A name is matched against the pattern from left to right; a literal run after a '*' is tried at
// each later place in the name in turn. What is known not to match from a pair of places is kept,
// so that patterns with many stars cost at most the product of the two lengths, and the places
// still to try are a list, not the stack, so that a long pattern cannot use the stack up.
class WildcardMatch {
public:
    WildcardMatch(std::string_view pattern, std::string_view name, bool ignore_case)
        : p_(pattern), n_(name), ignore_case_(ignore_case) {}

    bool matches() {
        size_t i = 0, j = 0;
        while (true) {
            switch (settle(i, j)) {
            case Outcome::match: return true;
            case Outcome::no_match: failed_.insert(key(i, j)); break;
            case Outcome::search: break;
            }
            if (!next_place(i, j)) return false;
        }
    }

private:
    enum class Outcome { match, no_match, search };
    // A literal run to find at some place from at on; the state that needs it failed when none fits.
    struct Search {
        std::uint64_t state;
        size_t run_start, run_end, at;
    };

    std::uint64_t key(size_t i, size_t j) const { return static_cast<std::uint64_t>(i) * (n_.size() + 1) + j; }

    Outcome settle(size_t i, size_t j) {
        std::uint64_t state = key(i, j);
        while (true) {
            if (i == p_.size()) return j == n_.size() ? Outcome::match : Outcome::no_match;
            if (j == n_.size()) return Outcome::no_match;
            if (p_[i] == '*') break;
            if (p_[i] != '?' && !same(p_[i], n_[j], ignore_case_)) return Outcome::no_match;
            ++i;
            ++j;
        }
        while (i < p_.size() && (p_[i] == '*' || p_[i] == '?')) ++i;
        if (i == p_.size()) return Outcome::match;
        size_t run_end = p_.find_first_of("*?", i);
        if (run_end == std::string_view::npos)
            return ends_with(n_.substr(j), p_.substr(i), ignore_case_) ? Outcome::match : Outcome::no_match;
        searches_.push_back({state, i, run_end, j});
        return Outcome::search;
    }

    // The next place of the innermost search where its run fits and matching may go on.
    bool next_place(size_t& i, size_t& j) {
        while (!searches_.empty()) {
            Search& top = searches_.back();
            std::string_view run = p_.substr(top.run_start, top.run_end - top.run_start);
            while (top.at + run.size() <= n_.size()) {
                size_t at = top.at++;
                bool found = true;
                for (size_t k = 0; k < run.size() && found; ++k) found = same(n_[at + k], run[k], ignore_case_);
                if (!found || failed_.contains(key(top.run_end, at + run.size()))) continue;
                i = top.run_end;
                j = at + run.size();
                return true;
            }
            failed_.insert(top.state);
            searches_.pop_back();
        }
        return false;
    }

    std::string_view p_, n_;
    bool ignore_case_;
    std::unordered_set<std::uint64_t> failed_;
    std::vector<Search> searches_;
};

}  // namespace

bool match_wildcard(std::string_view pattern, std::string_view name, bool ignore_case) {
    return WildcardMatch(pattern, name, ignore_case).matches();
}

}  // namespace qyrn
