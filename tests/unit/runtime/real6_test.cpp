/*
 * Checks six-byte real arithmetic in two ways: against fixed byte patterns, and against a model
 * that computes the same operations on decoded sign, exponent and mantissa in wide integers. Both
 * sides end in an Outcome, so one comparison covers the result, the fault code and the number of
 * faults. The run helpers give the implementation a fresh RecordingSink each time and turn what
 * happened into that form. OperandPairs supplies random operands crowded around the limits, and
 * the comparison test also counts faults and underflows to prove that those limits were reached.
 */
#include "runtime/real6.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <utility>

namespace vortane {

// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of Real6.
// One prints as "81 00 00 00 00 00".
void PrintTo(const Real6& r, std::ostream* out) {
    std::ostringstream text;
    text << std::hex << std::uppercase << std::setfill('0');
    for (std::size_t i = 0; i < r.bytes.size(); ++i) {
        // The width applies to one output only and is set again for each byte; int keeps the byte
        // from printing as a character.
        text << (i == 0 ? "" : " ") << std::setw(2) << int{r.bytes[i]};
    }
    *out << text.str();
}

}  // namespace vortane

namespace {

using vortane::Real6;

// The smallest normalised mantissa: just the leading bit of the 40.
constexpr std::uint64_t kTwo39 = std::uint64_t{1} << 39;
// The first value that no longer fits a mantissa; reaching it means a carry.
constexpr std::uint64_t kTwo40 = std::uint64_t{1} << 40;
constexpr std::uint16_t kOverflow = vortane::error_code::kRealOverflow;
constexpr std::uint16_t kDivisionByZero = vortane::error_code::kRealDivisionByZero;
constexpr std::uint16_t kOutOfRange = vortane::error_code::kRealToIntegerRange;

// Counts the faults and returns, so the value an operation hands back after a fault is checked too.
struct RecordingSink final : vortane::RealFaultSink {
    // Counted, so that a fault raised twice for one operation does not pass as one.
    int calls = 0;
    std::uint16_t lastCode = 0;
    void fault(std::uint16_t code) override {
        ++calls;
        lastCode = code;
    }
};

// What an operation did: its result, or the fault it raised (and then the zero it returned).
struct Outcome {
    Real6 value;
    std::uint16_t fault = 0;
    int faultCalls = 0;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Shows the value after a fault as well, since a wrong leftover value is also a mismatch. The
// switch back to decimal keeps the count from printing in hex.
void PrintTo(const Outcome& o, std::ostream* out) {
    if (o.faultCalls != 0) {
        *out << "fault 0x" << std::hex << o.fault << std::dec << " x" << o.faultCalls << ", then ";
    }
    vortane::PrintTo(o.value, out);
}

Outcome value(const Real6& r) {
    return {r, 0, 0};
}
// Expects exactly one call and a result with all six bytes zero, so a zero with stray bytes or a
// sign does not compare equal.
Outcome fault(std::uint16_t code) {
    return {Real6{}, code, 1};
}

// ---- The model: exact arithmetic on (sign, exponent, 40-bit mantissa) in wide integers. ----

struct Decoded {
    bool negative;
    int exponent;
    std::uint64_t mantissa;  // leading bit included
};

// Puts back the leading mantissa bit, whose place in byte 5 holds the sign. 3.0 is 82 00 00 00 00
// 40 and gives exponent 130 and mantissa 0xC000000000, that is 0.75 x 2^(130 - 128). An exponent
// of 0 is not recognised as zero here; callers that care test byte 0 first.
Decoded decode(const Real6& r) {
    const auto& b = r.bytes;
    std::uint64_t m = kTwo39;
    m |= std::uint64_t{b[5] & 0x7Fu} << 32;
    m |= std::uint64_t{b[4]} << 24;
    m |= std::uint64_t{b[3]} << 16;
    m |= std::uint64_t{b[2]} << 8;
    m |= b[1];
    return {(b[5] & 0x80) != 0, b[0], m};
}

// The inverse of decode. The exponent has to fit a byte and the mantissa has to lie in [2^39,
// 2^40), because the casts drop excess bits silently and the leading bit is overwritten by the
// sign without a check.
Real6 encode(bool negative, int exponent, std::uint64_t mantissa) {
    Real6 r;
    r.bytes[0] = static_cast<std::uint8_t>(exponent);
    for (int i = 1; i <= 5; ++i) {
        // The lowest mantissa byte goes to byte 1 and the highest to byte 5.
        r.bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * (i - 1)));
    }
    r.bytes[5] = static_cast<std::uint8_t>((r.bytes[5] & 0x7F) | (negative ? 0x80 : 0));
    return r;
}

// A dyadic double, its mantissa truncated to 40 bits.
Real6 real(double x) {
    if (x == 0) {
        return Real6{};
    }
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
    // Scaling by 2^40 puts the leading bit at bit 39; the cast drops the bits below.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 40));
    // 1.0 is 0.5 x 2^1, so its stored exponent is 129, or 0x81.
    return encode(x < 0, exponent + 128, mantissa);
}

Outcome modelFromInt(int n) {
    if (n == 0) {
        return value(Real6{});
    }
    // Negated as an int, where 32768 still fits; in 16 bits it would not.
    const auto magnitude = static_cast<std::uint64_t>(n < 0 ? -n : n);
    const auto width = static_cast<int>(std::bit_width(magnitude));
    // Moves the highest set bit up to bit 39. For 5 the width is 3, which gives exponent 131 and
    // mantissa 5 << 37.
    return value(encode(n < 0, 128 + width, magnitude << (40 - width)));
}

// Adds by aligning the operand with the smaller exponent to the other one. A zero is told by its
// exponent byte alone, and the other operand then comes back byte for byte.
Outcome modelAdd(const Real6& a, const Real6& b) {
    if (b.bytes[0] == 0) {
        return value(a);
    }
    if (a.bytes[0] == 0) {
        return value(b);
    }
    // With equal exponents a stays in front, although b may have the larger mantissa.
    const bool swap = b.bytes[0] > a.bytes[0];
    const Decoded x = decode(swap ? b : a);
    const Decoded y = decode(swap ? a : b);
    const int d = x.exponent - y.exponent;
    // A shift of 40 leaves nothing of the smaller operand. Leaving here also keeps the shift below
    // 64, beyond which it would be undefined; the distance can reach 254.
    if (d >= 40) {
        return value(swap ? b : a);
    }
    const std::uint64_t aligned = y.mantissa >> d;  // truncated
    if (x.negative == y.negative) {
        const std::uint64_t sum = x.mantissa + aligned;
        if (sum < kTwo40) {
            return value(encode(x.negative, x.exponent, sum));
        }
        // A carry raises the exponent by one, and 255 is the largest that fits. For 1 + 1 the sum
        // is 2^40, which becomes mantissa 2^39 at exponent 130.
        if (x.exponent == 255) {
            return fault(kOverflow);
        }
        return value(encode(x.negative, x.exponent + 1, sum >> 1));
    }
    // Signed, because with equal exponents the second mantissa can be the larger one.
    const auto difference =
        static_cast<std::int64_t>(x.mantissa) - static_cast<std::int64_t>(aligned);
    if (difference == 0) {
        return value(Real6{});
    }
    const auto magnitude = static_cast<std::uint64_t>(difference < 0 ? -difference : difference);
    // Cancelled leading bits are shifted out and taken off the exponent. 1 - 0.75 leaves
    // 0x2000000000, 38 bits wide, so the shift is 2 and the exponent drops from 129 to 127: 0.25.
    const int shift = 40 - static_cast<int>(std::bit_width(magnitude));
    const int exponent = x.exponent - shift;
    // Exponent 0 is reserved for zero, so a result too small to store becomes zero without a
    // fault.
    if (exponent <= 0) {
        return value(Real6{});
    }
    // The result takes the sign of the operand with the larger magnitude.
    const bool negative = difference < 0 ? y.negative : x.negative;
    return value(encode(negative, exponent, magnitude << shift));
}

Outcome modelMul(const Real6& a, const Real6& b) {
    if (a.bytes[0] == 0 || b.bytes[0] == 0) {
        return value(Real6{});
    }
    const Decoded x = decode(a);
    const Decoded y = decode(b);
    // Both exponents carry the offset 128, so one of them comes off.
    int exponent = x.exponent + y.exponent - 128;
    // Tested before normalising. The largest value times 1 gives 255 + 129 - 128 = 256 and faults,
    // although normalising would have brought it back to 255.
    if (exponent >= 256) {
        return fault(kOverflow);
    }
    // Two 40-bit mantissas give up to 80 bits, too many for 64.
    const unsigned __int128 product = static_cast<unsigned __int128>(x.mantissa) * y.mantissa;
    std::uint64_t mantissa = static_cast<std::uint64_t>(product >> 40);
    if (mantissa < kTwo39) {
        // The product is at least 2^78, so one place is enough. Shifting the full product again
        // brings in its next bit, which doubling the truncated mantissa would lose.
        mantissa = static_cast<std::uint64_t>(product >> 39);
        --exponent;
    }
    // Has to follow the decrement: a provisional exponent of 1 survives only if the mantissa
    // needed no extra place.
    if (exponent <= 0) {
        return value(Real6{});
    }
    return value(encode(x.negative != y.negative, exponent, mantissa));
}

Outcome modelDiv(const Real6& a, const Real6& b) {
    // The divisor is tested first, so that 0 / 0 is a fault and not zero.
    if (b.bytes[0] == 0) {
        return fault(kDivisionByZero);
    }
    if (a.bytes[0] == 0) {
        return value(Real6{});
    }
    const Decoded x = decode(a);
    const Decoded y = decode(b);
    // The offsets cancel in the difference, so 128 is added again.
    int exponent = x.exponent - y.exponent + 128;
    if (exponent >= 256) {
        return fault(kOverflow);
    }
    // Exponent 0 is let through here, since a quotient of 1 or more can still raise it to 1, the
    // smallest that can be stored.
    if (exponent < 0) {
        return value(Real6{});
    }
    // The ratio of two mantissas lies between 1/2 and 2, so the quotient has 40 or 41 bits. For 1
    // / 3 it is 0xAAAAAAAAAA at exponent 127, which needs no correction.
    const auto quotient =
        static_cast<std::uint64_t>((static_cast<unsigned __int128>(x.mantissa) << 40) / y.mantissa);
    std::uint64_t mantissa = quotient;
    if (quotient >= kTwo40) {
        mantissa = quotient >> 1;
        if (++exponent >= 256) {
            return fault(kOverflow);
        }
    }
    if (exponent == 0) {
        return value(Real6{});
    }
    return value(encode(x.negative != y.negative, exponent, mantissa));
}

// Rounds the full value, halves away from zero; the low mantissa bits cannot change the result.
std::pair<int, std::uint16_t> modelToInt(const Real6& r) {
    const Decoded x = decode(r);
    // Exponent 144 starts at 32768, beyond the range of either sign.
    if (x.exponent > 143) {
        return {0, kOutOfRange};
    }
    // Below 0.5 in magnitude. Zero with its exponent of 0 ends here too, so decode's added leading
    // bit does no harm.
    if (x.exponent < 128) {
        return {0, 0};
    }
    // Exponents 128 to 143 give shifts of 40 down to 25. For 2.5 the shift is 38, and adding half
    // a unit before shifting gives 3.
    const int shift = 168 - x.exponent;  // value = mantissa / 2^shift
    const auto rounded =
        static_cast<int>((x.mantissa + (std::uint64_t{1} << (shift - 1))) >> shift);
    // Values from 32767.5 upwards still have exponent 143 and exceed the range only once rounded.
    // The test is on the magnitude, so -32768 is refused as well.
    if (rounded >= 32768) {
        return {0, kOutOfRange};
    }
    return {x.negative ? -rounded : rounded, 0};
}

// ---- Running the implementation ----

using BinaryOp = Real6 (*)(const Real6&, const Real6&, vortane::RealFaultSink&);

// The sink is new for each call, so its count and code belong to this operation alone.
Outcome run(BinaryOp op, const Real6& a, const Real6& b) {
    RecordingSink sink;
    const Real6 result = op(a, b, sink);
    return {result, sink.lastCode, sink.calls};
}

// The count goes out separately, so that the returned pair can be compared directly with the one
// from modelToInt.
std::pair<int, std::uint16_t> runToInt(const Real6& r, int& faultCalls) {
    RecordingSink sink;
    const int result = vortane::real6ToInt(r, sink);
    faultCalls = sink.calls;
    return {result, sink.lastCode};
}

const Real6 kZero{};
const Real6 kOne{{0x81, 0, 0, 0, 0, 0x00}};
const Real6 kMinusOne{{0x81, 0, 0, 0, 0, 0x80}};
// Exponent 255 and all 40 mantissa bits set, with the sign bit clear.
const Real6 kLargest{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}};
// A power of two 2^k has exponent 129 + k and empty mantissa bytes: 89 stands for 2^-40.
const Real6 kTwoToMinus40{{128 - 39, 0, 0, 0, 0, 0}};
const Real6 kTwoToMinus39{{128 - 38, 0, 0, 0, 0, 0}};

// ---- The documented vectors ----

TEST(Real6, PackAndUnpackMoveThePartsOnly) {
    const Real6 packed{{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}};
    // Bytes 2 and 3, and 4 and 5, pair up with the lower byte first: 0x56 and 0x78 give 0x7856.
    const vortane::Real6Parts parts{0x12, 0x34, 0x7856, 0xBC9A};
    EXPECT_EQ(vortane::real6Unpack(packed), parts);
    EXPECT_EQ(vortane::real6Pack(parts), packed);
}

TEST(Real6, FromIntGivesTheDocumentedBytes) {
    // 32767 is 15 bits wide: exponent 143 is 0x8F, and the mantissa 0xFFFE000000 loses its top bit
    // to the sign, leaving 0xFE and 0x7F.
    const struct {
        std::int16_t n;
        Real6 bytes;
    } cases[] = {
        {0, kZero},
        {1, kOne},
        {-1, kMinusOne},
        {2, {{0x82, 0, 0, 0, 0, 0x00}}},
        {255, {{0x88, 0, 0, 0, 0, 0x7F}}},
        {256, {{0x89, 0, 0, 0, 0, 0x00}}},
        {32767, {{0x8F, 0, 0, 0, 0xFE, 0x7F}}},
        {-32768, {{0x90, 0, 0, 0, 0, 0x80}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vortane::real6FromInt(c.n), c.bytes) << c.n;
    }
}

TEST(Real6, FromIntIsExactForEverySixteenBitInteger) {
    // The counter is an int, since a 16-bit one could not get past 32767 to end the loop.
    for (int n = -32768; n <= 32767; ++n) {
        const Real6 r = vortane::real6FromInt(static_cast<std::int16_t>(n));
        ASSERT_EQ(value(r), modelFromInt(n)) << n;
        int faultCalls = 0;
        const auto back = runToInt(r, faultCalls);
        // -32768 converts to a real exactly but is refused on the way back, so zero and a fault
        // are expected.
        const std::pair<int, std::uint16_t> expected{n == -32768 ? 0 : n,
                                                     n == -32768 ? kOutOfRange : 0};
        ASSERT_EQ(back, expected) << n;
    }
}

TEST(Real6, ToIntRoundsHalvesAwayFromZero) {
    const struct {
        double x;
        int result;
        std::uint16_t fault;
    } cases[] = {
        {0.0, 0, 0},
        {0.4999, 0, 0},
        {0.5, 1, 0},
        {-0.5, -1, 0},
        {1.0, 1, 0},
        {1.4999, 1, 0},
        {2.5, 3, 0},
        {-2.5, -3, 0},
        {32767.4, 32767, 0},
        {-32767.0, -32767, 0},
        {32767.5, 0, kOutOfRange},
        {-32767.5, 0, kOutOfRange},
        {-32768.0, 0, kOutOfRange},
        {65536.0, 0, kOutOfRange},
    };
    for (const auto& c : cases) {
        int faultCalls = 0;
        const auto actual = runToInt(real(c.x), faultCalls);
        EXPECT_EQ(actual, (std::pair<int, std::uint16_t>{c.result, c.fault})) << c.x;
        EXPECT_EQ(faultCalls, c.fault == 0 ? 0 : 1) << c.x;
    }
}

struct OperationCase {
    const char* what;
    BinaryOp op;
    Real6 a;
    Real6 b;
    Outcome expected;
};

TEST(Real6, OperationsGiveTheDocumentedResults) {
    using vortane::real6Add;
    using vortane::real6Div;
    using vortane::real6Mul;
    // The largest value below 2, with each mantissa bit set, to provoke carries and normalising.
    const Real6 allOnes129{{0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}};
    // The two cancelling cases differ in the lowest mantissa bit. Moving that bit to the top costs
    // 39 places: exponent 40 ends at 1, the smallest stored, while 39 ends at 0 and becomes zero.
    const OperationCase cases[] = {
        {"x + -x", real6Add, real(3.75), real(-3.75), value(kZero)},
        {"1 + 2^-40 keeps 1", real6Add, kOne, kTwoToMinus40, value(kOne)},
        {"1 + 2^-39 sets the last bit", real6Add, kOne, kTwoToMinus39,
         value({{0x81, 0x01, 0, 0, 0, 0}})},
        {"1 - 2^-39 truncates", real6Add, kOne, real(-std::ldexp(1.0, -39)),
         value({{0x80, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F}})},
        {"1 + -0.75", real6Add, kOne, real(-0.75), value(real(0.25))},
        {"1 + 1 carries", real6Add, kOne, kOne, value(real(2.0))},
        {"0 + -1", real6Add, kZero, kMinusOne, value(kMinusOne)},
        {"exponent 0 counts as 0", real6Add, real(2.0), {{0, 1, 2, 3, 4, 5}}, value(real(2.0))},
        {"largest + largest", real6Add, kLargest, kLargest, fault(kOverflow)},
        {"cancelling to the smallest exponent",
         real6Add,
         {{40, 1, 0, 0, 0, 0}},
         {{40, 0, 0, 0, 0, 0x80}},
         value({{1, 0, 0, 0, 0, 0}})},
        {"cancelling below it",
         real6Add,
         {{39, 1, 0, 0, 0, 0}},
         {{39, 0, 0, 0, 0, 0x80}},
         value(kZero)},

        {"0.5 x 0.5", real6Mul, real(0.5), real(0.5), value(real(0.25))},
        {"2 x 3", real6Mul, real(2.0), real(3.0), value(real(6.0))},
        {"-1 x 1", real6Mul, kMinusOne, kOne, value(kMinusOne)},
        {"x 0", real6Mul, real(5.0), kZero, value(kZero)},
        {"exponent sum below 128",
         real6Mul,
         {{60, 0, 0, 0, 0, 0}},
         {{60, 0, 0, 0, 0, 0}},
         value(kZero)},
        {"provisional exponent 0",
         real6Mul,
         {{64, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
         {{64, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
         value(kZero)},
        {"smallest exponent",
         real6Mul,
         {{65, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
         {{64, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
         value({{1, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F}})},
        {"largest x 1 overflows before normalising", real6Mul, kLargest, kOne, fault(kOverflow)},
        {"largest x 0.5", real6Mul, kLargest, real(0.5),
         value({{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}})},
        {"all ones squared", real6Mul, allOnes129, allOnes129,
         value({{0x82, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F}})},

        {"1 / 3 truncates", real6Div, kOne, real(3.0),
         value({{0x7F, 0xAA, 0xAA, 0xAA, 0xAA, 0x2A}})},
        {"6 / 3", real6Div, real(6.0), real(3.0), value(real(2.0))},
        {"-1 / 4", real6Div, kMinusOne, real(4.0), value(real(-0.25))},
        {"1 / 0", real6Div, kOne, kZero, fault(kDivisionByZero)},
        {"0 / 0", real6Div, kZero, kZero, fault(kDivisionByZero)},
        {"0 / 3", real6Div, kZero, real(3.0), value(kZero)},
        {"largest / 0.5", real6Div, kLargest, real(0.5), fault(kOverflow)},
        {"exponent 255 - 127",
         real6Div,
         {{0xFF, 0, 0, 0, 0, 0}},
         {{0x7F, 0, 0, 0, 0, 0}},
         fault(kOverflow)},
        {"quotient at exponent 1",
         real6Div,
         {{1, 0, 0, 0, 0, 0}},
         kOne,
         value({{1, 0, 0, 0, 0, 0}})},
        {"quotient at exponent 0", real6Div, {{1, 0, 0, 0, 0, 0}}, allOnes129, value(kZero)},
        {"exponent difference below -128", real6Div, {{1, 0, 0, 0, 0, 0}}, real(2.0), value(kZero)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.op, c.a, c.b), c.expected) << c.what;
    }
}

TEST(Real6, AFaultSinkThatThrowsEndsTheOperation) {
    struct RunEnded {
        std::uint16_t code;
    };
    // This sink leaves by exception instead of returning, and the exception has to pass through
    // the operation to the caller.
    struct ThrowingSink final : vortane::RealFaultSink {
        void fault(std::uint16_t code) override { throw RunEnded{code}; }
    } sink;
    try {
        vortane::real6Div(kOne, kZero, sink);
        ADD_FAILURE() << "no fault";
    } catch (const RunEnded& e) {
        EXPECT_EQ(e.code, kDivisionByZero);
    }
}

// ---- Random operands against the model ----

// Operand pairs weighted towards the edges: extreme exponents, equal exponents, alignment
// distances around 40, exact and near cancellation, exponent sums and differences at the limits
// of multiplication and division, all-ones and sparse mantissas, zeros with stray bytes.
class OperandPairs {
  public:
    // The same seed gives the same pairs, so a failure can be repeated.
    explicit OperandPairs(std::uint64_t seed) : rng_(seed) {}

    // The second operand is built from the first, because independent draws would seldom meet the
    // narrow relations. One pair in sixteen is swapped, so that a relation also occurs the other
    // way round.
    std::pair<Real6, Real6> next() {
        const Real6 a = operand();
        Real6 b = partner(a);
        if (below(16) == 0) {
            return {b, a};
        }
        return {a, b};
    }

  private:
    // Needs n above zero, as it is the divisor.
    int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // Keeps a computed exponent from wrapping in encode's byte cast or turning into zero by
    // accident; zeros are produced on purpose elsewhere.
    static int clampExponent(int e) { return e < 1 ? 1 : (e > 255 ? 255 : e); }

    int exponent() {
        switch (below(4)) {
            case 0:
                return between(1, 40);
            case 1:
                return between(240, 255);
            case 2:
                return between(120, 140);
            default:
                return between(1, 255);
        }
    }

    // The 39 stored mantissa bits.
    std::uint64_t storedMantissa() {
        const std::uint64_t bits = rng_() & (kTwo39 - 1);
        switch (below(7)) {
            case 0:
                return kTwo39 - 1;  // all ones
            case 1:
                return 0;  // a power of two
            case 2:
                return bits & ~std::uint64_t{0xFFFFFF};  // low three bytes zero
            case 3:
                // Four random words combined leave about one bit in sixteen set.
                return bits & rng_() & rng_() & rng_();  // sparse
            case 4:
                return bits & 0xFF;  // low byte only
            case 5:
                // All ones but for a single cleared bit.
                return (kTwo39 - 1) ^ (std::uint64_t{1} << below(39));
            default:
                return bits;
        }
    }

    Real6 make(int e, std::uint64_t stored, bool negative) {
        // Adds the leading bit that encode expects in its mantissa.
        return encode(negative, clampExponent(e), kTwo39 | stored);
    }

    Real6 operand() {
        if (below(40) == 0) {
            return kZero;
        }
        return make(exponent(), storedMantissa(), below(2) == 0);
    }

    Real6 partner(const Real6& a) {
        const Decoded x = decode(a);
        const std::uint64_t stored = x.mantissa & (kTwo39 - 1);
        const bool sign = below(2) == 0;
        switch (below(12)) {
            case 0:
                return make(x.exponent, storedMantissa(), sign);
            case 1:
                // Alignment distances on both sides of 40, where the smaller operand drops out of
                // a sum.
                return make(x.exponent + (below(2) ? 1 : -1) * between(36, 44), storedMantissa(),
                            sign);
            case 2:
                // The exact negative of a, so that their sum is zero.
                return encode(!x.negative, x.exponent, x.mantissa);
            case 3:
                // Differs from a in the low 16 bits at most, so a sum loses most of its leading
                // bits.
                return make(x.exponent, stored ^ (rng_() & 0xFFFF), !x.negative);
            case 4:
                return make(x.exponent + between(-1, 1), stored, !x.negative);
            case 5:
                // Puts a product's provisional exponent between -2 and 2, around the flush to
                // zero, unless the clamp steps in.
                return make(128 + between(-2, 2) - x.exponent, storedMantissa(), sign);
            case 6:
                // An exponent sum of 384 is where multiplication overflows; these reach from 382
                // to 385.
                return make(384 + between(-2, 1) - x.exponent, storedMantissa(), sign);
            case 7:
                // Dividing a by this gives a provisional exponent of 254 to 256, around overflow.
                return make(x.exponent - 127 + between(-1, 1), storedMantissa(), sign);
            case 8:
                // Dividing a by this gives a provisional exponent of -1 to 1, around the flush to
                // zero.
                return make(x.exponent + 128 + between(-1, 1), storedMantissa(), sign);
            case 9:
                // The second form has stray bytes behind an exponent of 0 and still has to count
                // as zero.
                return below(2) ? kZero : Real6{{0, 0x5A, 0xA5, 0x01, 0x80, 0xFF}};
            default:
                return operand();
        }
    }

    std::mt19937_64 rng_;
};

struct ModelledOperation {
    const char* name;
    BinaryOp implementation;
    Outcome (*model)(const Real6&, const Real6&);
};

// Names the operation in test output, in place of a dump of the struct's bytes.
void PrintTo(const ModelledOperation& op, std::ostream* out) {
    *out << op.name;
}

class Real6AgainstModel : public testing::TestWithParam<ModelledOperation> {};

TEST_P(Real6AgainstModel, AgreesOnRandomOperands) {
    const ModelledOperation& op = GetParam();
    OperandPairs pairs(0x5EED);
    int faults = 0;
    int underflows = 0;
    int failures = 0;
    // Stops after ten mismatches, so that a broken operation does not flood the output.
    for (int i = 0; i < 200'000 && failures < 10; ++i) {
        const auto [a, b] = pairs.next();
        const Outcome expected = op.model(a, b);
        const Outcome actual = run(op.implementation, a, b);
        if (actual != expected) {
            ++failures;
            ADD_FAILURE() << op.name << "(" << testing::PrintToString(a) << ", "
                          << testing::PrintToString(b) << "): got "
                          << testing::PrintToString(actual) << ", expected "
                          << testing::PrintToString(expected);
        }
        faults += expected.faultCalls;
        // Counts zero results from two nonzero operands without a fault. For addition that
        // includes exact cancellation.
        underflows += a.bytes[0] != 0 && b.bytes[0] != 0 && expected.faultCalls == 0 &&
                      expected.value.bytes[0] == 0;
    }
    // The operands must reach the error and the flush to zero, not only ordinary results.
    EXPECT_GT(faults, 100);
    EXPECT_GT(underflows, 100);
}

INSTANTIATE_TEST_SUITE_P(Real6, Real6AgainstModel,
                         testing::Values(ModelledOperation{"add", vortane::real6Add, modelAdd},
                                         ModelledOperation{"mul", vortane::real6Mul, modelMul},
                                         ModelledOperation{"div", vortane::real6Div, modelDiv}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Real6, ToIntAgreesWithTheModelOnEveryTopWord) {
    std::mt19937_64 rng(0x70'1A7);
    // The range spans both turning points, 128 where results stop being zero and 144 where each
    // value is refused.
    for (int exponent = 120; exponent <= 150; ++exponent) {
        for (unsigned top = 0; top <= 0xFFFF; ++top) {
            // The lower three mantissa bytes are drawn at random; sixteen mantissa bits below the
            // sign's byte boundary already decide the rounding at these exponents.
            const std::uint64_t low = rng();
            const Real6 r{{static_cast<std::uint8_t>(exponent), static_cast<std::uint8_t>(low),
                           static_cast<std::uint8_t>(low >> 8),
                           static_cast<std::uint8_t>(low >> 16), static_cast<std::uint8_t>(top),
                           static_cast<std::uint8_t>(top >> 8)}};
            int faultCalls = 0;
            const auto expected = modelToInt(r);
            ASSERT_EQ(runToInt(r, faultCalls), expected) << testing::PrintToString(r);
            ASSERT_EQ(faultCalls, expected.second == 0 ? 0 : 1);
        }
    }
}

}  // namespace
