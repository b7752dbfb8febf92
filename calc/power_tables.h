#pragma once

// The tables and coefficients of the single-precision power algorithm of
// Cody and Waite, shared by real_power and its tests.


#include "platform/bit_cast.h"

namespace gascomp::power_tables {

// A1[i] = 2^(-i/16) rounded to single precision, i = 0 to 16.
inline constexpr float kA1[17] = {
    bit_cast<float>(0x3F800000u), bit_cast<float>(0x3F75257Du),
    bit_cast<float>(0x3F6AC0C7u), bit_cast<float>(0x3F60CCDFu),
    bit_cast<float>(0x3F5744FDu), bit_cast<float>(0x3F4E248Cu),
    bit_cast<float>(0x3F45672Au), bit_cast<float>(0x3F3D08A4u),
    bit_cast<float>(0x3F3504F3u), bit_cast<float>(0x3F2D583Fu),
    bit_cast<float>(0x3F25FED7u), bit_cast<float>(0x3F1EF532u),
    bit_cast<float>(0x3F1837F0u), bit_cast<float>(0x3F11C3D3u),
    bit_cast<float>(0x3F0B95C2u), bit_cast<float>(0x3F05AAC3u),
    bit_cast<float>(0x3F000000u),
};

// A2[i] = 2^(-(2i+1)/16) - A1[2i+1], the rounding error of each odd A1
// entry: the difference was taken in 60-digit decimal arithmetic and then
// rounded to the nearest single-precision value.
inline constexpr float kA2[8] = {
    bit_cast<float>(0x31A92436u),  //  4.9226641e-09
    bit_cast<float>(0xB19EAB59u),  // -4.6178852e-09
    bit_cast<float>(0x31A8FC24u),  //  4.9181086e-09
    bit_cast<float>(0xB2C14FE8u),  // -2.2504494e-08
    bit_cast<float>(0xB1ADEAF6u),  // -5.0616746e-09
    bit_cast<float>(0x32C12342u),  //  2.2484191e-08
    bit_cast<float>(0x32E75624u),  //  2.6931112e-08
    bit_cast<float>(0x32CF9891u),  //  2.4167351e-08
};

// Polynomial coefficients, as single-precision values.
inline constexpr double kP1 = 0.08335754f;  // log2 of (1+s)/(1-s), odd terms
inline constexpr double kLog2eMinus1 = 0.44269505f;
inline constexpr double kQ1 = 0.054360382f;  // 2^w - 1 on [-1/16, 0]
inline constexpr double kQ2 = 0.2401851f;
inline constexpr double kQ3 = 0.69314677f;

}  // namespace gascomp::power_tables
