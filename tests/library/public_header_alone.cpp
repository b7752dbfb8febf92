// The public C++ header on its own: nothing before it, nothing internal.
#include "gascomp/gascomp.hpp"

namespace gascomp::testing {

// Uses every declaration, so the header alone must declare them all.
std::string report_of_alone_header(const CaseInputs& inputs) {
  const CaseResults results = compute(Calculation::polytropic, inputs);
  const CaseText read = read_case_text("");
  return render_report(Calculation::polytropic, results, ReportCopy::console) + read.message +
         version();
}

double discharge_of_alone_header(const StageInputs& stage, const TrainInputs& train) {
  const StageResult predicted = run_stage(stage);
  const StageResult measured = evaluate_measured_stage(stage, 400);
  const TrainResult trained = run_train(train);
  return predicted.discharge.temperature_K + measured.polytropic_efficiency +
         trained.shaft_power_W + ideal_gas(1.4, 0.029).compressibility;
}

}  // namespace gascomp::testing
