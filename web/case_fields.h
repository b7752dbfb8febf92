#pragma once

#include <string>
#include <string_view>

namespace gascomp::web {

// A real-gas case file's values for the page's form:
// {"ok":..,"errors":[{"line","column","key","message"},...],"fields":{PATH:VALUE,...}}.
// Every value the TOML text gives, by its path as the case file's errors
// name it ("inlet.pressure", "gas.composition.carbon dioxide",
// "cooler[0].outlet_temperature"), as written: strings as strings, numbers
// as numbers (infinities and NaN as their TOML text), arrays as arrays.
// The errors are those `gascomp run` reports for the file `name`; text
// that is not TOML has one error and no fields.
std::string case_fields(std::string_view text, std::string_view name);

}  // namespace gascomp::web
