/*
 * Turns a parsed program into one flat byte string: a header, a line table, an array of fixed-size
 * nodes, the strings and a trailer. Writer walks the clauses and expressions recursively and
 * appends a node for each construct to a shared vector, referring to nodes by their index there.
 * Lists are threaded through the nodes themselves, by a child slot or by the next word.
 * make_preparsed_image runs the walk to its end first, since the node count and string lengths fix
 * the offsets, and then fills a zeroed buffer of exactly the computed size.
 */
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "rexx/tree/image_format.h"
#include "rexx/tree/preparsed_image.h"

namespace orvane {

using namespace image;

namespace {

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
    default: return comparison_index(e.op) >= 0;
    }
}

// Sorts an operand by what its syntax alone proves. A literal is a number if it parses under the
// default digits setting, so '12' becomes number_literal and 'abc' text_literal. Variables keep
// classes of their own because their values are unknown here, and whatever proves nothing ends as
// other.
OperandClass operand_class(const Expr& e) {
    switch (e.kind) {
    case ExprKind::literal: {
        DecimalNumber number;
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
    left_number = 1,
    right_number = 2,
    left_simple = 4,
    right_simple = 8,
    left_compound = 16,
    right_compound = 32
};

// Each right-hand flag is the left-hand one moved up a bit, so shift 0 yields the left flags and
// shift 1 the right ones: a simple variable on the right gives 4 << 1 = 8, which is right_simple.
// A number_result sets no flag, as the flags single out only number literals and the two kinds of
// variable.
int32_t side_flags(OperandClass side, int shift) {
    switch (side) {
    case OperandClass::number_literal: return left_number << shift;
    case OperandClass::simple_variable: return left_simple << shift;
    case OperandClass::compound_variable: return left_compound << shift;
    default: return 0;
    }
}

// One node before it is laid out as words. The meaning of child, value and name depends on type,
// and child and next hold node numbers or none. A line or column of -1 means that no place was
// given. An absent name differs from an empty one: the former is stored as offset 0, the latter as
// a string of length 0.
struct Node {
    int32_t type = NOP;
    int32_t column = -1;
    int32_t line = -1;
    std::optional<std::string> name;
    int32_t child[4] = {none, none, none, none};
    int32_t value = 0;
    int32_t next = none;
    std::optional<std::string> folded;  // a constant argument's value
};

// Flattens the tree into numbered nodes.
class Writer {
public:
    explicit Writer(const ParsedProgram& program) {
        std::string_view source = program.source;
        // The lines must be views into program.source, because their offsets come from pointer
        // subtraction. place needs these offsets to turn a position in the source into a column.
        for (std::string_view line : program.lines)
            line_offsets_.push_back(static_cast<size_t>(line.data() - source.data()));
    }

    std::vector<Node> nodes;

    // A node has no place of its own until `place` gives it one: only clauses and the WHEN,
    // OTHERWISE and END keywords have.
    int32_t add(int32_t type) {
        // The number returned is the node's index, and it stays valid while the vector grows; a
        // pointer or reference to a node does not.
        nodes.push_back({.type = type});
        return static_cast<int32_t>(nodes.size() - 1);
    }
    int32_t named(int32_t type, std::string name) {
        int32_t id = add(type);
        nodes[static_cast<size_t>(id)].name = std::move(name);
        return id;
    }
    // Takes numbers rather than references because a caller often builds the child in the same
    // call, which can add nodes and move the whole vector. The parent is looked up only after the
    // child exists.
    void set_child(int32_t node, int slot, int32_t child) { nodes[static_cast<size_t>(node)].child[slot] = child; }

    // A list as it is built: each node is linked to the one before it through a child slot, or
    // through the next word.
    static constexpr int next_link = -1;
    // With first and last preset to an existing node, that node acts as the head and the first
    // append hangs from it. Left at none, the first appended node becomes the head. A link that
    // names a child slot takes that slot from the nodes in the list, so their own content has to
    // sit in another one.
    struct Chain {
        int link;
        int32_t first = none, last = none;
    };
    void append(Chain& chain, int32_t node) {
        if (chain.first == none)
            chain.first = node;
        else if (chain.link == next_link)
            nodes[static_cast<size_t>(chain.last)].next = node;
        else
            set_child(chain.last, chain.link, node);
        chain.last = node;
    }

    // A null expression yields none, which lets callers pass optional parts without a test.
    // Operands are written recursively after their parent, so a parent has a lower number than its
    // children.
    int32_t expr(const Expr* e) {
        if (!e) return none;
        switch (e->kind) {
        case ExprKind::literal: return named(STRING, e->value.text());
        case ExprKind::variable: return named(SIMPLE, e->name);
        case ExprKind::stem: return named(STEM, e->name);
        case ExprKind::compound: {
            int32_t node = named(COMPOUND, e->name);
            // The compound node itself heads the chain, so the first tail part becomes its child 0
            // and each further part child 0 of the part before it. For a name with the tail parts
            // i and 3 that reads COMPOUND, then i, then 3.
            Chain tails{.link = 0, .first = node, .last = node};
            for (const TailPart& part : e->tail)
                append(tails, named(part.is_constant ? TAIL_CONSTANT : TAIL_SYMBOL, part.text));
            return node;
        }
        case ExprKind::call: {
            int32_t node = named(e->quoted_name ? FUNCTION_LITERAL : FUNCTION, e->name);
            set_child(node, 0, arguments(e->operands));
            return node;
        }
        case ExprKind::prefix:
        case ExprKind::binary: {
            int32_t node = add(type_of(*e));
            for (size_t i = 0; i < e->operands.size(); ++i)
                set_child(node, static_cast<int>(i), expr(e->operands[i].get()));
            // Runs after type_of has set the general type, which it may replace with a specialised
            // one.
            classify_comparison(node, *e);
            return node;
        }
        }
        return none;
    }

    // Arguments are linked through child 1, leaving child 0 for the argument's expression. An
    // omitted argument still gets a node, or the later ones would move up a position: f(a,,b)
    // gives ARGUMENT, ARGUMENT_CONSTANT and ARGUMENT. An empty list returns none.
    int32_t arguments(const std::vector<std::unique_ptr<Expr>>& list) {
        Chain chain{.link = 1};
        for (const auto& a : list) {
            int32_t node = add(a && !a->folded ? ARGUMENT : ARGUMENT_CONSTANT);
            if (a && a->folded) {
                // The value computed beforehand is kept in folded, while child 0 still receives
                // the first operand as an expression, if there is one. An omitted argument has the
                // same node type but leaves folded unset, and that is what tells it from a
                // constant empty string.
                nodes[static_cast<size_t>(node)].folded = a->value.text();
                if (!a->operands.empty()) set_child(node, 0, expr(a->operands[0].get()));
            } else if (a) {
                set_child(node, 0, expr(a.get()));
            }
            append(chain, node);
        }
        return chain.first;
    }

    // A name list: plain names chained through child 0, (name) as an indirect node.
    int32_t name_list(const Clause& c) {
        Chain chain{.link = 0};
        for (size_t i = 0; i < c.names.size(); ++i)
            append(chain, named(c.indirect[i] ? INDIRECT : SIMPLE, symbol_text(*c.names[i])));
        return chain.first;
    }

    // Clauses follow one another through next, which leaves all four child slots to the clause's
    // own parts. An empty block returns none.
    int32_t block(const Block& clauses) {
        Chain chain{.link = next_link};
        for (const auto& c : clauses) append(chain, clause(*c));
        return chain.first;
    }

    // Three chains are nested here. Templates are linked through next, the elements of a template
    // through child 2, and the targets of an element through child 0, starting at the element
    // itself. For a . 'x' b the first element holds the targets a and the placeholder with the
    // pattern 'x' in child 1, and its child 2 is a second element that holds b and no pattern.
    int32_t templates(const Clause& c) {
        Chain templates{.link = next_link};
        size_t i = 0;
        const auto& items = c.items;
        while (true) {
            // One comma-separated template: elements of targets and the pattern that ends them.
            Chain elements{.link = 2};
            while (i < items.size() && items[i].kind != TemplateItemKind::comma) {
                int32_t element = add(TEMPLATE);
                Chain targets{.link = 0, .first = element, .last = element};
                while (i < items.size() &&
                       (items[i].kind == TemplateItemKind::target || items[i].kind == TemplateItemKind::placeholder)) {
                    int32_t target = add(items[i].kind == TemplateItemKind::target ? TARGET : TARGET_PLACEHOLDER);
                    // The variable goes to child 1 because child 0 links to the next target. A
                    // placeholder leaves child 1 at none.
                    if (items[i].kind == TemplateItemKind::target) set_child(target, 1, expr(items[i].target.get()));
                    append(targets, target);
                    ++i;
                }
                // Whatever is neither target, placeholder nor comma ends the element as its
                // pattern. Each round of the outer loop therefore consumes at least one item, and
                // two patterns in a row give a second element without targets.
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
                        // A literal position is stored as the node's name, with no child; any
                        // other is stored as an expression in child 0. The presence of a name
                        // tells the two apart.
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
                append(elements, element);
            }
            // An empty template still gets a bare TEMPLATE node, so that templates keep their
            // positions. Two commas yield three templates even with nothing between them, and a
            // clause without items yields one.
            append(templates, elements.first == none ? add(TEMPLATE) : elements.first);
            if (i >= items.size()) break;
            ++i;  // the comma
        }
        return templates.first;
    }

    int32_t clause(const Clause& c) {
        int32_t node = clause_node(c);
        place(node, {.line = c.line, .start = c.source_start});
        return node;
    }

    // A node's line and column from where its text starts in the source.
    void place(int32_t node, SourcePlace where) {
        Node& n = nodes[static_cast<size_t>(node)];
        n.line = where.line;
        size_t line_index = static_cast<size_t>(std::max(where.line, 1) - 1);
        if (line_index < line_offsets_.size() && where.start >= line_offsets_[line_index])
            n.column = static_cast<int32_t>(where.start - line_offsets_[line_index] + 1);
    }

    // Adds the clause's own node before any of its children and leaves its position to clause.
    // Optional parts that are missing show up as none in their slot or as a separate node type.
    int32_t clause_node(const Clause& c) {
        switch (c.kind) {
        case ClauseKind::nop: return add(NOP);
        case ClauseKind::label: {
            int32_t node = named(LABEL, c.name);
            nodes[static_cast<size_t>(node)].value = c.in_group ? 1 : 0;
            return node;
        }
        case ClauseKind::assignment: {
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
            return c.expression ? with_expression(NUMERIC_DIGITS, c) : add(NUMERIC_DIGITS_DEFAULT);
        case ClauseKind::numeric_fuzz:
            return c.expression ? with_expression(NUMERIC_FUZZ, c) : add(NUMERIC_FUZZ_DEFAULT);
        case ClauseKind::numeric_form: {
            if (c.expression) return with_expression(NUMERIC_FORM_VALUE, c);
            int32_t node = add(NUMERIC_FORM);
            set_child(node, 0, add(c.engineering ? FORM_ENGINEERING : FORM_SCIENTIFIC));
            return node;
        }
        case ClauseKind::address: {
            // Three forms are told apart in this order: a target expression gives ADDRESS_VALUE,
            // no target and no name gives ADDRESS_SWAP, and a name gives ADDRESS with the command,
            // if any, in child 0. The first and last carry their redirection in child 1.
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
            // The first entry of indirect selects the same type that expr gives to a function call
            // with a quoted name.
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
            // The label is stored only if it differs from the condition's name, so an ON node
            // without a name stands for a label equal to that name. The OFF forms get no name at
            // all.
            if (on && c.label != c.name) nodes[static_cast<size_t>(node)].name = c.label;
            set_child(node, 0, add(on ? ON : OFF));
            // The search has no end test, so c.name must be one of the words in condition_types.
            size_t index = 0;
            while (c.name != condition_types[index].word) ++index;
            set_child(node, 1, add(condition_types[index].type));
            return node;
        }
        case ClauseKind::signal: return named(SIGNAL, c.name);
        case ClauseKind::leave: return c.name.empty() ? add(LEAVE) : named(LEAVE, c.name);
        case ClauseKind::iterate: return c.name.empty() ? add(ITERATE) : named(ITERATE, c.name);
        case ClauseKind::trace:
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
            // PULL has no source node, so its templates sit in child 0, whereas PARSE keeps the
            // source there and its templates in child 1.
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
            nodes[static_cast<size_t>(node)].value = (c.parse_upper ? parse_upper : 0) |
                                                     (c.parse_lower ? parse_lower : 0) |
                                                     (c.parse_caseless ? parse_caseless : 0);
            return node;
        }
        case ClauseKind::if_then: {
            int32_t node = add(IF);
            set_child(node, 0, condition(*c.expression, c.labels_before_then));
            set_child(node, 1, branch(*c.then_branch));
            if (c.else_branch) set_child(node, 2, branch(*c.else_branch));
            return node;
        }
        case ClauseKind::select: {
            int32_t node = add(SELECT);
            Chain whens{.link = next_link};
            for (const WhenBranch& w : c.whens) {
                // An entry without a condition is a clause of its own among the WHENs. It is
                // written as that clause and joins the same chain, which preserves the source
                // order.
                int32_t when = w.condition ? add(WHEN) : clause(*w.action);
                if (w.condition) {
                    place(when, {.line = w.line, .start = w.source_start});
                    set_child(when, 0, condition(*w.condition, w.labels_before_then));
                    set_child(when, 1, branch(*w.action));
                }
                append(whens, when);
            }
            set_child(node, 0, whens.first);
            if (c.otherwise) {
                int32_t otherwise = add(OTHERWISE);
                place(otherwise, c.otherwise_place);
                set_child(otherwise, 0, block(*c.otherwise));
                set_child(node, 1, otherwise);
            } else {
                // An explicit node marks the missing OTHERWISE, since an OTHERWISE with an empty
                // block also has none as its list.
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
        int32_t first = expr(&e);
        Chain chain{.link = next_link, .first = first, .last = first};
        for (const auto& label : labels) append(chain, clause(*label));
        return first;
    }

    // The one instruction of a THEN, ELSE or WHEN, as a list after the labels written before it.
    int32_t branch(const Clause& c) {
        Chain chain{.link = next_link};
        for (const auto& label : c.leading_labels) append(chain, clause(*label));
        append(chain, clause(c));
        return chain.first;
    }

    // The WITH clause: one node per named stream, NORMAL as a node without name or bits.
    int32_t redirection(const std::optional<Redirection>& r) {
        if (!r) return none;
        int32_t node = add(REDIRECTION);
        const StreamRedirect* streams[] = {&r->input, &r->output, &r->error};
        for (int k = 0; k < 3; ++k) {
            const StreamRedirect& s = *streams[k];
            if (s.kind == StreamRedirect::Kind::unset) continue;
            int32_t object = add(REDIRECTION);
            if (s.kind != StreamRedirect::Kind::normal) {
                nodes[static_cast<size_t>(object)].name = s.name;
                // Relies on the order of the enumerators, with unset and normal ahead of the four
                // kinds that are stored.
                int32_t kind = static_cast<int32_t>(s.kind) - 1;  // stream 1, stem 2, lifo 3, fifo 4
                nodes[static_cast<size_t>(object)].value =
                    (s.append ? redirect_append : 0) | (kind << redirect_kind_shift) |
                    (s.name_is_symbol ? redirect_name_symbol : redirect_name_string);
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

    // Child 0 holds the repetitor or DO_FOREVER, child 1 the WHILE or UNTIL condition, child 2 the
    // body and child 3 the END. A simple group leaves the first two at none.
    int32_t do_node(const Clause& c) {
        const Loop& loop = c.loop;
        int32_t node = add(DO);
        if (loop.kind == LoopKind::controlled) {
            int32_t repetitor = named(DO_REPETITOR, symbol_text(*loop.control));
            set_child(repetitor, 0, expr(loop.start.get()));
            int slot = 1;
            // Limits fill the slots from 1 upwards in the sequence that order gives: "BT" puts
            // DO_BY in child 1 and DO_TO in child 2. Slot 0 belongs to the start value, so at most
            // three limits fit.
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
            // A repetitor without a name marks the counted form. The count takes child 1, the
            // first limit slot, and child 0 stays none as there is no start value.
            int32_t repetitor = add(DO_REPETITOR);
            int32_t count = add(DO_COUNT);
            set_child(count, 0, expr(loop.count.get()));
            set_child(repetitor, 1, count);
            set_child(node, 0, repetitor);
        } else if (loop.kind == LoopKind::forever) {
            set_child(node, 0, add(DO_FOREVER));
        }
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

    // Two spellings are matched by name before the table is searched, because they get types of
    // their own whatever operator they carry. An operator that the table lacks gives NOP.
    static int32_t type_of(const Expr& e) {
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
        if (index < 0 || e.kind != ExprKind::binary) return;
        OperandClass left = operand_class(*e.operands[0]), right = operand_class(*e.operands[1]);
        Node& n = nodes[static_cast<size_t>(node)];
        if (is_number(left) && is_number(right))
            n.type = EQUAL_NUMERIC + index;
        else if (left == OperandClass::text_literal || right == OperandClass::text_literal)
            n.type = EQUAL_STRING + index;
        else
            n.value = side_flags(left, 0) | side_flags(right, 1);
    }

private:
    std::vector<size_t> line_offsets_;
};

// Room for a length word, the text and at least one zero byte, rounded to a multiple of four: 3
// characters take 8 bytes, 4 take 12 and an empty string 8. The zero bytes come from the buffer's
// initial fill.
size_t padded(size_t length) {
    return ((length + 4) | 3) + 1;
}

}  // namespace

std::string make_preparsed_image(const ParsedProgram& program) {
    Writer writer(program);
    // Nodes are added parent first, so the root of a program with clauses is its first clause's
    // node. For an empty program it is none.
    int32_t root = writer.block(program.clauses);
    std::vector<Node>& nodes = writer.nodes;
    // The sum must use the same padded lengths as store below; otherwise the strings would run
    // into the trailer or leave a gap before it.
    size_t strings = 0;
    for (const Node& n : nodes) {
        if (n.name) strings += padded(n.name->size());
        if (n.folded) strings += padded(n.folded->size());
    }
    size_t lines = program.lines.size();
    size_t node_offset = header_size + line_entry_size * lines;
    size_t string_offset = node_offset + node_size * nodes.size();
    size_t size = string_offset + strings + trailer_size;
    std::string image(size, '\0');
    std::memcpy(image.data(), magic, magic_size);
    std::memcpy(image.data() + version_at, version.data(), version.size());
    for (uint32_t i = 0; i < probe_words; ++i) put_word(image, probe_at + size_t{4} * i, i + 1);
    put_word(image, size_at, static_cast<uint32_t>(size));
    put_word(image, format_at, format_number);
    put_word(image, line_count_at, static_cast<uint32_t>(lines));
    put_word(image, line_table_offset_at, header_size);
    put_word(image, node_count_at, static_cast<uint32_t>(nodes.size()));
    put_word(image, root_at, static_cast<uint32_t>(root));
    put_word(image, node_array_offset_at, static_cast<uint32_t>(node_offset));
    std::string_view source = program.source;
    for (size_t i = 0; i < lines; ++i) {
        size_t entry = header_size + line_entry_size * i;
        put_word(image, entry, static_cast<uint32_t>(program.lines[i].size()));
        // The table records a line's length and its offset in program.source; the text itself is
        // not copied into the image.
        put_word(image, entry + 4, static_cast<uint32_t>(program.lines[i].data() - source.data()));
    }
    size_t next_string = string_offset;
    // Returns where the string begins, at its length word. Offset 0 can stand for an absent string
    // because the header occupies that place. Calls hand out space in sequence, so each string
    // must be stored exactly once.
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
        uint32_t words[node_words] = {};
        words[word_type] = static_cast<uint32_t>(n.type);
        words[word_column] = static_cast<uint32_t>(n.column);
        words[word_line] = static_cast<uint32_t>(n.line);
        words[word_name] = store(n.name);
        for (size_t k = 0; k < 4; ++k) words[word_child + k] = static_cast<uint32_t>(n.child[k]);
        // For ARGUMENT_CONSTANT the value word is the offset of the folded string, and 0 means
        // that the argument was omitted. Other types store their plain value. Only nodes of this
        // type have folded set, so the space reserved for folded strings is used up here.
        words[word_value] = n.type == ARGUMENT_CONSTANT ? store(n.folded) : static_cast<uint32_t>(n.value);
        words[word_next] = static_cast<uint32_t>(n.next);
        words[word_number] = static_cast<uint32_t>(i);
        // Node i lands at position i of the array, which is what makes the numbers in the child
        // and next words usable as indexes. The words are copied in the machine's own byte order.
        std::memcpy(image.data() + node_offset + node_size * i, words, sizeof words);
    }
    std::memcpy(image.data() + size - trailer_size, magic, magic_size);
    return image;
}

}  // namespace orvane
