// The library's gas properties: the C++ and C calls give exactly thermo's
// own results at the published verification point, their flashes find
// its temperature again, and every error is a status with a message.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>
#include <vector>

#include "gascomp/gascomp.h"
#include "gascomp/gascomp.hpp"
#include "tests/thermo/test_gases.h"
#include "thermo/flash.h"
#include "thermo/mixture.h"
#include "thermo/state.h"

namespace gascomp {
namespace {

// Held as a std::string so the same text serves the C++ reader and, through data() and size(), the
// C create call, which takes a pointer and a length.
const std::string kGas(thermo::testing::kVerificationGas);

// Builds the reference mixture straight from thermo, bypassing the public interface. A parse
// failure is recorded with EXPECT, because gtest's ASSERT macros need a function that returns
// void; the mixture is therefore still made after a failed parse.
thermo::Mixture thermo_mixture(std::string_view text) {
  const thermo::CompositionResult composition = thermo::parse_composition_text(text);
  EXPECT_TRUE(composition.ok()) << composition.message;
  return thermo::make_mixture(composition.composition);
}

// A few of the values, the public ones against thermo's.
template <class Public>
void expect_same_state(const Public& got, const thermo::State& want) {
  // Exact equality is deliberate: the public call must hand on thermo's doubles bit for bit, so
  // even a last-digit difference from a conversion fails. Pressure is left out, and callers check
  // it themselves, since what it should equal depends on which inputs were given.
  EXPECT_EQ(got.temperature_K, want.temperature_K);
  EXPECT_EQ(got.density_mol_per_m3, want.density_mol_per_m3);
  EXPECT_EQ(got.compressibility, want.compressibility);
  EXPECT_EQ(got.enthalpy_J_per_mol, want.enthalpy_J_per_mol);
  EXPECT_EQ(got.entropy_J_per_mol_K, want.entropy_J_per_mol_K);
  EXPECT_EQ(got.cp_J_per_mol_K, want.cp_J_per_mol_K);
  EXPECT_EQ(got.speed_of_sound_m_per_s, want.speed_of_sound_m_per_s);
  EXPECT_EQ(got.joule_thomson_K_per_Pa, want.joule_thomson_K_per_Pa);
  EXPECT_EQ(got.dp_drho_T_Pa_m3_per_mol, want.dp_drho_T_Pa_m3_per_mol);
  EXPECT_EQ(got.d2p_drho2_T_Pa_m6_per_mol2, want.d2p_drho2_T_Pa_m6_per_mol2);
  EXPECT_EQ(got.enthalpy_J_per_kg, want.enthalpy_J_per_kg);
}

TEST(GasLibrary, CompositionFromTextAndFromPairsAgree) {
  // Fractions that sum to 1, with both separators mixed in one text; the pairs below give the same
  // gas as percentages that sum to 100.
  const GasComposition text = read_gas_composition("methane=0.9; ethane=0.06, CO2=0.04");
  const std::vector<GasAmount> amounts = {{"methane", 90}, {"ethane", 6}, {"CO2", 4}};
  const GasComposition pairs = make_gas_composition(amounts);
  ASSERT_TRUE(text.ok) << text.message;
  ASSERT_TRUE(pairs.ok) << pairs.message;
  // Written in percent like the pairs, so both start from the same numbers and can be compared
  // exactly below.
  const thermo::Mixture mixture = thermo_mixture("methane=90,ethane=6,CO2=4");
  // Thermo keeps g/mol and the public type kg/mol. Dividing by 1000 matters to the exact
  // comparison, as multiplying by 0.001 can round differently.
  EXPECT_EQ(pairs.molar_mass_kg_per_mol, mixture.composition.molar_mass_g_per_mol / 1000);
  // Both sizes are asserted before the loop, which would otherwise index past the end of a short
  // list.
  ASSERT_EQ(pairs.components.size(), 3u);
  ASSERT_EQ(text.components.size(), 3u);
  // The alias given as input comes back as the component's full name, in the place it had in the
  // input.
  EXPECT_EQ(pairs.components[2].name, "carbon dioxide");
  for (std::size_t n = 0; n < 3; ++n) {
    EXPECT_EQ(pairs.components[n].mole_fraction, mixture.composition.shares[n].mole_fraction);
    EXPECT_EQ(pairs.components[n].mass_fraction, mixture.composition.shares[n].mass_fraction);
    // A tolerance here because 0.06 and 6/100 reach the fraction by different arithmetic and may
    // differ in the last bits.
    EXPECT_NEAR(text.components[n].mole_fraction, pairs.components[n].mole_fraction, 1e-15);
  }
}

TEST(GasLibrary, VerificationPointIsThermosState) {
  const GasComposition gas = read_gas_composition(kGas);
  ASSERT_TRUE(gas.ok) << gas.message;
  const thermo::Mixture mixture = thermo_mixture(kGas);

  const thermo::StateResult want = thermo::state_at_temperature_pressure(mixture, 400, 50e6);
  ASSERT_TRUE(want.ok());
  const GasState tp = gas_state_tp(gas, 400, 50e6);
  ASSERT_TRUE(tp.ok()) << tp.message;
  expect_same_state(tp, want.state);
  EXPECT_EQ(tp.pressure_Pa, 50e6);  // as asked
  EXPECT_TRUE(tp.extended_range);   // 50 MPa: a warning
  // A successful state can carry a message too: here it is the extended-range warning, passed on
  // unchanged.
  EXPECT_EQ(tp.message, want.message);

  // Feeds the density just found back in. Pressure is now a computed result, so it is compared
  // with thermo's value at this density and not with the round 50e6.
  const thermo::StateResult at_density =
      thermo::state_at_temperature_density(mixture, 400, want.state.density_mol_per_m3);
  const GasState trho = gas_state_trho(gas, 400, want.state.density_mol_per_m3);
  ASSERT_TRUE(trho.ok()) << trho.message;
  expect_same_state(trho, at_density.state);
  EXPECT_EQ(trho.pressure_Pa, at_density.state.pressure_Pa);

  // The flashes: thermo's flash result exactly, and the temperature found again.
  const thermo::FlashResult ph =
      thermo::flash_pressure_enthalpy(mixture, 50e6, want.state.enthalpy_J_per_mol);
  const GasState from_h = gas_flash_ph(gas, 50e6, want.state.enthalpy_J_per_mol);
  ASSERT_TRUE(from_h.ok()) << from_h.message;
  expect_same_state(from_h, ph.result.state);
  // The flash has to solve for temperature, so it returns to 400 K within a tolerance, while its
  // agreement with thermo's own flash above stays exact.
  EXPECT_NEAR(from_h.temperature_K, 400, 1e-8);
  const thermo::FlashResult ps =
      thermo::flash_pressure_entropy(mixture, 50e6, want.state.entropy_J_per_mol_K);
  const GasState from_s = gas_flash_ps(gas, 50e6, want.state.entropy_J_per_mol_K);
  ASSERT_TRUE(from_s.ok()) << from_s.message;
  expect_same_state(from_s, ps.result.state);
  EXPECT_NEAR(from_s.temperature_K, 400, 1e-8);
}

TEST(GasLibrary, ErrorsAreStatusesWithMessages) {
  const GasComposition unknown = read_gas_composition("metane=1");
  EXPECT_FALSE(unknown.ok);
  EXPECT_NE(unknown.message.find("did you mean 'methane'"), std::string::npos) << unknown.message;
  const std::vector<GasAmount> off = {{"methane", 0.5}, {"ethane", 0.2}};
  // 0.5 + 0.2 = 0.7 is neither a whole in fractions nor in percent, so it is refused, not scaled
  // up, and the message states the sum.
  EXPECT_NE(make_gas_composition(off).message.find("sum to 0.7"), std::string::npos);

  // Every state of an unusable composition, or of none, is refused.
  const GasComposition never_made;
  // One composition failed to parse and the other is default-constructed; both must be refused by
  // the state call itself, without the caller testing ok first.
  for (const GasComposition* gas : {&unknown, &never_made}) {
    const GasState state = gas_state_tp(*gas, 300, 1e6);
    EXPECT_EQ(state.status, GasStatus::invalid_input);
    EXPECT_FALSE(state.message.empty());
    EXPECT_EQ(state.density_mol_per_m3, 0);
  }

  const GasComposition propane = read_gas_composition("propane=1");
  struct Case {
    GasState state;
    GasStatus status;
  };
  // Each row has one reason for refusal. At 300 K propane condenses near 10 bar, so 20e5 Pa (20
  // bar) has no gas phase; 800 K is too hot; 80 MPa is too high, though 50 MPa passed above with a
  // warning. Negative, NaN and infinite inputs are invalid. In the last row the entropy 0 is
  // finite, so the pressure of 1e9 Pa decides.
  for (const Case& c : {
           Case{gas_state_tp(propane, 300, 20e5), GasStatus::no_gas_phase},
           Case{gas_state_tp(propane, 800, 1e6), GasStatus::out_of_range},
           Case{gas_state_tp(propane, 300, 80e6), GasStatus::out_of_range},
           Case{gas_state_tp(propane, 300, -1), GasStatus::invalid_input},
           Case{gas_state_tp(propane, NAN, 1e6), GasStatus::invalid_input},
           Case{gas_state_trho(propane, 300, -5), GasStatus::invalid_input},
           Case{gas_flash_ph(propane, 1e5, INFINITY), GasStatus::invalid_input},
           Case{gas_flash_ps(propane, 1e9, 0), GasStatus::out_of_range},
       }) {
    EXPECT_EQ(c.state.status, c.status) << c.state.message;
    EXPECT_FALSE(c.state.message.empty());
    // Zero even where 300 K was asked for: a refused state does not echo its inputs.
    EXPECT_EQ(c.state.temperature_K, 0) << c.state.message;
  }
}

TEST(GasLibrary, LeavesTheCallersRoundingMode) {
  const GasComposition gas = read_gas_composition(kGas);
  const GasState nearest = gas_state_tp(gas, 400, 50e6);
  ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
  const GasState upward = gas_state_tp(gas, 400, 50e6);
  // An EXPECT, not an ASSERT, so a failure still reaches the next line, which restores the default
  // mode for the tests that follow.
  EXPECT_EQ(std::fegetround(), FE_UPWARD);
  std::fesetround(FE_TONEAREST);
  // Bit-equal results under both modes show that the caller's upward rounding does not leak into
  // the calculation.
  EXPECT_EQ(upward.density_mol_per_m3, nearest.density_mol_per_m3);
  EXPECT_EQ(upward.cp_J_per_mol_K, nearest.cp_J_per_mol_K);
}

// The C calls: the C++ values through the handle, and each error.
TEST(GasLibraryC, HandleGivesTheCppValuesAndRefusesBadArguments) {
  char message[512];
  gascomp_gas* gas = nullptr;
  ASSERT_EQ(gascomp_gas_create(kGas.data(), kGas.size(), &gas, message, sizeof message), GASCOMP_OK)
      << message;
  ASSERT_NE(gas, nullptr);
  // Success with nothing to warn about leaves an empty string in the buffer.
  EXPECT_STREQ(message, "");
  const GasComposition cpp = read_gas_composition(kGas);

  double molar_mass = 0;
  EXPECT_EQ(gascomp_gas_molar_mass(gas, &molar_mass), GASCOMP_OK);
  EXPECT_EQ(molar_mass, cpp.molar_mass_kg_per_mol);
  std::size_t count = 0;
  EXPECT_EQ(gascomp_gas_component_count(gas, &count), GASCOMP_OK);
  EXPECT_EQ(count, 21u);
  const char* name = nullptr;
  double mole = 0;
  double mass = 0;
  // With 21 components the valid indexes are 0 to 20; this reads the last, and index 21 further
  // down is the first one refused.
  EXPECT_EQ(gascomp_gas_component(gas, 20, &name, &mole, &mass), GASCOMP_OK);
  EXPECT_STREQ(name, "argon");
  EXPECT_EQ(mole, cpp.components[20].mole_fraction);
  EXPECT_EQ(mass, cpp.components[20].mass_fraction);
  EXPECT_EQ(gascomp_gas_component(gas, 21, &name, &mole, &mass), GASCOMP_INDEX_OUT_OF_RANGE);

  gascomp_gas_state state;
  EXPECT_EQ(gascomp_gas_state_tp(gas, 400, 50e6, &state, message, sizeof message), GASCOMP_OK);
  const GasState tp = gas_state_tp(cpp, 400, 50e6);
  EXPECT_EQ(state.density_mol_per_m3, tp.density_mol_per_m3);
  EXPECT_EQ(state.cp_J_per_mol_K, tp.cp_J_per_mol_K);
  EXPECT_EQ(state.dp_dT_rho_Pa_per_K, tp.dp_dT_rho_Pa_per_K);
  EXPECT_EQ(state.extended_range, 1);
  EXPECT_EQ(std::string(message), tp.message);
  // A null buffer with size 0 is accepted when the caller wants no message.
  EXPECT_EQ(gascomp_gas_state_trho(gas, 400, tp.density_mol_per_m3, &state, nullptr, 0),
            GASCOMP_OK);
  EXPECT_EQ(state.enthalpy_J_per_mol,
            gas_state_trho(cpp, 400, tp.density_mol_per_m3).enthalpy_J_per_mol);
  EXPECT_EQ(gascomp_gas_flash_ph(gas, 50e6, tp.enthalpy_J_per_mol, &state, nullptr, 0), GASCOMP_OK);
  EXPECT_EQ(state.temperature_K, gas_flash_ph(cpp, 50e6, tp.enthalpy_J_per_mol).temperature_K);
  EXPECT_EQ(gascomp_gas_flash_ps(gas, 50e6, tp.entropy_J_per_mol_K, &state, nullptr, 0),
            GASCOMP_OK);
  EXPECT_EQ(state.temperature_K, gas_flash_ps(cpp, 50e6, tp.entropy_J_per_mol_K).temperature_K);

  // A refused state: its status, its message (cut to fit), the state zeroed.
  char small[16];
  EXPECT_EQ(gascomp_gas_state_tp(gas, 800, 1e6, &state, small, sizeof small),
            GASCOMP_GAS_OUT_OF_RANGE);
  // Sixteen bytes hold 15 characters and the terminating zero, hence the first 15 of the full
  // message.
  EXPECT_EQ(std::string(small), gas_state_tp(cpp, 800, 1e6).message.substr(0, 15));
  // The struct still held the last flash's temperature, so zero proves the failed call overwrote
  // it.
  EXPECT_EQ(state.temperature_K, 0);
  gascomp_gas* propane = nullptr;
  ASSERT_EQ(gascomp_gas_create("propane=1", 9, &propane, nullptr, 0), GASCOMP_OK);
  EXPECT_EQ(gascomp_gas_state_tp(propane, 300, 20e5, &state, nullptr, 0), GASCOMP_GAS_NO_GAS_PHASE);
  gascomp_gas_free(propane);

  // Null arguments, and a composition that cannot be used.
  EXPECT_EQ(gascomp_gas_state_tp(nullptr, 400, 1e6, &state, nullptr, 0), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_gas_state_tp(gas, 400, 1e6, nullptr, nullptr, 0), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_gas_molar_mass(gas, nullptr), GASCOMP_NULL_ARGUMENT);
  EXPECT_EQ(gascomp_gas_create(nullptr, 3, &gas, nullptr, 0), GASCOMP_NULL_ARGUMENT);
  // Starts as a non-null pointer, never dereferenced, so that the null check below proves the
  // failed create cleared it.
  gascomp_gas* bad = reinterpret_cast<gascomp_gas*>(&count);
  EXPECT_EQ(gascomp_gas_create("metane=1", 8, &bad, message, sizeof message),
            GASCOMP_GAS_INVALID_INPUT);
  EXPECT_EQ(bad, nullptr);
  EXPECT_NE(std::string(message).find("did you mean 'methane'"), std::string::npos) << message;
  gascomp_gas_free(gas);
  // Freeing null must be harmless, so callers can free a handle whose creation failed.
  gascomp_gas_free(nullptr);
}

}  // namespace
}  // namespace gascomp
