#pragma once
// Mixtures the thermo tests share.
#include <string_view>

#include "thermo/mixture.h"

namespace gascomp::thermo::testing {

// A mixture from "name=fraction,..." text; the test fails on a bad text.
Mixture mixture_of(std::string_view text);

// The 21-component gas of the published verification point.
inline constexpr std::string_view kVerificationGas =
    "methane=0.77824,nitrogen=0.02,carbon dioxide=0.06,ethane=0.08,propane=0.03,"
    "isobutane=0.0015,n-butane=0.003,isopentane=0.0005,n-pentane=0.00165,n-hexane=0.00215,"
    "n-heptane=0.00088,n-octane=0.00024,n-nonane=0.00015,n-decane=0.00009,hydrogen=0.004,"
    "oxygen=0.005,carbon monoxide=0.002,water=0.0001,hydrogen sulfide=0.0025,helium=0.007,"
    "argon=0.001";

inline constexpr std::string_view kPipelineGas =
    "methane=0.9,ethane=0.05,propane=0.02,nitrogen=0.01,CO2=0.02";

}  // namespace gascomp::thermo::testing
