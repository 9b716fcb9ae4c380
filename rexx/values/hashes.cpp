/*
 * Both hashes share one loop and differ only in the map applied to each byte; an empty text gives
 * 0, and "a" gives 97 rotated to 194.
 */
#include "rexx/values/hashes.h"

#include <bit>

#include "rexx/values/characters.h"

namespace orvane {

namespace {

template <typename Map>
uint32_t rotating_hash(std::string_view text, Map map) {
    uint32_t hash = 0;
    for (char c : text) hash = std::rotl(hash ^ static_cast<unsigned char>(map(c)), 1);
    return hash;
}

}  // namespace

uint32_t hash_text(std::string_view text) {
    return rotating_hash(text, [](char c) { return c; });
}

uint32_t hash_text_caseless(std::string_view text) {
    return rotating_hash(text, [](char c) { return to_lower(c); });
}

}  // namespace orvane
