#pragma once
// The states a computed run passes through, for drawing it on a
// temperature-entropy diagram: each stage's polytropic path from its
// suction to its discharge, and each intercooler's line from a stage's
// discharge to the next stage's suction. GERG-2008 entropies are the
// model's own (zero for the ideal gas at 298.15 K and 101.325 kPa); the
// ideal-gas model's are relative to the first stage's suction.
#include <string>
#include <vector>

#include "casefile/case_input.h"
#include "commands/run_calculation.h"

namespace gascomp::commands {

// States drawn along a stage path (one more than the segments) and along
// an intercooler.
inline constexpr int kStagePathSegments = 16;
inline constexpr int kCoolerPathSegments = 8;

struct PathPoint {
  double pressure_Pa = 0;
  double temperature_K = 0;
  double entropy_J_per_kg_K = 0;
};

// The path whose every small step has one efficiency, dh = v dp / eta_p,
// through the stage's end states: at pressures in equal ratios from the
// suction to the discharge. `polytropic_efficiency` is that path's: the
// stage's own for the textbook ideal gas and the reference method; for the
// other methods (and a stage given an isentropic efficiency) the one whose
// exact path ends at the stage's discharge, which differs from the stage's
// by the method's approximation.
struct StagePath {
  std::vector<PathPoint> points;  // the suction first, the discharge last
  double polytropic_efficiency = 0;
  // Why the states between could not be computed; `points` then holds the
  // two end states alone.
  std::string error;
};

// The cooler's states from its inlet to its outlet at temperatures in equal
// steps, the pressure falling in step with the temperature.
struct CoolerPath {
  std::vector<PathPoint> points;  // the inlet first, the outlet last
};

struct RunPaths {
  std::vector<StagePath> stages;    // of the stages computed, in order
  std::vector<CoolerPath> coolers;  // of the intercoolers computed: after stage 1, 2, ...
};

RunPaths run_paths(const casefile::CaseInput& input, const RunCalculation& run);

}  // namespace gascomp::commands
