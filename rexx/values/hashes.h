// The text hashes of the interpreter's name tables: each byte is mixed in and the hash rotated,
// so that names that differ anywhere spread over the buckets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rexx/values/characters.h"

namespace orvane {

// XOR each byte in, then rotate left by one bit.
uint32_t hash_text(std::string_view text);
// The same over the lower-case form of each byte.
uint32_t hash_text_caseless(std::string_view text);

struct CaselessTextHash {
    size_t operator()(const std::string& text) const { return hash_text_caseless(text); }
};

struct CaselessTextEqual {
    bool operator()(const std::string& a, const std::string& b) const { return equal_caseless(a, b); }
};

}  // namespace orvane
