#pragma once
// A case file's case computed: the flow turned into a mass flow, the case
// into a train of compression/ stages and coolers, and with a measured
// discharge temperature the last stage (the one ending at the case's
// discharge) evaluated from it instead, its efficiencies found.
#include <optional>
#include <string>

#include "casefile/case_input.h"
#include "compression/train.h"
#include "thermo/mixture.h"

namespace gascomp::commands {

// How the case's flow became a mass flow.
struct FlowConversion {
  double mass_flow_kg_per_s = 0;
  double molar_mass_kg_per_mol = 0;
  // A standard volume flow: the compressibility factor at the standard
  // state it was divided by, and whether the equation of state gave it
  // (otherwise 1: the ideal-gas molar volume; `note` says why, if the
  // equation of state refused the state).
  double standard_Z = 1;
  bool standard_Z_from_gas = false;
  std::string note;
  // An actual volume flow: the density at the inlet it was multiplied by.
  double inlet_density_kg_per_m3 = 0;
};

struct RunCalculation {
  FlowConversion flow;
  // The stages computed, in order: all of them when `train.ok()`; else
  // those before the refused one, and `train.message` names it.
  compression::TrainResult train;
  std::size_t stage_count = 0;  // the case's
  bool measured = false;        // the last stage is the measured one
  // The train as one: the first suction, the last discharge, the sums,
  // and the efficiencies as the summed heads over the summed enthalpy
  // rises. Meaningful when `train.ok()`.
  compression::StageResult total;
};

RunCalculation calculate_run(const casefile::CaseInput& input);

// The same with the gas's mixture already set up (null for the ideal-gas
// model): a sweep sets it up once for all its points of one composition.
RunCalculation calculate_run(const casefile::CaseInput& input, const thermo::Mixture* mixture);

}  // namespace gascomp::commands
