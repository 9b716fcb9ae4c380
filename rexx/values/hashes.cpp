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

uint32_t hash_variable_name(std::string_view name, size_t start, size_t* dot) {
    uint32_t hash = 0;
    size_t i = start;
    while (i < name.size()) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '.') {
            if (dot) {
                *dot = i;
                return hash;
            }
            ++i;
        } else if (c >= '0' && c <= '9') {
            uint32_t run = 0;
            for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) run = run * 10 + (name[i] - '0');
            hash += run;
        } else {
            hash += lower(c);
            ++i;
        }
    }
    if (dot) *dot = name.size();
    return hash;
}

}  // namespace orvane
