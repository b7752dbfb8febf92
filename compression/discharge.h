#pragma once
// The discharge state for a given efficiency (predictive), and the
// polytropic efficiency of a given discharge state (test form).
#include <string>

#include "compression/inputs.h"
#include "compression/status.h"
#include "thermo/mixture.h"
#include "thermo/properties.h"

namespace gascomp::compression {

struct DischargeResult {
  thermo::State discharge;
  double polytropic_head_J_per_kg = 0;  // polytropic efficiencies only
  Status status = Status::ok;
  std::string message;
  int states = 0;
  bool ok() const { return status == Status::ok; }
};

// h2 = h1 + (h2s - h1) / eta_s, then T2 from (p2, h2).
DischargeResult discharge_for_isentropic_efficiency(const thermo::Mixture& mixture,
                                                    const thermo::State& suction,
                                                    const thermo::State& isentropic_discharge,
                                                    double efficiency);

// The reference integrates the path; the other methods solve for the T2 at
// p2 whose efficiency by the method is eta_p (bracketed above T2s, where
// every method gives 1).
DischargeResult discharge_for_polytropic_efficiency(const thermo::Mixture& mixture, Method method,
                                                    const thermo::State& suction,
                                                    const thermo::State& isentropic_discharge,
                                                    double efficiency);

struct EfficiencyResult {
  double efficiency = 0;
  double head_J_per_kg = 0;
  Status status = Status::ok;
  std::string message;
  int states = 0;
  bool ok() const { return status == Status::ok; }
};

// The polytropic efficiency and head by `method` of the stage that ended
// at `discharge`; for the reference, the eta_p whose path ends at its
// temperature (a bracketed root, to 1e-12).
EfficiencyResult polytropic_efficiency_of_discharge(const thermo::Mixture& mixture, Method method,
                                                    const thermo::State& suction,
                                                    const thermo::State& isentropic_discharge,
                                                    const thermo::State& discharge);

}  // namespace gascomp::compression
