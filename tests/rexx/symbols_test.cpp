// Which kind of symbol a text is, and the hashes of name tables.
#include "rexx/vars/symbols.h"

#include <gtest/gtest.h>

#include <bit>

#include "rexx/values/hashes.h"

namespace orvane {
namespace {

TEST(Symbols, TextsAreClassified) {
    // Neighbouring texts fall on different sides: "1E" lacks exponent digits and is a constant,
    // while ".5" is a number and ".rc" simple.
    const std::pair<const char*, SymbolKind> cases[] = {
        {"12.5E+3", SymbolKind::number}, {"3ABC", SymbolKind::constant}, {"ABC.", SymbolKind::stem},
        {"ABC.D", SymbolKind::compound}, {".rc", SymbolKind::simple},    {"A-B", SymbolKind::not_a_symbol},
        {"abc", SymbolKind::simple},     {".5", SymbolKind::number},     {"..", SymbolKind::constant},
        {"", SymbolKind::not_a_symbol},  {"1E", SymbolKind::constant},
    };
    for (const auto& [text, kind] : cases) EXPECT_EQ(classify_symbol(text), kind) << text;
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

TEST(Hashes, TextHashesMixEveryByte) {
    EXPECT_EQ(hash_text("abc"), 582u);  // 97 -> 194; ^98 = 160 -> 320; ^99 = 291 -> 582
    EXPECT_EQ(hash_text_caseless("ABC"), 582u);
    EXPECT_NE(hash_text("ABC"), 582u);
    // The length of 3 keeps the zero byte in the string. That byte changes no bits but still
    // rotates the hash: 97 -> 194 -> 388; ^98 = 486 -> 972, where "ab" alone gives 320.
    EXPECT_EQ(hash_text(std::string("a\0b", 3)), std::rotl(std::rotl(std::rotl(97u, 1), 1) ^ 98u, 1));
}

}  // namespace
}  // namespace orvane
