#pragma once
// The findings a stage or a train reports beside its numbers.
#include <optional>
#include <string>
#include <vector>

#include "compression/results.h"

namespace gascomp::compression {

void check_discharge_temperature(double temperature_K, std::optional<double> limit_K,
                                 const std::string& where, std::vector<Finding>& findings);
void check_driver_power(double power_W, std::optional<double> limit_W, const std::string& where,
                        std::vector<Finding>& findings);

}  // namespace gascomp::compression
