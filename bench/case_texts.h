#pragma once

#include <string>

namespace gascomp::bench {

// Value groups as case files hold them: many cases' three groups, with the
// separators people write.
inline std::string case_value_texts(int cases) {
  static const char* const kGroups[] = {
      "25000.0, 14.7, 58.8\n",  "60.0, 1.3, 16.04\n",     "0.998, 0.985, 0.76\n",
      "100000 300.0   900.0\n", "90 1.26 18.9\n",         "0.96 0.93 0.78\n",
      "50000 100 300\n",        "80.35 1.2875 18.5042\n", "0.98 0.95 0.78\n",
  };
  std::string text;
  for (int n = 0; n < cases; ++n) {
    for (int g = 0; g < 3; ++g)
      text += kGroups[(n % 3) * 3 + g];
  }
  return text;
}

}  // namespace gascomp::bench
