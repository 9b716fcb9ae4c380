/*
 * Recognises a pre-parsed image and rebuilds the program tree from it. The header is tested first,
 * then the source lines are cut if a fitting source was passed, and only then does a Reader walk
 * the stored nodes from the root, because it works out the places of clauses from those lines. The
 * Reader's methods call each other down the tree by node number and throw Damaged at a link, type
 * or offset they refuse. That throw is caught in one place and turned into a null result, so a
 * half-built tree does not get out. The label tables are gathered from the finished tree at the
 * end.
 */
#include <algorithm>
#include <iterator>
#include <vector>

#include "rexx/parse/parser.h"
#include "rexx/run/own_stack.h"
#include "rexx/tree/image_format.h"
#include "rexx/tree/preparsed_image.h"

namespace orvane {

using namespace image;

// The size test has to come first, since the reads after it take the header and trailer to be
// there: 252 + 32 = 284 bytes at the least.
bool is_preparsed_image(std::string_view data) {
    if (data.size() < header_size + trailer_size) return false;
    if (std::memcmp(data.data(), magic, magic_size) != 0) return false;
    // The words are read in this machine's byte order. An image written in the opposite order
    // gives 0x01000000 where 1 is expected and is turned down here, before its other words are
    // used.
    for (uint32_t i = 0; i < probe_words; ++i)
        if (get_word(data, probe_at + size_t{4} * i) != i + 1) return false;
    // The stored size must match exactly, so an image that was cut short or had bytes added fails,
    // as does one with another format number.
    if (get_word(data, size_at) != data.size() || get_word(data, format_at) != format_number) return false;
    return std::memcmp(data.data() + data.size() - trailer_size, magic, magic_size) == 0;
}

namespace {

// Carries no detail, because restore_preparsed_image answers each case with the same null.
struct Damaged {};

// Deeper than the parser's nesting with the operators between its levels; beyond it, or where the
// stack runs short, the image cannot be the parser's.
constexpr int max_nesting = 40000;

// Builds the tree back from the numbered nodes, checking every number and offset it follows.
class Reader {
public:
    // Checks once that the whole node array lies between header and trailer, so that word() need
    // not check again. The end is summed in 64 bits: at 52 bytes a node, a count of 100 million
    // comes to 5.2 billion bytes, which 32 bits cannot hold. visited_ is sized only after the
    // test, when the count is known to fit the image.
    Reader(std::string_view image, ParsedProgram& program) : image_(image), program_(program) {
        count_ = get_word(image, node_count_at);
        node_offset_ = get_word(image, node_array_offset_at);
        uint64_t end = static_cast<uint64_t>(node_offset_) + uint64_t{node_size} * count_;
        if (node_offset_ < header_size || end > image.size() - trailer_size) throw Damaged{};
        visited_.assign(count_, false);
    }

    // Does no range check: the node number must have passed checked() and must not be none. The
    // name word (4) of node 2 lies 52 * 2 + 4 * 4 = 120 bytes past the start of the array.
    int32_t word(int32_t node, size_t index) const {
        return static_cast<int32_t>(get_word(image_, node_offset_ + node_size * static_cast<size_t>(node) + 4 * index));
    }
    int32_t type(int32_t node) const { return word(node, word_type); }
    // Links are range-checked as they are read, so a caller gets either none or a number it can
    // index with.
    int32_t child(int32_t node, int k) const { return checked(word(node, word_child + static_cast<size_t>(k))); }
    int32_t next(int32_t node) const { return checked(word(node, word_next)); }
    int32_t checked(int32_t node) const {
        if (node == none) return none;
        if (node < 0 || static_cast<uint32_t>(node) >= count_) throw Damaged{};
        return node;
    }
    // For links the tree cannot do without. checked() lets none through, and -1 must not reach
    // word() or visit().
    int32_t need(int32_t node) const {
        if (node == none) throw Damaged{};
        return node;
    }
    // Each node is read once: a cycle or a shared node is damage.
    void visit(int32_t node) {
        // This is also what ends the loops over next and child links: a chain that leads back into
        // itself meets a set flag. A node must therefore be visited by exactly one of the methods
        // that handle it.
        if (visited_[static_cast<size_t>(node)]) throw Damaged{};
        visited_[static_cast<size_t>(node)] = true;
    }
    // A string is stored as a 4-byte length and then its bytes, at an offset from the start of the
    // image. Offset 0 means no string, which is unambiguous because the header lies there. The
    // first check must pass before the length can be read, the second before the bytes are; both
    // add in 64 bits so that a huge length cannot wrap round.
    std::string string_at(uint32_t offset) const {
        if (offset == 0) return {};
        if (static_cast<uint64_t>(offset) + 4 > image_.size() - trailer_size) throw Damaged{};
        uint32_t length = get_word(image_, offset);
        if (static_cast<uint64_t>(offset) + 4 + length > image_.size() - trailer_size) throw Damaged{};
        return std::string(image_.substr(offset + 4, length));
    }
    std::string name(int32_t node) const { return string_at(static_cast<uint32_t>(word(node, word_name))); }

    // Held as a local by expr() and clause(), the two methods through which the recursion passes,
    // so depth_ goes down again however they return. With a null stack floor only the count limits
    // the depth.
    struct Nesting {
        explicit Nesting(Reader& r) : reader(r) {
            if (++reader.depth_ > max_nesting || (reader.stack_floor_ && stack_position() < reader.stack_floor_))
                throw Damaged{};
        }
        ~Nesting() { --reader.depth_; }
        Reader& reader;
    };

    // Gives null for none, which is how optional expressions and left-out arguments are
    // represented. Callers that must have an expression wrap the number in need() first.
    std::unique_ptr<Expr> expr(int32_t node) {
        if (node == none) return nullptr;
        Nesting nesting(*this);
        visit(node);
        int32_t t = type(node);
        int line = word(node, word_line);
        // The string and numeric forms of a comparison are read as the plain operator. Type 116
        // gives (116 - 108) % 6 = 2, which is greater, so it goes on as GT; type 110 ends up the
        // same.
        if (t >= EQUAL_STRING && t <= LE_NUMERIC)
            t = type_of_comparison(normal_comparisons[(t - EQUAL_STRING) % comparison_forms]);
        switch (t) {
        case NUMBER:
        case STRING: {
            auto e = std::make_unique<Expr>();
            e->kind = ExprKind::literal;
            e->name = name(node);
            e->value = Value::literal(e->name);
            e->line = line;
            return e;
        }
        case SIMPLE:
        case STEM: return symbol_expression(checked_symbol(name(node)), line);
        case COMPOUND: {
            auto e = std::make_unique<Expr>();
            e->kind = ExprKind::compound;
            e->name = name(node);
            e->line = line;
            // The parts hang in a chain, each the first child of the one before. They are followed
            // in a loop, so a long tail does not count as nesting.
            for (int32_t part = child(node, 0); part != none; part = child(part, 0)) {
                visit(part);
                if (type(part) != TAIL_CONSTANT && type(part) != TAIL_SYMBOL) throw Damaged{};
                e->tail.push_back({name(part), type(part) == TAIL_CONSTANT});
            }
            // The name must bring its own period, since symbol_text puts none between the name and
            // the first part: "A." and "I" make "A.I".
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
        // The search goes by stored type, which is unique in the table, so binary minus (62) and
        // prefix minus (80) stay apart though both are written "-". Type 128 gives the same
        // operator as "<<=" but keeps its own text, "\>>".
        for (const OperatorType& o : operator_types) {
            if (o.type != t) continue;
            auto e = std::make_unique<Expr>();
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

    // Takes the first row with the operator. Only the normal comparisons are passed in, and each
    // of them has one row. NOP is no expression type, so expr() would throw Damaged on it.
    static int32_t type_of_comparison(Operator op) {
        for (const OperatorType& o : operator_types)
            if (o.op == op) return o.type;
        return NOP;
    }

    // The parser assigns only to variables.
    static std::unique_ptr<Expr> assignable(std::unique_ptr<Expr> e) {
        // Looks into e without a null test, so callers pass only what expr(need(...)) returned.
        if (e->kind != ExprKind::variable && e->kind != ExprKind::stem && e->kind != ExprKind::compound)
            throw Damaged{};
        return e;
    }

    static std::string checked_symbol(std::string text) {
        if (text.empty()) throw Damaged{};
        return text;
    }

    // Each argument node holds its expression in child 0 and the next argument in child 1. A
    // left-out argument keeps its place as a null entry: F(A,,B) gives three entries, the second
    // null.
    std::vector<std::unique_ptr<Expr>> arguments(int32_t node) {
        std::vector<std::unique_ptr<Expr>> list;
        for (; node != none; node = child(node, 1)) {
            visit(node);
            if (type(node) != ARGUMENT && type(node) != ARGUMENT_CONSTANT) throw Damaged{};
            // For a constant argument the value word is the offset of its computed text. The entry
            // then holds that value and, if the image has it, the expression as written as its one
            // operand. With offset 0 the argument is read like an ordinary one.
            uint32_t value = type(node) == ARGUMENT_CONSTANT ? static_cast<uint32_t>(word(node, word_value)) : 0;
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

    // Follows the next links, so clauses come out in chain order; none gives an empty block.
    // in_group is false only for the program's top level and ends up on the labels, where
    // collect_labels reads it.
    Block block(int32_t node, bool in_group) {
        Block clauses;
        for (; node != none; node = next(node)) clauses.push_back(clause(node, in_group));
        return clauses;
    }

    // Visits the node itself, so callers must not visit it before. Fields that a case does not set
    // keep the defaults of a new Clause, and a null expression is how a left-out one shows.
    std::unique_ptr<Clause> clause(int32_t node, bool in_group) {
        Nesting nesting(*this);
        visit(node);
        auto c = std::make_unique<Clause>();
        SourcePlace where = place_of(node);
        c->line = where.line;
        c->source_start = where.start;
        int32_t t = type(node);
        auto expression = [&] { c->expression = expr(child(node, 0)); };
        // Clauses whose expression the parser never leaves out.
        auto required_expression = [&] { c->expression = expr(need(child(node, 0))); };
        switch (t) {
        case NOP: c->kind = ClauseKind::nop; break;
        case LABEL:
            c->kind = ClauseKind::label;
            c->name = name(node);
            c->in_group = in_group;
            break;
        case ASSIGN:
        case ASSIGN_NUMERIC:
            c->kind = ClauseKind::assignment;
            c->target = assignable(expr(need(child(node, 0))));
            c->expression = expr(need(child(node, 1)));
            break;
        case COMMAND:
            c->kind = ClauseKind::command;
            required_expression();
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
            required_expression();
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
            required_expression();
            break;
        case SIGNAL_VALUE:
            c->kind = ClauseKind::signal_value;
            required_expression();
            break;
        case NUMERIC_DIGITS:
            c->kind = ClauseKind::numeric_digits;
            required_expression();
            break;
        // The forms without an expression are node types of their own. That is why a missing
        // expression under NUMERIC_DIGITS counts as damage, while here it is simply left null.
        case NUMERIC_DIGITS_DEFAULT: c->kind = ClauseKind::numeric_digits; break;
        case NUMERIC_FUZZ:
            c->kind = ClauseKind::numeric_fuzz;
            required_expression();
            break;
        case NUMERIC_FUZZ_DEFAULT: c->kind = ClauseKind::numeric_fuzz; break;
        case NUMERIC_FORM_VALUE:
            c->kind = ClauseKind::numeric_form;
            required_expression();
            break;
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
            c->parenthesised = word(node, word_value) == 1;
            // The expression goes into target, not into expression. trace_clause relies on the
            // difference: under setting C it shows an ADDRESS clause only if expression is set.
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
            // For a CALL this list holds a single flag, telling whether the name was written as a
            // literal. For DROP, UPPER and PROCEDURE it holds one flag for each name.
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
            // CALL looks only at the first four rows, so the order of condition_types matters:
            // SYNTAX stands at index 5, and CALL ON SYNTAX stops at 4 and is damage, while SIGNAL
            // ON SYNTAX is found.
            size_t conditions = t == CALL_ON_OFF ? call_conditions : std::size(condition_types), index = 0;
            while (index < conditions && condition_types[index].type != type(condition)) ++index;
            if (index == conditions) throw Damaged{};
            c->name = condition_types[index].word;
            if (on) c->label = name(node);
            // Without a label of its own the condition's name serves: SIGNAL ON ERROR goes to the
            // label ERROR. OFF leaves the label empty.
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
            // An expression takes precedence over a stored name. If both are missing the name
            // stays empty, which execute_trace takes as the setting N.
            if (child(node, 0) != none)
                expression();
            else
                c->name = name(node);
            break;
        case DROP:
        case UPPER:
        case PROCEDURE:
            c->kind = t == DROP ? ClauseKind::drop : t == UPPER ? ClauseKind::upper : ClauseKind::procedure;
            // names and indirect grow together, so entry i of one belongs to entry i of the other.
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
            // PULL becomes a PARSE clause with upper-casing, and pull_instruction keeps the two
            // apart. Its templates hang on child 0, while a PARSE node has its source there and
            // its templates on child 1.
            c->parse_source = ParseSource::pull;
            c->parse_upper = true;
            c->pull_instruction = true;
            read_templates(*c, child(node, 0));
            break;
        case IF:
            c->kind = ClauseKind::if_then;
            c->expression = expr(need(child(node, 0)));
            // The labels hang on the next link of the condition node. labels_after does not test
            // for none, so it relies on the need() of the line before.
            c->labels_before_then = labels_after(child(node, 0));
            c->then_branch = branch(child(node, 1));
            if (child(node, 2) != none) c->else_branch = branch(child(node, 2));
            break;
        case SELECT: {
            c->kind = ClauseKind::select;
            for (int32_t w = child(node, 0); w != none; w = next(w)) {
                // A label among the WHENs becomes an entry that has only an action, so code that
                // goes through whens must expect a null condition. clause() visits the label
                // itself; doing so here as well would make it look like a shared node.
                if (type(w) == LABEL) {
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
            // This child must be there even if the SELECT has no OTHERWISE, in which case it is a
            // NO_OTHERWISE node and c->otherwise stays null. An OTHERWISE with nothing after it
            // gives an empty block instead, so the two can be told apart.
            int32_t otherwise = need(child(node, 1));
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
        for (int32_t n = next(condition); n != none; n = next(n)) {
            if (type(n) != LABEL) throw Damaged{};
            labels.push_back(clause(n, true));
        }
        return labels;
    }

    // The list of a THEN, ELSE or WHEN: labels, then the one instruction.
    std::unique_ptr<Clause> branch(int32_t list) {
        // need() makes sure the block has at least one clause, without which back() would be
        // undefined. For "L1: L2: SAY X" the SAY is returned and L1 and L2 become its leading
        // labels.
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
        // The children stand for input, output and error in this order. One that is missing leaves
        // its stream as a new Redirection has it.
        StreamRedirect* streams[] = {&r.input, &r.output, &r.error};
        for (int k = 0; k < 3; ++k) {
            int32_t object = child(node, k);
            if (object == none) continue;
            visit(object);
            if (type(object) != REDIRECTION) throw Damaged{};
            int32_t bits = word(object, word_value);
            // The kind lies in bits 3 to 5. A word of 81 is 64 + 16 + 1: (81 >> 3) & 7 gives 2, a
            // stem, with append set and the name written as a string. The Kind enumerators lie one
            // above the stored numbers, so the stored 0 to 4 become 1 to 5.
            int32_t kind = (bits >> redirect_kind_shift) & redirect_kind_mask;
            if (kind > redirect_kinds) throw Damaged{};
            StreamRedirect& s = *streams[k];
            s.kind = static_cast<StreamRedirect::Kind>(kind + 1);
            s.append = bits & redirect_append;
            s.name_is_symbol = bits & redirect_name_symbol;
            s.name = name(object);
        }
        return r;
    }

    void parse_clause(Clause& c, int32_t node) {
        c.kind = ClauseKind::parse;
        int32_t options = word(node, word_value);
        c.parse_upper = options & parse_upper;
        c.parse_lower = options & parse_lower;
        c.parse_caseless = options & parse_caseless;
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
            // The variable's name is on the source node itself, whereas VALUE has its expression
            // in child 0. The other sources leave expression null.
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
        // Templates are chained by next and the elements of one template by child 2; an element
        // has its targets in child 0 and the pattern that follows them in child 1. All of it is
        // flattened into one list: "A ',' B, C" becomes target, literal, target, comma, target.
        bool first = true;
        for (int32_t t = list; t != none; t = next(t)) {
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
                        item.target = assignable(expr(need(child(target, 1))));
                    } else if (type(target) == TARGET_PLACEHOLDER) {
                        item.kind = TemplateItemKind::placeholder;
                    } else {
                        throw Damaged{};
                    }
                    c.items.push_back(std::move(item));
                }
                int32_t pattern = child(element, 1);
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
                    // A position is either an expression below the node or a number kept as the
                    // node's name. The number is wrapped in a literal, so that users of the item
                    // find an expression in both cases.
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

    // The node's children are the repetitor, the WHILE or UNTIL condition, the body and the END,
    // and each of them may be missing.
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
            } else if (word(repetitor, word_name) == 0) {
                // No control name means a plain count, as in DO 5. It hangs below child 1, where a
                // controlled loop has the first of its limits.
                int32_t count = need(child(repetitor, 1));
                visit(count);
                loop.kind = LoopKind::count;
                loop.count = expr(need(child(count, 0)));
            } else {
                loop.kind = LoopKind::controlled;
                loop.control = symbol_expression(checked_symbol(name(repetitor)), c.line);
                // Narrower than assignable(): a stem can be assigned to but cannot control a loop.
                if (loop.control->kind != ExprKind::variable && loop.control->kind != ExprKind::compound)
                    throw Damaged{};
                loop.start = expr(need(child(repetitor, 0)));
                // The limits are read in child order and that order is kept as letters: for DO I =
                // 1 BY 2 TO 9, with BY in child 1 and TO in child 2, order becomes "BT".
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
            // Each kind of repetitor has set another kind by now, so once means there was none. DO
            // WHILE becomes over_conditions, while DO I = 1 TO 3 WHILE stays controlled.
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
        SourcePlace where{.line = word(node, word_line)};
        int32_t column = word(node, word_column);
        size_t line_index = static_cast<size_t>(std::max(where.line, 1) - 1);
        if (column > 0 && line_index < program_.lines.size() &&
            static_cast<size_t>(column) <= program_.lines[line_index].size() + 1) {
            // The subtraction is valid only because the entries of lines are views into
            // program_.source itself.
            std::string_view source = program_.source;
            where.start = static_cast<size_t>(program_.lines[line_index].data() - source.data()) +
                          static_cast<size_t>(column) - 1;
        }
        return where;
    }

private:
    std::string_view image_;
    // Its source and lines must be filled in before reading starts; place_of looks at them for
    // each clause.
    ParsedProgram& program_;
    uint32_t count_ = 0;
    uint32_t node_offset_ = 0;
    std::vector<bool> visited_;
    int depth_ = 0;
    // Fetched once, when the Reader is made, and compared with the stack position at each level of
    // nesting.
    const char* stack_floor_ = stack_floor();
};

// Maps each top-level label to its index in clauses, so that list must not be reordered
// afterwards. try_emplace keeps the first of several equal names: with L at clauses 2 and 7,
// labels gives 2.
void collect_labels(ParsedProgram& program) {
    for (size_t i = 0; i < program.clauses.size(); ++i)
        if (program.clauses[i]->kind == ClauseKind::label) program.labels.try_emplace(program.clauses[i]->name, i);
    // Labels inside groups cannot be reached, but SIGNAL and CALL name them in their errors.
    auto walk = [&](auto& self, const Clause& c) -> void {
        // The walk also passes the top-level labels, which is why the flag is tested and not just
        // the kind.
        if (c.kind == ClauseKind::label && c.in_group) program.labels_in_groups.try_emplace(c.name, true);
        for (const auto& inner : c.body) self(self, *inner);
        for (const auto& label : c.leading_labels) self(self, *label);
        for (const auto& label : c.labels_before_then) self(self, *label);
        if (c.then_branch) self(self, *c.then_branch);
        if (c.else_branch) self(self, *c.else_branch);
        for (const WhenBranch& w : c.whens) {
            for (const auto& label : w.labels_before_then) self(self, *label);
            // No null test is needed: both a WHEN and a label between WHENs are stored with an
            // action. Only the condition can be null.
            self(self, *w.action);
        }
        if (c.otherwise)
            for (const auto& inner : *c.otherwise) self(self, *inner);
    };
    for (const auto& c : program.clauses) walk(walk, *c);
}

struct LineEntry {
    uint32_t length, offset;
};

// The table starts right after the header, so entry 2 is at 252 + 8 * 2 = 268. The index must be
// below the image's line count, since nothing is checked here.
LineEntry line_entry(std::string_view image, uint32_t index) {
    size_t at = header_size + line_entry_size * index;
    return {get_word(image, at), get_word(image, at + 4)};
}

// A source may end in a line end of up to this many bytes after its last line.
constexpr uint64_t last_line_end_room = 3;

}  // namespace

// Returns null if the image fails a check. A source that is missing or does not fit is no failure:
// the program is still restored, but without source text and lines, and its clauses then know
// their line numbers only.
std::unique_ptr<ParsedProgram> restore_preparsed_image(std::string_view image, std::optional<std::string_view> source) {
    if (!is_preparsed_image(image)) return nullptr;
    auto program = std::make_unique<ParsedProgram>();
    uint32_t lines = get_word(image, line_count_at);
    if (get_word(image, line_table_offset_at) != header_size ||
        header_size + uint64_t{line_entry_size} * lines > image.size() - trailer_size)
        return nullptr;
    if (source && lines > 0) {
        LineEntry last = line_entry(image, lines - 1);
        // With the last line at offset 90 and 10 bytes long, end is 100, and a source of 100 to
        // 103 bytes is accepted.
        uint64_t end = uint64_t{last.offset} + last.length;
        // The source must be the one the lines were taken from, give or take the last line end.
        if (source->size() >= end && source->size() <= end + last_line_end_room) {
            // The copy must be made before the lines are cut, because they are views into it. They
            // stay valid only as long as program->source is left unchanged.
            program->source = std::string(*source);
            std::string_view text = program->source;
            for (uint32_t i = 0; i < lines; ++i) {
                LineEntry line = line_entry(image, i);
                // One line that reaches past the text discards the source and the lines cut so
                // far, so later code finds either all the lines or none.
                if (uint64_t{line.offset} + line.length > text.size()) {
                    program->lines.clear();
                    program->source.clear();
                    break;
                }
                program->lines.push_back(text.substr(line.offset, line.length));
            }
        }
    }
    try {
        Reader reader(image, *program);
        // A root of none passes checked() and gives a program with no clauses.
        int32_t root = reader.checked(static_cast<int32_t>(get_word(image, root_at)));
        program->clauses = reader.block(root, false);
    } catch (const Damaged&) {
        return nullptr;
    }
    // Has to wait until the tree is complete, since it takes both label tables from the finished
    // clauses.
    collect_labels(*program);
    return program;
}

}  // namespace orvane
