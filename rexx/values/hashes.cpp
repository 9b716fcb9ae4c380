#include "rexx/values/hashes.h"

#include <bit>

namespace orvane {

namespace {

unsigned char lower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

template <typename Map>
uint32_t rotating_hash(std::string_view text, Map map) {
    uint32_t hash = 0;
    for (char c : text) hash = std::rotl(hash ^ map(static_cast<unsigned char>(c)), 1);
    return hash;
}

}  // namespace

uint32_t hash_text(std::string_view text) {
    return rotating_hash(text, [](unsigned char c) { return c; });
}

uint32_t hash_text_caseless(std::string_view text) {
    return rotating_hash(text, lower);
}

}  // namespace orvane
