#pragma once
// One compressor stage: from the suction state to the discharge pressure,
// for a given efficiency (predictive) or a measured discharge temperature
// (test form, giving the efficiencies).
#include "compression/inputs.h"
#include "compression/results.h"

namespace gascomp::compression {

StageResult run_stage(const StageInput& input);

// `input.efficiency.value` is ignored; its kind and the method say which
// polytropic efficiency is reported (both efficiencies always are).
StageResult evaluate_measured_stage(const StageInput& input, double discharge_temperature_K);

}  // namespace gascomp::compression
