#pragma once

#include <optional>
#include <string_view>

#include "calc/report_layouts.h"

namespace gascomp {

// The calculation named by the keyword record: one of POLYTROPIC,
// polytropic, ADIABATIC or adiabatic from the first column, followed by
// nothing but blanks. Case is not folded and leading blanks do not match.
std::optional<CalculationType> recognise_calculation_type(std::string_view calculation_type);

}  // namespace gascomp
