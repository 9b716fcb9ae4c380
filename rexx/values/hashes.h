// The hashes of the interpreter's tables. A variable name's hash adds up its characters and the
// values of its digit runs, so that the tails 1, 2, 3 ... of a stem land in consecutive buckets;
// the text hashes rotate and mix every byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// XOR each byte in, then rotate left by one bit.
uint32_t hash_text(std::string_view text);
// The same over the lower-case form of each byte.
uint32_t hash_text_caseless(std::string_view text);

// From `start`, the sum of the decimal value of each run of digits (wrapping in 32 bits) and the
// lower-case code of every other character. With `dot`, the sum stops at the first '.', whose
// offset is stored there (the length when there is none); without it, points are skipped.
uint32_t hash_variable_name(std::string_view name, size_t start = 0, size_t* dot = nullptr);

struct VariableNameHash {
    size_t operator()(const std::string& name) const { return hash_variable_name(name); }
};
struct CaselessTextHash {
    size_t operator()(const std::string& text) const { return hash_text_caseless(text); }
};

}  // namespace orvane
