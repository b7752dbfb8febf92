// The two compression models, bit for bit, and how they carry bad inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "calc/models.h"
#include "tests/support/float_bits.h"
#include "tests/support/worked_case.h"

namespace gascomp {
namespace {

using testing::bits_of;

using testing::worked_case;

CaseData adiabatic_case(float efficiency = 0.78f) {
  CaseData c = worked_case();
  c.adiabatic_efficiency = efficiency;
  return c;
}

// The polytropic model reads polytropic_efficiency instead, and overwrites adiabatic_efficiency
// with a result of its own.
CaseData polytropic_case(float efficiency = 0.78f) {
  CaseData c = worked_case();
  c.polytropic_efficiency = efficiency;
  return c;
}

// Compares bit patterns, so there is no tolerance, +0 and -0 differ, and a NaN equals a NaN with
// the same bits. A failure prints the patterns as integers, hence the added text of the
// expression.
#define EXPECT_BITS(actual, expected) EXPECT_EQ(bits_of(actual), bits_of(expected)) << #actual
// The fatal form, for loops over random inputs: the first mismatch ends the test instead of being
// repeated for thousands of records.
#define ASSERT_BITS(actual, expected) ASSERT_EQ(bits_of(actual), bits_of(expected)) << #actual

TEST(AdiabaticModel, WorkedCaseBitForBit) {
  CaseData c = adiabatic_case();
  compute_adiabatic(c);
  EXPECT_BITS(c.compression_ratio, 3.0f);
  EXPECT_BITS(c.average_compressibility, 0.9650000333786011f);
  EXPECT_BITS(c.adiabatic_head, 52512.7265625f);
  EXPECT_BITS(c.gas_horsepower, 1700.1011962890625f);
  // The losses come to 3 percent of the gas horsepower, 0.03 * 1700.101 = 51.003, and the brake
  // horsepower is the sum of the two, 1751.104.
  EXPECT_BITS(c.mechanical_losses, 51.00303649902344f);
  EXPECT_BITS(c.brake_horsepower, 1751.104248046875f);
  EXPECT_BITS(c.outlet_temperature, 235.82281494140625f);
  // With k = 1.3 and a polytropic efficiency of 0.75, (n - 1) / n is (0.3 / 1.3) / 0.75 = 0.3077,
  // so n = 1 / (1 - 0.3077) = 1.4444.
  EXPECT_BITS(c.polytropic_exponent, 1.4444444179534912f);
  EXPECT_BITS(c.calculated_adiabatic_efficiency, 0.7174756526947021f);
  EXPECT_BITS(c.polytropic_efficiency, 0.75f);
  // The two decided fields: work done by the polytropic formula with k,
  // and the efficiency turned into percent after the horsepower used it.
  EXPECT_BITS(c.work_done, 218047.328125f);
  EXPECT_BITS(c.adiabatic_efficiency, 0.78f * 100.0f);
  EXPECT_BITS(c.inlet_temperature, 80.0f);
  EXPECT_BITS(c.inlet_density, 0.0f);
  EXPECT_BITS(c.polytropic_head, 0.0f);
}

// In the worked case the comparison value is (3^0.2308 - 1) / (3^0.3077 - 1) = 0.2886 / 0.4022 =
// 0.7175. It takes in the pressure ratio, k and the polytropic exponent, so another adiabatic
// efficiency must not move a single bit.
TEST(AdiabaticModel, ComparisonEfficiencyDoesNotDependOnTheEfficiency) {
  CaseData a = adiabatic_case(0.78f);
  CaseData b = adiabatic_case(0.5f);
  compute_adiabatic(a);
  compute_adiabatic(b);
  EXPECT_BITS(a.calculated_adiabatic_efficiency, b.calculated_adiabatic_efficiency);
}

TEST(AdiabaticModel, KeepsTheInletTemperatureAsRead) {
  CaseData c = adiabatic_case();
  // Adding and subtracting 460 in single precision does not give 80.3 back. The worked case's 80
  // survives that round trip and would hide a model that writes the converted temperature to the
  // record.
  c.inlet_temperature = 80.3f;
  compute_adiabatic(c);
  EXPECT_BITS(c.inlet_temperature, 80.3f);
}

TEST(PolytropicModel, WorkedCaseBitForBit) {
  CaseData c = polytropic_case();
  compute_polytropic(c);
  EXPECT_BITS(c.inlet_density, 0.3258008360862732f);
  EXPECT_BITS(c.inlet_volumetric_flow, 2557.7998046875f);
  EXPECT_BITS(c.polytropic_exponent, 1.4201680421829224f);
  EXPECT_BITS(c.average_compressibility, 0.9650000333786011f);
  EXPECT_BITS(c.polytropic_head, 54517.97265625f);
  EXPECT_BITS(c.adiabatic_head, 52512.7265625f);
  EXPECT_BITS(c.gas_horsepower, 1765.021240234375f);
  EXPECT_BITS(c.mechanical_losses, 52.95063781738281f);
  EXPECT_BITS(c.brake_horsepower, 1817.971923828125f);
  // The inlet's 540 degrees Rankine times 3^0.2959 = 1.3841 gives 747.40, and 460 less is 287.40.
  // The adiabatic model raises 3 to 0.2308 instead and ends at 235.82.
  EXPECT_BITS(c.outlet_temperature, 287.4013671875f);
  EXPECT_BITS(c.outlet_density, 0.7283411026000977f);
  EXPECT_BITS(c.outlet_volumetric_flow, 1144.152587890625f);
  EXPECT_BITS(c.work_done, 243153.828125f);
  // The same quotient as the adiabatic model's comparison efficiency, here 0.2886 / 0.3841 =
  // 0.7513, but stored as a percentage in this field. calculated_adiabatic_efficiency is therefore
  // expected to be zero below.
  EXPECT_BITS(c.adiabatic_efficiency, 75.13104248046875f);
  EXPECT_BITS(c.polytropic_efficiency, 78.0f);
  EXPECT_BITS(c.inlet_temperature, 80.0f);
  EXPECT_BITS(c.compression_ratio, 3.0f);
  EXPECT_BITS(c.calculated_adiabatic_efficiency, 0.0f);
}

TEST(PolytropicModel, InletTemperatureComesBackThroughRankine) {
  CaseData c = polytropic_case();
  c.inlet_temperature = 80.3f;
  compute_polytropic(c);
  // Floats near 540 lie about 0.00006 apart, so 80.3 + 460 is rounded to 540.29999, and taking 460
  // off again exposes that rounding.
  EXPECT_BITS(c.inlet_temperature, 80.29998779296875f);
}

// At an efficiency of 1, (n - 1) / n reduces to (k - 1) / k, so n must come back as k and the
// polytropic results must collapse onto the adiabatic ones to the last bit. The lower limits of
// 1.05 keep the pressure ratio and k away from 1, where the efficiency is a NaN.
TEST(Models, UnitPolytropicEfficiencyMatchesTheAdiabaticModel) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> pressure(10.0f, 1000.0f);
  std::uniform_real_distribution<float> ratio(1.05f, 8.0f);
  std::uniform_real_distribution<float> k(1.05f, 1.67f);
  for (int n = 0; n < 2000; ++n) {
    CaseData gas = worked_case();
    gas.inlet_pressure = pressure(random);
    gas.outlet_pressure = gas.inlet_pressure * ratio(random);
    gas.specific_heat_ratio = k(random);
    CaseData adiabatic = gas;
    // Each model divides its head by its own efficiency to get the horsepower, so both must be 1
    // for the horsepowers to agree.
    adiabatic.adiabatic_efficiency = 1.0f;
    CaseData polytropic = gas;
    polytropic.polytropic_efficiency = 1.0f;
    compute_adiabatic(adiabatic);
    compute_polytropic(polytropic);
    ASSERT_BITS(polytropic.polytropic_exponent, gas.specific_heat_ratio);
    EXPECT_BITS(polytropic.polytropic_head, polytropic.adiabatic_head);
    EXPECT_BITS(polytropic.adiabatic_head, adiabatic.adiabatic_head);
    EXPECT_BITS(polytropic.outlet_temperature, adiabatic.outlet_temperature);
    EXPECT_BITS(polytropic.work_done, adiabatic.work_done);
    EXPECT_BITS(polytropic.gas_horsepower, adiabatic.gas_horsepower);
    EXPECT_BITS(polytropic.adiabatic_efficiency, 100.0f);
  }
}

// The adiabatic head must not depend on either efficiency, so the two records get separate draws
// while sharing the gas. The lowest temperature, -40, is still 420 degrees Rankine, which keeps
// the absolute temperature positive.
TEST(Models, AdiabaticHeadIsTheSameInBothModels) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> efficiency(0.5f, 0.95f);
  std::uniform_real_distribution<float> temperature(-40.0f, 300.0f);
  std::uniform_real_distribution<float> weight(2.0f, 60.0f);
  for (int n = 0; n < 2000; ++n) {
    CaseData gas = worked_case();
    gas.inlet_temperature = temperature(random);
    gas.molecular_weight = weight(random);
    CaseData adiabatic = gas;
    adiabatic.adiabatic_efficiency = efficiency(random);
    CaseData polytropic = gas;
    polytropic.polytropic_efficiency = efficiency(random);
    compute_adiabatic(adiabatic);
    compute_polytropic(polytropic);
    ASSERT_BITS(polytropic.adiabatic_head, adiabatic.adiabatic_head);
  }
}

// What a result is, for the failure tables.
enum class Kind { nan, plus_inf, minus_inf, zero, positive, negative };

// The order of the tests matters. A NaN fails every comparison and would fall through to negative,
// and an infinity would pass for positive or negative. Both zeros count as zero, so the tables do
// not tell +0 from -0.
Kind kind_of(float v) {
  if (std::isnan(v)) return Kind::nan;
  if (std::isinf(v)) return v > 0 ? Kind::plus_inf : Kind::minus_inf;
  if (v == 0.0f) return Kind::zero;
  return v > 0 ? Kind::positive : Kind::negative;
}

// One expected result: the member pointer lets a table row pick the field to read from any record,
// and the name is kept for the failure message.
struct Expect {
  float CaseData::*field;
  const char* name;
  Kind kind;
};

// `change` is a plain function pointer, so the lambdas in the tables must not capture anything.
// Fields left out of `results` are not checked.
struct FailureCase {
  const char* name;
  void (*change)(CaseData&);
  std::vector<Expect> results;
};

// Expands to two initialisers, so {F(work_done), nan} fills all three members of an Expect and the
// name cannot drift from the field.
#define F(field) &CaseData::field, #field

void check_failure_case(const FailureCase& c, const CaseData& record) {
  for (const Expect& e : c.results) {
    const float value = record.*e.field;
    EXPECT_EQ(kind_of(value), e.kind) << c.name << ": " << e.name << " = " << value;
    // A NaN made by an invalid operation is the processor's default one.
    if (e.kind == Kind::nan) {
      // The sign bit is part of the expectation: a quiet NaN with the pattern 0x7FC00000 would
      // fail here although kind_of accepts it.
      EXPECT_EQ(bits_of(value), 0xFFC00000u) << c.name << ": " << e.name;
    }
  }
}

TEST(AdiabaticModel, BadInputsFlowThroughAsIeeeValues) {
  const Kind nan = Kind::nan, inf = Kind::plus_inf, zero = Kind::zero, pos = Kind::positive,
             neg = Kind::negative;
  // With k = 1 the power is r^0 = 1, so a zero difference meets a division by k - 1 = 0 and the
  // head is a NaN. With r = 1 the heads are plain zeros and only the efficiency is 0 / 0. Below r
  // = 1 both of its terms are negative, so it stays positive. A NaN horsepower goes with
  // mechanical losses of zero, yet the brake horsepower is still a NaN.
  const FailureCase cases[] = {
      {"k = 1",
       [](CaseData& c) { c.specific_heat_ratio = 1.0f; },
       {{F(adiabatic_head), nan},
        {F(gas_horsepower), nan},
        {F(brake_horsepower), nan},
        {F(mechanical_losses), zero},
        {F(calculated_adiabatic_efficiency), nan},
        {F(work_done), nan}}},
      {"r = 1",
       [](CaseData& c) { c.outlet_pressure = c.inlet_pressure; },
       {{F(adiabatic_head), zero},
        {F(gas_horsepower), zero},
        {F(mechanical_losses), zero},
        {F(brake_horsepower), zero},
        {F(calculated_adiabatic_efficiency), nan},
        {F(work_done), zero}}},
      {"P2 < P1",
       [](CaseData& c) { c.outlet_pressure = 50.0f; },
       {{F(adiabatic_head), neg},
        {F(gas_horsepower), neg},
        {F(mechanical_losses), neg},
        {F(brake_horsepower), neg},
        {F(calculated_adiabatic_efficiency), pos}}},
      {"P2 = 0",
       [](CaseData& c) { c.outlet_pressure = 0.0f; },
       {{F(adiabatic_head), neg},
        {F(gas_horsepower), neg},
        {F(mechanical_losses), neg},
        {F(brake_horsepower), neg}}},
      {"negative ratio",
       [](CaseData& c) { c.outlet_pressure = -300.0f; },
       {{F(adiabatic_head), nan},
        {F(gas_horsepower), nan},
        {F(brake_horsepower), nan},
        {F(outlet_temperature), nan},
        {F(calculated_adiabatic_efficiency), nan},
        {F(mechanical_losses), zero}}},
      {"Ea = 0",
       [](CaseData& c) { c.adiabatic_efficiency = 0.0f; },
       {{F(gas_horsepower), inf}, {F(mechanical_losses), inf}, {F(brake_horsepower), inf}}},
      {"MW = 0",
       [](CaseData& c) { c.molecular_weight = 0.0f; },
       {{F(adiabatic_head), inf},
        {F(gas_horsepower), inf},
        {F(mechanical_losses), inf},
        {F(brake_horsepower), inf}}},
  };
  // Each case starts from a new record, so one bad input cannot leak into the next, and the change
  // must come before the model runs.
  for (const FailureCase& c : cases) {
    CaseData record = adiabatic_case();
    c.change(record);
    compute_adiabatic(record);
    check_failure_case(c, record);
  }

  // These results need exact values, which a Kind cannot express. For k = 1 the temperature factor
  // is 1, so the outlet temperature equals the inlet's.
  CaseData k1 = adiabatic_case();
  k1.specific_heat_ratio = 1.0f;
  compute_adiabatic(k1);
  EXPECT_BITS(k1.outlet_temperature, (80.0f + 460.0f) - 460.0f);
  CaseData p0 = adiabatic_case();
  p0.outlet_pressure = 0.0f;
  compute_adiabatic(p0);
  // Zero raised to a positive power is 0, so the outlet is at absolute zero, and the efficiency is
  // (0 - 1) / (0 - 1) = 1.
  EXPECT_BITS(p0.outlet_temperature, -460.0f);
  EXPECT_BITS(p0.calculated_adiabatic_efficiency, 1.0f);
}

TEST(PolytropicModel, BadInputsFlowThroughAsIeeeValues) {
  const Kind nan = Kind::nan, inf = Kind::plus_inf, zero = Kind::zero, pos = Kind::positive,
             neg = Kind::negative;
  // The inlet density and flow do not involve k, so they stay positive when the heads are NaNs.
  // Density is proportional to the molecular weight and inversely to the compressibility, and flow
  // is its reciprocal: MW = 0 gives density 0 and infinite flow, Z = 0 the reverse, at that end
  // only.
  const FailureCase cases[] = {
      {"k = 1",
       [](CaseData& c) { c.specific_heat_ratio = 1.0f; },
       {{F(polytropic_head), nan},
        {F(adiabatic_head), nan},
        {F(gas_horsepower), nan},
        {F(brake_horsepower), nan},
        {F(work_done), nan},
        {F(mechanical_losses), zero},
        {F(adiabatic_efficiency), nan},
        {F(inlet_density), pos},
        {F(inlet_volumetric_flow), pos},
        {F(outlet_density), pos},
        {F(outlet_volumetric_flow), pos}}},
      {"r = 1",
       [](CaseData& c) { c.outlet_pressure = c.inlet_pressure; },
       {{F(polytropic_head), zero},
        {F(adiabatic_head), zero},
        {F(gas_horsepower), zero},
        {F(mechanical_losses), zero},
        {F(brake_horsepower), zero},
        {F(work_done), zero},
        {F(adiabatic_efficiency), nan}}},
      {"P2 < P1",
       [](CaseData& c) { c.outlet_pressure = 50.0f; },
       {{F(polytropic_head), neg},
        {F(adiabatic_head), neg},
        {F(gas_horsepower), neg},
        {F(brake_horsepower), neg},
        {F(work_done), neg},
        {F(adiabatic_efficiency), pos}}},
      {"negative ratio",
       [](CaseData& c) { c.outlet_pressure = -300.0f; },
       {{F(adiabatic_efficiency), nan},
        {F(polytropic_head), nan},
        {F(adiabatic_head), nan},
        {F(gas_horsepower), nan},
        {F(brake_horsepower), nan},
        {F(outlet_temperature), nan},
        {F(outlet_density), nan},
        {F(outlet_volumetric_flow), nan},
        {F(work_done), nan},
        {F(mechanical_losses), zero}}},
      {"MW = 0",
       [](CaseData& c) { c.molecular_weight = 0.0f; },
       {{F(inlet_density), zero},
        {F(outlet_density), zero},
        {F(inlet_volumetric_flow), inf},
        {F(outlet_volumetric_flow), inf},
        {F(polytropic_head), inf},
        {F(adiabatic_head), inf},
        {F(gas_horsepower), inf},
        {F(mechanical_losses), inf},
        {F(brake_horsepower), inf},
        {F(work_done), inf}}},
      {"Z1 = 0",
       [](CaseData& c) { c.inlet_compressibility = 0.0f; },
       {{F(inlet_density), inf}, {F(inlet_volumetric_flow), zero}}},
      {"Z2 = 0",
       [](CaseData& c) { c.outlet_compressibility = 0.0f; },
       {{F(outlet_density), inf}, {F(outlet_volumetric_flow), zero}}},
  };
  for (const FailureCase& c : cases) {
    CaseData record = polytropic_case();
    c.change(record);
    compute_polytropic(record);
    check_failure_case(c, record);
  }

  // Pressure, compressibility and temperature are now equal at both ends, so only the constants
  // can separate the densities. The comparison is strict because a shared constant would make them
  // equal.
  CaseData same = polytropic_case();
  same.outlet_pressure = same.inlet_pressure;
  same.outlet_compressibility = same.inlet_compressibility;
  compute_polytropic(same);
  EXPECT_LT(same.outlet_density, same.inlet_density);  // the two gas constants differ
  EXPECT_BITS(same.outlet_temperature, (80.0f + 460.0f) - 460.0f);
}

// The forms without arguments read and write the record that program_case_data() refers to, so
// each half loads it first; the second load also clears the first model's results.
TEST(Models, NoArgumentFormsWorkOnTheProgramRecord) {
  program_case_data() = adiabatic_case();
  compute_adiabatic();
  EXPECT_BITS(program_case_data().adiabatic_head, 52512.7265625f);
  program_case_data() = polytropic_case();
  compute_polytropic();
  EXPECT_BITS(program_case_data().polytropic_head, 54517.97265625f);
  // The record outlives this test, so it is reset for whatever runs later in the same process. The
  // checks above are non-fatal, so a mismatch does not skip this.
  program_case_data() = CaseData{};
}

}  // namespace
}  // namespace gascomp
