#pragma once

// The Cody-Waite steps exactly as the algorithm states them: every named
// quantity rounded to single precision, every formula evaluated in double.
// real_power computes single operations on single-precision operands in
// single precision, which rounds identically; this copy checks that.

#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/power_tables.h"

namespace gascomp::testing {

inline float literal_cody_waite_power(float x, float y) {
  using namespace power_tables;
  const auto single = [](double t) { return static_cast<float>(t); };
  const auto reduce = [&](double t) { return single(std::trunc(16.0 * t) / 16.0); };
  int m = 0;
  const float g = std::frexp(x, &m);
  int p = 0;
  if (g <= kA1[8]) p = 8;
  if (kA1[p + 4] >= g) p += 4;
  if (kA1[p + 2] >= g) p += 2;
  const int j = p + 1;
  const double gd = g;
  const double a1 = kA1[j];
  const float s = single((gd - a1 - double{kA2[(j - 1) / 2]}) / (gd + a1));
  const float z = single(double{s} + double{s});
  const float v = single(double{z} * double{z});
  const float r = single(double{z} * (double{v} * kP1));
  const float big_s = single(double{r} * kLog2eMinus1 + double{r});
  const float u2 = single((double{big_s} + double{z} * kLog2eMinus1) + double{z});
  const float u1 = single((16.0 * m - j) / 16.0);
  const float y1 = reduce(y);
  const float y2 = single(double{y} - double{y1});
  float big_v = single(double{u2} * double{y} + double{y2} * double{u1});
  float v1 = reduce(big_v);
  float v2 = single(double{big_v} - double{v1});
  big_v = single(double{y1} * double{u1} + double{v1});
  if (std::isinf(big_v)) return big_v > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
  v1 = reduce(big_v);
  v2 = single((double{big_v} - double{v1}) + double{v2});
  const float v3 = reduce(v2);
  const double iv_exact = std::trunc(16.0 * (double{v1} + double{v3}));
  v2 = single(double{v2} - double{v3});
  if (iv_exact > 2046.0) return std::numeric_limits<float>::infinity();
  if (iv_exact < -2014.0) return 0.0f;
  auto iv = static_cast<std::int64_t>(iv_exact);
  if (v2 >= 0.0f) {
    ++iv;
    v2 = single(double{v2} - 0.0625);
  }
  const auto m_prime = static_cast<int>(iv / 16 + (iv > 0 ? 1 : 0));
  const auto j_prime = static_cast<int>(16 * m_prime - iv);
  const double w = v2;
  const float q = single(((kQ1 * w + kQ2) * w + kQ3) * w);
  const float sum = single(double{q} * kA1[j_prime] + kA1[j_prime]);
  return std::ldexp(sum, m_prime);
}

}  // namespace gascomp::testing
