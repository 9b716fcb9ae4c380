// The limb work that the ways of multiplying and dividing share, on spans of limbs in place:
// sums, differences and comparisons, and each product written into a span its caller owns. The
// spans may carry leading zero limbs; none of this is seen outside the arithmetic.
#pragma once

#include <cstdint>
#include <span>

#include "rexx/arith/limbs.h"

namespace orvane::limb_spans {

using LimbSpan = std::span<const uint32_t>;
using MutableLimbs = std::span<uint32_t>;

// The span without its leading zero limbs.
LimbSpan trimmed(LimbSpan a);
// -1, 0 or 1 by value.
int compare(LimbSpan a, LimbSpan b);
// sum += x, where x has no more limbs than sum; the carry out of sum's top limb.
uint32_t add_in_place(MutableLimbs sum, LimbSpan x);
// difference -= x, where x has no more limbs than difference; the borrow out of its top limb.
uint32_t subtract_in_place(MutableLimbs difference, LimbSpan x);

// Each writes a * b into out, which has exactly a.size() + b.size() limbs. multiply_into chooses
// the way by the operands' sizes; the others are that choice's candidates, each right at any size.
void multiply_into(LimbSpan a, LimbSpan b, MutableLimbs out);
void long_multiply_into(LimbSpan a, LimbSpan b, MutableLimbs out);
void karatsuba_multiply_into(LimbSpan a, LimbSpan b, MutableLimbs out);
void transform_multiply_into(LimbSpan a, LimbSpan b, MutableLimbs out);

// The quotient in place, trimmed; gives the remainder.
uint32_t divide_by_word(Limbs& a, uint32_t word);

// The product as trimmed limbs.
Limbs product(LimbSpan a, LimbSpan b);

}  // namespace orvane::limb_spans
