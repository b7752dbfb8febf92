// Thermodynamic consistency of the properties on a table of states:
// each against differences of the quantities it derives from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "tests/thermo/test_gases.h"
#include "thermo/flash.h"
#include "thermo/gerg2008_tables.h"
#include "thermo/state.h"

namespace gascomp::thermo {
namespace {

struct Case {
  std::string_view gas;
  double T;
  double p;
};

constexpr Case kCases[] = {
    {"methane=1", 250, 5e6},
    {"methane=1", 300, 60e6},    // dense supercritical
    {"CO2=1", 320, 6e6},         // above the critical temperature
    {"nitrogen=1", 100, 0.5e6},  // below its vapour pressure
    {"methane=0.7,ethane=0.3", 300, 10e6},
    {"methane=0.6,hydrogen=0.4", 200, 20e6},
    {"nitrogen=0.5,n-hexane=0.5", 600, 2e6},
    {"nitrogen=0.78,oxygen=0.21,argon=0.01", 300, 30e6},
    {testing::kPipelineGas, 280, 7e6},
    {testing::kVerificationGas, 400, 50e6},
    {testing::kVerificationGas, 350, 0.5e6},
};

std::string name(const Case& c) {
  return std::string(c.gas.substr(0, 40)) + " at " + std::to_string(c.T) + " K, " +
         std::to_string(c.p) + " Pa";
}

State at_tp(const Mixture& m, double T, double p) {
  const StateResult r = state_at_temperature_pressure(m, T, p);
  EXPECT_TRUE(r.ok()) << r.message;
  return r.state;
}

State at_trho(const Mixture& m, double T, double rho) {
  const StateResult r = state_at_temperature_density(m, T, rho);
  EXPECT_TRUE(r.ok()) << r.message;
  return r.state;
}

void expect_relative(double got, double want, double tolerance, const char* what) {
  EXPECT_NEAR(got, want, tolerance * std::fabs(want)) << what;
}

TEST(Consistency, DerivativesAgainstDifferences) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(name(c));
    const Mixture m = testing::mixture_of(c.gas);
    const State s = at_tp(m, c.T, c.p);
    const double rho = s.density_mol_per_m3;
    const double dT = 1e-4 * c.T;
    const double drho = 1e-5 * rho;
    // At constant p: cp = dh/dT, cp/T = ds/dT.
    const State hot = at_tp(m, c.T + dT, c.p);
    const State cold = at_tp(m, c.T - dT, c.p);
    expect_relative(s.cp_J_per_mol_K, (hot.enthalpy_J_per_mol - cold.enthalpy_J_per_mol) / (2 * dT),
                    1e-6, "cp");
    expect_relative(s.cp_J_per_mol_K / c.T,
                    (hot.entropy_J_per_mol_K - cold.entropy_J_per_mol_K) / (2 * dT), 1e-6, "ds/dT");
    // At constant rho: (dp/dT), cv = du/dT.
    const State hot_v = at_trho(m, c.T + dT, rho);
    const State cold_v = at_trho(m, c.T - dT, rho);
    expect_relative(s.dp_dT_rho_Pa_per_K, (hot_v.pressure_Pa - cold_v.pressure_Pa) / (2 * dT), 1e-7,
                    "dp/dT");
    expect_relative(s.cv_J_per_mol_K,
                    (hot_v.internal_energy_J_per_mol - cold_v.internal_energy_J_per_mol) / (2 * dT),
                    1e-6, "cv");
    // At constant T: (dp/drho) and (d2p/drho2).
    const State dense = at_trho(m, c.T, rho + drho);
    const State thin = at_trho(m, c.T, rho - drho);
    expect_relative(s.dp_drho_T_Pa_m3_per_mol, (dense.pressure_Pa - thin.pressure_Pa) / (2 * drho),
                    1e-7, "dp/drho");
    expect_relative(s.d2p_drho2_T_Pa_m6_per_mol2,
                    (dense.dp_drho_T_Pa_m3_per_mol - thin.dp_drho_T_Pa_m3_per_mol) / (2 * drho),
                    1e-5, "d2p/drho2");
  }
}

TEST(Consistency, DefinitionsAndRelations) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(name(c));
    const Mixture m = testing::mixture_of(c.gas);
    const State s = at_tp(m, c.T, c.p);
    const double rho = s.density_mol_per_m3;
    const double scale = std::fabs(s.enthalpy_J_per_mol) + std::fabs(c.T * s.entropy_J_per_mol_K);
    // Gibbs-Helmholtz: g = h - T s; u = h - p/rho; Z = p/(rho R T).
    EXPECT_NEAR(s.gibbs_energy_J_per_mol, s.enthalpy_J_per_mol - c.T * s.entropy_J_per_mol_K,
                1e-12 * scale);
    EXPECT_NEAR(s.internal_energy_J_per_mol, s.enthalpy_J_per_mol - c.p / rho, 1e-12 * scale);
    expect_relative(s.compressibility, c.p / (rho * tables::kGasConstant * c.T), 1e-12, "Z");
    // Mass-based values are the molar ones over M.
    expect_relative(s.enthalpy_J_per_kg, s.enthalpy_J_per_mol / s.molar_mass_kg_per_mol, 1e-14,
                    "h per kg");
    expect_relative(s.density_kg_per_m3, rho * s.molar_mass_kg_per_mol, 1e-14, "rho per kg");
    // w^2 = (dp/d rho_mass) at constant s, along the isentrope through the state.
    const double dp = 1e-5 * c.p;
    const FlashResult up = flash_pressure_entropy(m, c.p + dp, s.entropy_J_per_mol_K);
    const FlashResult down = flash_pressure_entropy(m, c.p - dp, s.entropy_J_per_mol_K);
    ASSERT_TRUE(up.ok() && down.ok()) << up.result.message << down.result.message;
    const double w2 =
        2 * dp / (up.result.state.density_kg_per_m3 - down.result.state.density_kg_per_m3);
    expect_relative(s.speed_of_sound_m_per_s, std::sqrt(w2), 1e-6, "w");
    // kappa = (rho/p) w^2 in mass units; mu_JT = (T dv/dT - v)/cp at constant p.
    expect_relative(s.isentropic_exponent, s.density_kg_per_m3 / c.p * w2, 1e-6, "kappa");
    const double dT = 1e-4 * c.T;
    const double v_hot = 1 / at_tp(m, c.T + dT, c.p).density_mol_per_m3;
    const double v_cold = 1 / at_tp(m, c.T - dT, c.p).density_mol_per_m3;
    const double mu = (c.T * (v_hot - v_cold) / (2 * dT) - 1 / rho) / s.cp_J_per_mol_K;
    EXPECT_NEAR(s.joule_thomson_K_per_Pa, mu, 1e-6 * std::fabs(mu) + 1e-14) << "mu_JT";
  }
}

TEST(Consistency, IdealGasLimitAndReferenceState) {
  constexpr double R = tables::kGasConstant;
  for (std::string_view gas : {std::string_view("methane=1"), std::string_view("helium=1"),
                               testing::kPipelineGas, testing::kVerificationGas}) {
    SCOPED_TRACE(gas);
    const Mixture m = testing::mixture_of(gas);
    // At 298.15 K and 1 Pa the gas is ideal to about 1e-8: h = 0 and
    // s = -R ln(p/p0) - R sum x ln x by the reference state.
    const State s = at_tp(m, 298.15, 1);
    double mixing = 0;
    for (const ComponentShare& c : m.composition.shares) {
      mixing -= R * c.mole_fraction * std::log(c.mole_fraction);
    }
    EXPECT_NEAR(s.compressibility, 1, 1e-7);
    EXPECT_NEAR(s.enthalpy_J_per_mol, 0, 5e-4);
    EXPECT_NEAR(s.entropy_J_per_mol_K, -R * std::log(1 / 101325.0) + mixing, 1e-6);
    EXPECT_NEAR(s.cp_J_per_mol_K - s.cv_J_per_mol_K, R, 1e-5);
    const double w_ideal =
        std::sqrt(s.cp_J_per_mol_K / s.cv_J_per_mol_K * R * 298.15 / s.molar_mass_kg_per_mol);
    EXPECT_NEAR(s.speed_of_sound_m_per_s, w_ideal, 1e-6 * w_ideal);
    // The Joule-Thomson coefficient tends to (T dB/dT - B)/cp, not 0 or
    // infinity: the same at 1 Pa as at 1e-25 Pa and at 1e-200 Pa.
    for (double p : {1e-25, 1e-200}) {
      const State low = at_tp(m, 298.15, p);
      EXPECT_NEAR(low.joule_thomson_K_per_Pa, s.joule_thomson_K_per_Pa,
                  1e-6 * std::fabs(s.joule_thomson_K_per_Pa))
          << p << " Pa";
    }
  }
}

}  // namespace
}  // namespace gascomp::thermo
