/*
 * Compares a computed value with an optional limit and appends a finding when it is exceeded; a
 * missing limit or a value exactly on it adds nothing.
 */
#include "compression/findings.h"

#include <cstdio>

namespace gascomp::compression {

void check_discharge_temperature(double T, std::optional<double> limit, const std::string& where,
                                 std::vector<Finding>& findings) {
  if (!limit || T <= *limit) return;
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%sdischarge temperature %.2f K is above its limit %.2f K",
                where.c_str(), T, *limit);
  findings.push_back({"discharge_temperature_limit", buffer, T, *limit});
}

void check_driver_power(double power, std::optional<double> limit, const std::string& where,
                        std::vector<Finding>& findings) {
  if (!limit || power <= *limit) return;
  char buffer[160];
  // Only the text is in kW: 5200000 W reads as 5200 kW, while the finding keeps both numbers in W.
  std::snprintf(buffer, sizeof buffer, "%sshaft power %.6g kW is above the driver rating %.6g kW",
                where.c_str(), power / 1e3, *limit / 1e3);
  findings.push_back({"driver_power_limit", buffer, power, *limit});
}

}  // namespace gascomp::compression
