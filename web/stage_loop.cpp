/*
 * Repeats one fixed compressor stage calculation and adds up the shaft powers. Parsing the gas and
 * building the mixture happen once, before the loop, so the repeated work is run_stage alone.
 */
#include "stage_loop.h"

#include <string_view>

#include "compression/stage.h"
#include "thermo/composition.h"
#include "thermo/mixture.h"

namespace gascomp::web {
namespace {

// The amounts add up to 1, so changing one shifts the sum unless another makes up for it.
constexpr std::string_view kVerificationGas =
    "methane=0.77824,nitrogen=0.02,carbon dioxide=0.06,ethane=0.08,propane=0.03,"
    "isobutane=0.0015,n-butane=0.003,isopentane=0.0005,n-pentane=0.00165,n-hexane=0.00215,"
    "n-heptane=0.00088,n-octane=0.00024,n-nonane=0.00015,n-decane=0.00009,hydrogen=0.004,"
    "oxygen=0.005,carbon monoxide=0.002,water=0.0001,hydrogen sulfide=0.0025,helium=0.007,"
    "argon=0.001";

}  // namespace

double run_stage_loop(long count) {
  const thermo::CompositionResult gas = thermo::parse_composition_text(kVerificationGas);
  if (!gas.ok()) return -1;
  const thermo::Mixture mixture = thermo::make_mixture(gas.composition);
  compression::StageInput input;
  input.gas = compression::real_gas(mixture);
  input.suction_pressure_Pa = 30e5;
  input.suction_temperature_K = 300;
  input.discharge_pressure_Pa = 60e5;
  input.mass_flow_kg_per_s = 20;
  input.efficiency = {compression::EfficiencyKind::polytropic, 0.8};
  input.method = compression::Method::schultz;
  double sum = 0;
  for (long n = 0; n < count; ++n) {
    const compression::StageResult result = compression::run_stage(input);
    // A refusal discards the sum so far; a count of 0 or less never gets here and returns 0.
    if (!result.ok()) return -1;
    sum += result.shaft_power_W;
  }
  return sum;
}

}  // namespace gascomp::web
