// The layout of a pre-parsed image: its header fields, the words of a stored node and the node
// types, which are numbers that images keep, so they never change. The writer and the reader
// share these and nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "rexx/tree/nodes.h"
#include "rexx/version.h"

namespace orvane::image {

constexpr size_t magic_size = 32;
constexpr char magic[magic_size] = "Orvane's Internal Format\r\n";
constexpr std::string_view version = version_text;
constexpr uint32_t format_number = 10;
constexpr size_t trailer_size = magic_size;

// Byte offsets of the header's fields.
enum HeaderField : size_t {
    version_at = 32,
    probe_at = 96,  // the words 1, 2, 3 and 4, in the writer's byte order
    size_at = 224,
    format_at = 228,
    line_count_at = 232,
    line_table_offset_at = 236,
    node_count_at = 240,
    root_at = 244,
    node_array_offset_at = 248,
    header_size = 252,
};
constexpr uint32_t probe_words = 4;

// A source line's entry in the line table: its length, then its offset in the source text.
constexpr size_t line_entry_size = 8;

// The 32-bit words of a stored node; children and next are node numbers, names offsets.
enum NodeWord : size_t {
    word_type,
    word_column,
    word_line,
    word_list_tail,
    word_name,
    word_runtime_block,
    word_child,  // four of them
    word_value = word_child + 4,
    word_next,
    word_number,
    node_words,
};
constexpr size_t node_size = 4 * node_words;
constexpr int32_t none = -1;

// Node types as images store them.
enum NodeType : int32_t {
    NOP = 1,
    COMMAND = 4,
    ADDRESS_VALUE = 5,
    ADDRESS = 6,
    ADDRESS_SWAP = 7,
    CALL = 8,
    DO = 9,
    DO_REPETITOR = 10,
    DO_FOREVER = 11,
    DO_TO = 12,
    DO_BY = 13,
    DO_FOR = 14,
    DO_WHILE = 15,
    DO_UNTIL = 16,
    DROP = 17,
    EXIT = 18,
    IF = 19,
    INTERPRET = 20,
    ITERATE = 21,
    LABEL = 22,
    LEAVE = 23,
    NUMERIC_DIGITS = 24,
    NUMERIC_FORM = 25,
    NUMERIC_FUZZ = 26,
    FORM_SCIENTIFIC = 27,
    FORM_ENGINEERING = 28,
    PARSE = 29,
    SOURCE_ARG = 30,
    SOURCE_LINEIN = 31,
    SOURCE_PULL = 32,
    SOURCE_SOURCE = 33,
    SOURCE_VAR = 34,
    SOURCE_VALUE = 35,
    SOURCE_VERSION = 36,
    PROCEDURE = 37,
    PULL = 38,
    PUSH = 39,
    QUEUE = 40,
    RETURN = 41,
    SAY = 42,
    SELECT = 43,
    WHEN = 45,
    OTHERWISE = 46,
    SIGNAL_VALUE = 47,
    SIGNAL = 48,
    SIGNAL_ON_OFF = 49,
    ON = 50,
    OFF = 51,
    COND_ERROR = 52,
    COND_HALT = 53,
    COND_NOVALUE = 54,
    COND_SYNTAX = 55,
    TRACE = 56,
    UPPER = 57,
    ASSIGN = 58,
    NOT = 59,
    PLUS = 60,
    EQUAL = 61,
    MINUS = 62,
    MULTIPLY = 63,
    DIVIDE = 64,
    REMAINDER = 65,
    OR = 66,
    AND = 67,
    XOR = 68,
    POWER = 69,
    CONCAT = 70,
    BLANK_CONCAT = 71,
    GE = 72,
    LE = 73,
    GT = 74,
    LT = 75,
    NE = 76,
    SIMPLE = 77,
    NUMBER = 78,
    STRING = 79,
    NEGATE = 80,
    STRICT_EQ = 81,
    STRICT_NE = 82,
    INTDIV = 83,
    FUNCTION_LITERAL = 84,
    FUNCTION = 85,
    TEMPLATE = 86,
    PATTERN_STRING = 87,
    PATTERN_VARIABLE = 88,
    TARGET = 89,
    TARGET_PLACEHOLDER = 90,
    POSITION_PLUS = 91,
    POSITION_MINUS = 92,
    POSITION_ABSOLUTE = 93,
    ARGUMENT = 94,
    COND_NOTREADY = 95,
    COND_FAILURE = 96,
    END = 97,
    CALL_ON_OFF = 98,
    NO_OTHERWISE = 99,
    INDIRECT = 100,
    TAIL_CONSTANT = 104,
    TAIL_SYMBOL = 105,
    COMPOUND = 106,
    STEM = 107,
    EQUAL_STRING = 108,
    LE_STRING = 113,
    EQUAL_NUMERIC = 114,
    LE_NUMERIC = 119,
    ASSIGN_NUMERIC = 120,
    ARGUMENT_CONSTANT = 121,
    UNARY_PLUS = 122,
    OPTIONS = 123,
    NUMERIC_FORM_VALUE = 124,
    NUMERIC_DIGITS_DEFAULT = 125,
    NUMERIC_FUZZ_DEFAULT = 126,
    NUMERIC_FORM_DEFAULT = 127,
    STRICT_NOT_GT = 128,
    STRICT_NOT_LT = 129,
    STRICT_GT = 130,
    STRICT_GE = 131,
    STRICT_LT = 132,
    STRICT_LE = 133,
    COND_LOSTDIGITS = 135,
    REDIRECTION = 134,
    DO_COUNT = 136,
};

struct OperatorType {
    Operator op;
    int32_t type;
    const char* text;
};

constexpr OperatorType operator_types[] = {
    {Operator::add, PLUS, "+"},
    {Operator::subtract, MINUS, "-"},
    {Operator::multiply, MULTIPLY, "*"},
    {Operator::divide, DIVIDE, "/"},
    {Operator::remainder, REMAINDER, "//"},
    {Operator::integer_divide, INTDIV, "%"},
    {Operator::power, POWER, "**"},
    {Operator::logical_or, OR, "|"},
    {Operator::logical_and, AND, "&"},
    {Operator::logical_xor, XOR, "&&"},
    {Operator::concat_abut, CONCAT, ""},
    {Operator::concat_blank, BLANK_CONCAT, " "},
    {Operator::equal, EQUAL, "="},
    {Operator::not_equal, NE, "\\="},
    {Operator::greater, GT, ">"},
    {Operator::greater_equal, GE, ">="},
    {Operator::less, LT, "<"},
    {Operator::less_equal, LE, "<="},
    {Operator::strict_equal, STRICT_EQ, "=="},
    {Operator::strict_not_equal, STRICT_NE, "\\=="},
    {Operator::strict_greater, STRICT_GT, ">>"},
    {Operator::strict_greater_equal, STRICT_GE, ">>="},
    {Operator::strict_less, STRICT_LT, "<<"},
    {Operator::strict_less_equal, STRICT_LE, "<<="},
    {Operator::logical_not, NOT, "\\"},
    {Operator::minus, NEGATE, "-"},
    {Operator::plus, UNARY_PLUS, "+"},
    // Written forms of the rows above that a reader meets too.
    {Operator::strict_less_equal, STRICT_NOT_GT, "\\>>"},
    {Operator::strict_greater_equal, STRICT_NOT_LT, "\\<<"},
};

// The normal comparisons in the order of their string and numeric forms (108-113, 114-119).
constexpr Operator normal_comparisons[] = {Operator::equal,         Operator::not_equal, Operator::greater,
                                           Operator::greater_equal, Operator::less,      Operator::less_equal};
constexpr int32_t comparison_forms = 6;

inline int32_t comparison_index(Operator op) {
    for (int32_t i = 0; i < comparison_forms; ++i)
        if (normal_comparisons[i] == op) return i;
    return -1;
}

// The conditions of SIGNAL ON and OFF; CALL ON and OFF take only the first four.
struct ConditionType {
    const char* word;
    int32_t type;
};
constexpr ConditionType condition_types[] = {
    {"ERROR", COND_ERROR},          {"FAILURE", COND_FAILURE}, {"HALT", COND_HALT},
    {"NOTREADY", COND_NOTREADY},    {"NOVALUE", COND_NOVALUE}, {"SYNTAX", COND_SYNTAX},
    {"LOSTDIGITS", COND_LOSTDIGITS}};
constexpr size_t call_conditions = 4;

// The value word of a PARSE node.
enum ParseOption : int32_t { parse_upper = 1, parse_lower = 2, parse_caseless = 4 };

// The value word of a redirection object node: APPEND, the kind (stream 1, stem 2, LIFO 3, FIFO 4),
// and whether its name was written as a string or a symbol.
enum RedirectionBit : int32_t {
    redirect_append = 1,
    redirect_kind_shift = 3,
    redirect_kind_mask = 7,
    redirect_name_string = 64,
    redirect_name_symbol = 128,
};
constexpr int32_t redirect_kinds = 4;

inline void put_word(std::string& out, size_t at, uint32_t value) {
    std::memcpy(out.data() + at, &value, 4);
}
inline uint32_t get_word(std::string_view in, size_t at) {
    uint32_t value;
    std::memcpy(&value, in.data() + at, 4);
    return value;
}

}  // namespace orvane::image
