// The string family of built-in functions as pure functions on byte strings. Positions and lengths
// are the REXX ones: 1-based, already checked by the argument reader (positions >= 1, lengths >= 0).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rexx/values/characters.h"

namespace orvane::builtins {

using Count = std::int64_t;

// The longer text comes first and its possible abbreviation second. The comparison is exact, so
// case matters.
bool abbrev(std::string_view information, std::string_view info, std::optional<Count> min_length);
std::string center(std::string_view text, Count length, char pad);
// The needle goes before the haystack, as in the other searches here; swapped arguments would
// still compile, since both are views.
std::string change_string(std::string_view needle, std::string_view haystack, std::string_view replacement);
// Returns the position of the first difference, or 0 when the padded texts are equal.
Count compare(std::string_view a, std::string_view b, char pad);
std::string compress(std::string_view text, std::string_view list);
std::string copies(std::string_view text, Count n);
Count count_string(std::string_view needle, std::string_view haystack);
// In this family an empty length means everything up to the end, while a length of 0 means no
// bytes at all.
std::string delete_string(std::string_view text, Count start, std::optional<Count> length);
// Here after is a count of target bytes to keep in front, so 0 is valid, unlike for the start
// parameters.
std::string insert(std::string_view inserted, std::string_view target, Count after, std::optional<Count> length,
                   char pad);
Count last_position(std::string_view needle, std::string_view haystack, std::optional<Count> start);
std::string left(std::string_view text, Count length, char pad);
std::string right(std::string_view text, Count length, char pad);
std::string overlay(std::string_view overlaid, std::string_view target, Count start, std::optional<Count> length,
                    char pad);
// Returns 0 when there is no match, and also for an empty needle.
Count position(std::string_view needle, std::string_view haystack, Count start);
std::string reverse(std::string_view text);

// Which ends strip works on; the side not named keeps its bytes.
enum class StripSide { leading, trailing, both };
std::string strip(std::string_view text, StripSide side, char removed);

std::string substring(std::string_view text, Count start, std::optional<Count> length, char pad);
// Without tables the text in upper case; see the algorithm for the rest.
std::string translate(std::string_view text, std::optional<std::string_view> output_table,
                      std::optional<std::string_view> input_table, char pad);

enum class CaseMapping { lower, upper };
std::string map_case(std::string_view text, CaseMapping mapping, Count start, std::optional<Count> length, char pad);

// Whether verify stops at the first byte outside the reference (nomatch) or inside it (match).
enum class VerifyMode { nomatch, match };
Count verify(std::string_view text, std::string_view reference, VerifyMode mode, Count start);
// Both ends belong to the result, which thus has 1 to 256 bytes.
std::string xrange(unsigned char first, unsigned char last);

}  // namespace orvane::builtins
