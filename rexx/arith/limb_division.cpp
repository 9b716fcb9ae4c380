// Quotients and remainders of limbs: long division, division through a reciprocal found by
// Newton's iteration for long divisors and quotients, and the choice between them by size. Both
// give the exact quotient and remainder; the reciprocal's quotient is only an estimate until the
// remainder, made exactly from it, has put it right.
#include <algorithm>

#include "rexx/arith/limb_spans.h"

namespace orvane {

using limb_spans::compare;
using limb_spans::LimbSpan;
using limb_spans::product;

namespace {

// Divisors up to this many limbs take their reciprocal straight from long division.
constexpr size_t reciprocal_base = 16;

void trim(Limbs& n) {
    while (!n.empty() && n.back() == 0) n.pop_back();
}

// floor(a / base^count).
Limbs shifted_down(LimbSpan a, size_t count) {
    return count >= a.size() ? Limbs{} : Limbs(a.begin() + static_cast<std::ptrdiff_t>(count), a.end());
}

void subtract(Limbs& a, LimbSpan b) {
    limb_spans::subtract_in_place(a, limb_spans::trimmed(b));
    trim(a);
}

void add(Limbs& a, LimbSpan b) {
    b = limb_spans::trimmed(b);
    a.resize(std::max(a.size(), b.size()) + 1, 0);
    limb_spans::add_in_place(a, b);
    trim(a);
}

const uint32_t one_limb[] = {1};
const LimbSpan one(one_limb);

// Of a normalized divisor A of n limbs, its top limb at least half the base, the X with
// A * X < base^2n <= A * (X + 2), or within a few units of it: a quotient made with it is put
// right by its exact remainder, so that only the speed depends on how near X is. X comes from
// the reciprocal of A's top half: if that is right to h limbs, one step of Newton's iteration
// x + x * (1 - A * x) makes it right to about 2h.
Limbs approximate_reciprocal(LimbSpan a) {
    size_t n = a.size();
    if (n <= reciprocal_base) {
        Limbs all_nines(2 * n, limb_base - 1);
        return long_divide_limbs(all_nines, Limbs(a.begin(), a.end())).quotient;
    }
    size_t low = (n - 1) / 2, high = n - low;
    Limbs x = approximate_reciprocal(a.subspan(low));
    Limbs t = product(a, x);
    while (t.size() > n + high) {
        subtract(x, one);
        subtract(t, a);
    }
    // What A * x falls short of base^(n + high), a number of about n limbs.
    Limbs shortfall(n + high, 0);
    limb_spans::subtract_in_place(shortfall, t);
    trim(shortfall);
    Limbs correction = product(shifted_down(shortfall, low), x);
    Limbs result(low, 0);
    result.insert(result.end(), x.begin(), x.end());
    add(result, shifted_down(correction, 2 * high - low));
    return result;
}

// The quotient and remainder of u by v from an estimate q of the quotient: the remainder made
// exactly from q shows how far q is out, and each step puts it one nearer.
LimbDivision corrected(Limbs q, const Limbs& u, const Limbs& v) {
    Limbs qv = product(q, v);
    while (compare(qv, u) > 0) {
        subtract(q, one);
        subtract(qv, v);
    }
    Limbs r = u;
    subtract(r, qv);
    while (compare(r, v) >= 0) {
        subtract(r, v);
        add(q, one);
    }
    return {.quotient = std::move(q), .remainder = std::move(r)};
}

// The quotient and remainder of w by a normalized v of n limbs, where w < base^n * v and x is
// v's approximate reciprocal. The top of w times x estimates the quotient at most four short.
LimbDivision reciprocal_step(const Limbs& w, const Limbs& v, const Limbs& x) {
    size_t n = v.size();
    Limbs estimate = w.size() > n ? shifted_down(product(LimbSpan(w).subspan(n), x), n) : Limbs{};
    return corrected(std::move(estimate), w, v);
}

// u by a normalized v.
LimbDivision divide_normalized(const Limbs& u, const Limbs& v) {
    size_t n = v.size(), m = u.size();
    if (compare(u, v) < 0) return {.quotient = {}, .remainder = u};
    size_t quotient_size = m - n + 1;
    if (n > quotient_size + 2) {
        // A divisor much longer than the quotient: its top quotient_size + 2 limbs, and as many
        // of the dividend's, give a quotient at most two above the true one, and never below it.
        size_t dropped = n - (quotient_size + 2);
        return corrected(divide_normalized(shifted_down(u, dropped), shifted_down(v, dropped)).quotient, u, v);
    }
    // The quotient comes in pieces of n limbs from the top, as long division brings down digits;
    // the first piece is the dividend's top 2n - 1 limbs or fewer, which is below base^n * v.
    Limbs x = approximate_reciprocal(v);
    size_t pieces = m > 2 * n - 1 ? (m - (2 * n - 1) + n - 1) / n : 0;
    Limbs quotient(quotient_size + 1, 0);
    Limbs w(u.begin() + static_cast<std::ptrdiff_t>(pieces * n), u.end());
    for (size_t piece = pieces;; --piece) {
        trim(w);
        LimbDivision step = reciprocal_step(w, v, x);
        std::copy(step.quotient.begin(), step.quotient.end(),
                  quotient.begin() + static_cast<std::ptrdiff_t>(piece * n));
        if (piece == 0) {
            trim(quotient);
            return {.quotient = std::move(quotient), .remainder = std::move(step.remainder)};
        }
        w.assign(u.begin() + static_cast<std::ptrdiff_t>((piece - 1) * n),
                 u.begin() + static_cast<std::ptrdiff_t>(piece * n));
        w.insert(w.end(), step.remainder.begin(), step.remainder.end());
    }
}

}  // namespace

LimbDivision long_divide_limbs(const Limbs& dividend, const Limbs& divisor) {
    if (compare(dividend, divisor) < 0) return {.quotient = {}, .remainder = dividend};
    if (divisor.size() == 1) {
        LimbDivision d{.quotient = dividend, .remainder = {}};
        if (uint32_t r = limb_spans::divide_by_word(d.quotient, divisor[0])) d.remainder.push_back(r);
        return d;
    }
    // Long division with quotient digits estimated from the top two limbs; scaling both so that
    // the divisor's top limb is at least half the base keeps each estimate at most two too high.
    size_t n = divisor.size(), m = dividend.size() - n;
    uint64_t scale = limb_base / (static_cast<uint64_t>(divisor.back()) + 1);
    Limbs u = multiply_limbs_by_word(dividend, static_cast<uint32_t>(scale)),
          v = multiply_limbs_by_word(divisor, static_cast<uint32_t>(scale));
    u.resize(dividend.size() + 1, 0);
    Limbs q(m + 1, 0);
    const uint64_t top = v[n - 1], next = v[n - 2];
    for (size_t j = m + 1; j-- > 0;) {
        uint64_t numerator = static_cast<uint64_t>(u[j + n]) * limb_base + u[j + n - 1];
        uint64_t estimate = numerator / top, rest = numerator % top;
        while (estimate >= limb_base || estimate * next > rest * limb_base + u[j + n - 2]) {
            --estimate;
            rest += top;
            if (rest >= limb_base) break;
        }
        uint64_t carry = 0;
        int64_t borrow = 0;
        for (size_t i = 0; i < n; ++i) {
            uint64_t product = estimate * v[i] + carry;
            carry = product / limb_base;
            int64_t t = static_cast<int64_t>(u[i + j]) - borrow - static_cast<int64_t>(product % limb_base);
            borrow = t < 0;
            u[i + j] = static_cast<uint32_t>(t < 0 ? t + limb_base : t);
        }
        int64_t t = static_cast<int64_t>(u[j + n]) - borrow - static_cast<int64_t>(carry);
        if (t < 0) {
            // The estimate was one too high: add the divisor back.
            --estimate;
            uint64_t sum_carry = 0;
            for (size_t i = 0; i < n; ++i) {
                uint64_t s = static_cast<uint64_t>(u[i + j]) + v[i] + sum_carry;
                u[i + j] = static_cast<uint32_t>(s % limb_base);
                sum_carry = s / limb_base;
            }
            u[j + n] = 0;
        } else {
            u[j + n] = static_cast<uint32_t>(t);
        }
        q[j] = static_cast<uint32_t>(estimate);
    }
    trim(q);
    u.resize(n);
    trim(u);
    limb_spans::divide_by_word(u, static_cast<uint32_t>(scale));
    return {.quotient = std::move(q), .remainder = std::move(u)};
}

LimbDivision reciprocal_divide_limbs(const Limbs& dividend, const Limbs& divisor) {
    if (compare(dividend, divisor) < 0) return {.quotient = {}, .remainder = dividend};
    // Scaled, as for long division, so that the divisor's top limb is at least half the base.
    auto scale = static_cast<uint32_t>(limb_base / (static_cast<uint64_t>(divisor.back()) + 1));
    LimbDivision d = divide_normalized(multiply_limbs_by_word(dividend, scale), multiply_limbs_by_word(divisor, scale));
    limb_spans::divide_by_word(d.remainder, scale);
    return d;
}

LimbDivision divide_limbs(const Limbs& dividend, const Limbs& divisor) {
    bool long_enough =
        divisor.size() >= reciprocal_threshold && dividend.size() >= divisor.size() + reciprocal_threshold;
    return long_enough ? reciprocal_divide_limbs(dividend, divisor) : long_divide_limbs(dividend, divisor);
}

}  // namespace orvane
