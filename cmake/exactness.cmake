# The floating-point flags of every build of gascomp: the top-level
# project, web/ (which builds it as a subdirectory) and tests/exhaustive/.
#
# The models and both decimal conversions depend on every operation being
# rounded exactly once: never contract a*b+c into a fused multiply-add, and
# never let the optimiser reassociate or assume finite values. Every library
# links the interface target gascomp_exactness (gascomp::exactness), so
# everything built on them (tests, benchmarks, fuzzers) has the same flags.
include_guard(GLOBAL)

add_library(gascomp_exactness INTERFACE)
add_library(gascomp::exactness ALIAS gascomp_exactness)
set(gascomp_exactness_flags -ffp-contract=off -fno-fast-math -fno-unsafe-math-optimizations)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  # SSE arithmetic: single precision stays single, double stays double.
  list(APPEND gascomp_exactness_flags -msse2 -mfpmath=sse)
endif()
target_compile_options(gascomp_exactness INTERFACE ${gascomp_exactness_flags})

# With these flags float and double arithmetic must be evaluated in its own
# type (FLT_EVAL_METHOD 0), and on x86 in SSE2 registers. A 32-bit x86
# target without SSE2 computes on the x87 unit in extended precision, which
# rounds differently from single precision: refuse it here rather than
# build a program whose reports differ. Checked at every configuration, as
# the compiler's flags may have changed.
include(CheckCXXSourceCompiles)
unset(GASCOMP_FLOAT_EVALUATION_EXACT CACHE)
block(SCOPE_FOR VARIABLES)
# Compiled only (never linked or run), so it works for cross builds too.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
list(JOIN gascomp_exactness_flags " " CMAKE_REQUIRED_FLAGS)
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_source_compiles([=[
#if defined(__i386__) || defined(__x86_64__) || defined(_M_IX86) || defined(_M_X64)
#if !defined(__SSE2_MATH__)
#error floating-point arithmetic outside the SSE2 registers
#endif
#endif
#if !defined(__FLT_EVAL_METHOD__) || __FLT_EVAL_METHOD__ != 0
#error float and double are not evaluated in their own precision
#endif
int main() { return 0; }
]=] GASCOMP_FLOAT_EVALUATION_EXACT)
endblock()
if(NOT GASCOMP_FLOAT_EVALUATION_EXACT)
  message(FATAL_ERROR
    "gascomp needs every float operation rounded once to single precision, but this target "
    "(${CMAKE_SYSTEM_PROCESSOR}, ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}, flags "
    "'${CMAKE_CXX_FLAGS}') evaluates floating-point arithmetic in excess precision: on 32-bit "
    "x86 without SSE2 that is the x87 unit's extended precision. Build for x86-64, or for a "
    "32-bit processor with SSE2 add its math: -DCMAKE_CXX_FLAGS=\"-msse2 -mfpmath=sse\".")
endif()
