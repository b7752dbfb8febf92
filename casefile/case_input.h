#pragma once
// A real-gas compressor case as read from its case file: every quantity
// checked and in SI units (Pa, K, kg/s, m^3/s, W, kg/mol, fractions).
#include <optional>
#include <vector>

#include "thermo/composition.h"

namespace gascomp::casefile {

// The textbook model: a perfect gas with a constant heat-capacity ratio and
// compressibility factor.
struct IdealGas {
  double k = 0.0;                      // cp/cv
  double molar_mass_kg_per_mol = 0.0;  //
  double z = 1.0;                      // compressibility factor
};

enum class GasModel { composition, ideal_gas };

struct Gas {
  GasModel model = GasModel::composition;
  thermo::Composition composition;  // the composition model's mixture
  IdealGas ideal_gas;               // the ideal-gas model's constants
};

enum class FlowKind {
  mass,             // value in kg/s
  standard_volume,  // value in m^3/s at the standard state below
  actual_volume,    // value in m^3/s at the inlet's pressure and temperature
};

struct Flow {
  FlowKind kind = FlowKind::mass;
  double value = 0.0;
  double standard_temperature_K = 0.0;  // standard_volume only
  double standard_pressure_Pa = 0.0;    // standard_volume only
};

// Moles per second of a standard volume flow, the gas taken as ideal at the
// standard state (n = p V / (R T)); a caller may divide by the gas's own
// compressibility factor there.
double standard_molar_flow_mol_per_s(const Flow& flow);

struct Inlet {
  double pressure_Pa = 0.0;
  double temperature_K = 0.0;
  Flow flow;
};

enum class EfficiencyKind { isentropic, polytropic };

struct Efficiency {
  EfficiencyKind kind = EfficiencyKind::polytropic;
  double fraction = 0.0;  // in (0, 1]
};

// How a stage is computed. An isentropic efficiency makes the stage
// isentropic; a polytropic one on the ideal-gas model is the textbook
// formula; on a composition one of the polytropic methods.
enum class Method {
  isentropic,
  textbook_ideal_gas,
  reference,  // the multistep polytropic path
  schultz,
  huntington,
  sandberg_colby,
  mallen_saville,
};

struct Cooler {
  double outlet_temperature_K = 0.0;
  double pressure_drop_Pa = 0.0;  // >= 0
};

enum class LossKind { fraction, fixed };

struct MechanicalLosses {
  LossKind kind = LossKind::fraction;
  double fraction = 0.0;  // of the shaft power, in [0, 1)
  double power_W = 0.0;   // fixed losses, >= 0
};

struct Limits {
  std::optional<double> discharge_temperature_K;
  std::optional<double> driver_power_W;
};

struct Measured {
  std::optional<double> discharge_temperature_K;
};

struct CaseInput {
  Gas gas;
  double atmosphere_Pa = 101325.0;  // the zero of the file's gauge pressures
  Inlet inlet;
  double discharge_pressure_Pa = 0.0;
  Efficiency efficiency;
  Method method = Method::reference;
  int stages = 1;
  // Strictly rising, between the inlet and discharge pressures; stages - 1
  // of them when given, empty when the file gives a number of stages.
  std::vector<double> interstage_pressures_Pa;
  // One per intercooler, in order: none or stages - 1.
  std::vector<Cooler> coolers;
  MechanicalLosses mechanical_losses;
  Limits limits;
  Measured measured;
};

}  // namespace gascomp::casefile
