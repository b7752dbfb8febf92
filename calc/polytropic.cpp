/*
 * Runs the polytropic model in place on one record, from exponent and ratio through heads, power
 * and losses to outlet state and work. Inputs are overwritten: the efficiency ends in percent, so
 * a second run on the same record needs it set again as a fraction.
 */
#include "calc/mechanical_losses.h"
#include "calc/models.h"
#include "calc/real_power.h"

namespace gascomp {

// Each line is one single-precision operation per sign, grouped as written.
void compute_polytropic(CaseData& c) {
  const float k = c.specific_heat_ratio;
  const float mw = c.molecular_weight;
  const float w = c.gas_flow_rate;
  const float ep = c.polytropic_efficiency;

  c.inlet_temperature = 460.0f + c.inlet_temperature;  // degrees Rankine until the end
  const float t1r = c.inlet_temperature;
  c.inlet_density = (mw * c.inlet_pressure) / ((10.73f * c.inlet_compressibility) * t1r);
  // With k = 1.4 and ep = 0.75 this is 1.05 / 0.65, about 1.615; (n - 1) / n then equals (k - 1) /
  // (k ep), about 0.381.
  const float n = (ep * k) / (1.0f + ((ep * k) - k));
  c.polytropic_exponent = n;
  const float r = c.outlet_pressure / c.inlet_pressure;
  c.compression_ratio = r;
  c.inlet_volumetric_flow = w / (60.0f * c.inlet_density);

  const float pk = real_power(r, (k - 1.0f) / k);
  const float pn = real_power(r, (n - 1.0f) / n);
  const float zav = 0.5f * (c.outlet_compressibility + c.inlet_compressibility);
  c.average_compressibility = zav;
  const float rt = ((1545.0f * zav) * t1r) / mw;
  // For r = 2 and the same k and ep, 0.219 / 0.302 gives about 0.725.
  const float ea = (pk - 1.0f) / (pn - 1.0f);
  c.adiabatic_efficiency = ea;

  // Both heads carry the average compressibility twice, once inside RT.
  c.polytropic_head = (((n / (n - 1.0f)) * (pn - 1.0f)) * rt) * zav;
  c.adiabatic_head = (((k / (k - 1.0f)) * (pk - 1.0f)) * rt) * zav;
  c.gas_horsepower = (w * c.polytropic_head) / (1980000.0f * ep);

  float loss_fraction = 0.0f;
  // Sets c.mechanical_losses, which the next line adds, so it has to follow the gas horsepower.
  compute_mechanical_losses(c, c.gas_horsepower, loss_fraction);
  c.brake_horsepower = c.mechanical_losses + c.gas_horsepower;

  const float t2r = t1r * pn;
  c.outlet_temperature = t2r;
  c.outlet_density = (mw * c.outlet_pressure) / ((10.732f * c.outlet_compressibility) * t2r);
  c.outlet_volumetric_flow = w / (60.0f * c.outlet_density);
  // The work follows the compression ratio times the absolute outlet temperature.
  c.work_done = ((144.0f * (10.732f / mw)) * (n / (n - 1.0f))) * ((r * t2r) * (pn - 1.0f));

  // Units change back only here, because the formulas above need absolute temperatures and
  // efficiencies as fractions.
  c.outlet_temperature = t2r - 460.0f;
  c.inlet_temperature = t1r - 460.0f;
  c.adiabatic_efficiency = ea * 100.0f;
  c.polytropic_efficiency = 100.0f * ep;
}

void compute_polytropic() {
  compute_polytropic(program_case_data());
}

}  // namespace gascomp
