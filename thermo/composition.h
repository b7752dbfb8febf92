#pragma once
// A gas composition: mole fractions of the model's components, checked and
// normalised, from (name, amount) pairs or from text.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "thermo/components.h"
#include "thermo/status.h"

namespace gascomp::thermo {

enum class AmountBasis {
  fraction,   // amounts sum to 1
  percent,    // amounts sum to 100
  automatic,  // whichever of the two the sum is close to
};

struct NamedAmount {
  std::string_view name;
  double amount;
};

struct ComponentShare {
  ComponentIndex index;
  std::string_view name;
  double mole_fraction;
  double mass_fraction;
};

struct Composition {
  std::array<double, kComponentCount> mole_fractions{};  // normalised, model order
  double molar_mass_g_per_mol = 0;
  std::vector<ComponentShare> shares;  // the components present, in the order given
};

struct CompositionResult {
  Composition composition;
  Status status = Status::ok;
  std::string message;
  double sum = 0;  // of the amounts as given; 0 when an entry is refused
  bool ok() const { return status == Status::ok; }
};

// Amounts whose sum is within 1e-4 (relative) of 1 or 100 are normalised;
// otherwise, and for unknown, duplicate, negative, non-finite or missing
// entries, an error naming the entry.
CompositionResult make_composition(std::span<const NamedAmount> entries, AmountBasis basis);

// "methane=0.9, ethane=0.06, ..." (separators ',' or ';').
CompositionResult parse_composition_text(std::string_view text,
                                         AmountBasis basis = AmountBasis::automatic);

// A file body: one "name value" (or "name=value") per line, '#' starts a
// comment; the caller reads the file.
CompositionResult parse_composition_lines(std::string_view body,
                                          AmountBasis basis = AmountBasis::automatic);

}  // namespace gascomp::thermo
