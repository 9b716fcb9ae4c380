/*
 * A value's text, machine integer and decimal number are made here from one another when first
 * needed. An inline integer gets a block once its text or number is asked for, and integer_state
 * and number_state note what a block's text was read as, so that it is not parsed again. The
 * readers are const and write through mutable fields, so holders sharing a block share its
 * readings. The writers, append and assign_text, work in place only on a block with a single
 * holder, and reset both states because the old readings no longer match.
 */
#include "rexx/values/value.h"

#include <charconv>
#include <cstring>
#include <memory>
#include <new>

namespace orvane {

// Both states start at -1, so the shared empty text is never parsed and never gets a kept number.
Value::Block Value::empty_{.references = 1,
                           .integer_state = -1,
                           .text_pending = false,
                           .size = 0,
                           .capacity = 0,
                           .integer = 0,
                           .number_state = -1,
                           .kept = nullptr};

Value::Block* Value::make_block(std::string_view text, size_t capacity) {
    if (capacity == 0) {
        ++empty_.references;
        return empty_block();
    }
    return new_block(text, capacity);
}

Value::Block* Value::new_block(std::string_view text, size_t capacity) {
    // Checked before the header is added, since a wrapped sum would allocate too little.
    if (capacity > SIZE_MAX - sizeof(Block)) throw std::bad_alloc();
    // A pooled block takes the whole of its size class, whose room beyond the text lets a later
    // append (the next join of 'a' || b || c) write in place.
    size_t bytes = sizeof(Block) + capacity;
    if (int size_class = MemoryPool::size_class(bytes); size_class >= 0) bytes = MemoryPool::class_size(size_class);
    auto* block = static_cast<Block*>(MemoryPool::instance().allocate(bytes));
    block->references = 1;
    block->integer_state = 0;
    block->text_pending = false;
    block->size = text.size();
    block->capacity = bytes - sizeof(Block);
    block->integer = 0;
    block->number_state = 0;
    block->kept = nullptr;
    if (!text.empty()) std::memcpy(block->bytes(), text.data(), text.size());
    return block;
}

void Value::free_block(Block* block) noexcept {
    delete block->kept;
    // The capacity was set to the allocated bytes less the header, so this sum is the size the
    // pool was asked for.
    MemoryPool::instance().release(block, sizeof(Block) + block->capacity);
}

// The block of a computed number: its standard text, the number kept beside it.
Value::Block* Value::number_block(DecimalNumber n, NumericForm form) {
    std::string text = number_to_string(n, form);
    bool whole_text = reads_back_unchanged(n, form);
    auto kept = std::make_unique<KeptNumber>();
    kept->number = std::move(n);
    // The standard text of a number is never empty, so the block made is the value's own.
    Block* block = new_block(text, text.size());
    block->kept = kept.release();
    block->number_state = whole_text ? 1 : beyond_text;
    return block;
}

Value Value::from_number(DecimalNumber n, NumericForm form) {
    return Value(number_block(std::move(n), form));
}

Value Value::from_whole_number(DecimalNumber n, NumericForm form) {
    DecimalNumber whole = n;
    Block* block = number_block(std::move(n), form);
    block->kept->whole = std::move(whole);
    // A text that shows fewer digits than the number has is no integer to compute with.
    block->integer_state = -1;
    return Value(block);
}

Value Value::from_limbs(LimbNumber n, NumericForm form) {
    if (!reads_back_unchanged(n, form)) return from_number(decimal_from_limbs(n), form);
    auto kept = std::make_unique<KeptNumber>();
    kept->number =
        DecimalNumber{.digits = {}, .negative = n.negative, .exponent = n.exponent, .precision = n.precision};
    kept->form = form;
    // The room is reserved now, while n is still intact, so that make_text can write into this
    // same block even when other values share it by then.
    Block* block = new_block({}, number_text_bound(n));
    block->integer_state = n.exponent > 18 ? -1 : 0;
    kept->limbs = std::move(n);
    block->kept = kept.release();
    block->number_state = 1;
    block->text_pending = true;
    return Value(block);
}

void Value::make_kept_digits() const {
    block_->kept->number.digits = digits_from_limbs(block_->kept->limbs->coefficient);
}

Value Value::literal(std::string_view text) {
    if (!text.empty() && text.size() <= 18 && (text[0] != '0' || text.size() == 1) &&
        text.find_first_not_of("0123456789") == std::string_view::npos) {
        // With at most 18 digits n stays below 10^18 and cannot overflow; "42" gives 4, then 42. A
        // text like "007" is kept as text, because an integer would print as 7.
        int64_t n = 0;
        for (char c : text) n = n * 10 + (c - '0');
        return from_integer(n);
    }
    return Value(text);
}

void Value::materialize() const {
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, small_).ptr;
    block_ = new_block(std::string_view(buffer, static_cast<size_t>(end - buffer)), static_cast<size_t>(end - buffer));
    // Recorded without a parse, so a computed integer of 19 digits stays known, though
    // read_plain_integer accepts at most 18.
    block_->integer_state = 1;
    block_->integer = small_;
}

void Value::make_text() const {
    if (!block_) {
        materialize();
        return;
    }
    // Pending text goes with number_state 1, so number() only fills in missing digits; a parse
    // here would call view() and come back to this method.
    const DecimalNumber* n = number();
    std::string text = number_to_string(*n, block_->kept->form);
    std::memcpy(block_->bytes(), text.data(), text.size());
    block_->size = text.size();
    block_->text_pending = false;
}

const LimbNumber* Value::limb_number(size_t fewest_digits, size_t most_digits) const {
    if (!block_) materialize();
    if (block_->number_state == 0) read_number_once();
    if (block_->number_state != 1) return nullptr;
    KeptNumber& kept = *block_->kept;
    size_t size = kept.limbs ? digit_count(kept.limbs->coefficient) : kept.number.digits.size();
    if (size < fewest_digits || size > most_digits || kept.number.is_zero()) return nullptr;
    if (!kept.limbs) kept.limbs = limbs_from_decimal(kept.number);
    return &*kept.limbs;
}

void Value::read_number_once() const {
    auto* kept = new KeptNumber;
    // The unrounded number moves to the new record, so exact_number() still finds it after the
    // text has been parsed.
    if (block_->kept) kept->whole = std::move(block_->kept->whole);
    delete block_->kept;
    block_->kept = nullptr;
    if (parse_number(view(), kept->number, 0) != NumberParse::ok) {
        delete kept;
        block_->number_state = -1;
        return;
    }
    block_->kept = kept;
    block_->number_state = 1;
}

std::optional<int64_t> Value::read_integer() const {
    auto n = read_plain_integer(view());
    block_->integer_state = n ? 1 : -1;
    if (n) block_->integer = *n;
    return n;
}

void Value::append(std::string_view tail, bool blank) {
    if (tail.empty() && !blank) return;
    // view() also gives an inline integer its block and writes pending text, so block_ is not null
    // below.
    std::string_view head = view();
    size_t gap = blank ? 1 : 0;
    size_t needed = head.size() + gap + tail.size();
    if (block_ != empty_block() && block_->references == 1 && needed <= block_->capacity) {
        if (blank) block_->bytes()[head.size()] = ' ';
        std::memcpy(block_->bytes() + head.size() + gap, tail.data(), tail.size());
        block_->size = needed;
        block_->integer_state = 0;
        delete block_->kept;
        block_->kept = nullptr;
        block_->number_state = 0;
        return;
    }
    // A 100-byte text that gains 1 byte asks for 150, leaving room for later appends. The old
    // block is released only after both copies, so tail may point into it.
    size_t capacity = head.empty() ? needed : std::max(needed, head.size() + head.size() / 2);
    Block* joined = new_block(head, capacity);
    if (blank) joined->bytes()[head.size()] = ' ';
    std::memcpy(joined->bytes() + head.size() + gap, tail.data(), tail.size());
    joined->size = needed;
    release(block_);
    block_ = joined;
}

// A 10-byte text reuses an unshared block of at most 84 bytes' capacity; a larger one is replaced,
// so that a short text does not hold on to it.
void Value::assign_text(std::string_view text) {
    // The empty text's block has no room, so it is never written.
    bool reusable = block_ && block_->references == 1 && !text.empty() && text.size() <= block_->capacity &&
                    block_->capacity <= 2 * text.size() + 64;
    if (!reusable) {
        Block* fresh = make_block(text, text.size());
        release(block_);
        block_ = fresh;
        small_ = 0;
        return;
    }
    // The text may be a view of this block's own bytes, so the copy must allow overlap.
    std::memmove(block_->bytes(), text.data(), text.size());
    block_->size = text.size();
    block_->integer_state = 0;
    block_->text_pending = false;
    delete block_->kept;
    block_->kept = nullptr;
    block_->number_state = 0;
    small_ = 0;
}

std::optional<int64_t> read_plain_integer(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Refuses the empty text and a lone sign. Leading zeros count towards the 18 digits, which
    // keeps n below 10^18 in the loop.
    if (i == text.size() || text.size() - i > 18) return std::nullopt;
    int64_t n = 0;
    for (; i < text.size(); ++i) {
        unsigned char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return negative ? -n : n;
}

}  // namespace orvane
