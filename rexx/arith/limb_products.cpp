// Products of limbs: long multiplication, Karatsuba's splitting, and the choice among them and
// the transforms by size; with the sums and differences on spans that they and the division share.
#include <algorithm>
#include <vector>

#include "rexx/arith/limb_spans.h"

namespace orvane::limb_spans {

LimbSpan trimmed(LimbSpan a) {
    size_t size = a.size();
    while (size > 0 && a[size - 1] == 0) --size;
    return a.first(size);
}

int compare(LimbSpan a, LimbSpan b) {
    a = trimmed(a);
    b = trimmed(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

uint32_t add_in_place(MutableLimbs sum, LimbSpan x) {
    uint32_t carry = 0;
    size_t i = 0;
    // Without branches: limbs at random would mislead them half the time.
    for (; i < x.size(); ++i) {
        uint32_t s = sum[i] + x[i] + carry;
        carry = static_cast<uint32_t>((uint64_t{s} + ((uint64_t{1} << 32) - limb_base)) >> 32);
        sum[i] = s - (limb_base & (0 - carry));
    }
    for (; carry && i < sum.size(); ++i) {
        carry = ++sum[i] == limb_base;
        if (carry) sum[i] = 0;
    }
    return carry;
}

uint32_t subtract_in_place(MutableLimbs difference, LimbSpan x) {
    uint32_t borrow = 0;
    size_t i = 0;
    for (; i < x.size(); ++i) {
        uint64_t d = uint64_t{difference[i]} - x[i] - borrow;
        borrow = static_cast<uint32_t>(d >> 63);
        difference[i] = static_cast<uint32_t>(d) + (limb_base & (0 - borrow));
    }
    for (; borrow && i < difference.size(); ++i) {
        borrow = difference[i] == 0;
        difference[i] = borrow ? limb_base - 1 : difference[i] - 1;
    }
    return borrow;
}

namespace {

// Products of two limbs are below 10^18, so a column of 64 bits takes sixteen of them, and what is
// left there from before, before its carry must move on.
constexpr size_t rows_between_carries = 16;

// Karatsuba's splitting of operands of n limbs needs at most this much room for its sums and
// middle product, all the way down.
size_t karatsuba_room(size_t n) {
    return 4 * n + 1024;
}

void multiply_with_room(LimbSpan a, LimbSpan b, MutableLimbs out, MutableLimbs room);

// a = a1 * B^m + a0 and b = b1 * B^m + b0 give a * b = z2 * B^2m + z1 * B^m + z0, where z0 = a0 * b0,
// z2 = a1 * b1 and z1 = (a0 + a1)(b0 + b1) - z0 - z2: three products of half the length. a is
// the longer operand, b more than half as long.
void karatsuba_step(LimbSpan a, LimbSpan b, MutableLimbs out, MutableLimbs room) {
    size_t m = a.size() / 2;
    LimbSpan a0 = a.first(m), a1 = a.subspan(m), b0 = b.first(m), b1 = b.subspan(m);
    MutableLimbs z0 = out.first(2 * m), z2 = out.subspan(2 * m);
    multiply_with_room(a0, b0, z0, room);
    multiply_with_room(a1, b1, z2, room);
    LimbSpan b_long = b0.size() >= b1.size() ? b0 : b1, b_short = b0.size() >= b1.size() ? b1 : b0;
    size_t a_sum_size = a1.size() + 1, b_sum_size = b_long.size() + 1;
    MutableLimbs a_sum = room.first(a_sum_size), b_sum = room.subspan(a_sum_size, b_sum_size);
    MutableLimbs z1 = room.subspan(a_sum_size + b_sum_size, a_sum_size + b_sum_size);
    MutableLimbs rest = room.subspan(2 * (a_sum_size + b_sum_size));
    std::copy(a1.begin(), a1.end(), a_sum.begin());
    a_sum.back() = 0;
    add_in_place(a_sum, a0);
    std::copy(b_long.begin(), b_long.end(), b_sum.begin());
    b_sum.back() = 0;
    add_in_place(b_sum, b_short);
    multiply_with_room(a_sum, b_sum, z1, rest);
    subtract_in_place(z1, z0);
    subtract_in_place(z1, z2);
    add_in_place(out.subspan(m), trimmed(z1));
}

// An operand at least twice as long as the other is cut into pieces as long as the other, so
// that each product is balanced.
void multiply_in_pieces(LimbSpan a, LimbSpan b, MutableLimbs out, MutableLimbs room) {
    std::fill(out.begin(), out.end(), 0);
    MutableLimbs piece_product = room.first(2 * b.size());
    MutableLimbs rest = room.subspan(2 * b.size());
    for (size_t at = 0; at < a.size(); at += b.size()) {
        LimbSpan piece = a.subspan(at, std::min(b.size(), a.size() - at));
        MutableLimbs product = piece_product.first(piece.size() + b.size());
        multiply_with_room(piece, b, product, rest);
        add_in_place(out.subspan(at), trimmed(product));
    }
}

void multiply_with_room(LimbSpan a, LimbSpan b, MutableLimbs out, MutableLimbs room) {
    if (a.size() < b.size()) std::swap(a, b);
    if (b.size() < karatsuba_threshold) return long_multiply_into(a, b, out);
    if (b.size() >= transform_threshold) return transform_multiply_into(a, b, out);
    if (a.size() >= 2 * b.size()) return multiply_in_pieces(a, b, out, room);
    karatsuba_step(a, b, out, room);
}

}  // namespace

void long_multiply_into(LimbSpan a, LimbSpan b, MutableLimbs out) {
    if (a.size() < b.size()) std::swap(a, b);
    size_t width = a.size() + b.size();
    // The columns gather whole products, and carries run along them once every so many rows: the
    // inner loop is then a plain multiply and add, which the compiler can do several at a time.
    uint64_t on_stack[256];
    std::vector<uint64_t> on_heap;
    uint64_t* columns = on_stack;
    if (width > std::size(on_stack)) {
        on_heap.resize(width);
        columns = on_heap.data();
    }
    std::fill(columns, columns + width, 0);
    for (size_t row = 0; row < b.size(); row += rows_between_carries) {
        size_t end = std::min(b.size(), row + rows_between_carries);
        for (size_t i = row; i < end; ++i) {
            uint64_t* column = columns + i;
            const uint64_t x = b[i];
            for (size_t j = 0; j < a.size(); ++j) column[j] += x * a[j];
        }
        uint64_t carry = 0;
        for (size_t k = row; k < end + a.size(); ++k) {
            uint64_t v = columns[k] + carry;
            columns[k] = v % limb_base;
            carry = v / limb_base;
        }
        if (end + a.size() < width) columns[end + a.size()] += carry;
    }
    for (size_t k = 0; k < width; ++k) out[k] = static_cast<uint32_t>(columns[k]);
}

void karatsuba_multiply_into(LimbSpan a, LimbSpan b, MutableLimbs out) {
    if (a.size() < b.size()) std::swap(a, b);
    std::vector<uint32_t> room(karatsuba_room(a.size()));
    if (b.empty()) {
        std::fill(out.begin(), out.end(), 0);
    } else if (a.size() >= 2 * b.size()) {
        multiply_in_pieces(a, b, out, room);
    } else {
        karatsuba_step(a, b, out, room);
    }
}

void multiply_into(LimbSpan a, LimbSpan b, MutableLimbs out) {
    size_t shorter = std::min(a.size(), b.size());
    if (shorter < karatsuba_threshold) return long_multiply_into(a, b, out);
    if (shorter >= transform_threshold) return transform_multiply_into(a, b, out);
    std::vector<uint32_t> room(karatsuba_room(std::max(a.size(), b.size())));
    multiply_with_room(a, b, out, room);
}

Limbs product(LimbSpan a, LimbSpan b) {
    a = trimmed(a);
    b = trimmed(b);
    if (a.empty() || b.empty()) return {};
    Limbs r(a.size() + b.size());
    multiply_into(a, b, r);
    while (!r.empty() && r.back() == 0) r.pop_back();
    return r;
}

}  // namespace orvane::limb_spans

namespace orvane {

namespace {

Limbs product_by(void (*way)(limb_spans::LimbSpan, limb_spans::LimbSpan, limb_spans::MutableLimbs), const Limbs& a,
                 const Limbs& b) {
    if (a.empty() || b.empty()) return {};
    Limbs r(a.size() + b.size());
    way(a, b, r);
    while (!r.empty() && r.back() == 0) r.pop_back();
    return r;
}

}  // namespace

Limbs long_multiply_limbs(const Limbs& a, const Limbs& b) {
    return product_by(limb_spans::long_multiply_into, a, b);
}

Limbs karatsuba_multiply_limbs(const Limbs& a, const Limbs& b) {
    return product_by(limb_spans::karatsuba_multiply_into, a, b);
}

Limbs transform_multiply_limbs(const Limbs& a, const Limbs& b) {
    return product_by(limb_spans::transform_multiply_into, a, b);
}

}  // namespace orvane
