// Which kind of symbol a text is.
#include "rexx/vars/symbols.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(Symbols, TextsAreClassified) {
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
