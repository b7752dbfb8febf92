#pragma once
// The readers of the case file's sections, internal to casefile/. Each
// reports what is wrong through the Reader and returns whether its part
// of the case was read whole.
#include <optional>

#include "casefile/case_input.h"
#include "casefile/toml_fields.h"
#include "casefile/toml_guard.h"

namespace gascomp::casefile {

// [gas]: a composition or the ideal-gas model.
bool read_gas(Reader& reader, const toml::table& root, Gas& gas);

// [compressor]: efficiency, method, stages or interstage pressures,
// mechanical losses. The gas model and the end pressures, when known,
// check the method and the interstage pressures.
bool read_compressor(Reader& reader, const toml::table& root, std::optional<GasModel> model,
                     std::optional<double> inlet_Pa, std::optional<double> discharge_Pa,
                     CaseInput& input);

// [[cooler]]: one per intercooler, their number checked against `stages`
// when that is known.
bool read_coolers(Reader& reader, const toml::table& root, std::optional<int> stages,
                  std::vector<Cooler>& coolers);

// A plain number at `key` (an integer or a finite float).
std::optional<double> plain_number(Reader& reader, const toml::table& table,
                                   std::string_view section, std::string_view key, Need need,
                                   std::string_view example);

// The whole case from its parsed tree.
void read_root(Reader& reader, const toml::table& root, CaseInput& input);

// Errors in file order (line, then column), the order found kept otherwise.
void sort_errors(std::vector<CaseError>& errors);

// The errors' columns, of the text toml++ was given, as the file's.
void to_file_columns(const GuardedText& guarded, std::vector<CaseError>& errors);

// Inside a catch handler: the exception caught, as an error of the file.
void report_failure(std::string_view file_name, std::vector<CaseError>& errors);

}  // namespace gascomp::casefile
