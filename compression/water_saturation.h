#pragma once
// Pure water's saturation pressure over liquid (Wagner and Pruss 1993,
// 273.16-647.096 K) and over ice (the IAPWS 2011 sublimation equation,
// below 273.16 K), and the temperature at which water of a given partial
// pressure starts to condense. The gas is taken as an ideal mixture: the
// partial pressure y_w p against the pure-water value, without the
// enhancement factor of the other gases (which lowers the water a gas can
// hold at high pressure by a few per cent, so the dew point found here is
// slightly low there).
#include <optional>

namespace gascomp::compression {

inline constexpr double kWaterTripleK = 273.16;
inline constexpr double kWaterCriticalK = 647.096;

// Saturation (liquid) or sublimation (ice) pressure; empty above the
// critical temperature or below 190 K.
std::optional<double> water_saturation_pressure_Pa(double temperature_K);

// The dew (or frost) point of water at this partial pressure; empty when
// it lies outside 190 K to the critical temperature.
std::optional<double> water_dew_point_K(double partial_pressure_Pa);

}  // namespace gascomp::compression
