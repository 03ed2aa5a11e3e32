#pragma once

#include <array>
#include <cstdint>

#include "runtime/error_codes.h"

namespace vortane {

// The old run time's six-byte real:
//   byte 0    exponent, biased by 128; 0 means the value 0
//   byte 1    lowest mantissa byte
//   bytes 2-3 middle mantissa word, little-endian
//   bytes 4-5 top mantissa word, little-endian; bit 15 of it is the sign (1 = negative)
// The 40-bit mantissa M is top word : middle word : low byte with the sign bit replaced by the
// leading 1 that is not stored; the value is ±(M / 2^40) × 2^(exponent − 128).
struct Real6 {
    std::array<std::uint8_t, 6> bytes{};

    friend bool operator==(const Real6&, const Real6&) = default;
};

// The four parts the arithmetic works on, in the same layout as the bytes.
struct Real6Parts {
    std::uint8_t exponent = 0;
    std::uint8_t lowByte = 0;
    std::uint16_t middleWord = 0;
    std::uint16_t topWord = 0;  // bit 15 is the sign

    friend bool operator==(const Real6Parts&, const Real6Parts&) = default;
};

Real6 real6Pack(const Real6Parts& parts);
Real6Parts real6Unpack(const Real6& r);

// Where the operations report their errors (error_code::kReal...). fault() is expected not to
// return (the program ends the run from it); if it does return, the operation returns 0.
class RealFaultSink {
  public:
    virtual void fault(std::uint16_t code) = 0;

  protected:
    ~RealFaultSink() = default;
};

// Exact value of n.
Real6 real6FromInt(std::int16_t n);

// a + b, the smaller operand aligned with truncation. Overflow: error_code::kRealOverflow.
Real6 real6Add(const Real6& a, const Real6& b, RealFaultSink& faults);

// a × b, the top 40 bits of the mantissa product, truncated. Overflow: error_code::kRealOverflow.
Real6 real6Mul(const Real6& a, const Real6& b, RealFaultSink& faults);

// a / b, the mantissa quotient truncated. b = 0: error_code::kRealDivisionByZero; overflow:
// error_code::kRealOverflow.
Real6 real6Div(const Real6& a, const Real6& b, RealFaultSink& faults);

// r rounded to the nearest integer, halves away from zero. Exponent above 143 (|r| >= 32768) or
// a rounded magnitude of 32768: error_code::kRealToIntegerRange.
std::int16_t real6ToInt(const Real6& r, RealFaultSink& faults);

}  // namespace vortane
