#pragma once

#include <cstddef>
#include <string_view>

namespace gascomp::web {

// The engine's work for one case, `count` times: the case text read by the
// program's reader, the model run and both report copies rendered, all
// through the public library. Returns the bytes rendered (so that none of
// the work can be left out), 0 if the case is rejected. The speed test runs
// it compiled to WebAssembly and natively.
std::size_t run_case_loop(std::string_view case_text, long count);

}  // namespace gascomp::web
