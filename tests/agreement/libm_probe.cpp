// The C library's mathematical functions that the real-gas program calls
// (thermo/, compression/), each at a fixed list of arguments over the
// ranges the equation of state and the stage methods use, and the decimal
// conversions the case files and outputs go through. Prints one line per
// value, "NAME BITS" (the result's IEEE bits in hex; for printf the text),
// so that the outputs of builds with different C libraries compare line by
// line (libm_probe.py).
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The same sequence on every platform: 64-bit arithmetic only.
struct Sequence {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  // A double uniform in [0, 1) from the top 53 bits.
  double next() {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<double>(state >> 11) * 0x1p-53;
  }
  double in(double low, double high) { return low + (high - low) * next(); }
};

std::uint64_t bits_of(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

void print(const char* name, double value) {
  std::printf("%s %016" PRIx64 "\n", name, bits_of(value));
}

constexpr int kCount = 20000;

}  // namespace

int main() {
  Sequence s;
  for (int i = 0; i < kCount; ++i) {
    // exp: the Helmholtz energy's exp(-delta^c) and Gaussian terms, the
    // ideal part's exponentials: arguments from about -60 to 5.
    print("exp", std::exp(s.in(-60.0, 5.0)));
    // log: log(delta), log(tau), log(x_i), logarithms of pressure ratios.
    // (Arguments scaled by powers of two, exactly, rather than made by
    // exp, so that each function is seen alone.)
    const double mantissa = s.in(1.0, 2.0);
    print("log", std::log(std::ldexp(mantissa, static_cast<int>(s.in(-36.0, 36.0)))));
    // pow: tau^t and delta^d with fractional exponents, pressure ratios
    // to the power (n-1)/n.
    // (The base first: the order in which a call's arguments are
    // evaluated differs between compilers.)
    const double base = s.in(0.05, 6.0);
    print("pow", std::pow(base, s.in(-8.0, 12.0)));
    print("cbrt", std::cbrt(s.in(1e-3, 1e3)));
    print("log10", std::log10(s.in(1e-6, 1e9)));
    print("cos", std::cos(s.in(0.0, 6.3)));
    print("sqrt", std::sqrt(s.in(0.0, 1e6)));
    // The decimal conversions formats/double_text.h builds on: strtod of
    // a 17-digit decimal (its digits written as an integer, exactly), and
    // printf's %.*e rounding of a double to 16 and to 9 digits.
    const auto digits = static_cast<unsigned long long>(s.in(1e16, 1e17));
    const int exponent = static_cast<int>(s.in(-40.0, 25.0));
    char text[64];
    std::snprintf(text, sizeof text, "%llue%d", digits, exponent);
    print("strtod", std::strtod(text, nullptr));
    const double scale = s.in(1.0, 2.0);
    const double value = std::ldexp(scale, static_cast<int>(s.in(-100.0, 100.0)));
    std::snprintf(text, sizeof text, "%.15e", value);
    std::printf("printf %s\n", text);
    std::snprintf(text, sizeof text, "%.8e", value);
    std::printf("printf %s\n", text);
  }
  return 0;
}
