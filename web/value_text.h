#pragma once

#include <string>

namespace gascomp::web {

// A value as the form shows it: the shortest decimal (up to 9 significant
// digits) that reads back to the same single-precision bits, exponent
// letter E, or INF, -INF, NaN, -NaN, which the case-file reader reads back
// to the same value.
std::string value_text(float value);

}  // namespace gascomp::web
