/*
 * Matches file names against a wildcard pattern and passes each result to the tree, walking
 * recursively from the root and then from every sibling.
 */
#include "drumo/filespec.h"

namespace drumo {

bool match_file_spec(std::string_view spec, std::string_view name) {
    // Iterative glob matching with one back-tracking point for the last '*'.
    size_t s = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (s < spec.size() && spec[s] == '*') {
            star = ++s;
            resume = n;
            continue;
        }
        if (s < spec.size()) {
            char want = spec[s];
            size_t width = 1;
            bool any = want == '?';
            // A backslash makes the next character literal, so `\*` matches just a star; a
            // trailing backslash matches itself.
            if (want == '\\' && s + 1 < spec.size()) {
                want = spec[s + 1];
                width = 2;
                any = false;
            }
            if (any || want == name[n]) {
                s += width;
                ++n;
                continue;
            }
        }
        if (star == std::string_view::npos) return false;
        // Lets the last star swallow one more character: `*ab` on `aab` fails at the second `a`,
        // then retries from there and matches.
        s = star;
        n = ++resume;
    }
    while (s < spec.size() && spec[s] == '*') ++s;
    return s == spec.size();
}

void apply_file_spec(Tree& tree, DirNode& dir, std::string_view spec) {
    // Non-matches are passed on too, as false.
    for (auto& file : dir.files) tree.set_matches(*file, match_file_spec(spec, file->name));
    for (auto& sub : dir.subdirs) apply_file_spec(tree, *sub, spec);
}

void apply_file_spec(Tree& tree, std::string_view spec) {
    apply_file_spec(tree, tree.root(), spec);
    for (auto& sibling : tree.siblings()) apply_file_spec(tree, *sibling, spec);
}

}  // namespace drumo
