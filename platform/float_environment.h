// The floating-point environment: the x86-64 branch (SSE control register,
// x87 control word) and the generic branch (<cfenv>) side by side.
#pragma once

#include <cfenv>
#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace gascomp {

// Round to nearest, every floating-point exception masked and its flag
// clear, subnormal results kept (no flush to zero), and 53-bit rounding
// for the x87 unit's extended-precision intermediates: the environment the
// whole run works in. Set once, before anything is computed.
void set_float_environment();

// Runs a scope with IEEE double arithmetic, round to nearest, every
// exception masked and subnormals kept (no flush to zero, no
// denormals-are-zero), and gives the caller back its own settings and
// exception flags at the end.
class FloatGuard {
 public:
  FloatGuard() {
#if defined(__x86_64__)
    // Writing the control register is slow; most callers already run with
    // the default settings, so write only what differs.
    saved_csr_ = _mm_getcsr();
    if ((saved_csr_ & ~kFlagBits) != kDefaultCsr) _mm_setcsr(kDefaultCsr);
#else
    std::feholdexcept(&saved_env_);
    std::fesetround(FE_TONEAREST);
#endif
  }
  ~FloatGuard() {
#if defined(__x86_64__)
    if (_mm_getcsr() != saved_csr_) _mm_setcsr(saved_csr_);
#else
    std::fesetenv(&saved_env_);
#endif
  }
  FloatGuard(const FloatGuard&) = delete;
  FloatGuard& operator=(const FloatGuard&) = delete;

 private:
#if defined(__x86_64__)
  // All six exceptions masked, round to nearest, FTZ and DAZ off, flags clear.
  static constexpr unsigned kDefaultCsr = 0x1F80;
  static constexpr unsigned kFlagBits = 0x3F;  // the six sticky exception flags
  unsigned saved_csr_;
#else
  std::fenv_t saved_env_;
#endif
};

}  // namespace gascomp
