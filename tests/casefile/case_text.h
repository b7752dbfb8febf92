#pragma once
// Small case files for the tests: the sections a test writes itself, at
// the top so that its line numbers are its own, then a minimal valid
// version of every required section it left out.
#include <string>
#include <string_view>

namespace gascomp::casefile::testing {

std::string case_text(std::string_view first);

}  // namespace gascomp::casefile::testing
