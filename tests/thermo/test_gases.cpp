/*
 * Parses composition text and builds a Mixture from it; a bad text records a failure but still
 * reaches make_mixture.
 */
#include "tests/thermo/test_gases.h"

#include <gtest/gtest.h>

#include <string>

namespace gascomp::thermo::testing {

Mixture mixture_of(std::string_view text) {
  const CompositionResult parsed = parse_composition_text(text);
  EXPECT_TRUE(parsed.ok()) << parsed.message;
  return make_mixture(parsed.composition);
}

}  // namespace gascomp::thermo::testing
