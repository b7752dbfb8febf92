/*
 * Holds the one table that decides which quantities of a state are written, in what order, and how
 * each is scaled from SI. Each entry pairs a key, a description and a unit with a lambda that
 * captures nothing, so it converts to the plain function pointer in GasQuantity. The scale and the
 * unit text belong together and must change together: 101325 Pa is divided by 1e3 to give 101.325
 * kPa, while a coefficient per pascal is multiplied, so 5e-6 K/Pa becomes 0.005 K/kPa. Quantities
 * without a dimension have an empty unit.
 */
#include "commands/gas_quantities.h"

#include <array>

namespace gascomp::commands {
namespace {

using thermo::State;

// Keys name their units; the two pressure derivatives are in kPa like
// pressure_kPa and per mol/dm3 like density_mol_per_dm3 (Pa m3/mol is
// numerically the same as kPa dm3/mol).
constexpr std::array kGasQuantities = {
    GasQuantity{{"temperature_K", "temperature", "K"},
                [](const State& s) { return s.temperature_K; }},
    GasQuantity{{"pressure_kPa", "pressure", "kPa"},
                [](const State& s) { return s.pressure_Pa / 1e3; }},
    GasQuantity{{"molar_mass_g_per_mol", "molar mass", "g/mol"},
                [](const State& s) { return s.molar_mass_kg_per_mol * 1e3; }},
    GasQuantity{{"density_mol_per_dm3", "molar density", "mol/dm3"},
                [](const State& s) { return s.density_mol_per_m3 / 1e3; }},
    GasQuantity{{"density_kg_per_m3", "mass density", "kg/m3"},
                [](const State& s) { return s.density_kg_per_m3; }},
    GasQuantity{{"Z", "compressibility factor", ""},
                [](const State& s) { return s.compressibility; }},
    GasQuantity{{"u_J_per_mol", "internal energy", "J/mol"},
                [](const State& s) { return s.internal_energy_J_per_mol; }},
    GasQuantity{{"h_J_per_mol", "enthalpy", "J/mol"},
                [](const State& s) { return s.enthalpy_J_per_mol; }},
    GasQuantity{{"s_J_per_mol_K", "entropy", "J/(mol K)"},
                [](const State& s) { return s.entropy_J_per_mol_K; }},
    GasQuantity{{"g_J_per_mol", "Gibbs energy", "J/mol"},
                [](const State& s) { return s.gibbs_energy_J_per_mol; }},
    GasQuantity{{"cv_J_per_mol_K", "isochoric heat capacity", "J/(mol K)"},
                [](const State& s) { return s.cv_J_per_mol_K; }},
    GasQuantity{{"cp_J_per_mol_K", "isobaric heat capacity", "J/(mol K)"},
                [](const State& s) { return s.cp_J_per_mol_K; }},
    GasQuantity{{"w_m_per_s", "speed of sound", "m/s"},
                [](const State& s) { return s.speed_of_sound_m_per_s; }},
    GasQuantity{{"kappa", "isentropic exponent", ""},
                [](const State& s) { return s.isentropic_exponent; }},
    GasQuantity{{"jt_K_per_kPa", "Joule-Thomson coefficient", "K/kPa"},
                [](const State& s) { return s.joule_thomson_K_per_Pa * 1e3; }},
    GasQuantity{{"dpdrho_T", "(dp/drho) at constant T", "kPa/(mol/dm3)"},
                [](const State& s) { return s.dp_drho_T_Pa_m3_per_mol; }},
    GasQuantity{{"dpdT_rho", "(dp/dT) at constant density", "kPa/K"},
                [](const State& s) { return s.dp_dT_rho_Pa_per_K / 1e3; }},
    GasQuantity{{"h_J_per_kg", "enthalpy per mass", "J/kg"},
                [](const State& s) { return s.enthalpy_J_per_kg; }},
    GasQuantity{{"s_J_per_kg_K", "entropy per mass", "J/(kg K)"},
                [](const State& s) { return s.entropy_J_per_kg_K; }},
};

}  // namespace

// The span views a constant array with static storage, so it stays valid for the whole run and
// nothing is copied. Inserting or moving an entry in the array shifts the CSV columns for the
// header and the rows at once, since both are written from this span.
std::span<const GasQuantity> gas_quantities() {
  return kGasQuantities;
}

}  // namespace gascomp::commands
