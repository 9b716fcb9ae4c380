// Products of long numbers through number-theoretic transforms. The limbs are the coefficients of
// a polynomial; its product is found by transforming both operands modulo a prime, multiplying
// them point by point and transforming back. Each coefficient of the product is below
// length * 10^18, so two primes of 62 bits, joined by the Chinese remainder theorem, give it
// exactly; carries then bring it back to limbs.
#include <algorithm>
#include <bit>
#include <vector>

#include "rexx/arith/limb_spans.h"

namespace orvane::limb_spans {

namespace {

using u128 = unsigned __int128;

constexpr uint64_t high_half(uint64_t a, uint64_t b) {
    return static_cast<uint64_t>((static_cast<u128>(a) * b) >> 64);
}

constexpr uint64_t power_mod(uint64_t base, uint64_t exponent, uint64_t p) {
    uint64_t result = 1;
    for (; exponent != 0; exponent >>= 1) {
        if (exponent & 1) result = static_cast<uint64_t>(static_cast<u128>(result) * base % p);
        base = static_cast<uint64_t>(static_cast<u128>(base) * base % p);
    }
    return result;
}

// A prime below 2^62 with roots of unity of the orders 2^k and 3 * 2^k up to 2^53, and the
// constants of its two kinds of modular product. Values in flight are kept below 2p, and reduced
// only at the end. Shoup's product multiplies by a fixed factor w with the help of
// floor(w * 2^64 / p); Montgomery's, for two values that both vary, gives a * b / 2^64.
class Modulus {
public:
    constexpr Modulus(uint64_t prime, uint64_t generator) : p(prime), generator_(generator) {}

    uint64_t p;

    constexpr uint64_t shoup_factor(uint64_t w) const {
        return static_cast<uint64_t>((static_cast<u128>(w) << 64) / p);
    }
    // x * w modulo p, in [0, 2p), for any x of 64 bits.
    constexpr uint64_t times(uint64_t x, uint64_t w, uint64_t w_factor) const {
        return x * w - high_half(x, w_factor) * p;
    }
    // a * b / 2^64 modulo p, in [0, 2p), whenever a * b is below p * 2^64: a and b below 2p, or a
    // below 4p and b below p.
    constexpr uint64_t montgomery(uint64_t a, uint64_t b) const {
        u128 t = static_cast<u128>(a) * b;
        uint64_t m = static_cast<uint64_t>(t) * negated_inverse_;
        return static_cast<uint64_t>((t + static_cast<u128>(m) * p) >> 64);
    }
    constexpr uint64_t reduced(uint64_t x) const { return x >= p ? x - p : x; }
    uint64_t root_of_order(uint64_t order) const { return power_mod(generator_, (p - 1) / order, p); }
    // x * 2^64 modulo p: the form in which Montgomery's product multiplies by x.
    uint64_t montgomery_form(uint64_t x) const {
        return static_cast<uint64_t>(static_cast<u128>(x) * two_to_the_64_ % p);
    }
    // The factor that undoes both the transforms' scaling by the length and Montgomery's 2^-64.
    uint64_t unscaling(uint64_t length) const {
        uint64_t inverse_length = power_mod(length % p, p - 2, p);
        return static_cast<uint64_t>(static_cast<u128>(inverse_length) * two_to_the_64_ % p);
    }

private:
    // p^-1 modulo 2^64 by Newton's iteration, each step doubling the bits that are right.
    static constexpr uint64_t inverse_modulo_2_to_the_64(uint64_t p) {
        uint64_t inverse = 1;
        for (int i = 0; i < 6; ++i) inverse *= 2 - p * inverse;
        return inverse;
    }

    uint64_t generator_;
    uint64_t negated_inverse_ = 0 - inverse_modulo_2_to_the_64(p);
    uint64_t two_to_the_64_ = static_cast<uint64_t>((static_cast<u128>(1) << 64) % p);
};

constexpr Modulus first_prime((uint64_t{3} * 167 << 53) + 1, 7);
constexpr Modulus second_prime((uint64_t{3} * 23 << 55) + 1, 5);
static_assert(first_prime.p < uint64_t{1} << 62 && second_prime.p < uint64_t{1} << 62, "values in flight reach 4p");
static_assert(first_prime.p < 2 * second_prime.p, "a residue of the first is one subtraction from the second's");

// The roots of unity of each stage of a transform of up to `size` points: for each half-length
// m, the powers w^j (j < m) of a root w of order 2m sit at m + j, each with its Shoup factor, and
// the inverse powers likewise. The tables of a longer transform extend those of a shorter, so they
// only grow; each thread keeps its own.
struct Roots {
    std::vector<uint64_t> forward{0}, forward_factor{0}, inverse{0}, inverse_factor{0};

    size_t size() const { return forward.size(); }

    void grow_to(const Modulus& modulus, size_t length) {
        for (size_t m = size(); m < length; m *= 2) {
            uint64_t w = modulus.root_of_order(2 * m), w_factor = modulus.shoup_factor(w);
            forward.resize(2 * m);
            forward_factor.resize(2 * m);
            inverse.resize(2 * m);
            inverse_factor.resize(2 * m);
            uint64_t power = 1;
            for (size_t j = 0; j < m; ++j) {
                forward[m + j] = power;
                forward_factor[m + j] = modulus.shoup_factor(power);
                power = modulus.reduced(modulus.times(power, w, w_factor));
            }
            // w^-j = -w^(m - j), since w^m = -1; and p - w has the Shoup factor that w's complement has.
            inverse[m] = 1;
            inverse_factor[m] = forward_factor[m];
            for (size_t j = 1; j < m; ++j) {
                inverse[m + j] = modulus.p - forward[2 * m - j];
                inverse_factor[m + j] = ~forward_factor[2 * m - j];
            }
        }
    }
};

Roots& roots_of(const Modulus& modulus, size_t length) {
    thread_local Roots first, second;
    Roots& roots = &modulus == &first_prime ? first : second;
    if (roots.size() < length) roots.grow_to(modulus, length);
    return roots;
}

// The two butterflies of a transform of 2^k points, on values below 2p: decimation in frequency
// (u + v, (u - v) w) and decimation in time (u + v w, u - v w). The prime is a constant of the
// code, so that nothing in the loops has to be read again after each store.
template <const Modulus& modulus>
struct Butterflies {
    static constexpr uint64_t p = modulus.p, twice_p = 2 * p;

    static uint64_t below_twice_p(uint64_t x) { return x >= twice_p ? x - twice_p : x; }
    static uint64_t times(uint64_t x, uint64_t w, uint64_t w_factor) { return x * w - high_half(x, w_factor) * p; }

    static void frequency(uint64_t& u, uint64_t& v, uint64_t w, uint64_t w_factor) {
        uint64_t sum = u + v, difference = u - v + twice_p;
        u = below_twice_p(sum);
        v = times(difference, w, w_factor);
    }
    static void time(uint64_t& u, uint64_t& v, uint64_t w, uint64_t w_factor) {
        uint64_t product = times(v, w, w_factor);
        uint64_t sum = u + product, difference = u - product + twice_p;
        u = below_twice_p(sum);
        v = below_twice_p(difference);
    }
};

// Decimation in frequency: natural order in, the transform in bit-reversed order out. Two stages
// at a time, so that each pass over the values does twice the work; values stay below 2p.
template <const Modulus& modulus>
void forward_power_of_two(uint64_t* a, size_t length) {
    using B = Butterflies<modulus>;
    if (length < 2) return;
    const Roots& roots = roots_of(modulus, length);
    const uint64_t* w = roots.forward.data();
    const uint64_t* f = roots.forward_factor.data();
    size_t m = length / 2;
    for (; m >= 4; m /= 4) {
        size_t q = m / 2;
        for (size_t start = 0; start < length; start += 2 * m) {
            uint64_t* x = a + start;
            for (size_t j = 0; j < q; ++j) {
                uint64_t x0 = x[j], x1 = x[j + q], x2 = x[j + 2 * q], x3 = x[j + 3 * q];
                B::frequency(x0, x2, w[m + j], f[m + j]);
                B::frequency(x1, x3, w[m + q + j], f[m + q + j]);
                B::frequency(x0, x1, w[q + j], f[q + j]);
                B::frequency(x2, x3, w[q + j], f[q + j]);
                x[j] = x0, x[j + q] = x1, x[j + 2 * q] = x2, x[j + 3 * q] = x3;
            }
        }
    }
    for (; m >= 1; m /= 2)
        for (size_t start = 0; start < length; start += 2 * m)
            for (size_t j = 0; j < m; ++j) B::frequency(a[start + j], a[start + m + j], w[m + j], f[m + j]);
}

// Decimation in time with the inverse roots: bit-reversed order in, natural order out, every
// value multiplied by the length.
template <const Modulus& modulus>
void inverse_power_of_two(uint64_t* a, size_t length) {
    using B = Butterflies<modulus>;
    if (length < 2) return;
    const Roots& roots = roots_of(modulus, length);
    const uint64_t* w = roots.inverse.data();
    const uint64_t* f = roots.inverse_factor.data();
    size_t m = 1;
    // An odd count of stages leaves one to do on its own first.
    if (std::countr_zero(length) % 2 == 1) {
        for (size_t start = 0; start < length; start += 2) B::time(a[start], a[start + 1], w[1], f[1]);
        m = 2;
    }
    for (; m < length; m *= 4) {
        size_t q = m;
        for (size_t start = 0; start < length; start += 4 * q) {
            uint64_t* x = a + start;
            for (size_t j = 0; j < q; ++j) {
                uint64_t x0 = x[j], x1 = x[j + q], x2 = x[j + 2 * q], x3 = x[j + 3 * q];
                B::time(x0, x1, w[q + j], f[q + j]);
                B::time(x2, x3, w[q + j], f[q + j]);
                B::time(x0, x2, w[2 * q + j], f[2 * q + j]);
                B::time(x1, x3, w[3 * q + j], f[3 * q + j]);
                x[j] = x0, x[j + q] = x1, x[j + 2 * q] = x2, x[j + 3 * q] = x3;
            }
        }
    }
}

// A transform of 3 * 2^k points begins with a stage of three: with w of order N and r a cube root
// of unity, the points j, j + M and j + 2M (M = N / 3) become x0 + x1 + x2,
// (x0 + r x1 + r^2 x2) w^j and (x0 + r^2 x1 + r x2) w^2j, and each third is then a transform of
// M points. Since r^2 = -1 - r, each needs one product by r. The powers of w are made as the
// stage goes, in Montgomery's form.
template <const Modulus& modulus>
void forward_stage_of_three(uint64_t* a, size_t third) {
    constexpr uint64_t twice_p = 2 * modulus.p;
    auto below_twice_p = [](uint64_t x) { return x >= twice_p ? x - twice_p : x; };
    const uint64_t w = modulus.root_of_order(3 * third);
    const uint64_t step = modulus.montgomery_form(w),
                   double_step = modulus.montgomery_form(modulus.reduced(modulus.times(w, w, modulus.shoup_factor(w))));
    const uint64_t r = modulus.root_of_order(3), r_factor = modulus.shoup_factor(r);
    uint64_t power = modulus.montgomery_form(1), double_power = power;
    uint64_t *x = a, *y = a + third, *z = a + 2 * third;
    for (size_t j = 0; j < third; ++j) {
        uint64_t x0 = x[j], x1 = y[j], x2 = z[j];
        x[j] = below_twice_p(below_twice_p(x0 + x1) + x2);
        uint64_t first = below_twice_p(x0 - x2 + twice_p) + modulus.times(x1 - x2 + twice_p, r, r_factor);
        uint64_t second = below_twice_p(x0 - x1 + twice_p) + modulus.times(x2 - x1 + twice_p, r, r_factor);
        y[j] = modulus.montgomery(first, power);
        z[j] = modulus.montgomery(second, double_power);
        power = modulus.reduced(modulus.montgomery(power, step));
        double_power = modulus.reduced(modulus.montgomery(double_power, double_step));
    }
}

// The stage of three undone: with z1 = y1 w^-j and z2 = y2 w^-2j, the points are z0 + z1 + z2,
// (z0 - z1) + r (z2 - z1) and (z0 - z2) + r (z1 - z2), three times over.
template <const Modulus& modulus>
void inverse_stage_of_three(uint64_t* a, size_t third) {
    constexpr uint64_t twice_p = 2 * modulus.p;
    auto below_twice_p = [](uint64_t x) { return x >= twice_p ? x - twice_p : x; };
    const uint64_t w = power_mod(modulus.root_of_order(3 * third), modulus.p - 2, modulus.p);
    const uint64_t step = modulus.montgomery_form(w),
                   double_step = modulus.montgomery_form(modulus.reduced(modulus.times(w, w, modulus.shoup_factor(w))));
    const uint64_t r = modulus.root_of_order(3), r_factor = modulus.shoup_factor(r);
    uint64_t power = modulus.montgomery_form(1), double_power = power;
    uint64_t *x = a, *y = a + third, *z = a + 2 * third;
    for (size_t j = 0; j < third; ++j) {
        uint64_t z0 = x[j], z1 = modulus.montgomery(y[j], power), z2 = modulus.montgomery(z[j], double_power);
        x[j] = below_twice_p(below_twice_p(z0 + z1) + z2);
        y[j] = below_twice_p(below_twice_p(z0 - z1 + twice_p) + modulus.times(z2 - z1 + twice_p, r, r_factor));
        z[j] = below_twice_p(below_twice_p(z0 - z2 + twice_p) + modulus.times(z1 - z2 + twice_p, r, r_factor));
        power = modulus.reduced(modulus.montgomery(power, step));
        double_power = modulus.reduced(modulus.montgomery(double_power, double_step));
    }
}

// Transforms of 2^k or 3 * 2^k points, the inverse multiplying every value by the length.
template <const Modulus& modulus>
void forward_transform(uint64_t* a, size_t length) {
    if (std::has_single_bit(length)) return forward_power_of_two<modulus>(a, length);
    size_t third = length / 3;
    forward_stage_of_three<modulus>(a, third);
    for (int i = 0; i < 3; ++i) forward_power_of_two<modulus>(a + i * third, third);
}

template <const Modulus& modulus>
void inverse_transform(uint64_t* a, size_t length) {
    if (std::has_single_bit(length)) return inverse_power_of_two<modulus>(a, length);
    size_t third = length / 3;
    for (int i = 0; i < 3; ++i) inverse_power_of_two<modulus>(a + i * third, third);
    inverse_stage_of_three<modulus>(a, third);
}

// The shortest length of 2^k or 3 * 2^k points that holds `count`.
size_t transform_length(size_t count) {
    size_t power = std::bit_ceil(count);
    return power / 4 * 3 >= count ? power / 4 * 3 : power;
}

// The cyclic convolution of a and b over `length` points modulo one prime, each value reduced.
template <const Modulus& modulus>
std::vector<uint64_t> convolution(LimbSpan a, LimbSpan b, size_t length) {
    std::vector<uint64_t> x(length, 0);
    std::copy(a.begin(), a.end(), x.begin());
    forward_transform<modulus>(x.data(), length);
    if (a.data() == b.data() && a.size() == b.size()) {
        for (uint64_t& v : x) v = modulus.montgomery(v, v);
    } else {
        std::vector<uint64_t> y(length, 0);
        std::copy(b.begin(), b.end(), y.begin());
        forward_transform<modulus>(y.data(), length);
        for (size_t i = 0; i < length; ++i) x[i] = modulus.montgomery(x[i], y[i]);
    }
    inverse_transform<modulus>(x.data(), length);
    const uint64_t unscaling = modulus.unscaling(length), unscaling_factor = modulus.shoup_factor(unscaling);
    for (uint64_t& v : x) v = modulus.reduced(modulus.times(v, unscaling, unscaling_factor));
    return x;
}

// The coefficients of a * b over `length` points, each exact below p1 * p2, from their residues
// modulo the two primes: x = x1 + p1 * ((x2 - x1) / p1 modulo p2).
class Coefficients {
public:
    Coefficients(LimbSpan a, LimbSpan b, size_t length)
        : first_(convolution<first_prime>(a, b, length)), second_(convolution<second_prime>(a, b, length)) {}

    u128 operator[](size_t i) const {
        uint64_t x1 = first_[i], x2 = second_[i];
        uint64_t x1_reduced = second_prime.reduced(x1);
        uint64_t difference = x2 >= x1_reduced ? x2 - x1_reduced : x2 + second_prime.p - x1_reduced;
        uint64_t k = second_prime.reduced(second_prime.times(difference, inverse_, inverse_factor_));
        return x1 + static_cast<u128>(first_prime.p) * k;
    }

private:
    static constexpr uint64_t inverse_ = power_mod(first_prime.p % second_prime.p, second_prime.p - 2, second_prime.p);
    static constexpr uint64_t inverse_factor_ = second_prime.shoup_factor(inverse_);
    std::vector<uint64_t> first_, second_;
};

// Adds a coefficient and the carry into it; leaves the limb and gives the carry on. The sum is
// below 2^93, so it divides by the base in two steps of 64 bits.
uint64_t carry_into(u128 value, uint64_t carry, uint32_t& limb) {
    value += carry;
    uint64_t high = static_cast<uint64_t>(value >> 32), low = static_cast<uint64_t>(value) & 0xffffffff;
    uint64_t high_quotient = high / limb_base, rest = ((high % limb_base) << 32) | low;
    limb = static_cast<uint32_t>(rest % limb_base);
    return (high_quotient << 32) + rest / limb_base;
}

}  // namespace

void transform_multiply_into(LimbSpan a, LimbSpan b, MutableLimbs out) {
    a = trimmed(a);
    b = trimmed(b);
    std::fill(out.begin(), out.end(), 0);
    if (a.empty() || b.empty()) return;
    size_t coefficients = a.size() + b.size() - 1;
    Coefficients c(a, b, transform_length(coefficients));
    uint64_t carry = 0;
    for (size_t i = 0; i < coefficients; ++i) carry = carry_into(c[i], carry, out[i]);
    for (size_t i = coefficients; i < out.size(); ++i) carry = carry_into(0, carry, out[i]);
}

}  // namespace orvane::limb_spans
