// A REXX value: a byte string shared by the variables and expressions that hold it, with a machine
// integer beside the text whenever the text is a plain whole number, so that counting loops and
// integer arithmetic never convert text back and forth. A computed integer is held inline and
// gets its text only when someone reads it. Any other number's decimal form is kept with its text
// once arithmetic has read or made it, so that a variable used again and again is read only once;
// a number that arithmetic made as limbs stays limbs, and gets its digits and its text only when
// someone reads them. The text lives in one block from the interpreter's pool, header and bytes
// together, counted without atomic operations: one run of the interpreter uses its values on one
// thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rexx/arith/decimal.h"
#include "rexx/memory/pool.h"

namespace orvane {

class Value {
public:
    Value() noexcept : block_(empty_block()) { retain(block_); }
    Value(std::string_view text) : block_(make_block(text, text.size())) {}
    Value(const std::string& text) : Value(std::string_view(text)) {}
    Value(const char* text) : Value(std::string_view(text)) {}
    // A computed integer; its text is the plain digits.
    static Value from_integer(int64_t n) noexcept { return Value(inline_tag{}, n); }
    // The same, made in its place, where a value is built inside an optional: emplace(Integer{n}).
    struct Integer {
        int64_t n;
    };
    explicit Value(Integer i) noexcept : block_(nullptr), small_(i.n) {}

    // A literal of the program: a plain whole number written as its own text (digits, the first
    // not a zero but in 0 itself, at most 18 of them) is held as a computed integer, so that the
    // operators it meets read no text; anything else as its text.
    static Value literal(std::string_view text);

    // Whether this is the computed integer n, still without its text: a cheap test for a value
    // about to be set again to the same integer.
    bool is_computed_integer(int64_t n) const noexcept { return !block_ && small_ == n; }

    Value(const Value& other) noexcept : block_(other.block_), small_(other.small_) { retain(block_); }
    Value(Value&& other) noexcept : block_(other.block_), small_(other.small_) {
        other.block_ = empty_block();
        ++empty_.references;
    }
    // Retaining the new block before releasing the old one makes assigning a value to itself safe.
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
    Value& operator=(const Value& other) noexcept {
        retain(other.block_);
        release(block_);
        block_ = other.block_;
        small_ = other.small_;
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        if (this != &other) {
            release(block_);
            block_ = other.block_;
            small_ = other.small_;
            other.block_ = empty_block();
            ++empty_.references;
        }
        return *this;
    }
    ~Value() { release(block_); }

    // Takes the value out of an optional that holds one, leaving it empty, without counting the
    // text again: the two words move and the optional forgets them.
    static Value take(std::optional<Value>& from) noexcept {
        Value v(inline_tag{});
        v.block_ = from->block_;
        v.small_ = from->small_;
        from->block_ = nullptr;
        from.reset();
        return v;
    }

    // Whether dropping the value would free its text: it is the text's last holder.
    bool holds_last_share() const noexcept { return block_ && block_->references == 1; }
    // Gives up the value's share of a text that others hold too, leaving an integer without text:
    // what emptying many values does without a call, where none of them frees anything.
    void give_up_share() noexcept {
        if (block_) --block_->references;
        block_ = nullptr;
    }

    std::string_view view() const {
        if (!block_ || block_->text_pending) [[unlikely]]
            make_text();
        return {block_->bytes(), block_->size};
    }
    std::string text() const { return std::string(view()); }
    size_t size() const { return view().size(); }
    bool empty() const { return view().empty(); }

    // The machine integer of a text made of an optional sign and digits ("007", "-12"), or of a
    // computed whole number; none for anything else or for magnitudes beyond 64 bits.
    // Arithmetic and literals make computed integers, so those are the common case here.
    std::optional<int64_t> integer() const {
        if (!block_) [[likely]]
            return small_;
        if (block_->integer_state > 0) return block_->integer;
        if (block_->integer_state < 0) return std::nullopt;
        return read_integer();
    }

    // The machine integer when it is known without reading anything: a computed integer, or a
    // text already read as a plain whole number. False says only that it is not known yet.
    bool known_integer(int64_t& n) const noexcept {
        if (!block_) [[likely]] {
            n = small_;
            return true;
        }
        if (block_->integer_state <= 0) return false;
        n = block_->integer;
        return true;
    }

    // A computed number, with its standard text. When the text reads back as the same digits the
    // number is kept as the text's reading, so that the next operator reads no text; any other is
    // read from its text.
    static Value from_number(DecimalNumber n, NumericForm form);
    // What a prefix + or - made of an operand of more digits than its text shows: the operators
    // that read the value, also through a variable or a comparison, take the whole number.
    static Value from_whole_number(DecimalNumber n, NumericForm form);
    // A computed number held as limbs; its digits and its text are made when first read. A number
    // whose text would not show its every digit is made as from_number makes it.
    static Value from_limbs(LimbNumber n, NumericForm form);

    // The number the text reads as, kept with the text from its first reading: the decimal form
    // of a numeric text, or none. Every significant digit is kept; the caller sets the precision.
    const DecimalNumber* number() const {
        if (!block_) [[unlikely]]
            materialize();
        if (block_->number_state == 0 || block_->number_state == beyond_text) read_number_once();
        if (block_->number_state <= 0) return nullptr;
        if (block_->kept->number.digits.empty()) [[unlikely]]
            make_kept_digits();
        return &block_->kept->number;
    }
    // The text's reading as limbs, kept beside its digits, when it is a number whose count of
    // significant digits is within the bounds; none otherwise, and for zero.
    const LimbNumber* limb_number(size_t fewest_digits, size_t most_digits) const;
    // The limbs of a number kept as limbs, whether arithmetic made it so or an operator read it
    // so; none for any other value. Nothing is read or converted.
    const LimbNumber* kept_limbs() const noexcept {
        if (!block_ || block_->number_state != 1 || !block_->kept || !block_->kept->limbs) return nullptr;
        return &*block_->kept->limbs;
    }
    // The whole number a computation made, digits beyond the text included; the text's reading for
    // any other value.
    const DecimalNumber* exact_number() const {
        if (block_ && block_->kept && block_->kept->whole) return &*block_->kept->whole;
        return number();
    }

    // Appends in place when nobody else shares the text and its block has room; a block that
    // must grow grows by half again, so that s = s || x stays linear. With `blank`, a blank goes
    // between the two.
    void append(std::string_view tail, bool blank = false);
    // Makes the value the given text, in its own block when nobody else shares that and it has
    // room without holding much more than the text needs: what an application's variable requests
    // do to the same variables again and again.
    void assign_text(std::string_view text);

private:
    struct inline_tag {};
    explicit Value(inline_tag) noexcept : block_(nullptr) {}
    Value(inline_tag, int64_t n) noexcept : block_(nullptr), small_(n) {}

    // The kept number is not the text's reading: the text rounds it or pads it with zeros.
    static constexpr int8_t beyond_text = 2;
    struct KeptNumber : PoolAllocated {
        DecimalNumber number;  // its digits are empty while the limbs alone hold them
        std::optional<LimbNumber> limbs;
        NumericForm form = NumericForm::scientific;  // of a text still to be written
        // The number whose text rounds it, made by from_whole_number.
        std::optional<DecimalNumber> whole;
    };
    // Header and bytes in one pool block; the bytes follow the header.
    struct Block {
        uint32_t references;
        mutable int8_t integer_state;  // 0 unknown, 1 has one, -1 has none
        mutable bool text_pending;     // the bytes are room for the kept number's text, unwritten
        size_t size;
        size_t capacity;
        mutable int64_t integer;
        mutable int8_t number_state;  // 0 not yet read, 1 a number, -1 none, or beyond_text
        mutable KeptNumber* kept;
        char* bytes() { return reinterpret_cast<char*>(this + 1); }
    };
    static Block empty_;
    static Block* empty_block() noexcept { return &empty_; }
    // Takes over a block made for this value alone.
    explicit Value(Block* block) noexcept : block_(block) {}
    static Block* make_block(std::string_view text, size_t capacity);
    // A block of the value's own, never the empty text's; the capacity is not zero.
    static Block* new_block(std::string_view text, size_t capacity);
    static Block* number_block(DecimalNumber n, NumericForm form);
    static void free_block(Block* block) noexcept;
    // The empty text is one block for every empty value; its count starts at one, so it is
    // never freed.
    static void retain(Block* block) noexcept {
        if (block) ++block->references;
    }
    static void release(Block* block) noexcept {
        if (block && --block->references == 0) free_block(block);
    }
    std::optional<int64_t> read_integer() const;
    void read_number_once() const;
    void make_kept_digits() const;
    // The text of an inline integer or of a number kept as limbs, made when first read.
    void make_text() const;
    void materialize() const;

    mutable Block* block_;  // null while an inline integer has no text yet
    int64_t small_ = 0;
};

// Reads an optional sign and decimal digits, nothing else; none when the text is anything more or
// the magnitude does not fit 64 bits.
std::optional<int64_t> read_plain_integer(std::string_view text);

}  // namespace orvane
