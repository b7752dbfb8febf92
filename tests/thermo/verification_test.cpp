// The published verification point: the 21-component gas at 400 K and 50 MPa.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/thermo/test_gases.h"
#include "thermo/state.h"

namespace gascomp::thermo {
namespace {

// One published quantity. The pointer to member lets a single loop compare every quantity. The
// scale follows from the units: d2p/drho2 in kPa/(mol/dm3)2 becomes SI with 1e3 / 1e6 = 1e-3,
// while in dp/drho the two factors of 1e3 cancel.
struct Expected {
  const char* what;
  double State::*field;
  double scale;  // published unit -> SI
  double value;  // published, in the model's units
  double tolerance;
};

// Published in mol/dm3, kPa, J/mol, K/kPa; the state is SI.
constexpr Expected kExpected[] = {
    {"rho", &State::density_mol_per_m3, 1e3, 12.79828626082062, 1e-12},
    {"Z", &State::compressibility, 1, 1.174690666383717, 1e-12},
    {"dp/drho", &State::dp_drho_T_Pa_m3_per_mol, 1, 7000.694030193327, 1e-12},
    {"d2p/drho2", &State::d2p_drho2_T_Pa_m6_per_mol2, 1e-3, 1129.526655214841, 1e-10},
    {"dp/dT", &State::dp_dT_rho_Pa_per_K, 1e3, 235.9832292593096, 1e-12},
    {"u", &State::internal_energy_J_per_mol, 1, -2746.492901212530, 1e-12},
    {"h", &State::enthalpy_J_per_mol, 1, 1160.280160510973, 1e-12},
    {"s", &State::entropy_J_per_mol_K, 1, -38.57590392409089, 1e-12},
    {"cv", &State::cv_J_per_mol_K, 1, 39.02948218156372, 1e-12},
    {"cp", &State::cp_J_per_mol_K, 1, 58.45522051000366, 1e-12},
    {"w", &State::speed_of_sound_m_per_s, 1, 714.4248840596024, 1e-12},
    {"g", &State::gibbs_energy_J_per_mol, 1, 16590.64173014733, 1e-12},
    {"muJT", &State::joule_thomson_K_per_Pa, 1e-3, 7.155629581480913e-05, 1e-12},
    {"kappa", &State::isentropic_exponent, 1, 2.683820255058032, 1e-12},
};

void expect_published(const State& state) {
  for (const Expected& e : kExpected) {
    const double want = e.value * e.scale;
    // The tolerance is relative. Without fabs the negative u and s would give a negative bound,
    // which no difference can meet.
    EXPECT_NEAR(state.*e.field, want, e.tolerance * std::fabs(want)) << e.what;
  }
}

TEST(VerificationPoint, AllQuantitiesAtTemperatureAndPressure) {
  const Mixture gas = testing::mixture_of(testing::kVerificationGas);
  // Checked before any state is computed, so an error in the composition shows up on its own.
  EXPECT_NEAR(gas.composition.molar_mass_g_per_mol, 20.5427445016, 1e-12 * 20.5427445016);
  const StateResult at = state_at_temperature_pressure(gas, 400, 50e6);
  // Stops here on a refusal, so that no state is compared after one.
  ASSERT_TRUE(at.ok()) << at.message;
  EXPECT_NEAR(at.state.molar_mass_kg_per_mol, 20.5427445016e-3, 1e-12 * 20.5427445016e-3);
  EXPECT_NEAR(at.state.pressure_Pa, 50e6, 1e-12 * 50e6);
  expect_published(at.state);
  EXPECT_EQ(at.range, RangeClass::extended);  // 50 MPa is beyond the normal 35 MPa
}

// The same point reached from the density, so the pressure is now a result to check. When this
// test passes and the one above fails, look first at how the density is found from the pressure.
TEST(VerificationPoint, AllQuantitiesAtTemperatureAndDensity) {
  const Mixture gas = testing::mixture_of(testing::kVerificationGas);
  // The factor 1e3 turns the published mol/dm3 into mol/m3.
  const StateResult at = state_at_temperature_density(gas, 400, 12.79828626082062e3);
  ASSERT_TRUE(at.ok()) << at.message;
  EXPECT_NEAR(at.state.pressure_Pa, 50e6, 1e-12 * 50e6);
  expect_published(at.state);
}

}  // namespace
}  // namespace gascomp::thermo
