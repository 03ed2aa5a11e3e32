#include "runtime/real6.h"

namespace vortane {

namespace {

constexpr std::uint64_t kMantissaMask = (std::uint64_t{1} << 40) - 1;
constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 39;
constexpr std::uint64_t kCarryBit = std::uint64_t{1} << 40;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr int kMaxExponent = 255;

// A Real6 with its parts joined for computing: the 40-bit mantissa with its leading bit
// restored, the sign apart, and the exponent as a plain integer so that it may leave 0..255
// before the range checks.
struct Operand {
    bool negative = false;
    int exponent = 0;
    std::uint64_t mantissa = 0;
};

Operand unpackOperand(const Real6& r) {
    const Real6Parts parts = real6Unpack(r);
    const std::uint64_t stored = (std::uint64_t{parts.topWord} << 24) |
                                 (std::uint64_t{parts.middleWord} << 8) | parts.lowByte;
    return {(parts.topWord & kSignBit) != 0, parts.exponent, stored | kLeadingBit};
}

// Removes the leading bit and puts the sign in its place; exponent and mantissa are in range.
Real6 packResult(bool negative, int exponent, std::uint64_t mantissa) {
    const auto top = static_cast<std::uint16_t>((mantissa >> 24) & 0x7FFF);
    return real6Pack({static_cast<std::uint8_t>(exponent), static_cast<std::uint8_t>(mantissa),
                      static_cast<std::uint16_t>(mantissa >> 8),
                      static_cast<std::uint16_t>(negative ? top | kSignBit : top)});
}

bool isZero(const Real6& r) {
    return r.bytes[0] == 0;
}

// The value handed back when the fault sink returns instead of ending the run.
Real6 faulted(RealFaultSink& faults, std::uint16_t code) {
    faults.fault(code);
    return Real6{};
}

// Shift and add over the multiplier's five bytes from the lowest. Leaves floor(a × b / 2^40)
// and sets guard to the bit below it; lower product bits are dropped.
std::uint64_t multiplyMantissas(std::uint64_t multiplicand, std::uint64_t multiplier, bool& guard) {
    std::uint64_t accumulator = 0;
    guard = false;
    for (int byteIndex = 0; byteIndex < 5; ++byteIndex) {
        const auto byte = static_cast<std::uint8_t>(multiplier >> (8 * byteIndex));
        if (byte == 0) {
            // The top byte holds the leading bit, so the guard bit always comes from the bit
            // loop below.
            accumulator >>= 8;
            continue;
        }
        for (int bit = 0; bit < 8; ++bit) {
            if ((byte >> bit) & 1) {
                accumulator += multiplicand;  // a carry out of 40 bits becomes bit 40
            }
            guard = (accumulator & 1) != 0;
            accumulator >>= 1;
        }
    }
    return accumulator;
}

// Restoring division giving the 41 quotient bits of floor(dividend × 2^40 / divisor), most
// significant first; the first bit is 1 exactly when dividend >= divisor.
std::uint64_t divideMantissas(std::uint64_t dividend, std::uint64_t divisor) {
    std::uint64_t remainder = dividend;
    std::uint64_t quotient = 0;
    for (int bit = 0; bit < 41; ++bit) {
        bool carry = false;
        if (bit > 0) {
            remainder <<= 1;
            carry = (remainder & kCarryBit) != 0;
            remainder &= kMantissaMask;
        }
        const bool quotientBit = carry || remainder >= divisor;
        if (quotientBit) {
            // With a carry the true remainder is 2^40 + remainder, so the subtraction modulo
            // 2^40 is exact.
            remainder = (remainder - divisor) & kMantissaMask;
        }
        quotient = (quotient << 1) | (quotientBit ? 1 : 0);
    }
    return quotient;
}

}  // namespace

Real6 real6Pack(const Real6Parts& parts) {
    return Real6{{parts.exponent, parts.lowByte, static_cast<std::uint8_t>(parts.middleWord),
                  static_cast<std::uint8_t>(parts.middleWord >> 8),
                  static_cast<std::uint8_t>(parts.topWord),
                  static_cast<std::uint8_t>(parts.topWord >> 8)}};
}

Real6Parts real6Unpack(const Real6& r) {
    const auto& b = r.bytes;
    return {b[0], b[1], static_cast<std::uint16_t>(b[2] | (b[3] << 8)),
            static_cast<std::uint16_t>(b[4] | (b[5] << 8))};
}

Real6 real6FromInt(std::int16_t n) {
    if (n == 0) {
        return Real6{};
    }
    // The two's complement negation of −32768 is again 0x8000, which is right as a magnitude.
    auto t = static_cast<std::uint16_t>(n < 0 ? -n : n);
    int exponent = 144;
    if (t < 256) {
        exponent = 136;
        t = static_cast<std::uint16_t>(t << 8);
    }
    while ((t & kSignBit) == 0) {
        --exponent;
        t = static_cast<std::uint16_t>(t << 1);
    }
    const auto top = static_cast<std::uint16_t>(n > 0 ? t & ~kSignBit : t);
    return real6Pack({static_cast<std::uint8_t>(exponent), 0, 0, top});
}

Real6 real6Add(const Real6& a, const Real6& b, RealFaultSink& faults) {
    if (isZero(b)) {
        return a;
    }
    if (isZero(a)) {
        return b;
    }
    const bool bIsLarger = b.bytes[0] > a.bytes[0];
    const Real6& larger = bIsLarger ? b : a;
    const Operand x = unpackOperand(larger);
    const Operand y = unpackOperand(bIsLarger ? a : b);
    const int d = x.exponent - y.exponent;
    if (d >= 40) {
        return larger;
    }
    // Shifting by words, a byte and then single bits comes to one truncating shift by d.
    const std::uint64_t aligned = y.mantissa >> d;
    int exponent = x.exponent;

    if (x.negative == y.negative) {
        std::uint64_t sum = x.mantissa + aligned;
        if (sum & kCarryBit) {
            sum >>= 1;
            if (++exponent > kMaxExponent) {
                return faulted(faults, error_code::kRealOverflow);
            }
        }
        return packResult(x.negative, exponent, sum);
    }

    bool negative = x.negative;
    std::uint64_t difference = x.mantissa - aligned;
    if (aligned > x.mantissa) {  // only when d = 0
        difference = aligned - x.mantissa;
        negative = y.negative;
    }
    // Whole bytes first, then single bits; an exponent that cannot pay for a shift means the
    // difference is too small to represent and becomes 0.
    int byteShifts = 0;
    while ((difference >> 32) == 0) {
        if (byteShifts == 5 || exponent < 8) {
            return Real6{};
        }
        difference = (difference << 8) & kMantissaMask;
        exponent -= 8;
        ++byteShifts;
    }
    while ((difference & kLeadingBit) == 0) {
        difference <<= 1;
        if (--exponent <= 0) {  // the byte shifts may already have brought it to 0
            return Real6{};
        }
    }
    if (exponent == 0) {
        return Real6{};
    }
    return packResult(negative, exponent, difference);
}

Real6 real6Mul(const Real6& a, const Real6& b, RealFaultSink& faults) {
    if (isZero(a) || isZero(b)) {
        return Real6{};
    }
    int exponent = a.bytes[0] + b.bytes[0] - 128;
    if (exponent > kMaxExponent) {
        return faulted(faults, error_code::kRealOverflow);
    }
    if (exponent < 0) {
        return Real6{};
    }
    const Operand x = unpackOperand(a);
    const Operand y = unpackOperand(b);
    const bool negative = x.negative != y.negative;

    bool guard = false;
    std::uint64_t product = multiplyMantissas(x.mantissa, y.mantissa, guard);
    if ((product & kLeadingBit) == 0) {
        product = (product << 1) | (guard ? 1 : 0);
        if (exponent != 0) {
            --exponent;
        }
    }
    if (exponent == 0) {
        return Real6{};
    }
    return packResult(negative, exponent, product);
}

Real6 real6Div(const Real6& a, const Real6& b, RealFaultSink& faults) {
    if (isZero(b)) {
        return faulted(faults, error_code::kRealDivisionByZero);
    }
    if (isZero(a)) {
        return Real6{};
    }
    int exponent = a.bytes[0] - b.bytes[0] + 128;
    if (exponent > kMaxExponent) {
        return faulted(faults, error_code::kRealOverflow);
    }
    if (exponent < 0) {
        return Real6{};
    }
    const Operand x = unpackOperand(a);
    const Operand y = unpackOperand(b);
    const bool negative = x.negative != y.negative;

    const std::uint64_t quotient = divideMantissas(x.mantissa, y.mantissa);
    std::uint64_t mantissa = quotient;  // the first bit 0: the other 40 bits are the mantissa
    if (quotient & kCarryBit) {
        mantissa = quotient >> 1;
        if (++exponent > kMaxExponent) {
            return faulted(faults, error_code::kRealOverflow);
        }
    }
    if (exponent == 0) {
        return Real6{};
    }
    return packResult(negative, exponent, mantissa);
}

std::int16_t real6ToInt(const Real6& r, RealFaultSink& faults) {
    const Real6Parts parts = real6Unpack(r);
    const int exponent = parts.exponent;
    if (exponent > 143) {
        faults.fault(error_code::kRealToIntegerRange);
        return 0;
    }
    if (exponent < 128) {
        return 0;
    }
    const int s = 144 - exponent;
    const unsigned t = parts.topWord | kSignBit;
    // Only the top word decides: the rounding bit lies in it for every exponent that gets here.
    unsigned magnitude = t >> s;  // 0 when s = 16
    if ((t >> (s - 1)) & 1) {
        if (++magnitude == 32768) {
            faults.fault(error_code::kRealToIntegerRange);
            return 0;
        }
    }
    const int value = static_cast<int>(magnitude);
    return static_cast<std::int16_t>((parts.topWord & kSignBit) ? -value : value);
}

}  // namespace vortane
