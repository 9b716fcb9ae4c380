#include "rexx/arith/limbs.h"

#include "rexx/arith/limb_spans.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace orvane {

namespace {

void trim(Limbs& n) {
    while (!n.empty() && n.back() == 0) n.pop_back();
}

// Eight ASCII digits at once: each step joins neighbouring groups, pairs, then fours, then eights.
uint32_t read_eight(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    v -= 0x3030303030303030;
    v = (v * 10) + (v >> 8);
    v = (((v & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
         (((v >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
        32;
    return static_cast<uint32_t>(v);
}

uint32_t read_nine(const char* p) {
    return static_cast<uint32_t>(p[0] - '0') * 100000000 + read_eight(p + 1);
}

// The four digits of every number below 10^4, so that a limb is written in three stores.
constexpr auto digit_fours = [] {
    std::array<char, 40000> table{};
    for (size_t i = 0; i < 10000; ++i) {
        table[4 * i] = static_cast<char>('0' + i / 1000);
        table[4 * i + 1] = static_cast<char>('0' + i / 100 % 10);
        table[4 * i + 2] = static_cast<char>('0' + i / 10 % 10);
        table[4 * i + 3] = static_cast<char>('0' + i % 10);
    }
    return table;
}();

// The nine digits of one limb, leading zeros included.
void write_nine(char* p, uint32_t v) {
    uint32_t low = v % 100000000;
    p[0] = static_cast<char>('0' + v / 100000000);
    std::memcpy(p + 1, digit_fours.data() + 4 * static_cast<size_t>(low / 10000), 4);
    std::memcpy(p + 5, digit_fours.data() + 4 * static_cast<size_t>(low % 10000), 4);
}

constexpr uint32_t limb_powers[limb_digits] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Each limb's product is split on its own, and only a carry of one runs from limb to limb, so the
// splits do not wait for each other. The part of a limb times the word above the base is the high
// half of the limb times `scaled`, word / base rounded up to 64 fraction bits: the error, below
// 2^-34, cannot reach the next whole number, which is at least 10^-9 away. A small word carries
// so seldom that a branch, which the processor runs ahead of, beats a select, which it waits for.
template <bool carries_are_rare>
uint64_t multiply_limbs_into(const uint32_t* in, size_t size, uint64_t word, uint32_t* out) {
    const auto scaled =
        static_cast<uint64_t>(((static_cast<unsigned __int128>(word) << 64) + limb_base - 1) / limb_base);
    uint64_t high = 0, carry = 0;
    for (size_t i = 0; i < size; ++i) {
        uint64_t limb = in[i];
        auto above = static_cast<uint64_t>((static_cast<unsigned __int128>(limb) * scaled) >> 64);
        uint64_t sum = limb * word - above * limb_base + high + carry;
        if constexpr (carries_are_rare) {
            carry = 0;
            if (sum >= limb_base) [[unlikely]] {
                sum -= limb_base;
                carry = 1;
            }
        } else {
            carry = sum >= limb_base;
            sum -= carry ? limb_base : 0;
        }
        out[i] = static_cast<uint32_t>(sum);
        high = above;
    }
    return high + carry;
}

// The word is below the base.
Limbs multiply_by_word(const Limbs& a, uint64_t word) {
    Limbs r;
    if (word == 0) return r;
    r.resize(a.size() + 1);
    // A carry comes about once in base / word limbs.
    r[a.size()] =
        static_cast<uint32_t>(word < (1U << 20) ? multiply_limbs_into<true>(a.data(), a.size(), word, r.data())
                                                : multiply_limbs_into<false>(a.data(), a.size(), word, r.data()));
    trim(r);
    return r;
}

}  // namespace

uint32_t limb_spans::divide_by_word(Limbs& a, uint32_t word) {
    if (word == 1) {
        trim(a);
        return 0;
    }
    // Each step waits for the remainder of the one before, so a division instruction's latency
    // would be paid once a step: the quotient comes from the word's reciprocal, 2^64 / word
    // rounded down, which makes it at most one short. A step takes two limbs at once, as one digit
    // of base 10^18: with 10^18 = q0 * word + r0, the remainder r and the two limbs x make
    // r * 10^18 + x = r * q0 * word + (r * r0 + x), and r * r0 + x is below 2^64, so the chain
    // of remainders is half as long; the quotient's two limbs are split off it.
    constexpr uint64_t pair_base = uint64_t{limb_base} * limb_base;
    const uint64_t reciprocal = ~uint64_t{0} / word;
    const uint64_t pair_quotient = pair_base / word, pair_remainder = pair_base % word;
    auto step = [&](uint64_t current, uint64_t& remainder) {
        auto quotient = static_cast<uint64_t>((static_cast<unsigned __int128>(current) * reciprocal) >> 64);
        remainder = current - quotient * word;
        if (remainder >= word) {
            remainder -= word;
            ++quotient;
        }
        return quotient;
    };
    uint64_t remainder = 0;
    size_t i = a.size();
    if (i % 2 != 0) {
        --i;
        a[i] = static_cast<uint32_t>(step(a[i], remainder));
    }
    while (i >= 2) {
        i -= 2;
        uint64_t pair = uint64_t{a[i + 1]} * limb_base + a[i];
        uint64_t high = remainder * pair_quotient;
        uint64_t quotient = high + step(remainder * pair_remainder + pair, remainder);
        a[i + 1] = static_cast<uint32_t>(quotient / limb_base);
        a[i] = static_cast<uint32_t>(quotient % limb_base);
    }
    trim(a);
    return static_cast<uint32_t>(remainder);
}

Limbs limbs_from_digits(std::string_view digits) {
    Limbs n;
    n.reserve(digits.size() / limb_digits + 1);
    size_t end = digits.size();
    for (; end >= limb_digits; end -= limb_digits) n.push_back(read_nine(digits.data() + end - limb_digits));
    if (end != 0) {
        uint32_t v = 0;
        for (size_t i = 0; i < end; ++i) v = v * 10 + static_cast<uint32_t>(digits[i] - '0');
        n.push_back(v);
    }
    trim(n);
    return n;
}

size_t digit_count(const Limbs& n) {
    if (n.empty()) return 0;
    size_t top = 1;
    for (uint32_t v = n.back(); v >= 10; v /= 10) ++top;
    return (n.size() - 1) * limb_digits + top;
}

std::string digits_from_limbs(const Limbs& n, size_t width) {
    std::string out(width, '0');
    size_t end = width;
    for (uint32_t limb : n) {
        if (end >= limb_digits) {
            write_nine(out.data() + end - limb_digits, limb);
            end -= limb_digits;
        } else {
            char nine[limb_digits];
            write_nine(nine, limb);
            std::memcpy(out.data(), nine + limb_digits - end, end);
            end = 0;
        }
    }
    return out;
}

std::string digits_from_limbs(const Limbs& n) {
    if (n.empty()) return "0";
    return digits_from_limbs(n, digit_count(n));
}

std::string multiply_digits_by_word(std::string_view digits, uint32_t word, size_t width) {
    std::string out(width, '0');
    size_t in = digits.size(), at = width;
    uint64_t carry = 0;
    for (; in >= limb_digits; in -= limb_digits, at -= limb_digits) {
        uint64_t t = static_cast<uint64_t>(read_nine(digits.data() + in - limb_digits)) * word + carry;
        carry = t / limb_base;
        write_nine(out.data() + at - limb_digits, static_cast<uint32_t>(t % limb_base));
    }
    uint64_t head = 0;
    for (size_t i = 0; i < in; ++i) head = head * 10 + static_cast<uint64_t>(digits[i] - '0');
    // What is left is below 10^9 times the word, and the width holds it.
    for (uint64_t rest = head * word + carry; rest != 0 && at > 0; rest /= 10)
        out[--at] = static_cast<char>('0' + rest % 10);
    return out;
}

Limbs multiply_limbs_by_word(const Limbs& a, uint32_t word) {
    return multiply_by_word(a, word);
}

void round_off_digits(Limbs& n, size_t count) {
    if (count == 0) return;
    size_t first = count - 1;
    bool up = n[first / limb_digits] / limb_powers[first % limb_digits] % 10 >= 5;
    n.erase(n.begin(), n.begin() + static_cast<std::ptrdiff_t>(count / limb_digits));
    if (count % limb_digits != 0) limb_spans::divide_by_word(n, limb_powers[count % limb_digits]);
    if (!up) return;
    for (uint32_t& limb : n) {
        if (++limb < limb_base) return;
        limb = 0;
    }
    n.push_back(1);
}

Limbs multiply_limbs(const Limbs& a, const Limbs& b) {
    if (a.empty() || b.empty()) return {};
    if (b.size() == 1) return multiply_by_word(a, b[0]);
    if (a.size() == 1) return multiply_by_word(b, a[0]);
    return limb_spans::product(a, b);
}

}  // namespace orvane
