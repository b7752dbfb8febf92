#include "calc/mechanical_losses.h"
#include "calc/models.h"
#include "calc/real_power.h"

namespace gascomp {

// Each line is one single-precision operation per sign, grouped as written.
void compute_adiabatic(CaseData& c) {
  const float k = c.specific_heat_ratio;
  const float mw = c.molecular_weight;

  const float r = c.outlet_pressure / c.inlet_pressure;
  c.compression_ratio = r;
  const float zav = 0.5f * (c.outlet_compressibility + c.inlet_compressibility);
  c.average_compressibility = zav;
  const float t1r = 460.0f + c.inlet_temperature;  // absolute; inlet_temperature stays as read
  c.polytropic_efficiency = 0.75f;

  const float ek = (k - 1.0f) / k;
  const float pk = real_power(r, ek);
  const float rt = ((1545.0f * zav) * t1r) / mw;
  // The average compressibility enters twice: inside RT and as last factor.
  c.adiabatic_head = (rt * ((k / (k - 1.0f)) * (pk - 1.0f))) * zav;
  c.gas_horsepower = (c.gas_flow_rate * c.adiabatic_head) / (1980000.0f * c.adiabatic_efficiency);

  float loss_fraction = 0.0f;
  compute_mechanical_losses(c, c.gas_horsepower, loss_fraction);
  c.brake_horsepower = c.mechanical_losses + c.gas_horsepower;
  c.outlet_temperature = (t1r * pk) - 460.0f;

  const float ep = c.polytropic_efficiency;
  const float n = (ep * k) / (1.0f + ((ep * k) - k));
  c.polytropic_exponent = n;
  const float en = (n - 1.0f) / n;
  const float pn = real_power(r, en);
  c.calculated_adiabatic_efficiency = (pk - 1.0f) / (pn - 1.0f);

  // Work done, by the polytropic formula with the isentropic exponent.
  const float t2r = t1r * pk;
  c.work_done = ((144.0f * (10.732f / mw)) * (k / (k - 1.0f))) * ((r * t2r) * (pk - 1.0f));

  // The report shows the efficiency in percent; the horsepower used the fraction.
  c.adiabatic_efficiency = c.adiabatic_efficiency * 100.0f;
}

void compute_adiabatic() {
  compute_adiabatic(program_case_data());
}

}  // namespace gascomp
