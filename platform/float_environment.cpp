#include "platform/float_environment.h"

#include <cfenv>
#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace gascomp {

void set_float_environment() {
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
#if defined(__x86_64__)
  // SSE: all exceptions masked, round to nearest, FTZ and DAZ off.
  _mm_setcsr(0x1F80);
  // x87: all exceptions masked, 53-bit significand, round to nearest.
  const unsigned short control_word = 0x027F;
  asm volatile("fldcw %0" : : "m"(control_word));
#else
  // Elsewhere the C library's default environment masks every exception;
  // holding it makes sure, and clears the flags.
  std::fenv_t held;
  std::feholdexcept(&held);
#endif
}

}  // namespace gascomp
