// Reads a case file, computes it and prints its result-file report; with
// --gas, computes the published verification state of the gas properties
// and says whether it matches; with --stage, computes a real-gas stage
// and prints its discharge temperature.
#include <gascomp/gascomp.hpp>

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

namespace {

int gas_state() {
  const gascomp::GasComposition gas = gascomp::read_gas_composition(
      "methane=0.77824,nitrogen=0.02,carbon dioxide=0.06,ethane=0.08,propane=0.03,"
      "isobutane=0.0015,n-butane=0.003,isopentane=0.0005,n-pentane=0.00165,n-hexane=0.00215,"
      "n-heptane=0.00088,n-octane=0.00024,n-nonane=0.00015,n-decane=0.00009,hydrogen=0.004,"
      "oxygen=0.005,carbon monoxide=0.002,water=0.0001,hydrogen sulfide=0.0025,helium=0.007,"
      "argon=0.001");
  const gascomp::GasState state = gascomp::gas_state_tp(gas, 400, 50e6);
  if (!state.ok()) {
    std::cerr << state.message << "\n";
    return 1;
  }
  std::cout.precision(17);
  std::cout << "density " << state.density_mol_per_m3 << " mol/m3, w "
            << state.speed_of_sound_m_per_s << " m/s\n";
  const bool matches = std::fabs(state.density_mol_per_m3 / 12798.28626082062 - 1) < 1e-10 &&
                       std::fabs(state.speed_of_sound_m_per_s / 714.4248840596024 - 1) < 1e-10;
  return matches ? 0 : 1;
}

// A pipeline gas from 5 to 10 MPa at 300 K, 2 kg/s, polytropic
// efficiency 0.8 by Schultz's method.
int stage() {
  gascomp::StageInputs inputs;
  inputs.gas = gascomp::equation_of_state_gas(gascomp::read_gas_composition(
      "methane=0.9,ethane=0.05,propane=0.02,nitrogen=0.01,carbon dioxide=0.02"));
  inputs.suction_pressure_Pa = 5e6;
  inputs.suction_temperature_K = 300;
  inputs.discharge_pressure_Pa = 10e6;
  inputs.mass_flow_kg_per_s = 2;
  inputs.efficiency = 0.8;
  inputs.method = gascomp::CompressionMethod::schultz;
  const gascomp::StageResult result = gascomp::run_stage(inputs);
  if (!result.ok()) {
    std::cerr << result.message << "\n";
    return 1;
  }
  std::cout.precision(17);
  std::cout << result.discharge.temperature_K << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (std::string_view(argv[1]) == "--gas") return gas_state();
  if (std::string_view(argv[1]) == "--stage") return stage();
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const gascomp::CaseText read = gascomp::read_case_text(text.str());
  if (!read.ok) {
    std::cerr << read.diagnostic;
    return 1;
  }
  const gascomp::CaseResults results = gascomp::compute(read.calculation, read.inputs);
  std::cout << gascomp::render_report(read.calculation, results, gascomp::ReportCopy::result_file,
                                      read.type_of_service);
  return 0;
}
