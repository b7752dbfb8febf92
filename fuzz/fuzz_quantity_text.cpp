// Arbitrary text through the real-gas program's small readers: every
// kind of quantity with its unit, a composition (as a command-line value
// and as a file's lines), and a states file. Each must give a value or an
// error with a message, never crash, and a value must be finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "commands/gas_input.h"
#include "thermo/composition.h"
#include "units/unit_text.h"

namespace {

using namespace gascomp;

void check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "illegal outcome: %s\n", what);
    std::abort();
  }
}

template <class Quantity>
void read(std::string_view text,
          units::ReadQuantity<Quantity> (*reader)(std::string_view, units::ReadOptions)) {
  for (const std::string_view unit : {std::string_view(), std::string_view("kPa")}) {
    units::ReadOptions options;
    options.default_unit = unit;
    const units::ReadQuantity<Quantity> got = reader(text, options);
    check(got.ok() || !got.error.message.empty(), "a refusal without a message");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  read(text, units::read_temperature);
  read(text, units::read_pressure);
  read(text, units::read_pressure_difference);
  read(text, units::read_flow);
  read(text, units::read_power);
  read(text, units::read_fraction);
  read(text, units::read_molar_mass);
  if (const units::ReadQuantity<units::Pressure> p = units::read_pressure(text); p.ok()) {
    check(std::isfinite(p.value.pascals) && p.value.pascals > 0, "a pressure not above vacuum");
  }
  for (const thermo::CompositionResult& c :
       {thermo::parse_composition_text(text), thermo::parse_composition_lines(text)}) {
    if (!c.ok()) {
      check(!c.message.empty(), "a composition refused without a message");
      continue;
    }
    double sum = 0;
    for (const double x : c.composition.mole_fractions)
      sum += x;
    check(std::fabs(sum - 1) < 1e-12, "a composition that does not sum to one");
  }
  const auto states = commands::parse_gas_states("states.csv", text, units::kStandardAtmosphere);
  if (const auto* error = std::get_if<std::string>(&states)) {
    check(!error->empty(), "a states file refused without a message");
  }
  return 0;
}
