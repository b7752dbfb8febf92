#pragma once
// The polytropic head and efficiency of a stage from its end states, by the
// approximate methods: Schultz (with the isentropic discharge state),
// Huntington (three points, with a state on the path at the mean
// pressure), Sandberg-Colby and Mallen-Saville.
#include <string>

#include "compression/inputs.h"
#include "compression/status.h"
#include "thermo/mixture.h"
#include "thermo/properties.h"

namespace gascomp::compression {

struct SchultzValues {
  double polytropic_exponent = 0;  // n = ln(p2/p1) / ln(v1/v2)
  double isentropic_exponent = 0;  // ns, the same with v2s
  double factor = 0;               // f
  double head_J_per_kg = 0;
  double efficiency = 0;
};

SchultzValues schultz(const thermo::State& suction, const thermo::State& isentropic_discharge,
                      const thermo::State& discharge);

double sandberg_colby_head(const thermo::State& suction, const thermo::State& discharge);
double mallen_saville_head(const thermo::State& suction, const thermo::State& discharge);

struct PolytropicValues {
  double head_J_per_kg = 0;
  double efficiency = 0;
  Status status = Status::ok;
  std::string message;
  int states = 0;
  bool ok() const { return status == Status::ok; }
};

// Huntington: Z(p) = a + b p/p1 + c ln(p/p1) through the suction, the
// discharge and the path state at sqrt(p1 p2), whose temperature is
// iterated until its entropy lies where that Z(p) puts it.
PolytropicValues huntington(const thermo::Mixture& mixture, const thermo::State& suction,
                            const thermo::State& discharge);

// Any method but the reference path (which needs a root of its own).
PolytropicValues polytropic_from_states(const thermo::Mixture& mixture, Method method,
                                        const thermo::State& suction,
                                        const thermo::State& isentropic_discharge,
                                        const thermo::State& discharge);

}  // namespace gascomp::compression
