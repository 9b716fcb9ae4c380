/*
 * Turns source text into a tree of clauses by recursive descent. parse_program cuts the text into
 * lines and runs a Parser over it, which draws tokens from the scanner as needed into a queue and
 * chooses a method for each clause by its first tokens. Expressions go down a ladder of methods,
 * one for each level of precedence, and a null expression travels back up to mean that nothing was
 * there. Any error ends the parse as an exception, to which parse_program adds the line when it
 * has none.
 */
#include "rexx/parse/parser.h"

#include <deque>
#include <span>
#include <string_view>

#include "rexx/messages/errors.h"
#include "rexx/run/own_stack.h"
#include "rexx/scan/scanner.h"
#include "rexx/vars/symbols.h"

namespace orvane {

namespace {

using Words = std::span<const std::string_view>;

// These end an expression in the header of a controlled loop. Without them "do i = 1 to 5" would
// read "1 to 5" as three terms joined by blanks.
constexpr std::string_view do_words[] = {"TO", "BY", "FOR", "WHILE", "UNTIL"};
// After a repetition count or a condition only these two words end the expression; TO, BY and FOR
// are ordinary variables there.
constexpr std::string_view condition_words[] = {"WHILE", "UNTIL"};
constexpr std::string_view then_words[] = {"THEN"};
constexpr std::string_view with_words[] = {"WITH"};
// CALL ON accepts fewer conditions than SIGNAL ON. Both lists are written out again as message
// text in parse_condition_trap, so a change belongs in both places.
constexpr std::string_view call_conditions[] = {"ERROR", "FAILURE", "HALT", "NOTREADY"};
constexpr std::string_view signal_conditions[] = {"ERROR",    "FAILURE", "HALT",      "NOVALUE",
                                                  "NOTREADY", "SYNTAX",  "LOSTDIGITS"};

// The comparison is exact, so it relies on symbols reaching the parser in upper case.
bool contains(Words words, std::string_view word) {
    for (std::string_view w : words)
        if (w == word) return true;
    return false;
}

// The text of a token for messages: a string shows its value, a clause end nothing.
std::string token_text(const Token& t) {
    if (t.kind == TokenKind::clause_end || t.kind == TokenKind::end_of_source) return "";
    if (t.kind == TokenKind::left_paren) return "(";
    if (t.kind == TokenKind::right_paren) return ")";
    if (t.kind == TokenKind::comma) return ",";
    if (t.kind == TokenKind::colon) return ":";
    return t.text;
}

}  // namespace

// An expression that starts with a symbol is a constant when the symbol starts with a digit or a
// point; otherwise a variable, a stem or a compound.
std::unique_ptr<Expr> symbol_expression(const std::string& text, int line) {
    auto e = std::make_unique<Expr>();
    e->name = text;
    e->line = line;
    // Tested before the check for a leading point, which would turn .RC into a constant.
    static constexpr std::string_view specials[] = {".RC", ".RESULT", ".SIGL", ".RS", ".MN", ".LINE", ".ENDOFLINE"};
    for (std::string_view special : specials) {
        if (text == special) {
            e->kind = ExprKind::variable;
            e->special = true;
            return e;
        }
    }
    if (is_digit(text[0]) || text[0] == '.') {
        e->kind = ExprKind::literal;
        e->value = Value::literal(text);
        return e;
    }
    // The first point decides: A has none and is a variable, A. ends at it and is a stem, and
    // A.B.C is a compound with the name "A." and a tail made from "B.C".
    size_t dot = text.find('.');
    if (dot == std::string::npos) {
        e->kind = ExprKind::variable;
        return e;
    }
    if (dot + 1 == text.size()) {
        e->kind = ExprKind::stem;
        return e;
    }
    e->kind = ExprKind::compound;
    e->name = text.substr(0, dot + 1);
    e->tail = split_compound_tail(std::string_view(text).substr(dot + 1));
    return e;
}

namespace {

// The text of an expression made only of literals and concatenations, or none.
bool constant_text(const Expr& e, std::string& out) {
    // Appends to out as it goes, so after a false result out may hold part of the text and must be
    // thrown away. The left side goes first: 'x' 'y' || 'z' gives "x yz".
    if (e.kind == ExprKind::literal) {
        out += e.value.view();
        return true;
    }
    if (e.kind != ExprKind::binary || (e.op != Operator::concat_abut && e.op != Operator::concat_blank)) return false;
    if (!constant_text(*e.operands[0], out)) return false;
    if (e.op == Operator::concat_blank) out.push_back(' ');
    return constant_text(*e.operands[1], out);
}

// A call's argument of literals joined by concatenations is computed once, when the program is
// parsed; the call then takes its value without evaluating anything.
void fold_argument(std::unique_ptr<Expr>& argument) {
    // An omitted argument is null and stays so; a lone literal already has its value.
    if (!argument || argument->kind != ExprKind::binary) return;
    std::string text;
    if (!constant_text(*argument, text)) return;
    auto folded = std::make_unique<Expr>();
    folded->kind = ExprKind::literal;
    folded->value = Value(text);
    folded->line = argument->line;
    folded->folded = true;
    // The expression as written stays on as the literal's only operand, and the folded flag marks
    // that it is there. Code that walks operands must not take this literal for a leaf.
    folded->operands.push_back(std::move(argument));
    argument = std::move(folded);
}

// How deep constructs may nest; deeper is error 64.1, as a parser whose stack is exhausted.
constexpr int max_nesting = 10000;

// One object serves one parse. A parse method starts with its keyword still in the queue and stops
// before the clause end that follows, so that its caller can see it. A method that fails throws,
// and the parser is not used again except to ask for the line.
class Parser {
public:
    Parser(ParsedProgram& program, const ParseOptions& options)
        : program_(program),
          scanner_(program.source, options.line_comments),
          calls_as_functions_(options.calls_as_functions) {}

    void parse_all() {
        while (true) {
            skip_clause_ends();
            if (peek().is(TokenKind::end_of_source)) break;
            auto clause = parse_clause(false);
            // parse_clause gives null only at the end of the source, which the next turn of the
            // loop notices.
            if (!clause) continue;
            // The index is taken before the clause is added, so it is the place the label is about
            // to get. try_emplace keeps the first of two equal labels. Labels inside groups do not
            // come through here; they go to labels_in_groups.
            if (clause->kind == ClauseKind::label) program_.labels.try_emplace(clause->name, program_.clauses.size());
            program_.clauses.push_back(std::move(clause));
        }
    }

private:
    // Reads from the scanner only as far as asked. The reference survives further peeks, since
    // adding to the end of a deque leaves its elements where they are, but take() ends the life of
    // the front token. Callers that need a token after that keep a copy.
    const Token& peek(size_t ahead = 0) {
        while (lookahead_.size() <= ahead) {
            // If the scanner throws, the flag stays set, and line() then gives the scanner's line
            // instead of the last token's.
            scanning_ = true;
            lookahead_.push_back(scanner_.next());
            scanning_ = false;
            // The end of the source is not counted, so an error found there names the line of the
            // last real token.
            if (!lookahead_.back().is(TokenKind::end_of_source)) last_token_line_ = lookahead_.back().line;
        }
        return lookahead_[ahead];
    }
    Token take() {
        peek();
        Token t = std::move(lookahead_.front());
        lookahead_.pop_front();
        last_end_ = t.offset + t.text.size();
        return t;
    }
    void skip_clause_ends() {
        while (peek().is(TokenKind::clause_end)) take();
    }
    bool at_clause_end() {
        const Token& t = peek();
        return t.is(TokenKind::clause_end) || t.is(TokenKind::end_of_source);
    }
    // Only checks: the clause end stays in the queue, because finish() uses its offset as the end
    // of the clause's text.
    void expect_clause_end() {
        if (at_clause_end()) return;
        // A stray ')' has its own error, 64.1; other leftovers end in 21.1 with the token named.
        if (peek().is(TokenKind::right_paren)) raise_error(64, 1, {line()});
        // A colon that ends no label is a name gone missing.
        if (peek().is(TokenKind::colon)) raise_error(20, 1, {":"});
        raise_error(21, 1, {token_text(peek())});
    }
    bool at_keyword(std::string_view word) { return peek().is_symbol(word); }
    // A symbol that can name a variable: constant symbols (1, .x) cannot follow END, LEAVE or ITERATE.
    bool at_name() {
        const Token& t = peek();
        return t.is(TokenKind::symbol) && !is_digit(t.text[0]) && t.text[0] != '.';
    }
    // The word begins an instruction: it is neither a label nor the target of an assignment.
    bool at_instruction_word(std::string_view word) {
        // Inside a group "end = 3" assigns to a variable and "end:" is a label, so neither closes
        // the group.
        return at_keyword(word) && !peek(1).is(TokenKind::colon) && !peek(1).is_op("=");
    }

    // Counts nesting for as long as the object lives. It stands in parse_clause, parse_or and
    // parse_prefix, and each way the parser can call itself passes through one of them: groups,
    // parentheses and argument lists, and runs of prefix operators. "say ((1))" reaches depth 4,
    // one for the clause, one for the expression and one for each parenthesis.
    struct Depth {
        explicit Depth(Parser& p) : parser(p) {
            if (++parser.depth_ > max_nesting) raise_error(64, 1, {parser.line()});
            // The count alone does not bound the stack, as a parse may start when much of it is in
            // use. A null floor turns this test off. The comparison takes the stack to grow
            // towards lower addresses.
            if (parser.stack_floor_ && stack_position() < parser.stack_floor_) raise_error(11, 0);
        }
        ~Depth() { --parser.depth_; }
        Parser& parser;
    };

    std::unique_ptr<Clause> new_clause(ClauseKind kind, const Token& first) {
        auto c = std::make_unique<Clause>();
        c->kind = kind;
        c->line = first.line;
        c->source_start = first.offset;
        return c;
    }
    // Ends a clause whose text runs up to the next clause end. Constructs with a body do not use
    // it, since their source_end belongs to the header.
    std::unique_ptr<Clause> finish(std::unique_ptr<Clause> c) {
        expect_clause_end();
        c->source_end = peek().offset;
        // Keeps the length of the clause's text from going below zero.
        if (c->source_end < c->source_start) c->source_end = c->source_start;
        return c;
    }

    // Tries the forms in a fixed order: label, assignment, keyword instruction, command. Since
    // keywords come after the first two, no word is reserved: "say = 1" sets a variable named SAY.
    // The result is null only at the end of the source.
    std::unique_ptr<Clause> parse_clause(bool in_group) {
        Depth depth(*this);
        skip_clause_ends();
        const Token& first = peek();
        if (first.is(TokenKind::end_of_source)) return nullptr;
        if (at_label()) {
            Token name = take();
            // Drops the colon. A label is a clause by itself and needs no clause end after it, so
            // an instruction may follow on the same line.
            take();
            auto c = new_clause(ClauseKind::label, name);
            c->name = name.text;
            c->in_group = in_group;
            c->source_end = last_end_;
            // Kept apart from the labels of the top level, which parse_all records with their
            // index.
            if (in_group) program_.labels_in_groups.try_emplace(name.text, true);
            return c;
        }
        if (first.is(TokenKind::symbol) && peek(1).is_op("=")) return parse_assignment();
        // "x == 1" at the start of a clause is an assignment of "= 1", which is no expression.
        if (first.is(TokenKind::symbol) && peek(1).is_op("==")) raise_error(35, 1, {"="});
        if (first.is(TokenKind::symbol)) {
            // For a word that is no keyword this returns null and has taken nothing, so the clause
            // can still be read from its first token as a command.
            if (auto c = parse_keyword_instruction(first.text)) return c;
        }
        Token start = peek();
        auto c = new_clause(ClauseKind::command, start);
        // A token that cannot begin a term, such as ',', gives no expression; finish() then
        // reports it, because it is not a clause end.
        c->expression = parse_expression({});
        return finish(std::move(c));
    }

    std::unique_ptr<Clause> parse_assignment() {
        Token name = take();
        take();
        // Built before the checks because the second needs its special flag: .RC on the left is
        // error 31.3, another name with a leading point 50.1.
        auto target = symbol_expression(name.text, name.line);
        if (is_digit(name.text[0])) raise_error(31, 2, {name.text});
        if (name.text[0] == '.') raise_error(target->special ? 31 : 50, target->special ? 3 : 1, {name.text});
        auto c = new_clause(ClauseKind::assignment, name);
        c->target = std::move(target);
        c->expression = parse_expression({});
        // "x =" with nothing after it is valid and assigns the empty string, so an assignment
        // leaves here with an expression.
        if (!c->expression) c->expression = literal("");
        return finish(std::move(c));
    }

    // Leaves line at its default; a caller that has a token sets it.
    std::unique_ptr<Expr> literal(const std::string& text) {
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::literal;
        e->value = Value::literal(text);
        return e;
    }

    // The word is a copy of its own: it names a token that reading on moves out of the buffer.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    std::unique_ptr<Clause> parse_keyword_instruction(std::string word) {
        Token first = peek();
        if (word == "SAY" || word == "EXIT" || word == "RETURN" || word == "INTERPRET" || word == "PUSH" ||
            word == "QUEUE" || word == "OPTIONS" || word == "NOP") {
            take();
            ClauseKind kind = word == "SAY"         ? ClauseKind::say
                              : word == "EXIT"      ? ClauseKind::exit
                              : word == "RETURN"    ? ClauseKind::return_
                              : word == "INTERPRET" ? ClauseKind::interpret
                              : word == "PUSH"      ? ClauseKind::push
                              : word == "QUEUE"     ? ClauseKind::queue
                              : word == "OPTIONS"   ? ClauseKind::options
                                                    : ClauseKind::nop;
            auto c = new_clause(kind, first);
            // NOP reads nothing, so anything written after it reaches finish() and becomes error
            // 21.1.
            if (kind != ClauseKind::nop) c->expression = parse_expression({});
            // The others may stand alone and keep a null expression; these two need a text to work
            // on.
            if ((kind == ClauseKind::interpret || kind == ClauseKind::options) && !c->expression)
                raise_error(35, 1, {""});
            return finish(std::move(c));
        }
        if (word == "DO") return parse_do();
        if (word == "IF") return parse_if();
        if (word == "SELECT") return parse_select();
        if (word == "CALL") return parse_call();
        if (word == "SIGNAL") return parse_signal();
        if (word == "PARSE" || word == "ARG" || word == "PULL") return parse_parse(word);
        if (word == "NUMERIC") return parse_numeric();
        if (word == "DROP" || word == "UPPER")
            return parse_name_list(word == "DROP" ? ClauseKind::drop : ClauseKind::upper);
        if (word == "PROCEDURE") return parse_procedure();
        if (word == "LEAVE" || word == "ITERATE") {
            take();
            auto c = new_clause(word == "LEAVE" ? ClauseKind::leave : ClauseKind::iterate, first);
            if (at_name()) c->name = take().text;
            // Tested ahead of finish(), which would report the same token as 21.1.
            if (!at_clause_end()) raise_error(20, 1, {token_text(peek())});
            return finish(std::move(c));
        }
        if (word == "ADDRESS") return parse_address();
        if (word == "TRACE") return parse_trace();
        // DO, SELECT and IF look for their own words before they ask for a clause. One of these
        // words arriving here therefore belongs to no open construct at this place.
        if (word == "END") raise_error(10, 1);
        if (word == "THEN") raise_error(8, 1);
        if (word == "ELSE") raise_error(8, 2);
        if (word == "WHEN") raise_error(9, 0);
        if (word == "OTHERWISE") raise_error(9, 0);
        // Null tells parse_clause that the word starts a command.
        return nullptr;
    }

    // Reads the header, the body up to its END, and the name that may follow END. A plain DO sets
    // no kind and keeps the one that Loop starts with.
    std::unique_ptr<Clause> parse_do() {
        Token first = take();
        auto c = new_clause(ClauseKind::do_group, first);
        Loop& loop = c->loop;
        if (peek().is(TokenKind::symbol) && peek(1).is_op("=")) {
            Token name = take();
            take();
            loop.control = symbol_expression(name.text, name.line);
            if (is_digit(name.text[0])) raise_error(31, 2, {name.text});
            if (name.text[0] == '.' && !loop.control->special) raise_error(50, 1, {name.text});
            loop.kind = LoopKind::controlled;
            loop.start = require(parse_expression(do_words));
            // TO, BY and FOR may come in any order, each at most once.
            while (true) {
                if (at_keyword("TO") || at_keyword("BY") || at_keyword("FOR")) {
                    Token key = take();
                    std::unique_ptr<Expr>& slot = key.text == "TO"   ? loop.to
                                                  : key.text == "BY" ? loop.by
                                                                     : loop.for_count;
                    if (slot) raise_error(27, 1, {key.text});
                    slot = require(parse_expression(do_words));
                    // Keeps the written order, which the three slots by themselves lose: "do i = 1
                    // by 2 to 9" records B, then T.
                    loop.order.push_back(key.text[0]);
                } else {
                    break;
                }
            }
        } else if (at_keyword("FOREVER")) {
            take();
            loop.kind = LoopKind::forever;
            if (!at_clause_end() && !at_keyword("WHILE") && !at_keyword("UNTIL"))
                raise_error(25, 16, {"WHILE UNTIL", token_text(peek())});
        } else if (at_keyword("TO") || at_keyword("BY") || at_keyword("FOR")) {
            raise_error(27, 1, {peek().text});
        } else if (!at_clause_end() && !at_keyword("WHILE") && !at_keyword("UNTIL")) {
            loop.kind = LoopKind::count;
            loop.count = require(parse_expression(condition_words));
        }
        if (at_keyword("WHILE") || at_keyword("UNTIL")) {
            Token key = take();
            (key.text == "WHILE" ? loop.while_condition : loop.until_condition) =
                require(parse_expression(condition_words));
            // One condition is the limit. Both words ended the expression above, so a second one
            // is still in the queue to be seen here.
            if (at_keyword("WHILE") || at_keyword("UNTIL")) raise_error(27, 1, {peek().text});
            // "do while x" has no other repetition and becomes a loop over its condition; "do 5
            // while x" stays a counted loop that also has a condition.
            if (loop.kind == LoopKind::once) loop.kind = LoopKind::over_conditions;
        }
        expect_clause_end();
        // The clause's own text is the header alone; the body's clauses carry their own places.
        c->source_end = peek().offset;
        while (true) {
            skip_clause_ends();
            if (peek().is(TokenKind::end_of_source)) raise_error(14, 0);
            // Has to come before parse_clause, which treats END as an error.
            if (at_instruction_word("END")) break;
            auto inner = parse_clause(true);
            if (inner) c->body.push_back(std::move(inner));
        }
        // Noted before END is taken, as its token is gone afterwards.
        c->end_place = {.line = peek().line, .start = peek().offset};
        take();
        if (!at_clause_end() && !at_name()) raise_error(20, 1, {token_text(peek())});
        if (peek().is(TokenKind::symbol)) {
            Token name = take();
            // A name after END is allowed only when the loop has a control variable, and must be
            // that variable: "do i = 1 to 3" closed by "end j" is error 10.0.
            if (!loop.control) raise_error(10, 0);
            if (name.text != symbol_text(*loop.control)) raise_error(10, 0);
            c->end_name = name.text;
        }
        expect_clause_end();
        // Not passed through finish(), which would move source_end from the header to the END.
        return c;
    }

    // For places where an expression is compulsory: a null becomes error 35.1, naming the token
    // that stands there instead.
    std::unique_ptr<Expr> require(std::unique_ptr<Expr> e) {
        if (!e) raise_error(35, 1, {token_text(peek())});
        return e;
    }

    // The instruction after THEN or ELSE.
    std::unique_ptr<Clause> branch(int missing_subcode) {
        // The instruction may stand on a later line than its THEN or ELSE. missing_subcode says
        // which of the two is left without one when the source ends: 3 for THEN, 4 for ELSE.
        skip_clause_ends();
        if (peek().is(TokenKind::end_of_source)) raise_error(14, missing_subcode);
        if (at_instruction_word("END")) raise_error(10, 0);
        // An ELSE where the instruction should stand has no THEN of its own.
        if (at_instruction_word("ELSE")) raise_error(8, 2);
        Block labels = labels_here();
        // Labels with no instruction after them: the last one stands for the instruction.
        if (!labels.empty() &&
            (peek().is(TokenKind::end_of_source) || at_instruction_word("END") || at_instruction_word("ELSE") ||
             at_instruction_word("WHEN") || at_instruction_word("OTHERWISE"))) {
            // In "then a: b:" followed by ELSE, b becomes the branch and a goes into its
            // leading_labels, so the branch is not null.
            auto last = std::move(labels.back());
            labels.pop_back();
            last->leading_labels = std::move(labels);
            return last;
        }
        auto c = parse_clause(true);
        if (!c) raise_error(14, missing_subcode);
        c->leading_labels = std::move(labels);
        return c;
    }

    // A symbol or a string, then a colon: the string's contents name the label as they stand.
    bool at_label() {
        return (peek().is(TokenKind::symbol) || peek().is(TokenKind::string)) && peek(1).is(TokenKind::colon);
    }

    // The labels written here, inside a group, with the clause ends after them.
    Block labels_here() {
        Block labels;
        while (at_label()) {
            labels.push_back(parse_clause(true));
            skip_clause_ends();
        }
        return labels;
    }

    // IF, its condition, THEN and the branches may be spread over several lines, and labels may
    // stand before THEN. The clause's own text ends with the condition.
    std::unique_ptr<Clause> parse_if() {
        Token first = take();
        auto c = new_clause(ClauseKind::if_then, first);
        // THEN has to end the expression here, or it would be joined on as one more term.
        c->expression = parse_expression(then_words);
        if (!c->expression) raise_error(14, 0);
        c->source_end = peek().offset;
        skip_clause_ends();
        c->labels_before_then = labels_here();
        if (!at_keyword("THEN")) raise_error(18, 1, {first.line, token_text(peek())});
        take();
        c->then_branch = branch(3);
        // ELSE may follow on a later clause.
        size_t ahead = 0;
        while (peek(ahead).is(TokenKind::clause_end)) ++ahead;
        // The innermost IF looks first, so an ELSE goes to the nearest one: in "if a then if b
        // then say 1; else say 2" it belongs to b. The search only peeks, and when there is no
        // ELSE the clause ends stay in the queue for the caller.
        if (peek(ahead).is_symbol("ELSE") && !peek(ahead + 1).is(TokenKind::colon) && !peek(ahead + 1).is_op("=")) {
            skip_clause_ends();
            take();
            c->else_branch = branch(4);
        }
        return c;
    }

    // The labels between the branches, the WHENs and the OTHERWISE block are read in one loop,
    // which ends at END. Unlike DO, SELECT takes no name after its END.
    std::unique_ptr<Clause> parse_select() {
        Token first = take();
        auto c = new_clause(ClauseKind::select, first);
        expect_clause_end();
        c->source_end = peek().offset;
        skip_clause_ends();
        auto add_labels = [&] {
            // A label becomes an entry of whens with an action and no condition, which keeps it in
            // order among the real branches. Code that walks whens must expect a null condition.
            for (auto& label : labels_here()) c->whens.push_back({.action = std::move(label)});
        };
        add_labels();
        if (at_keyword("THEN")) raise_error(8, 0);
        if (!at_keyword("WHEN")) raise_error(7, 0);
        while (true) {
            skip_clause_ends();
            if (peek().is(TokenKind::end_of_source)) raise_error(14, 0);
            if (at_label()) {
                add_labels();
                // Starts the turn again, because the source may end right after the labels.
                continue;
            }
            if (at_keyword("WHEN")) {
                Token when = take();
                WhenBranch branch_record;
                branch_record.line = when.line;
                branch_record.source_start = when.offset;
                branch_record.condition = require(parse_expression(then_words));
                skip_clause_ends();
                branch_record.labels_before_then = labels_here();
                // A WHEN without its THEN, or a THEN with nothing after it, is an incomplete expression.
                if (!at_keyword("THEN")) raise_error(35, 0);
                take();
                skip_clause_ends();
                // Checked before branch(), which would report the same gaps under other numbers:
                // 14.3 at the end of the source, 10.0 for END, 9.0 for WHEN or OTHERWISE. After
                // the skip above, a clause end can only be the end of the source.
                if (at_clause_end() || at_instruction_word("END") || at_instruction_word("WHEN") ||
                    at_instruction_word("OTHERWISE"))
                    raise_error(35, 0);
                branch_record.action = branch(3);
                c->whens.push_back(std::move(branch_record));
            } else if (at_keyword("OTHERWISE")) {
                c->otherwise_place = {.line = peek().line, .start = peek().offset};
                take();
                // Created even when nothing follows, so an empty OTHERWISE can be told from a
                // missing one.
                c->otherwise = std::make_unique<Block>();
                while (true) {
                    skip_clause_ends();
                    if (peek().is(TokenKind::end_of_source)) raise_error(14, 0);
                    if (at_instruction_word("END")) break;
                    auto inner = parse_clause(true);
                    if (inner) c->otherwise->push_back(std::move(inner));
                }
            } else if (at_keyword("END")) {
                break;
            } else {
                // Between two branches only labels, WHEN, OTHERWISE and END may stand.
                raise_error(7, 0);
            }
            if (at_keyword("END")) break;
        }
        take();
        if (at_name()) raise_error(10, 0);
        if (!at_clause_end()) raise_error(20, 1, {token_text(peek())});
        return c;
    }

    // The arguments of CALL, up to the clause end. An omitted argument is null, so "call f ,2"
    // gives a null and 2. Omitted arguments at the end are dropped: "call f 1,," passes one
    // argument, whereas f(1,) as a function passes two.
    std::vector<std::unique_ptr<Expr>> parse_argument_list() {
        std::vector<std::unique_ptr<Expr>> args;
        if (at_clause_end()) return args;
        while (true) {
            args.push_back(parse_expression({}));
            fold_argument(args.back());
            if (!peek().is(TokenKind::comma)) break;
            take();
        }
        while (!args.empty() && !args.back()) args.pop_back();
        return args;
    }

    int condition_subcode_for(bool call, bool on) { return call ? (on ? 1 : 2) : (on ? 3 : 4); }

    // Expects ON or OFF as the next token; first is the CALL or SIGNAL already taken, which gives
    // the clause its place.
    std::unique_ptr<Clause> parse_condition_trap(const Token& first, bool call) {
        bool on = take().text == "ON";
        auto c = new_clause(call ? (on ? ClauseKind::call_on : ClauseKind::call_off)
                                 : (on ? ClauseKind::signal_on : ClauseKind::signal_off),
                            first);
        Words names = call ? Words(call_conditions) : Words(signal_conditions);
        const char* listed =
            call ? "ERROR FAILURE HALT NOTREADY" : "ERROR FAILURE HALT LOSTDIGITS NOTREADY NOVALUE SYNTAX";
        if (!peek().is(TokenKind::symbol) || !contains(names, peek().text))
            raise_error(25, condition_subcode_for(call, on), {listed, token_text(peek())});
        c->name = take().text;
        // NAME is known only after ON; after OFF it is left over and finish() reports it.
        if (on && at_keyword("NAME")) {
            take();
            if (!peek().is(TokenKind::symbol) && !peek().is(TokenKind::string))
                raise_error(19, 3, {token_text(peek())});
            c->label = take().text;
            if (!at_clause_end()) raise_error(19, 3, {token_text(peek())});
        } else {
            // Without NAME the condition's own name is the label, so "signal on syntax" uses the
            // label SYNTAX.
            c->label = on ? c->name : "";
        }
        return finish(std::move(c));
    }

    std::unique_ptr<Clause> parse_call() {
        Token first = take();
        // A routine called ON or OFF can still be called by writing its name as a string.
        if (at_keyword("ON") || at_keyword("OFF")) return parse_condition_trap(first, true);
        auto c = new_clause(ClauseKind::call, first);
        if (!peek().is(TokenKind::symbol) && !peek().is(TokenKind::string)) raise_error(19, 2, {token_text(peek())});
        Token name = take();
        c->name = name.text;
        // For CALL this holds a single flag, whether the name was written as a string. In DROP,
        // UPPER and EXPOSE the same vector has one flag for each name.
        c->indirect.push_back(name.is(TokenKind::string));
        if (calls_as_functions_ && peek().is(TokenKind::left_paren)) {
            // A parenthesised list alone is the argument list; a single expression in it may
            // begin a longer first argument.
            auto listed = parse_call_term(name);
            if (at_clause_end()) {
                c->arguments = std::move(listed->operands);
                return finish(std::move(c));
            }
            // Only one present expression can begin a longer one: "call f (x) + 1" goes on, while
            // "call f (1,2) + 3" and "call f () + 1" are errors.
            if (listed->operands.size() != 1 || !listed->operands[0]) raise_error(35, 1, {token_text(peek())});
            // Left for parse_term, which hands it out as the first term of the argument list read
            // next.
            parenthesised_first_ = std::move(listed->operands[0]);
        }
        c->arguments = parse_argument_list();
        // Caught before finish(), which would report the ')' as 64.1.
        if (peek().is(TokenKind::right_paren)) raise_error(37, 2);
        return finish(std::move(c));
    }

    std::unique_ptr<Clause> parse_signal() {
        Token first = take();
        if (at_keyword("ON") || at_keyword("OFF")) return parse_condition_trap(first, false);
        // The '(' is not taken, so it opens an ordinary expression and "signal (a) || b" uses all
        // of it.
        if (at_keyword("VALUE") || peek().is(TokenKind::left_paren)) {
            if (at_keyword("VALUE")) take();
            auto c = new_clause(ClauseKind::signal_value, first);
            c->expression = require(parse_expression({}));
            return finish(std::move(c));
        }
        if (!peek().is(TokenKind::symbol) && !peek().is(TokenKind::string)) raise_error(19, 4, {token_text(peek())});
        auto c = new_clause(ClauseKind::signal, first);
        c->name = take().text;
        return finish(std::move(c));
    }

    // Handles PARSE and its short forms: ARG and PULL alone act as PARSE UPPER ARG and PARSE UPPER
    // PULL. The source is read first, then the template, which has the same form for all of them.
    std::unique_ptr<Clause> parse_parse(const std::string& word) {
        Token first = take();
        auto c = new_clause(ClauseKind::parse, first);
        if (word == "ARG" || word == "PULL") {
            c->parse_upper = true;
            c->parse_source = word == "ARG" ? ParseSource::arg : ParseSource::pull;
            c->pull_instruction = word == "PULL";
        } else {
            bool any_option = false;
            constexpr const char* sources = "ARG EXTERNAL LINEIN PULL SOURCE VAR VALUE VERSION";
            // At most one of UPPER and LOWER, and CASELESS once, before or after it.
            while (at_keyword("UPPER") || at_keyword("LOWER") || at_keyword("CASELESS")) {
                Token option = take();
                bool& flag = option.text == "UPPER"   ? c->parse_upper
                             : option.text == "LOWER" ? c->parse_lower
                                                      : c->parse_caseless;
                // UPPER and LOWER shut each other out as well as themselves, so "upper lower"
                // fails at LOWER. For CASELESS only its own flag counts.
                bool case_taken = option.text != "CASELESS" && (c->parse_upper || c->parse_lower);
                if (flag || case_taken) raise_error(25, 12, {sources, token_text(option)});
                flag = true;
                any_option = true;
            }
            // Once an option has been read, the message no longer offers the options, only the
            // sources.
            const char* keywords =
                any_option ? sources : "ARG CASELESS EXTERNAL LINEIN LOWER PULL SOURCE UPPER VAR VALUE VERSION";
            if (!peek().is(TokenKind::symbol)) raise_error(25, 12, {keywords, token_text(peek())});
            std::string source = take().text;
            if (source == "ARG")
                c->parse_source = ParseSource::arg;
            else if (source == "PULL")
                c->parse_source = ParseSource::pull;
            else if (source == "LINEIN" || source == "EXTERNAL")
                c->parse_source = ParseSource::linein;
            else if (source == "SOURCE")
                c->parse_source = ParseSource::source;
            else if (source == "VERSION")
                c->parse_source = ParseSource::version;
            else if (source == "VALUE") {
                c->parse_source = ParseSource::value;
                c->expression = parse_expression(with_words);
                // "parse value with a" is valid and parses the empty string. WITH itself is
                // required, and it is among the terminators so that the expression stops before
                // it.
                if (!c->expression) c->expression = literal("");
                if (!at_keyword("WITH")) raise_error(38, 3);
                take();
            } else if (source == "VAR") {
                c->parse_source = ParseSource::var;
                if (!peek().is(TokenKind::symbol)) raise_error(20, 1, {token_text(peek())});
                Token name = take();
                c->expression = symbol_expression(name.text, name.line);
            } else {
                raise_error(25, 12, {keywords, source});
            }
        }
        parse_template(*c);
        return finish(std::move(c));
    }

    // Makes one flat list up to the clause end. A comma is an item too, so the templates of
    // several arguments stay in a single list with their borders marked.
    void parse_template(Clause& c) {
        while (!at_clause_end()) {
            Token t = take();
            TemplateItem item;
            if (t.is(TokenKind::comma)) {
                item.kind = TemplateItemKind::comma;
            } else if (t.is(TokenKind::symbol) && t.text == ".") {
                item.kind = TemplateItemKind::placeholder;
            } else if (t.is(TokenKind::symbol) && (is_digit(t.text[0]) || t.text[0] == '.')) {
                item.kind = TemplateItemKind::absolute;
                item.position = position(t);
            } else if (t.is(TokenKind::symbol)) {
                item.kind = TemplateItemKind::target;
                item.target = symbol_expression(t.text, t.line);
            } else if (t.is(TokenKind::string)) {
                item.kind = TemplateItemKind::literal;
                item.text = t.text;
            } else if (t.is(TokenKind::left_paren)) {
                item.kind = TemplateItemKind::variable_pattern;
                // With no sign in front, (name) is a pattern whose text comes from the variable.
                // The variable is kept in position, not in text or target.
                item.position = pattern_variable();
            } else if (t.is_op("=") || t.is_op("+") || t.is_op("-")) {
                // "=5" gives the same kind of item as a plain 5, a fixed column; "+5" and "-5" are
                // relative. After a sign, (n) takes the number from a variable instead of serving
                // as a pattern.
                item.kind = t.text == "="   ? TemplateItemKind::absolute
                            : t.text == "+" ? TemplateItemKind::relative_plus
                                            : TemplateItemKind::relative_minus;
                Token next = take();
                if (next.is(TokenKind::left_paren)) {
                    item.position = pattern_variable();
                } else if (next.is(TokenKind::symbol) && (is_digit(next.text[0]) || next.text[0] == '.')) {
                    item.position = position(next);
                } else {
                    raise_error(38, 2, {token_text(next)});
                }
            } else {
                raise_error(38, 1, {token_text(t)});
            }
            c.items.push_back(std::move(item));
        }
    }

    // A position written in a template is a run of digits.
    std::unique_ptr<Expr> position(const Token& t) {
        auto e = symbol_expression(t.text, t.line);
        // 12 passes. 1.5 is a number but no run of digits and gets 26.4, while a constant symbol
        // such as 1A gets 38.0.
        if (e->kind == ExprKind::literal && t.text.find_first_not_of("0123456789") != std::string::npos) {
            if (classify_symbol(t.text) == SymbolKind::number) raise_error(26, 4, {t.text});
            raise_error(38, 0);
        }
        return e;
    }

    // Expects the '(' to be taken already and reads through the ')'. Templates and the name lists
    // of DROP, UPPER and EXPOSE share it.
    std::unique_ptr<Expr> pattern_variable() {
        if (!peek().is(TokenKind::symbol)) raise_error(19, 7, {token_text(peek())});
        Token name = take();
        if (!peek().is(TokenKind::right_paren)) raise_error(46, 1, {token_text(peek())});
        take();
        return symbol_expression(name.text, name.line);
    }

    std::unique_ptr<Clause> parse_numeric() {
        Token first = take();
        const char* keywords = "DIGITS FORM FUZZ";
        if (!peek().is(TokenKind::symbol)) raise_error(25, 15, {keywords, token_text(peek())});
        std::string which = take().text;
        std::unique_ptr<Clause> c;
        if (which == "DIGITS" || which == "FUZZ") {
            c = new_clause(which == "DIGITS" ? ClauseKind::numeric_digits : ClauseKind::numeric_fuzz, first);
            // May stay null: DIGITS and FUZZ are accepted without a value.
            c->expression = parse_expression({});
        } else if (which == "FORM") {
            c = new_clause(ClauseKind::numeric_form, first);
            if (at_keyword("SCIENTIFIC") || at_keyword("ENGINEERING")) {
                c->engineering = take().text == "ENGINEERING";
            } else {
                // A word or a string other than the two forms needs VALUE in front of it; an
                // expression that starts with '(' or an operator does not.
                if (at_keyword("VALUE"))
                    take();
                else if (peek().is(TokenKind::symbol) || peek().is(TokenKind::string))
                    raise_error(25, 11, {"ENGINEERING SCIENTIFIC", token_text(peek())});
                c->expression = parse_expression({});
                if (!c->expression) {
                    if (!at_clause_end()) raise_error(25, 11, {"ENGINEERING SCIENTIFIC", token_text(peek())});
                }
            }
        } else {
            raise_error(25, 15, {keywords, which});
        }
        return finish(std::move(c));
    }

    // The names of DROP, UPPER and EXPOSE up to the clause end: variables, and (name) for the
    // names that a variable holds.
    void read_names(Clause& c) {
        while (!at_clause_end()) {
            Token t = take();
            if (t.is(TokenKind::left_paren)) {
                // names and indirect grow together, one entry each, so the same index serves both.
                c.names.push_back(pattern_variable());
                c.indirect.push_back(true);
                continue;
            }
            if (!t.is(TokenKind::symbol) || is_digit(t.text[0]) || t.text[0] == '.')
                raise_error(20, 1, {token_text(t)});
            c.names.push_back(symbol_expression(t.text, t.line));
            c.indirect.push_back(false);
        }
    }

    std::unique_ptr<Clause> parse_name_list(ClauseKind kind) {
        Token first = take();
        auto c = new_clause(kind, first);
        read_names(*c);
        if (c->names.empty()) raise_error(64, 1, {line()});
        return finish(std::move(c));
    }

    std::unique_ptr<Clause> parse_procedure() {
        Token first = take();
        auto c = new_clause(ClauseKind::procedure, first);
        if (at_keyword("EXPOSE")) {
            take();
            read_names(*c);
        } else if (!at_clause_end()) {
            raise_error(25, 17, {token_text(peek())});
        }
        return finish(std::move(c));
    }

    std::unique_ptr<Clause> parse_address() {
        Token first = take();
        auto c = new_clause(ClauseKind::address, first);
        // Has to come first, or WITH would be taken for the name of an environment.
        if (at_keyword("WITH")) raise_error(19, 1, {"WITH"});
        if (at_keyword("VALUE") || peek().is(TokenKind::left_paren)) {
            // Tells "address (e)" from "address value e". The '(' stays in the queue, to be read
            // as part of the expression.
            c->parenthesised = !at_keyword("VALUE");
            if (!c->parenthesised) take();
            c->target = require(parse_expression(with_words));
        } else if (peek().is(TokenKind::symbol) || peek().is(TokenKind::string)) {
            c->name = take().text;
            // Null when only the environment is named. WITH ends the command because it introduces
            // the redirections.
            c->expression = parse_expression(with_words);
        } else if (!at_clause_end()) {
            raise_error(19, 1, {token_text(peek())});
        }
        if (at_keyword("WITH")) {
            take();
            c->redirection = parse_redirection();
        }
        return finish(std::move(c));
    }

    // INPUT, OUTPUT and ERROR in any order, each at most once.
    Redirection parse_redirection() {
        Redirection r;
        bool any = false;
        while (peek().is(TokenKind::symbol) && !at_clause_end()) {
            std::string which = peek().text;
            StreamRedirect* target = which == "INPUT"    ? &r.input
                                     : which == "OUTPUT" ? &r.output
                                     : which == "ERROR"  ? &r.error
                                                         : nullptr;
            // An unknown word or a stream named for the second time stops the loop and is left in
            // the queue, where the check for the clause end in parse_address reports it.
            if (!target || target->kind != StreamRedirect::Kind::unset) break;
            take();
            any = true;
            // The subcode of error 25 for a bad object depends on the stream, and below also on
            // the mode: OUTPUT uses 7, OUTPUT APPEND 8, OUTPUT REPLACE 9.
            int subcode = which == "INPUT" ? 6 : which == "OUTPUT" ? 7 : 14;
            if (target != &r.input && (at_keyword("APPEND") || at_keyword("REPLACE"))) {
                std::string mode = take().text;
                target->append = mode == "APPEND";
                subcode = target->append ? 8 : 9;
                // After APPEND or REPLACE the word NORMAL is refused, since there is no target to
                // add to or replace.
                redirect_object(*target, subcode, false);
            } else {
                redirect_object(*target, subcode, true);
            }
        }
        if (!any) raise_error(25, 5, {token_text(peek())});
        return r;
    }

    void redirect_object(StreamRedirect& target, int subcode, bool normal_allowed) {
        if (!peek().is(TokenKind::symbol)) raise_error(25, subcode, {token_text(peek())});
        std::string kind = take().text;
        using Kind = StreamRedirect::Kind;
        if (kind == "NORMAL" && normal_allowed) {
            target.kind = Kind::normal;
            return;
        }
        if (kind == "STREAM")
            target.kind = Kind::stream;
        else if (kind == "STEM")
            target.kind = Kind::stem;
        else if (kind == "LIFO")
            target.kind = Kind::lifo;
        else if (kind == "FIFO")
            target.kind = Kind::fifo;
        else
            raise_error(25, subcode, {kind});
        // Refers to the front of the queue, so everything needed from it, including whether it is
        // a symbol, is read before the take() at the end.
        const Token& name = peek();
        if (target.kind == Kind::stem) {
            if (!name.is(TokenKind::symbol)) raise_error(53, 2, {token_text(name)});
            // The first point must be the last character: OUT. is a stem, while OUT and OUT.1 are
            // refused.
            if (name.text.find('.') != name.text.size() - 1) raise_error(53, 3, {name.text});
        } else if (!name.is(TokenKind::symbol) && !name.is(TokenKind::string)) {
            int missing = target.kind == Kind::stream ? 1 : target.kind == Kind::lifo ? 100 : 101;
            raise_error(53, missing, {token_text(name)});
        }
        target.name_is_symbol = name.is(TokenKind::symbol);
        target.name = take().text;
    }

    std::unique_ptr<Clause> parse_trace() {
        Token first = take();
        auto c = new_clause(ClauseKind::trace, first);
        if (at_keyword("VALUE")) {
            take();
            c->expression = require(parse_expression({}));
        } else if ((peek().is(TokenKind::symbol) || peek().is(TokenKind::string)) &&
                   (peek(1).is(TokenKind::clause_end) || peek(1).is(TokenKind::end_of_source))) {
            c->name = take().text;
        } else if (!at_clause_end()) {
            // Anything else is an expression whose value is the setting: trace ('r'), trace '?' || 'r'.
            c->expression = parse_expression({});
            if (!c->expression) raise_error(19, 6, {token_text(peek())});
        }
        return finish(std::move(c));
    }

    // Expressions, from the loosest operators to the terms.
    std::unique_ptr<Expr> parse_expression(Words terminators) {
        terminators_ = terminators;
        auto e = parse_or();
        // Nothing but a binary operator can follow an empty expression by mistake.
        if (!e && peek().is(TokenKind::op)) raise_error(35, 1, {peek().text});
        return e;
    }

    // Decides whether two terms stand side by side and are to be joined. '+' and '-' are left out
    // because after a term they are binary; '\' can only be a prefix, so it does begin a new term.
    bool term_follows() {
        const Token& t = peek();
        if (t.is(TokenKind::symbol)) return !contains(terminators_, t.text);
        return t.is(TokenKind::string) || t.is(TokenKind::left_paren) || t.is_op("\\");
    }

    std::unique_ptr<Expr> binary(Operator op, std::string text, std::unique_ptr<Expr> left, std::unique_ptr<Expr> right,
                                 int line) {
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::binary;
        e->op = op;
        // The operator as written. Terms that merely touch get an empty name and '||' keeps its
        // own, though both have the same op.
        e->name = std::move(text);
        e->line = line;
        e->operands.push_back(std::move(left));
        e->operands.push_back(std::move(right));
        return e;
    }

    // An operand missing after an operator: another operator in its place is named; a prefix sign
    // names what stands there; an expression that simply ends is a syntax error of its line.
    std::unique_ptr<Expr> operand_after(std::unique_ptr<Expr> (Parser::*level)(), bool prefix = false) {
        // The caller passes the method of the next tighter level, which keeps its operators
        // grouping from left to right. A null does not get past here.
        auto right = (this->*level)();
        if (right) return right;
        const Token& next = peek();
        if (next.is(TokenKind::op)) raise_error(35, 1, {next.text});
        if (prefix) raise_error(35, 1, {token_text(next)});
        raise_error(64, 1, {line()});
    }

    // The loosest level; '|' and '&&' rank equally, so a | b && c is (a | b) && c. A null from
    // below skips the loop and goes up unchanged, as at the other levels.
    std::unique_ptr<Expr> parse_or() {
        Depth depth(*this);
        auto left = parse_and();
        while (left && (peek().is_op("|") || peek().is_op("&&"))) {
            Token op = take();
            left = binary(op.text == "|" ? Operator::logical_or : Operator::logical_xor, op.text, std::move(left),
                          operand_after(&Parser::parse_and), op.line);
        }
        return left;
    }

    // Binds tighter than '|': a | b & c is a | (b & c).
    std::unique_ptr<Expr> parse_and() {
        auto left = parse_comparison();
        while (left && peek().is_op("&")) {
            Token op = take();
            left = binary(Operator::logical_and, op.text, std::move(left), operand_after(&Parser::parse_comparison),
                          op.line);
        }
        return left;
    }

    // The result none also serves as a test for whether an operator is a comparison at all.
    // Different spellings share a meaning: "\<" is the same as ">=".
    static Operator comparison_operator(std::string_view t) {
        if (t == "=") return Operator::equal;
        if (t == "\\=" || t == "<>" || t == "><") return Operator::not_equal;
        if (t == ">") return Operator::greater;
        if (t == "<") return Operator::less;
        if (t == ">=" || t == "\\<") return Operator::greater_equal;
        if (t == "<=" || t == "=<" || t == "\\>") return Operator::less_equal;
        if (t == "==") return Operator::strict_equal;
        if (t == "\\==") return Operator::strict_not_equal;
        if (t == ">>") return Operator::strict_greater;
        if (t == "<<") return Operator::strict_less;
        if (t == ">>=" || t == "\\<<") return Operator::strict_greater_equal;
        if (t == "<<=" || t == "\\>>") return Operator::strict_less_equal;
        return Operator::none;
    }

    // Comparisons chain from the left, so a = b = c compares the outcome of a = b with c.
    std::unique_ptr<Expr> parse_comparison() {
        auto left = parse_concatenation();
        while (left && peek().is(TokenKind::op) && comparison_operator(peek().text) != Operator::none) {
            Token op = take();
            left = binary(comparison_operator(op.text), op.text, std::move(left),
                          operand_after(&Parser::parse_concatenation), op.line);
        }
        return left;
    }

    std::unique_ptr<Expr> parse_concatenation() {
        auto left = parse_additive();
        while (left) {
            if (peek().is_op("||")) {
                Token op = take();
                left = binary(Operator::concat_abut, op.text, std::move(left), operand_after(&Parser::parse_additive),
                              op.line);
            } else if (term_follows()) {
                // Read before parse_additive takes the token. The blank makes the difference: a
                // 'b' joins with a space, a'b' without one.
                bool blank = peek().blank_before;
                int line = peek().line;
                // No operand_after is needed, since term_follows has already seen the start of a
                // term.
                left = binary(blank ? Operator::concat_blank : Operator::concat_abut, blank ? " " : "", std::move(left),
                              parse_additive(), line);
            } else {
                break;
            }
        }
        return left;
    }

    std::unique_ptr<Expr> parse_additive() {
        auto left = parse_multiplicative();
        // After a term a sign is binary even with a blank only before it: "a -1" subtracts.
        while (left && (peek().is_op("+") || peek().is_op("-"))) {
            Token op = take();
            left = binary(op.text == "+" ? Operator::add : Operator::subtract, op.text, std::move(left),
                          operand_after(&Parser::parse_multiplicative), op.line);
        }
        return left;
    }

    std::unique_ptr<Expr> parse_multiplicative() {
        auto left = parse_power();
        // Equal rank, from left to right: 7 // 2 * 3 is (7 // 2) * 3, which is 3.
        while (left && (peek().is_op("*") || peek().is_op("/") || peek().is_op("%") || peek().is_op("//"))) {
            Token op = take();
            Operator o = op.text == "*"   ? Operator::multiply
                         : op.text == "/" ? Operator::divide
                         : op.text == "%" ? Operator::integer_divide
                                          : Operator::remainder;
            left = binary(o, op.text, std::move(left), operand_after(&Parser::parse_power), op.line);
        }
        return left;
    }

    std::unique_ptr<Expr> parse_power() {
        auto left = parse_prefix();
        // Powers also group from the left: 2**3**2 is 8**2, or 64. A prefix binds tighter still,
        // so -2**2 is (-2)**2, or 4, and 2**-1 needs no parentheses.
        while (left && peek().is_op("**")) {
            Token op = take();
            left = binary(Operator::power, op.text, std::move(left), operand_after(&Parser::parse_prefix), op.line);
        }
        return left;
    }

    std::unique_ptr<Expr> parse_prefix() {
        // While an expression from CALL is waiting, the next token comes after that first term. In
        // "call f (x) - 1" the '-' must be left to parse_additive as a subtraction.
        if (!parenthesised_first_ && (peek().is_op("+") || peek().is_op("-") || peek().is_op("\\"))) {
            Depth depth(*this);
            Token op = take();
            auto e = std::make_unique<Expr>();
            e->kind = ExprKind::prefix;
            e->op = op.text == "+" ? Operator::plus : op.text == "-" ? Operator::minus : Operator::logical_not;
            e->name = op.text;
            e->line = op.line;
            e->operands.push_back(operand_after(&Parser::parse_prefix, true));
            return e;
        }
        return parse_term();
    }

    std::unique_ptr<Expr> parse_term() {
        // The move leaves the member null, so the waiting expression is handed out once.
        if (parenthesised_first_) return std::move(parenthesised_first_);
        const Token& t = peek();
        if (t.is(TokenKind::left_paren)) {
            take();
            Words saved = terminators_;
            // Inside parentheses the words lose their special sense, so (to) is a variable. The
            // old list has to come back afterwards, because in "do i = (a) to 5" the TO must still
            // end the expression.
            terminators_ = Words();
            auto inner = parse_or();
            terminators_ = saved;
            // The cases are told apart in order: the clause ends after '(', then "()" with nothing
            // in it, then a token that starts no term.
            if (!inner && at_clause_end()) raise_error(36, 0);
            if (!inner && peek().is(TokenKind::right_paren)) raise_error(37, 0);
            if (!inner) raise_error(35, 1, {token_text(peek())});
            if (!peek().is(TokenKind::right_paren)) {
                // A comma belongs only in an argument list, which parse_call_term reads.
                if (peek().is(TokenKind::comma)) raise_error(37, 1);
                raise_error(36, 0);
            }
            take();
            return inner;
        }
        if (t.is(TokenKind::string) || (t.is(TokenKind::symbol) && !contains(terminators_, t.text))) {
            // From here on t is no longer valid, as its token has left the queue; word takes its
            // place.
            Token word = take();
            // A comment may stand between a symbol (or a hex or binary string) and its parenthesis,
            // not after another string.
            if (peek().is(TokenKind::left_paren) && !peek().blank_before &&
                (word.is(TokenKind::symbol) || word.radix || peek().adjacent))
                return parse_call_term(word);
            if (word.is(TokenKind::string)) {
                auto e = literal(word.text);
                e->line = word.line;
                return e;
            }
            return symbol_expression(word.text, word.line);
        }
        // Other binary operators are named at once. A comparison operator gives null instead and
        // is reported by the method that wanted a term.
        if (t.is(TokenKind::op) && comparison_operator(t.text) == Operator::none && t.text != "\\")
            raise_error(35, 1, {t.text});
        return nullptr;
    }

    // Expects '(' as the next token and reads through the ')'. An omitted argument is a null
    // operand, while f() has no operands at all.
    std::unique_ptr<Expr> parse_call_term(const Token& word) {
        take();
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::call;
        e->name = word.text;
        // A hex or binary string does not count as a quoted name.
        e->quoted_name = word.is(TokenKind::string) && !word.radix;
        e->line = word.line;
        Words saved = terminators_;
        terminators_ = Words();
        if (!peek().is(TokenKind::right_paren)) {
            while (true) {
                // parse_or and not parse_expression, because the list of terminators is saved and
                // restored around the whole argument list.
                e->operands.push_back(parse_or());
                fold_argument(e->operands.back());
                if (peek().is(TokenKind::comma)) {
                    take();
                    // f(1,) has an omitted second argument, which counts as an argument.
                    if (peek().is(TokenKind::right_paren)) {
                        e->operands.push_back(nullptr);
                        break;
                    }
                    continue;
                }
                break;
            }
        }
        terminators_ = saved;
        if (!peek().is(TokenKind::right_paren)) raise_error(36, 0);
        take();
        return e;
    }

    ParsedProgram& program_;
    Scanner scanner_;
    bool calls_as_functions_;
    std::unique_ptr<Expr> parenthesised_first_;  // CALL f (x) + 1: the (x) already read
    std::deque<Token> lookahead_;
    // The words that end the current expression, empty inside parentheses. This is a view and no
    // copy, so the arrays passed in must outlive the expression; those at the top of the file do.
    Words terminators_;
    // Where the last token taken ended; it becomes source_end of a label, which has no clause end
    // to measure by.
    size_t last_end_ = 0;
    // An error is reported at the line of the last token read, even a line end that the scanner
    // has already passed; an error of the scanner's own at the line it is on.
    int last_token_line_ = 1;
    bool scanning_ = false;
    int depth_ = 0;
    // The room below it serves the unwinding of an error and the walks over the finished tree, and
    // lets a parse from deep inside a run (INTERPRET) end in an error rather than a crash.
    const char* stack_floor_ = stack_floor();

public:
    int line() const { return scanning_ ? scanner_.line() : last_token_line_; }
};

}  // namespace

// Takes over the source and returns the finished program, or throws RexxError with its line filled
// in.
std::unique_ptr<ParsedProgram> parse_program(std::string source, const ParseOptions& options) {
    auto program = std::make_unique<ParsedProgram>();
    program->source = std::move(source);
    // Viewed only after the move, since the characters of a short string change their address when
    // it is moved.
    std::string_view text = program->source;
    // The table of lines stops at the first NUL byte.
    if (auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            // A line end closes a line and does not open another: "a\n" is one line, "a\n\n" two.
            // The loop runs one step past the last character so that a last line without a line
            // end is still added.
            if (i == text.size() && start == text.size()) break;
            program->lines.push_back(text.substr(start, i - start));
            // Either order of the two characters counts as one line end, while "\n\n" is two.
            if (i + 1 < text.size() &&
                ((text[i] == '\r' && text[i + 1] == '\n') || (text[i] == '\n' && text[i + 1] == '\r')))
                ++i;
            start = i + 1;
        }
    }
    // Only a last line that holds nothing but this byte is dropped; in a longer line it stays.
    if (!program->lines.empty() && program->lines.back() == "\x1a") program->lines.pop_back();
    // Built once the source is in place, because its scanner is given program->source, and outside
    // the try so that the handler can still ask it for the line.
    Parser parser(*program, options);
    try {
        parser.parse_all();
    } catch (RexxError& error) {
        // A negative line means that whoever raised the error did not know it; a line already set
        // is kept. The error is caught by reference, so the bare throw passes on the same object
        // with the line in it.
        if (error.line < 0) error.line = parser.line();
        throw;
    }
    return program;
}

}  // namespace orvane
