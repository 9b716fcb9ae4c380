/*
 * Turns a parsed program into a flat binary image and rebuilds the tree from such an image. For
 * writing, Writer walks the clauses into a vector of nodes linked by index, and
 * make_preparsed_image lays out header, line table, node table, strings and a closing magic. For
 * reading, restore_preparsed_image checks the frame, takes the lines from the caller's source if
 * it fits, lets Reader follow the links back into clauses, and last collects the labels. Writer
 * and Reader must agree on type numbers, child slots and value bits, so a change on one side needs
 * its twin on the other.
 */
#include "rexx/tree/preparsed_image.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "rexx/parse/parser.h"
#include "rexx/version.h"

namespace orvane {

namespace {

// The text has 26 characters and the array fills up to 32 with zero bytes. All 32 are written and
// compared, at the start and again at the very end of the image.
constexpr char magic[32] = "Orvane's Internal Format\r\n";
constexpr std::string_view version = version_text;
// An image with any other number is refused as a whole. Changing node numbers, child slots, value
// bits or the header needs a new number here, or images saved earlier would be read with the wrong
// meaning.
constexpr uint32_t format_number = 10;
constexpr uint32_t header_size = 252;
// The words of a node: 0 type, 1 column, 2 line, 4 offset of the name, 6 to 9 the children, 10 the
// value or the offset of a folded constant, 11 the next node, 12 the node's own index. Words 3 and
// 5 stay zero. One node takes 13 * 4 = 52 bytes.
constexpr uint32_t node_words = 13;
// Stands for "no node" in every child and next link. Zero cannot do that, because node 0 is a real
// node.
constexpr int32_t none = -1;

// Node types as the image stores them.
enum NodeType : int32_t {
    // These numbers are stored in images as they are, so an existing one must keep its value. New
    // types need numbers that are free, including those inside the two comparison ranges below.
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
    // The comparisons have two runs of six, 108 to 113 and 114 to 119, in the order of
    // normal_comparisons. Only the ends are named; the four numbers between them are computed as
    // the first plus the comparison's index and must not be given to another type.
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

// Ties an operator to its node type and to the text the rebuilt expression gets as its name.
struct OperatorType {
    Operator op;
    int32_t type;
    const char* text;
};

// The table is searched both ways: by operator when writing, by type when reading. The first row
// of an operator wins when writing, so the two extra written forms must stay below the ordinary
// rows for the same operators. Each type stands in one row only, which makes the search by type
// exact.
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

// Gives the place of a normal comparison in its run of six, such as 2 for greater. The -1 for
// everything else, strict comparisons included, also serves callers as the test for "not a normal
// comparison".
int32_t comparison_index(Operator op) {
    for (int32_t i = 0; i < comparison_forms; ++i)
        if (normal_comparisons[i] == op) return i;
    return -1;
}

// What a comparison knows of an operand when it is built, so that it need not test at run time.
enum class OperandClass { number_literal, number_result, text_literal, simple_variable, compound_variable, other };

bool is_number(OperandClass c) {
    return c == OperandClass::number_literal || c == OperandClass::number_result;
}

// Arithmetic but **, the normal comparisons and the prefix signs always give a number.
bool yields_number(const Expr& e) {
    switch (e.op) {
    case Operator::add:
    case Operator::subtract:
    case Operator::multiply:
    case Operator::divide:
    case Operator::remainder:
    case Operator::integer_divide:
    case Operator::plus:
    case Operator::minus: return true;
    // An expression that keeps the default Operator::none, such as a literal, a symbol or a call,
    // ends here with false. That is why the assignment clause may ask about an expression of any
    // kind.
    default: return comparison_index(e.op) >= 0;
    }
}

// Judges an operand by its form alone, without running anything. A variable therefore stays a
// variable whatever it may hold later, and stems and calls come out as other.
OperandClass operand_class(const Expr& e) {
    switch (e.kind) {
    case ExprKind::literal: {
        DecimalNumber number;
        // The number is tested under default digits, since the NUMERIC DIGITS in force at run time
        // are not known here. Any outcome but ok makes the literal count as text.
        return parse_number(e.value.view(), number, NumericSettings{}.digits) == NumberParse::ok
                   ? OperandClass::number_literal
                   : OperandClass::text_literal;
    }
    case ExprKind::variable: return OperandClass::simple_variable;
    case ExprKind::compound: return OperandClass::compound_variable;
    case ExprKind::prefix:
    case ExprKind::binary: return yields_number(e) ? OperandClass::number_result : OperandClass::other;
    default: return OperandClass::other;
    }
}

// Comparison flags of a comparison that stays normal: per side, a literal holding a number, a
// simple variable, a compound variable.
enum ComparisonFlag : int32_t {
    // Each right flag is twice its left partner. side_flags relies on that when it shifts a left
    // flag by one to get the right one.
    left_number = 1,
    right_number = 2,
    left_simple = 4,
    right_simple = 8,
    left_compound = 16,
    right_compound = 32
};

// The shift is 0 for the left side and 1 for the right. For X = 5 the left side gives 4 and the
// right side 1 << 1 = 2, so the node's value is 6. A computed number gets no flag, and a text
// literal does not get here because its comparison takes the string form.
int32_t side_flags(OperandClass side, int shift) {
    switch (side) {
    case OperandClass::number_literal: return left_number << shift;
    case OperandClass::simple_variable: return left_simple << shift;
    case OperandClass::compound_variable: return left_compound << shift;
    default: return 0;
    }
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
// The reader searches only this many rows for CALL ON and OFF, so the order of the table is a
// rule: moving NOVALUE among the first four would make CALL ON NOVALUE acceptable.
constexpr size_t call_conditions = 4;

// A node before it is packed into words. Links are indexes into Writer::nodes, and the defaults of
// -1 for line, column and links are stored as they are, so a helper node without a place of its
// own keeps line -1.
struct Node {
    int32_t type = NOP;
    int32_t column = -1;
    int32_t line = -1;
    // Absent and empty differ: an absent name is stored as offset 0, an empty one as a real string
    // of length 0. The reader uses the absence to tell a counted DO from a controlled one.
    std::optional<std::string> name;
    int32_t child[4] = {none, none, none, none};
    int32_t value = 0;
    int32_t next = none;
    // Shares word 10 with `value`, so it may be set only on an ARGUMENT_CONSTANT node, whose value
    // is not written.
    std::optional<std::string> folded;  // a constant argument's value
};

// Flattens the tree into numbered nodes.
class Writer {
public:
    // The lines must be views into program.source, because each offset is the distance between the
    // two pointers. The offsets are kept to turn a clause's source position into a column.
    explicit Writer(const ParsedProgram& program) : program_(program) {
        std::string_view source = program.source;
        for (std::string_view line : program.lines)
            line_offsets_.push_back(static_cast<size_t>(line.data() - source.data()));
    }

    // A node's index here is its number in the image. The vector grows while children are added,
    // so a reference to a node does not survive a call that adds one; the methods pass indexes
    // around and look the node up again.
    std::vector<Node> nodes;

    int32_t add(int32_t type, int line = -1) {
        Node n;
        n.type = type;
        n.line = line;
        nodes.push_back(n);
        return static_cast<int32_t>(nodes.size() - 1);
    }
    int32_t named(int32_t type, std::string name, int line = -1) {
        int32_t id = add(type, line);
        nodes[static_cast<size_t>(id)].name = std::move(name);
        return id;
    }
    void set_child(int32_t node, int slot, int32_t child) { nodes[static_cast<size_t>(node)].child[slot] = child; }

    // Writes the expression and all below it and returns the index of its top node, or none for a
    // null expression, which is how optional expressions become empty child slots.
    int32_t expr(const Expr* e) {
        if (!e) return none;
        switch (e->kind) {
        // A literal is written as STRING even when it holds a number. The reader takes NUMBER as
        // well and builds the same literal from it.
        case ExprKind::literal: return named(STRING, e->value.text(), e->line);
        case ExprKind::variable: return named(SIMPLE, e->name, e->line);
        case ExprKind::stem: return named(STEM, e->name, e->line);
        case ExprKind::compound: {
            int32_t node = named(COMPOUND, e->name, e->line);
            int32_t previous = node;
            // The tail is a chain through child 0: the compound points at its first part, each
            // part at the one after it. A.1.5.X becomes COMPOUND, then TAIL_CONSTANT "1.5", then
            // TAIL_SYMBOL "X".
            for (const TailPart& part : e->tail) {
                int32_t tail = named(part.is_constant ? TAIL_CONSTANT : TAIL_SYMBOL, part.text);
                set_child(previous, 0, tail);
                previous = tail;
            }
            return node;
        }
        case ExprKind::call: {
            int32_t node = named(e->quoted_name ? FUNCTION_LITERAL : FUNCTION, e->name, e->line);
            set_child(node, 0, arguments(e->operands));
            return node;
        }
        case ExprKind::prefix:
        case ExprKind::binary: {
            int32_t node = add(type_of(*e), e->line);
            for (size_t i = 0; i < e->operands.size(); ++i)
                set_child(node, static_cast<int>(i), expr(e->operands[i].get()));
            // Comes after the operands are written, because it holds a reference into `nodes` that
            // adding another node could invalidate. It may replace the type that type_of chose.
            classify_comparison(node, *e);
            return node;
        }
        }
        return none;
    }

    // Arguments form a chain through child 1, with the expression in child 0. Since omitted
    // arguments get a node too, the positions of the others are kept: for F(,X) the chain is an
    // empty ARGUMENT_CONSTANT followed by an ARGUMENT holding X.
    int32_t arguments(const std::vector<std::unique_ptr<Expr>>& list) {
        int32_t first = none, previous = none;
        for (const auto& a : list) {
            // ARGUMENT_CONSTANT covers two cases, a folded argument and an omitted one. The reader
            // tells them apart by word 10, which holds a string offset for the first and 0 for the
            // second.
            int32_t node = add(a && !a->folded ? ARGUMENT : ARGUMENT_CONSTANT);
            if (a && a->folded) {
                nodes[static_cast<size_t>(node)].folded = a->value.text();
                // The expression as written goes along with its result, so that restoring gives
                // back both. The reader also accepts a constant that has only the result.
                if (!a->operands.empty()) set_child(node, 0, expr(a->operands[0].get()));
            } else if (a) {
                set_child(node, 0, expr(a.get()));
            }
            if (previous == none)
                first = node;
            else
                set_child(previous, 1, node);
            previous = node;
        }
        return first;
    }

    // A name list: plain names chained through child 0, (name) as an indirect node.
    int32_t name_list(const Clause& c) {
        // `names` and `indirect` are parallel lists and must have the same length. The node holds
        // only the symbol's text; the reader makes the expression again from that text.
        int32_t first = none, previous = none;
        for (size_t i = 0; i < c.names.size(); ++i) {
            const Expr& e = *c.names[i];
            std::string name = symbol_text(e);
            int32_t node = named(c.indirect[i] ? INDIRECT : SIMPLE, name);
            if (previous == none)
                first = node;
            else
                set_child(previous, 0, node);
            previous = node;
        }
        return first;
    }

    // Chains the clauses through their next links and returns the first, or none for an empty
    // list. An empty program thus gets root -1, which the reader turns back into an empty block.
    int32_t block(const Block& clauses) {
        int32_t first = none, previous = none;
        for (const auto& c : clauses) {
            int32_t node = clause(*c);
            if (previous == none)
                first = node;
            else
                nodes[static_cast<size_t>(previous)].next = node;
            previous = node;
        }
        return first;
    }

    // An element holds its targets in child 0, its pattern in child 1 and the following element in
    // child 2; whole templates are joined by next. For "a b 5 c, d" the first template has the
    // elements {a b, 5} and {c, no pattern}, and the second has {d}.
    int32_t templates(const Clause& c) {
        int32_t first = none, previous_template = none;
        size_t i = 0;
        const auto& items = c.items;
        while (true) {
            // One comma-separated template: elements of targets and the pattern that ends them.
            int32_t template_first = none, previous_element = none;
            while (i < items.size() && items[i].kind != TemplateItemKind::comma) {
                int32_t element = add(TEMPLATE);
                // Targets use child 0 for the link to the following target and child 1 for the
                // variable's expression. A placeholder has no expression.
                int32_t previous_target = none;
                while (i < items.size() &&
                       (items[i].kind == TemplateItemKind::target || items[i].kind == TemplateItemKind::placeholder)) {
                    int32_t target = add(items[i].kind == TemplateItemKind::target ? TARGET : TARGET_PLACEHOLDER);
                    if (items[i].kind == TemplateItemKind::target) set_child(target, 1, expr(items[i].target.get()));
                    if (previous_target == none)
                        set_child(element, 0, target);
                    else
                        set_child(previous_target, 0, target);
                    previous_target = target;
                    ++i;
                }
                if (i < items.size() && items[i].kind != TemplateItemKind::comma) {
                    const TemplateItem& item = items[i++];
                    int32_t pattern = none;
                    switch (item.kind) {
                    case TemplateItemKind::literal: pattern = named(PATTERN_STRING, item.text); break;
                    case TemplateItemKind::variable_pattern:
                        pattern = add(PATTERN_VARIABLE);
                        set_child(pattern, 0, expr(item.position.get()));
                        break;
                    default: {
                        int32_t type = item.kind == TemplateItemKind::relative_plus    ? POSITION_PLUS
                                       : item.kind == TemplateItemKind::relative_minus ? POSITION_MINUS
                                                                                       : POSITION_ABSOLUTE;
                        // A literal position is stored as the node's name, with the sign carried
                        // by the node type. Any other expression goes into child 0, and the reader
                        // looks for that child first.
                        if (item.position->kind == ExprKind::literal) {
                            pattern = named(type, item.position->value.text());
                        } else {
                            pattern = add(type);
                            set_child(pattern, 0, expr(item.position.get()));
                        }
                    }
                    }
                    set_child(element, 1, pattern);
                }
                if (previous_element == none)
                    template_first = element;
                else
                    set_child(previous_element, 2, element);
                previous_element = element;
            }
            // An empty template still gets one node without children. Without it the commas could
            // not be counted again, and "a,,b" would come back as "a,b".
            if (template_first == none) template_first = add(TEMPLATE);
            if (previous_template == none)
                first = template_first;
            else
                nodes[static_cast<size_t>(previous_template)].next = template_first;
            previous_template = template_first;
            if (i >= items.size()) break;
            // After a comma the loop goes round once more even at the end of the items, so a
            // trailing comma yields its empty last template.
            ++i;  // the comma
        }
        return first;
    }

    // Fills in the place after the node and its children exist. This is the way clauses get their
    // line, which clause_node leaves at -1.
    int32_t clause(const Clause& c) {
        int32_t node = clause_node(c);
        place(node, {.line = c.line, .start = c.source_start});
        return node;
    }

    // A node's line and column from where its text starts in the source.
    void place(int32_t node, SourcePlace where) {
        // The column counts from 1: a clause that starts at offset 44 on a line that starts at
        // offset 40 gets column 5. If the line is unknown, or the start lies before it, the column
        // stays -1 and the reader finds no position.
        Node& n = nodes[static_cast<size_t>(node)];
        n.line = where.line;
        size_t line_index = static_cast<size_t>(std::max(where.line, 1) - 1);
        if (line_index < line_offsets_.size() && where.start >= line_offsets_[line_index])
            n.column = static_cast<int32_t>(where.start - line_offsets_[line_index] + 1);
    }

    // Chooses the node type and fills the child slots for each kind of clause. The case of the
    // same type in Reader::clause reads the same slots back.
    int32_t clause_node(const Clause& c) {
        switch (c.kind) {
        case ClauseKind::nop: return add(NOP);
        case ClauseKind::label: {
            int32_t node = named(LABEL, c.name);
            // The reader does not use this mark. It sets in_group from where the label stands in
            // the tree.
            nodes[static_cast<size_t>(node)].value = c.in_group ? 1 : 0;
            return node;
        }
        case ClauseKind::assignment: {
            // The node type records that the assigned expression always gives a number. The reader
            // makes an ordinary assignment of both types, so the distinction has no effect on the
            // restored tree.
            int32_t node = add(yields_number(*c.expression) ? ASSIGN_NUMERIC : ASSIGN);
            set_child(node, 0, expr(c.target.get()));
            set_child(node, 1, expr(c.expression.get()));
            return node;
        }
        case ClauseKind::command: return with_expression(COMMAND, c);
        case ClauseKind::say: return with_expression(SAY, c);
        case ClauseKind::exit: return with_expression(EXIT, c);
        case ClauseKind::return_: return with_expression(RETURN, c);
        case ClauseKind::interpret: return with_expression(INTERPRET, c);
        case ClauseKind::push: return with_expression(PUSH, c);
        case ClauseKind::queue: return with_expression(QUEUE, c);
        case ClauseKind::options: return with_expression(OPTIONS, c);
        case ClauseKind::signal_value: return with_expression(SIGNAL_VALUE, c);
        case ClauseKind::numeric_digits:
            // NUMERIC DIGITS without an expression has its own node type instead of an empty
            // child, and NUMERIC FUZZ does the same.
            return c.expression ? with_expression(NUMERIC_DIGITS, c) : add(NUMERIC_DIGITS_DEFAULT);
        case ClauseKind::numeric_fuzz:
            return c.expression ? with_expression(NUMERIC_FUZZ, c) : add(NUMERIC_FUZZ_DEFAULT);
        case ClauseKind::numeric_form: {
            // The value form is tested first: with an expression present the engineering flag is
            // not written. Without one the form is a child node of its own, scientific unless the
            // flag is set.
            if (c.expression) return with_expression(NUMERIC_FORM_VALUE, c);
            int32_t node = add(NUMERIC_FORM);
            set_child(node, 0, add(c.engineering ? FORM_ENGINEERING : FORM_SCIENTIFIC));
            return node;
        }
        case ClauseKind::address: {
            // A target means the environment is computed, by VALUE or in parentheses, and the
            // value word keeps which of the two was written. Otherwise an empty name means the
            // bare ADDRESS that swaps, and a name means a constant environment with an optional
            // command.
            if (c.target) {
                int32_t node = add(ADDRESS_VALUE);
                nodes[static_cast<size_t>(node)].value = c.parenthesised ? 1 : 0;
                set_child(node, 0, expr(c.target.get()));
                set_child(node, 1, redirection(c.redirection));
                return node;
            }
            if (c.name.empty()) return add(ADDRESS_SWAP);
            int32_t node = named(ADDRESS, c.name);
            set_child(node, 0, expr(c.expression.get()));
            set_child(node, 1, redirection(c.redirection));
            return node;
        }
        case ClauseKind::call: {
            // For a CALL clause, indirect[0] says whether the routine was named by a string, so
            // the list must have an entry. A quoted name reuses FUNCTION_LITERAL, which at clause
            // level means CALL and inside an expression a function.
            int32_t node = named(c.indirect[0] ? FUNCTION_LITERAL : CALL, c.name);
            set_child(node, 0, arguments(c.arguments));
            return node;
        }
        case ClauseKind::call_on:
        case ClauseKind::call_off:
        case ClauseKind::signal_on:
        case ClauseKind::signal_off: {
            bool call = c.kind == ClauseKind::call_on || c.kind == ClauseKind::call_off;
            bool on = c.kind == ClauseKind::call_on || c.kind == ClauseKind::signal_on;
            int32_t node = add(call ? CALL_ON_OFF : SIGNAL_ON_OFF);
            // The label is written only when it differs from the condition's name. The reader puts
            // the condition's name back when it finds none, so SIGNAL ON ERROR and SIGNAL ON ERROR
            // NAME ERROR give the same node.
            if (on && c.label != c.name) nodes[static_cast<size_t>(node)].name = c.label;
            set_child(node, 0, add(on ? ON : OFF));
            // The search that follows has no end test, so c.name must be exactly one of the words
            // in condition_types, in upper case.
            size_t index = 0;
            while (c.name != condition_types[index].word) ++index;
            set_child(node, 1, add(condition_types[index].type));
            return node;
        }
        case ClauseKind::signal: return named(SIGNAL, c.name);
        case ClauseKind::leave: return c.name.empty() ? add(LEAVE) : named(LEAVE, c.name);
        case ClauseKind::iterate: return c.name.empty() ? add(ITERATE) : named(ITERATE, c.name);
        case ClauseKind::trace:
            // An expression takes precedence over a constant setting. A bare TRACE has neither,
            // and comes back with an empty name.
            if (c.expression) return with_expression(TRACE, c);
            return c.name.empty() ? add(TRACE) : named(TRACE, c.name);
        case ClauseKind::drop:
        case ClauseKind::upper:
        case ClauseKind::procedure: {
            int32_t node = add(c.kind == ClauseKind::drop ? DROP : c.kind == ClauseKind::upper ? UPPER : PROCEDURE);
            set_child(node, 0, name_list(c));
            return node;
        }
        case ClauseKind::parse: {
            // The PULL instruction has its templates in child 0, as its source and upper casing
            // are implied by the type. PARSE needs child 0 for the source and holds the templates
            // in child 1.
            if (c.pull_instruction) {
                int32_t node = add(PULL);
                set_child(node, 0, templates(c));
                return node;
            }
            int32_t node = add(PARSE);
            int32_t source = none;
            switch (c.parse_source) {
            case ParseSource::arg: source = add(SOURCE_ARG); break;
            case ParseSource::pull: source = add(SOURCE_PULL); break;
            case ParseSource::linein: source = add(SOURCE_LINEIN); break;
            case ParseSource::source: source = add(SOURCE_SOURCE); break;
            case ParseSource::version: source = add(SOURCE_VERSION); break;
            case ParseSource::var: source = named(SOURCE_VAR, symbol_text(*c.expression)); break;
            case ParseSource::value:
                source = add(SOURCE_VALUE);
                set_child(source, 0, expr(c.expression.get()));
                break;
            }
            set_child(node, 0, source);
            set_child(node, 1, templates(c));
            // The options are bits: UPPER 1, LOWER 2, CASELESS 4. PARSE UPPER CASELESS gives 5.
            // The reader treats 1 and 2 together as damage.
            nodes[static_cast<size_t>(node)].value =
                (c.parse_upper ? 1 : 0) | (c.parse_lower ? 2 : 0) | (c.parse_caseless ? 4 : 0);
            return node;
        }
        case ClauseKind::if_then: {
            int32_t node = add(IF);
            // Child 0 is the condition, child 1 the THEN list and child 2 the ELSE list, which
            // stays empty when there is no ELSE.
            set_child(node, 0, condition(*c.expression, c.labels_before_then));
            set_child(node, 1, branch(*c.then_branch));
            if (c.else_branch) set_child(node, 2, branch(*c.else_branch));
            return node;
        }
        case ClauseKind::select: {
            int32_t node = add(SELECT);
            int32_t previous = none;
            for (const WhenBranch& w : c.whens) {
                // An entry without a condition is a label among the WHENs. It is written as an
                // ordinary label clause in the same chain, and clause already gives it its place,
                // so the block below is only for real WHENs.
                int32_t when = w.condition ? add(WHEN) : clause(*w.action);
                if (w.condition) {
                    place(when, {.line = w.line, .start = w.source_start});
                    set_child(when, 0, condition(*w.condition, w.labels_before_then));
                    set_child(when, 1, branch(*w.action));
                }
                if (previous == none)
                    set_child(node, 0, when);
                else
                    nodes[static_cast<size_t>(previous)].next = when;
                previous = when;
            }
            if (c.otherwise) {
                // Child 1 is always filled, with OTHERWISE or NO_OTHERWISE. An OTHERWISE without
                // clauses has an empty child but still differs from a SELECT that has none.
                int32_t otherwise = add(OTHERWISE);
                place(otherwise, c.otherwise_place);
                set_child(otherwise, 0, block(*c.otherwise));
                set_child(node, 1, otherwise);
            } else {
                set_child(node, 1, add(NO_OTHERWISE));
            }
            return node;
        }
        case ClauseKind::do_group: return do_node(c);
        }
        return add(NOP);
    }

    // The condition of an IF or WHEN, with the labels written before its THEN chained after it.
    int32_t condition(const Expr& e, const Block& labels) {
        // An expression's next link is otherwise unused, since operands and arguments are joined
        // through children. That leaves it free to carry the labels, and labels_after picks them
        // up from there.
        int32_t first = expr(&e);
        int32_t previous = first;
        for (const auto& label : labels) {
            int32_t node = clause(*label);
            nodes[static_cast<size_t>(previous)].next = node;
            previous = node;
        }
        return first;
    }

    // The one instruction of a THEN, ELSE or WHEN, as a list after the labels written before it.
    int32_t branch(const Clause& c) {
        // leading_labels are written only through this method, so the instruction of a THEN, ELSE
        // or WHEN must come by way of branch, not clause. The instruction always ends the list;
        // the reader depends on that order.
        int32_t first = block(c.leading_labels);
        int32_t statement = clause(c);
        if (first == none) return statement;
        int32_t last = first;
        while (nodes[static_cast<size_t>(last)].next != none) last = nodes[static_cast<size_t>(last)].next;
        nodes[static_cast<size_t>(last)].next = statement;
        return first;
    }

    // The WITH clause: one node per named stream, NORMAL as a node without name or bits.
    int32_t redirection(const std::optional<Redirection>& r) {
        if (!r) return none;
        // Child 0 is the input, 1 the output and 2 the error stream. A stream not mentioned leaves
        // its slot empty, which keeps it apart from one set to NORMAL.
        int32_t node = add(REDIRECTION);
        const StreamRedirect* streams[] = {&r->input, &r->output, &r->error};
        for (int k = 0; k < 3; ++k) {
            const StreamRedirect& s = *streams[k];
            if (s.kind == StreamRedirect::Kind::unset) continue;
            int32_t object = add(REDIRECTION);
            if (s.kind != StreamRedirect::Kind::normal) {
                nodes[static_cast<size_t>(object)].name = s.name;
                int32_t kind = static_cast<int32_t>(s.kind) - 1;  // stream 1, stem 2, lifo 3, fifo 4
                // Bit 0 is append, bits 3 to 5 the kind, and 64 or 128 says whether the name is a
                // string or a symbol. Appending to a stream named by a symbol gives 1 | 1 << 3 |
                // 128 = 137.
                nodes[static_cast<size_t>(object)].value =
                    (s.append ? 1 : 0) | (kind << 3) | (s.name_is_symbol ? 128 : 64);
            }
            set_child(node, k, object);
        }
        return node;
    }

    int32_t with_expression(int32_t type, const Clause& c) {
        int32_t node = add(type);
        set_child(node, 0, expr(c.expression.get()));
        return node;
    }

    // The four children of a DO are the repetitor, the WHILE or UNTIL condition, the body and the
    // END. A simple DO has no repetitor and no condition.
    int32_t do_node(const Clause& c) {
        const Loop& loop = c.loop;
        int32_t node = add(DO);
        if (loop.kind == LoopKind::controlled) {
            // The control variable's text becomes the repetitor's name. The start value is child
            // 0, and the limits take slots 1 to 3 in the order they were written, so `order` may
            // have three entries at most. DO I = 1 BY 2 TO 9 puts DO_BY in slot 1 and DO_TO in
            // slot 2.
            int32_t repetitor = named(DO_REPETITOR, symbol_text(*loop.control));
            set_child(repetitor, 0, expr(loop.start.get()));
            int slot = 1;
            for (char which : loop.order) {
                int32_t limit = add(which == 'T' ? DO_TO : which == 'B' ? DO_BY : DO_FOR);
                set_child(limit, 0,
                          expr(which == 'T'   ? loop.to.get()
                               : which == 'B' ? loop.by.get()
                                              : loop.for_count.get()));
                set_child(repetitor, slot++, limit);
            }
            set_child(node, 0, repetitor);
        } else if (loop.kind == LoopKind::count) {
            // A counted loop uses the same node type without a name, and the reader goes by that
            // alone. Its count lies in child 1, not child 0.
            int32_t repetitor = add(DO_REPETITOR);
            int32_t count = add(DO_COUNT);
            set_child(count, 0, expr(loop.count.get()));
            set_child(repetitor, 1, count);
            set_child(node, 0, repetitor);
        } else if (loop.kind == LoopKind::forever) {
            set_child(node, 0, add(DO_FOREVER));
        }
        // A loop that has only a condition gets nothing in child 0. The reader recognises it as
        // over_conditions because the condition is there and the repetitor is not.
        if (loop.while_condition || loop.until_condition) {
            int32_t condition = add(loop.while_condition ? DO_WHILE : DO_UNTIL);
            set_child(condition, 0,
                      expr(loop.while_condition ? loop.while_condition.get() : loop.until_condition.get()));
            set_child(node, 1, condition);
        }
        set_child(node, 2, block(c.body));
        int32_t end = c.end_name.empty() ? add(END) : named(END, c.end_name);
        place(end, c.end_place);
        set_child(node, 3, end);
        return node;
    }

    static int32_t type_of(const Expr& e) {
        // The two written forms share their operators with >>= and <<=, so only the name can tell
        // them apart; a search by operator alone would find the ordinary row. The reader restores
        // the same name from the table, so a second image gets the same type.
        if (e.name == "\\>>") return STRICT_NOT_GT;
        if (e.name == "\\<<") return STRICT_NOT_LT;
        for (const OperatorType& o : operator_types)
            if (o.op == e.op) return o.type;
        return NOP;
    }

    // A normal comparison of two numbers becomes the numeric form, one with a literal that is no
    // number the string form; any other keeps its type and says what its operands are.
    void classify_comparison(int32_t node, const Expr& e) {
        int32_t index = comparison_index(e.op);
        // Strict comparisons and other operators leave here unchanged. The test for binary also
        // guarantees that there is a second operand to look at.
        if (index < 0 || e.kind != ExprKind::binary) return;
        OperandClass left = operand_class(*e.operands[0]), right = operand_class(*e.operands[1]);
        Node& n = nodes[static_cast<size_t>(node)];
        // Numbers are tested first. X + 1 < 10 has a number on both sides and becomes 114 + 4 =
        // 118, while A >= 'yes' becomes 108 + 3 = 111. In X = 5 the value of X is open, so the
        // type stays EQUAL and the flags go into the value word.
        if (is_number(left) && is_number(right))
            n.type = EQUAL_NUMERIC + index;
        else if (left == OperandClass::text_literal || right == OperandClass::text_literal)
            n.type = EQUAL_STRING + index;
        else
            n.value = side_flags(left, 0) | side_flags(right, 1);
    }

private:
    const ParsedProgram& program_;
    std::vector<size_t> line_offsets_;
};

// Words are copied in the machine's own byte order, and by memcpy because a std::string's buffer
// holds no uint32_t objects to assign to. The caller must make sure that four bytes exist at the
// offset; get_word asks the same.
void put_word(std::string& out, size_t at, uint32_t value) {
    std::memcpy(out.data() + at, &value, 4);
}
uint32_t get_word(std::string_view in, size_t at) {
    uint32_t value;
    std::memcpy(&value, in.data() + at, 4);
    return value;
}

// The space of one string: a length word, the text and at least one zero byte, up to a multiple of
// four. Length 3 takes (7 | 3) + 1 = 8 bytes, and length 4 takes (8 | 3) + 1 = 12.
size_t padded(size_t length) {
    return ((length + 4) | 3) + 1;
}

}  // namespace

// Works in two passes: the tree is flattened and the strings are measured first, so that all
// offsets are known before anything is written. The source text itself does not go into the image,
// only the length and offset of each line.
std::string make_preparsed_image(const ParsedProgram& program) {
    Writer writer(program);
    int32_t root = writer.block(program.clauses);
    std::vector<Node>& nodes = writer.nodes;
    size_t strings = 0;
    for (const Node& n : nodes) {
        // This sum and the `store` calls below must cover the same strings with the same padding,
        // because `store` writes without checking for room.
        if (n.name) strings += padded(n.name->size());
        if (n.folded) strings += padded(n.folded->size());
    }
    size_t lines = program.lines.size();
    // With 10 lines and 20 nodes the node table starts at 252 + 80 = 332 and the strings at 332 +
    // 20 * 52 = 1372. The closing 32 bytes follow the last string.
    size_t node_offset = header_size + 8 * lines;
    size_t string_offset = node_offset + size_t{4} * node_words * nodes.size();
    size_t size = string_offset + strings + 32;
    // The whole image starts as zeros, so unused header bytes, string padding and the zero after
    // each text need no writing.
    std::string image(size, '\0');
    std::memcpy(image.data(), magic, 32);
    // Copies 32 bytes whatever the length of the text, so version_text must provide that many.
    // Reading does not compare this field; the format number decides whether an image is accepted.
    std::memcpy(image.data() + 32, version.data(), 32);
    // The words 1, 2, 3, 4 act as a test of byte order. On a machine with the opposite order the
    // first would read as 0x01000000, and is_preparsed_image would refuse the image.
    for (uint32_t i = 0; i < 4; ++i) put_word(image, 96 + 4 * i, i + 1);
    put_word(image, 224, static_cast<uint32_t>(size));
    put_word(image, 228, format_number);
    put_word(image, 232, static_cast<uint32_t>(lines));
    put_word(image, 236, header_size);
    put_word(image, 240, static_cast<uint32_t>(nodes.size()));
    put_word(image, 244, static_cast<uint32_t>(root));
    put_word(image, 248, static_cast<uint32_t>(node_offset));
    std::string_view source = program.source;
    for (size_t i = 0; i < lines; ++i) {
        put_word(image, header_size + 8 * i, static_cast<uint32_t>(program.lines[i].size()));
        put_word(image, header_size + 8 * i + 4, static_cast<uint32_t>(program.lines[i].data() - source.data()));
    }
    size_t next_string = string_offset;
    // Appends a string at next_string and returns its offset from the start of the image. The 0
    // for an absent text cannot be confused with a real offset, because strings lie behind the
    // header and the tables.
    auto store = [&](const std::optional<std::string>& text) -> uint32_t {
        if (!text) return 0;
        size_t at = next_string;
        put_word(image, at, static_cast<uint32_t>(text->size()));
        std::memcpy(image.data() + at + 4, text->data(), text->size());
        next_string += padded(text->size());
        return static_cast<uint32_t>(at);
    };
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        size_t at = node_offset + size_t{4} * node_words * i;
        uint32_t words[node_words] = {};
        words[0] = static_cast<uint32_t>(n.type);
        words[1] = static_cast<uint32_t>(n.column);
        words[2] = static_cast<uint32_t>(n.line);
        words[4] = store(n.name);
        for (int k = 0; k < 4; ++k) words[6 + k] = static_cast<uint32_t>(n.child[k]);
        // Word 10 has two meanings that depend on the node type. For a folded argument it is a
        // string offset, which is not 0 even when the constant is the empty string; for an omitted
        // argument it is 0.
        words[10] = n.type == ARGUMENT_CONSTANT ? store(n.folded) : static_cast<uint32_t>(n.value);
        words[11] = static_cast<uint32_t>(n.next);
        words[12] = static_cast<uint32_t>(i);
        std::memcpy(image.data() + at, words, sizeof words);
    }
    std::memcpy(image.data() + size - 32, magic, 32);
    return image;
}

// Tests the frame only: both magics, byte order, exact size and format number. Nodes and strings
// are left to Reader. A false result simply means that the data is not an image this code can
// read.
bool is_preparsed_image(std::string_view data) {
    // Must come first, since every fixed offset read below lies within the 284 bytes this asks
    // for. The constructor of Reader and restore_preparsed_image rely on it too when they subtract
    // 32 from the size.
    if (data.size() < header_size + 32) return false;
    if (std::memcmp(data.data(), magic, 32) != 0) return false;
    for (uint32_t i = 0; i < 4; ++i)
        if (get_word(data, 96 + 4 * i) != i + 1) return false;
    // The stored size must equal the size of the data, so an image that was cut short or has
    // something appended is refused.
    if (get_word(data, 224) != data.size() || get_word(data, 228) != format_number) return false;
    return std::memcmp(data.data() + data.size() - 32, magic, 32) == 0;
}

namespace {

// Thrown as soon as Reader meets something inconsistent. restore_preparsed_image catches it and
// returns null, so a half-built program is dropped and not handed out.
struct Damaged {};

// Builds the tree back from the numbered nodes, checking every number and offset it follows.
class Reader {
public:
    Reader(std::string_view image, ParsedProgram& program) : image_(image), program_(program) {
        count_ = get_word(image, 240);
        node_offset_ = get_word(image, 248);
        // Computed in 64 bits so that a huge count cannot wrap round to a small end. The check
        // comes before `visited_` is sized, which keeps that allocation in proportion to the
        // image.
        uint64_t end = static_cast<uint64_t>(node_offset_) + 4ull * node_words * count_;
        if (node_offset_ < header_size || end > image.size() - 32) throw Damaged{};
        visited_.assign(count_, false);
    }

    // Does no range check of its own: the node must have passed through checked and must not be
    // none. child and next return only such numbers or none, so callers test for none before they
    // go on.
    int32_t word(int32_t node, int index) const {
        return static_cast<int32_t>(
            get_word(image_, node_offset_ + 4 * (node_words * static_cast<size_t>(node) + index)));
    }
    int32_t type(int32_t node) const { return word(node, 0); }
    int32_t child(int32_t node, int k) const { return checked(word(node, 6 + k)); }
    int32_t next(int32_t node) const { return checked(word(node, 11)); }
    // Lets none through, because an empty link is legal in most places. Where a node is required,
    // need turns none into damage.
    int32_t checked(int32_t node) const {
        if (node == none) return none;
        if (node < 0 || static_cast<uint32_t>(node) >= count_) throw Damaged{};
        return node;
    }
    int32_t need(int32_t node) const {
        if (node == none) throw Damaged{};
        return node;
    }
    // Each node is read once: a cycle or a shared node is damage.
    void visit(int32_t node) {
        // Besides keeping the tree a tree, this ends every loop over a chain: a chain cannot be
        // longer than the number of nodes. A new loop over links must therefore visit its nodes as
        // well.
        if (visited_[static_cast<size_t>(node)]) throw Damaged{};
        visited_[static_cast<size_t>(node)] = true;
    }
    std::string string_at(uint32_t offset) const {
        // Offset 0 means no string was stored, so callers get the same empty text for an absent
        // name and an empty one. Whoever needs the difference has to look at the word itself.
        if (offset == 0) return {};
        // Both checks are made in 64 bits, and the strings must end before the closing magic. The
        // length word may be read only after the first check.
        if (static_cast<uint64_t>(offset) + 4 > image_.size() - 32) throw Damaged{};
        uint32_t length = get_word(image_, offset);
        if (static_cast<uint64_t>(offset) + 4 + length > image_.size() - 32) throw Damaged{};
        return std::string(image_.substr(offset + 4, length));
    }
    std::string name(int32_t node) const { return string_at(static_cast<uint32_t>(word(node, 4))); }

    // Counts the open calls of expr and clause together for as long as it is in scope, which
    // bounds the recursion whatever the image says. A program nested deeper than 400 levels is
    // refused and restores as null.
    struct Nesting {
        explicit Nesting(int& d) : depth(d) {
            if (++depth > 400) throw Damaged{};
        }
        ~Nesting() { --depth; }
        int& depth;
    };

    // The counterpart of Writer::expr. A none gives null, so callers that cannot do without the
    // expression wrap the child in need.
    std::unique_ptr<Expr> expr(int32_t node) {
        if (node == none) return nullptr;
        Nesting nesting(depth_);
        visit(node);
        int32_t t = type(node);
        int line = word(node, 2);
        // Folds the string and numeric forms back into the plain comparison. Type 116 gives (116 -
        // 108) % 6 = 2, which is greater. The flags in the value word are not read.
        if (t >= EQUAL_STRING && t <= LE_NUMERIC)
            t = type_of_comparison(normal_comparisons[(t - EQUAL_STRING) % comparison_forms]);
        switch (t) {
        case NUMBER:
        case STRING: {
            auto e = std::make_unique<Expr>();
            e->kind = ExprKind::literal;
            e->value = Value(name(node));
            e->name = e->value.text();
            e->line = line;
            return e;
        }
        case SIMPLE:
        // Both types lead to the same call, so the text decides what kind of symbol comes out, not
        // the node type.
        case STEM: return symbol_expression(checked_symbol(name(node)), line);
        case COMPOUND: {
            auto e = std::make_unique<Expr>();
            e->kind = ExprKind::compound;
            e->name = name(node);
            e->line = line;
            for (int32_t part = child(node, 0); part != none; part = child(part, 0)) {
                visit(part);
                if (type(part) != TAIL_CONSTANT && type(part) != TAIL_SYMBOL) throw Damaged{};
                e->tail.push_back({name(part), type(part) == TAIL_CONSTANT});
            }
            // The name of a compound is its stem with the final point, and there must be at least
            // one part after it.
            if (e->name.empty() || e->name.back() != '.' || e->tail.empty()) throw Damaged{};
            return e;
        }
        case FUNCTION:
        case FUNCTION_LITERAL: {
            auto e = std::make_unique<Expr>();
            e->kind = ExprKind::call;
            e->name = name(node);
            e->quoted_name = t == FUNCTION_LITERAL;
            e->line = line;
            e->operands = arguments(child(node, 0));
            return e;
        }
        default: break;
        }
        // The row is found by type, so \>> and \<< come back with their own text as the name,
        // though with the operators of <<= and >>=. A type that is in no row, such as that of a
        // clause, falls through to the throw.
        for (const OperatorType& o : operator_types) {
            if (o.type != t) continue;
            auto e = std::make_unique<Expr>();
            // The operator decides how many operands are read: one for the prefix forms, two for
            // the rest, and each must be there. MINUS and NEGATE both have the text "-" and are
            // told apart by type.
            bool prefix = o.op == Operator::logical_not || o.op == Operator::minus || o.op == Operator::plus;
            if (prefix && (t == NEGATE || t == UNARY_PLUS || t == NOT))
                e->kind = ExprKind::prefix;
            else
                e->kind = ExprKind::binary;
            e->op = o.op;
            e->name = o.text;
            e->line = line;
            e->operands.push_back(expr(need(child(node, 0))));
            if (e->kind == ExprKind::binary) e->operands.push_back(expr(need(child(node, 1))));
            return e;
        }
        throw Damaged{};
    }

    static int32_t type_of_comparison(Operator op) {
        for (const OperatorType& o : operator_types)
            if (o.op == op) return o.type;
        return NOP;
    }

    static std::string checked_symbol(std::string text) {
        if (text.empty()) throw Damaged{};
        return text;
    }

    std::vector<std::unique_ptr<Expr>> arguments(int32_t node) {
        std::vector<std::unique_ptr<Expr>> list;
        for (; node != none; node = child(node, 1)) {
            visit(node);
            if (type(node) != ARGUMENT && type(node) != ARGUMENT_CONSTANT) throw Damaged{};
            // Only an ARGUMENT_CONSTANT has a string offset in word 10. If it is 0 the argument
            // was omitted, child 0 is empty, and the list gets a null entry that holds its
            // position.
            uint32_t value = type(node) == ARGUMENT_CONSTANT ? static_cast<uint32_t>(word(node, 10)) : 0;
            if (value != 0) {
                auto folded = std::make_unique<Expr>();
                folded->value = Value(string_at(value));
                folded->folded = true;
                if (auto written = expr(child(node, 0))) folded->operands.push_back(std::move(written));
                list.push_back(std::move(folded));
            } else {
                list.push_back(expr(child(node, 0)));
            }
        }
        return list;
    }

    // Follows the next links and builds each clause. `in_group` is false only for the program's
    // top level; every nested list passes true.
    Block block(int32_t node, bool in_group) {
        Block clauses;
        for (; node != none; node = next(node)) clauses.push_back(clause(node, in_group));
        return clauses;
    }

    std::unique_ptr<Clause> clause(int32_t node, bool in_group) {
        // The count covers everything the clause contains, because the guard lives until this call
        // returns.
        Nesting nesting(depth_);
        visit(node);
        auto c = std::make_unique<Clause>();
        SourcePlace where = place_of(node);
        c->line = where.line;
        c->source_start = where.start;
        int32_t t = type(node);
        // For clauses with their expression in child 0. A missing child leaves the expression
        // null, as in a bare SAY or RETURN.
        auto expression = [&] { c->expression = expr(child(node, 0)); };
        switch (t) {
        case NOP: c->kind = ClauseKind::nop; break;
        case LABEL:
            c->kind = ClauseKind::label;
            c->name = name(node);
            // Derived from the position in the tree and not from the node, so that it agrees with
            // how collect_labels divides the labels.
            c->in_group = in_group;
            break;
        case ASSIGN:
        case ASSIGN_NUMERIC:
            c->kind = ClauseKind::assignment;
            c->target = expr(need(child(node, 0)));
            c->expression = expr(need(child(node, 1)));
            break;
        case COMMAND:
            c->kind = ClauseKind::command;
            expression();
            break;
        case SAY:
            c->kind = ClauseKind::say;
            expression();
            break;
        case EXIT:
            c->kind = ClauseKind::exit;
            expression();
            break;
        case RETURN:
            c->kind = ClauseKind::return_;
            expression();
            break;
        case INTERPRET:
            c->kind = ClauseKind::interpret;
            expression();
            break;
        case PUSH:
            c->kind = ClauseKind::push;
            expression();
            break;
        case QUEUE:
            c->kind = ClauseKind::queue;
            expression();
            break;
        case OPTIONS:
            c->kind = ClauseKind::options;
            expression();
            break;
        case SIGNAL_VALUE:
            c->kind = ClauseKind::signal_value;
            expression();
            break;
        case NUMERIC_DIGITS:
            c->kind = ClauseKind::numeric_digits;
            expression();
            break;
        case NUMERIC_DIGITS_DEFAULT: c->kind = ClauseKind::numeric_digits; break;
        case NUMERIC_FUZZ:
            c->kind = ClauseKind::numeric_fuzz;
            expression();
            break;
        case NUMERIC_FUZZ_DEFAULT: c->kind = ClauseKind::numeric_fuzz; break;
        case NUMERIC_FORM_VALUE:
            c->kind = ClauseKind::numeric_form;
            expression();
            break;
        // Accepted here though Writer does not write it: the clause then has neither an expression
        // nor the engineering flag.
        case NUMERIC_FORM_DEFAULT: c->kind = ClauseKind::numeric_form; break;
        case NUMERIC_FORM: {
            c->kind = ClauseKind::numeric_form;
            int32_t form = need(child(node, 0));
            visit(form);
            if (type(form) != FORM_SCIENTIFIC && type(form) != FORM_ENGINEERING) throw Damaged{};
            c->engineering = type(form) == FORM_ENGINEERING;
            break;
        }
        case ADDRESS_VALUE:
            c->kind = ClauseKind::address;
            c->parenthesised = word(node, 10) == 1;
            c->target = expr(need(child(node, 0)));
            c->redirection = redirection(child(node, 1));
            break;
        case ADDRESS_SWAP: c->kind = ClauseKind::address; break;
        case ADDRESS:
            c->kind = ClauseKind::address;
            c->name = name(node);
            expression();
            c->redirection = redirection(child(node, 1));
            break;
        case CALL:
        case FUNCTION_LITERAL:
            c->kind = ClauseKind::call;
            c->name = name(node);
            // Puts the mark for a quoted routine name where Writer::clause_node expects it, in
            // indirect[0], so a restored program can be written again.
            c->indirect.push_back(t == FUNCTION_LITERAL);
            c->arguments = arguments(child(node, 0));
            break;
        case CALL_ON_OFF:
        case SIGNAL_ON_OFF: {
            int32_t on_off = need(child(node, 0)), condition = need(child(node, 1));
            visit(on_off);
            visit(condition);
            if (type(on_off) != ON && type(on_off) != OFF) throw Damaged{};
            bool on = type(on_off) == ON;
            if (t == CALL_ON_OFF)
                c->kind = on ? ClauseKind::call_on : ClauseKind::call_off;
            else
                c->kind = on ? ClauseKind::signal_on : ClauseKind::signal_off;
            // For CALL the search stops after the first four conditions, so CALL ON with NOVALUE,
            // SYNTAX or LOSTDIGITS is damage.
            size_t conditions = t == CALL_ON_OFF ? call_conditions : std::size(condition_types), index = 0;
            while (index < conditions && condition_types[index].type != type(condition)) ++index;
            if (index == conditions) throw Damaged{};
            c->name = condition_types[index].word;
            // OFF has no label, so its label stays empty. For ON an absent name means that the
            // label is the condition's own name.
            if (on) c->label = name(node);
            if (on && c->label.empty()) c->label = c->name;
            break;
        }
        case SIGNAL:
            c->kind = ClauseKind::signal;
            c->name = name(node);
            break;
        case LEAVE:
            c->kind = ClauseKind::leave;
            c->name = name(node);
            break;
        case ITERATE:
            c->kind = ClauseKind::iterate;
            c->name = name(node);
            break;
        case TRACE:
            c->kind = ClauseKind::trace;
            if (child(node, 0) != none)
                expression();
            else
                c->name = name(node);
            break;
        case DROP:
        case UPPER:
        case PROCEDURE:
            c->kind = t == DROP ? ClauseKind::drop : t == UPPER ? ClauseKind::upper : ClauseKind::procedure;
            // `names` and `indirect` are filled in step, one entry each per node, so the same
            // index refers to the same name in both.
            for (int32_t n = child(node, 0); n != none; n = child(n, 0)) {
                visit(n);
                if (type(n) != SIMPLE && type(n) != INDIRECT) throw Damaged{};
                c->names.push_back(symbol_expression(checked_symbol(name(n)), c->line));
                c->indirect.push_back(type(n) == INDIRECT);
            }
            break;
        case PARSE: parse_clause(*c, node); break;
        case PULL:
            c->kind = ClauseKind::parse;
            // PULL has no source node or option bits in the image, so what it stands for, PARSE
            // UPPER PULL, is set here by hand.
            c->parse_source = ParseSource::pull;
            c->parse_upper = true;
            c->pull_instruction = true;
            read_templates(*c, child(node, 0));
            break;
        case IF:
            c->kind = ClauseKind::if_then;
            // need has to come before labels_after, which reads the next link of the same node and
            // must not be given none. The condition is visited once only, here.
            c->expression = expr(need(child(node, 0)));
            c->labels_before_then = labels_after(child(node, 0));
            c->then_branch = branch(child(node, 1));
            if (child(node, 2) != none) c->else_branch = branch(child(node, 2));
            break;
        case SELECT: {
            c->kind = ClauseKind::select;
            for (int32_t w = child(node, 0); w != none; w = next(w)) {
                if (type(w) == LABEL) {
                    // A label among the WHENs becomes an entry with an action and no condition,
                    // the form Writer looks for. clause visits the node itself, so this comes
                    // before the visit below.
                    c->whens.push_back({.action = clause(w, true)});
                    continue;
                }
                visit(w);
                if (type(w) != WHEN) throw Damaged{};
                WhenBranch when;
                SourcePlace where = place_of(w);
                when.line = where.line;
                when.source_start = where.start;
                when.condition = expr(need(child(w, 0)));
                when.labels_before_then = labels_after(child(w, 0));
                when.action = branch(child(w, 1));
                c->whens.push_back(std::move(when));
            }
            int32_t otherwise = need(child(node, 1));
            // Either node type must be present. NO_OTHERWISE leaves the pointer null, while an
            // empty OTHERWISE gives an empty block.
            visit(otherwise);
            if (type(otherwise) == OTHERWISE) {
                c->otherwise = std::make_unique<Block>(block(child(otherwise, 0), true));
                c->otherwise_place = place_of(otherwise);
            } else if (type(otherwise) != NO_OTHERWISE)
                throw Damaged{};
            break;
        }
        case DO: do_clause(*c, node); break;
        default: throw Damaged{};
        }
        return c;
    }

    // The labels chained after the condition of an IF or WHEN.
    Block labels_after(int32_t condition) {
        Block labels;
        // Starts at the link behind the condition, not at the condition itself. Anything but a
        // label in this chain is damage.
        for (int32_t n = next(condition); n != none; n = next(n)) {
            if (type(n) != LABEL) throw Damaged{};
            labels.push_back(clause(n, true));
        }
        return labels;
    }

    // The list of a THEN, ELSE or WHEN: labels, then the one instruction.
    std::unique_ptr<Clause> branch(int32_t list) {
        // need makes sure the list has at least one clause, so taking the last one is valid. That
        // one is the instruction, and the clauses before it become its leading labels.
        Block clauses = block(need(list), true);
        auto statement = std::move(clauses.back());
        clauses.pop_back();
        for (const auto& label : clauses)
            if (label->kind != ClauseKind::label) throw Damaged{};
        statement->leading_labels = std::move(clauses);
        return statement;
    }

    std::optional<Redirection> redirection(int32_t node) {
        if (node == none) return std::nullopt;
        visit(node);
        if (type(node) != REDIRECTION) throw Damaged{};
        Redirection r;
        StreamRedirect* streams[] = {&r.input, &r.output, &r.error};
        for (int k = 0; k < 3; ++k) {
            int32_t object = child(node, k);
            if (object == none) continue;
            visit(object);
            if (type(object) != REDIRECTION) throw Damaged{};
            int32_t bits = word(object, 10);
            // Undoes the packing in Writer: for 137 this is (137 >> 3) & 7 = 1, and the enum value
            // is one higher, a stream. An object without bits gives kind 0 and so NORMAL. The mask
            // keeps the 64 and 128 of the name out of the kind.
            int32_t kind = (bits >> 3) & 7;
            if (kind > 4) throw Damaged{};
            StreamRedirect& s = *streams[k];
            s.kind = static_cast<StreamRedirect::Kind>(kind + 1);
            s.append = bits & 1;
            s.name_is_symbol = bits & 128;
            s.name = name(object);
        }
        return r;
    }

    void parse_clause(Clause& c, int32_t node) {
        c.kind = ClauseKind::parse;
        int32_t options = word(node, 10);
        c.parse_upper = options & 1;
        c.parse_lower = options & 2;
        c.parse_caseless = options & 4;
        // The two bits exclude each other, so both at once cannot come from a valid clause.
        if (c.parse_upper && c.parse_lower) throw Damaged{};
        int32_t source = need(child(node, 0));
        visit(source);
        switch (type(source)) {
        case SOURCE_ARG: c.parse_source = ParseSource::arg; break;
        case SOURCE_PULL: c.parse_source = ParseSource::pull; break;
        case SOURCE_LINEIN: c.parse_source = ParseSource::linein; break;
        case SOURCE_SOURCE: c.parse_source = ParseSource::source; break;
        case SOURCE_VERSION: c.parse_source = ParseSource::version; break;
        case SOURCE_VAR:
            c.parse_source = ParseSource::var;
            c.expression = symbol_expression(checked_symbol(name(source)), c.line);
            break;
        case SOURCE_VALUE:
            c.parse_source = ParseSource::value;
            c.expression = expr(need(child(source, 0)));
            break;
        default: throw Damaged{};
        }
        read_templates(c, child(node, 1));
    }

    // The comma-separated templates, chained through their next links.
    void read_templates(Clause& c, int32_t list) {
        bool first = true;
        for (int32_t t = list; t != none; t = next(t)) {
            // A comma goes in front of every template but the first, so a chain of three empty
            // templates gives two commas. The items are a flat list again, as the parser makes
            // them.
            if (!first) c.items.push_back({.kind = TemplateItemKind::comma});
            first = false;
            for (int32_t element = t; element != none; element = child(element, 2)) {
                visit(element);
                if (type(element) != TEMPLATE) throw Damaged{};
                for (int32_t target = child(element, 0); target != none; target = child(target, 0)) {
                    visit(target);
                    TemplateItem item;
                    if (type(target) == TARGET) {
                        item.kind = TemplateItemKind::target;
                        item.target = expr(need(child(target, 1)));
                    } else if (type(target) == TARGET_PLACEHOLDER) {
                        item.kind = TemplateItemKind::placeholder;
                    } else {
                        throw Damaged{};
                    }
                    c.items.push_back(std::move(item));
                }
                int32_t pattern = child(element, 1);
                // An element may end without a pattern, as when targets stand last in a template.
                // The loop then goes straight to the element in child 2.
                if (pattern == none) continue;
                visit(pattern);
                TemplateItem item;
                switch (type(pattern)) {
                case PATTERN_STRING:
                    item.kind = TemplateItemKind::literal;
                    item.text = name(pattern);
                    break;
                case PATTERN_VARIABLE:
                    item.kind = TemplateItemKind::variable_pattern;
                    item.position = expr(need(child(pattern, 0)));
                    break;
                case POSITION_PLUS:
                case POSITION_MINUS:
                case POSITION_ABSOLUTE:
                    item.kind = type(pattern) == POSITION_PLUS    ? TemplateItemKind::relative_plus
                                : type(pattern) == POSITION_MINUS ? TemplateItemKind::relative_minus
                                                                  : TemplateItemKind::absolute;
                    // The child is tried first; without it the position is a constant held in the
                    // node's name and becomes a literal expression.
                    if (child(pattern, 0) != none) {
                        item.position = expr(child(pattern, 0));
                    } else {
                        auto e = std::make_unique<Expr>();
                        e->kind = ExprKind::literal;
                        e->value = Value(name(pattern));
                        item.position = std::move(e);
                    }
                    break;
                default: throw Damaged{};
                }
                c.items.push_back(std::move(item));
            }
        }
    }

    void do_clause(Clause& c, int32_t node) {
        c.kind = ClauseKind::do_group;
        Loop& loop = c.loop;
        int32_t repetitor = child(node, 0);
        if (repetitor != none) {
            visit(repetitor);
            if (type(repetitor) == DO_FOREVER) {
                loop.kind = LoopKind::forever;
            } else if (type(repetitor) != DO_REPETITOR) {
                throw Damaged{};
            } else if (word(repetitor, 4) == 0) {
                int32_t count = need(child(repetitor, 1));
                visit(count);
                loop.kind = LoopKind::count;
                loop.count = expr(need(child(count, 0)));
            } else {
                loop.kind = LoopKind::controlled;
                loop.control = symbol_expression(checked_symbol(name(repetitor)), c.line);
                // The control variable may be simple or compound. A stem is refused.
                if (loop.control->kind != ExprKind::variable && loop.control->kind != ExprKind::compound)
                    throw Damaged{};
                loop.start = expr(need(child(repetitor, 0)));
                // The slots are read in order, and `order` is rebuilt from them, which preserves
                // the sequence in which TO, BY and FOR are evaluated.
                for (int k = 1; k < 4; ++k) {
                    int32_t limit = child(repetitor, k);
                    if (limit == none) continue;
                    visit(limit);
                    auto e = expr(need(child(limit, 0)));
                    switch (type(limit)) {
                    case DO_TO:
                        loop.to = std::move(e);
                        loop.order.push_back('T');
                        break;
                    case DO_BY:
                        loop.by = std::move(e);
                        loop.order.push_back('B');
                        break;
                    case DO_FOR:
                        loop.for_count = std::move(e);
                        loop.order.push_back('F');
                        break;
                    default: throw Damaged{};
                    }
                }
            }
        }
        int32_t condition = child(node, 1);
        if (condition != none) {
            visit(condition);
            auto e = expr(need(child(condition, 0)));
            if (type(condition) == DO_WHILE)
                loop.while_condition = std::move(e);
            else if (type(condition) == DO_UNTIL)
                loop.until_condition = std::move(e);
            else
                throw Damaged{};
            // Only a loop with no repetitor changes kind. A counted, controlled or endless loop
            // keeps its kind and has the condition besides.
            if (loop.kind == LoopKind::once) loop.kind = LoopKind::over_conditions;
        }
        c.body = block(child(node, 2), true);
        int32_t end = child(node, 3);
        if (end != none) {
            visit(end);
            if (type(end) != END) throw Damaged{};
            c.end_place = place_of(end);
            c.end_name = name(end);
        }
    }

    // Where a node's text starts, from its line and column; a column outside its line is no place.
    SourcePlace place_of(int32_t node) {
        // The line number is kept even if no position can be found, so errors can still name the
        // line. The start is then 0, as it is for every node when the program was restored without
        // source lines.
        SourcePlace where{.line = word(node, 2)};
        int32_t column = word(node, 1);
        size_t line_index = static_cast<size_t>(std::max(where.line, 1) - 1);
        // Column 5 on a line that starts at offset 40 gives 40 + 5 - 1 = 44, the reverse of
        // Writer::place. The column may be one past the end of the line, but no further.
        if (column > 0 && line_index < program_.lines.size() &&
            static_cast<size_t>(column) <= program_.lines[line_index].size() + 1) {
            std::string_view source = program_.source;
            where.start = static_cast<size_t>(program_.lines[line_index].data() - source.data()) +
                          static_cast<size_t>(column) - 1;
        }
        return where;
    }

private:
    // A view only: the caller's image bytes must outlive the Reader. Strings are copied out, so
    // the finished program does not depend on them.
    std::string_view image_;
    ParsedProgram& program_;
    uint32_t count_ = 0;
    uint32_t node_offset_ = 0;
    std::vector<bool> visited_;
    int depth_ = 0;
};

// The label maps are not in the image and are made again from the clauses. try_emplace ignores a
// name that is already there, so the first of several equal labels is the one that counts.
void collect_labels(ParsedProgram& program) {
    for (size_t i = 0; i < program.clauses.size(); ++i)
        if (program.clauses[i]->kind == ClauseKind::label) program.labels.try_emplace(program.clauses[i]->name, i);
    // Labels inside groups cannot be reached, but SIGNAL and CALL name them in their errors.
    auto walk = [&](auto& self, const Clause& c) -> void {
        // Top-level labels pass through here as well, but their in_group is false, so they go into
        // `labels` only.
        if (c.kind == ClauseKind::label && c.in_group) program.labels_in_groups.try_emplace(c.name, true);
        for (const auto& inner : c.body) self(self, *inner);
        for (const auto& label : c.leading_labels) self(self, *label);
        for (const auto& label : c.labels_before_then) self(self, *label);
        if (c.then_branch) self(self, *c.then_branch);
        if (c.else_branch) self(self, *c.else_branch);
        for (const WhenBranch& w : c.whens) {
            for (const auto& label : w.labels_before_then) self(self, *label);
            self(self, *w.action);
        }
        if (c.otherwise)
            for (const auto& inner : *c.otherwise) self(self, *inner);
    };
    // The lambda receives itself as its first argument, which is how a lambda with no name for
    // itself can recurse.
    for (const auto& c : program.clauses) walk(walk, *c);
}

}  // namespace

// Returns null for anything that is no valid image. A source that does not fit is no error: the
// program is still built, but without source text and lines.
std::unique_ptr<ParsedProgram> restore_preparsed_image(std::string_view image, std::optional<std::string_view> source) {
    if (!is_preparsed_image(image)) return nullptr;
    auto program = std::make_unique<ParsedProgram>();
    uint32_t lines = get_word(image, 232);
    // Proves that the line table lies inside the image before any of it is read. The product is
    // taken in 64 bits, so a large line count cannot wrap.
    if (get_word(image, 236) != header_size || header_size + 8ull * lines > image.size() - 32) return nullptr;
    if (source && lines > 0) {
        uint32_t last_length = get_word(image, header_size + 8 * (lines - 1));
        uint32_t last_offset = get_word(image, header_size + 8 * (lines - 1) + 4);
        // Where the last line ends according to the image. With offset 120 and length 10 this is
        // 130, and a source of 130 to 133 bytes is accepted.
        uint64_t end = static_cast<uint64_t>(last_offset) + last_length;
        // The source must be the one the lines were taken from, give or take the last line end.
        if (source->size() >= end && source->size() <= end + 3) {
            // The source must be in its final place before the lines are cut, since they are views
            // into it. The program lives on the heap behind a unique_ptr, so handing it over does
            // not move the text; changing `source` later would leave the views dangling.
            program->source = std::string(*source);
            std::string_view text = program->source;
            bool consistent = true;
            for (uint32_t i = 0; i < lines && consistent; ++i) {
                uint32_t length = get_word(image, header_size + 8 * i),
                         offset = get_word(image, header_size + 8 * i + 4);
                if (static_cast<uint64_t>(offset) + length > text.size())
                    consistent = false;
                else
                    program->lines.push_back(text.substr(offset, length));
            }
            if (!consistent) {
                // Lines and source are dropped together, so the program has either a complete set
                // or none.
                program->lines.clear();
                program->source.clear();
            }
        }
    }
    try {
        // Comes after the lines are filled in, because place_of needs them to turn columns into
        // source positions.
        Reader reader(image, *program);
        int32_t root = reader.checked(static_cast<int32_t>(get_word(image, 244)));
        program->clauses = reader.block(root, false);
    } catch (const Damaged&) {
        return nullptr;
    }
    // Needs the finished clause list, as `labels` stores indexes into it.
    collect_labels(*program);
    return program;
}

}  // namespace orvane
