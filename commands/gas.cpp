/*
 * Carries a request through in a fixed order: composition, atmosphere, states, then one mixture
 * against which each state is solved in turn. The atmosphere has to be settled before the states,
 * because gauge pressures are read relative to it. Both public evaluate functions share this path
 * and differ only in where the text of the states file comes from; run_gas adds the writing of the
 * outcome.
 */
#include "commands/gas.h"

#include "commands/command_io.h"
#include "thermo/mixture.h"
#include "units/unit_text.h"

namespace gascomp::commands {
namespace {

GasOutcome bad(std::string what, bool point_to_help = true) {
  GasOutcome outcome;
  outcome.status = ExitStatus::bad_argument;
  outcome.error = "gascomp: " + what + (point_to_help ? " (see gascomp gas --help)\n" : "\n");
  return outcome;
}

// The command with the states file's text `states_text` (read by the
// caller; null: the file is read here).
GasOutcome evaluate(const GasRequest& request, const std::string_view* states_text) {
  auto composition = read_gas_composition(request.composition);
  if (composition.index() == 1) return bad(std::get<1>(composition));

  units::Pressure atmosphere = units::kStandardAtmosphere;
  if (!request.atmosphere.empty()) {
    // The atmosphere is the zero of gauge pressures: itself absolute.
    auto read = units::read_pressure(
        request.atmosphere,
        {.default_unit = "kPa", .atmosphere = units::kStandardAtmosphere, .gauge_allowed = false});
    if (!read.ok()) return bad("--atmosphere: " + read.error.message);
    atmosphere = read.value;
  }

  std::vector<GasStateInput> states;
  if (!request.states_file.empty()) {
    std::string read;
    std::string_view body;
    // `body` is only a view, of the caller's text or of `read`, so `read` is declared outside the
    // branch to outlive the parse. The parsed states hold plain numbers and need neither
    // afterwards.
    if (states_text != nullptr) {
      body = *states_text;
    } else {
      auto text = read_text_file(request.states_file);
      if (text.index() == 1) return bad("--states: " + std::get<1>(text));
      read = std::move(std::get<0>(text));
      body = read;
    }
    auto parsed = parse_gas_states(request.states_file, body, atmosphere);
    if (parsed.index() == 1) return bad(std::get<1>(parsed), false);
    states = std::move(std::get<0>(parsed));
  } else {
    const auto temperature = units::read_temperature(request.temperature, {.default_unit = "K"});
    if (!temperature.ok()) return bad("--temperature: " + temperature.error.message);
    const auto pressure =
        units::read_pressure(request.pressure, {.default_unit = "kPa", .atmosphere = atmosphere});
    if (!pressure.ok()) return bad("--pressure: " + pressure.error.message);
    states.push_back({temperature.value.kelvin, pressure.value.pascals, 0});
  }

  const thermo::Mixture mixture = thermo::make_mixture(std::get<0>(composition));
  // Created after the last bad-argument return, so a refused argument can't leave a half-written
  // table in `out`.
  GasOutcome outcome;
  append_gas_start(outcome.out, request.format, mixture.composition);
  const bool numbered = !request.states_file.empty();
  for (std::size_t n = 0; n < states.size(); ++n) {
    const GasStateInput& state = states[n];
    thermo::StateResult result =
        thermo::state_at_temperature_pressure(mixture, state.temperature_K, state.pressure_Pa);
    // The state is the one asked for: its pressure as given, not as the
    // density found gives it back (within the solver's tolerance).
    if (result.ok()) result.state.pressure_Pa = state.pressure_Pa;
    // One refused state sets the status for the whole run, but the loop goes on: with three states
    // and the second refused, all three are still appended, and the third doesn't reset the
    // status.
    if (!result.ok()) outcome.status = ExitStatus::case_rejected;
    append_gas_state(outcome.out, request.format, numbered ? n + 1 : 0, request.states_file, state,
                     result);
  }
  return outcome;
}

}  // namespace

GasOutcome evaluate_gas(const GasRequest& request) {
  return evaluate(request, nullptr);
}

// The text is used only when `states_file` is not empty; with an empty name the temperature and
// pressure options are read instead.
GasOutcome evaluate_gas_text(std::string_view states_text, const GasRequest& request) {
  return evaluate(request, &states_text);
}

ExitStatus run_gas(const GasRequest& request) {
  return write_outcome(evaluate_gas(request));
}

}  // namespace gascomp::commands
