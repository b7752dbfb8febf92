/*
 * Reads the list of intercoolers and checks its length against the number of stages. Each table
 * goes through read_cooler, which yields an outlet temperature and a pressure drop; good coolers
 * are appended in file order, while bad ones are reported and fail the whole. The count is
 * compared last, and only when the stages are known.
 */
#include <string>

#include "casefile/case_sections.h"

namespace gascomp::casefile {
namespace {

constexpr std::string_view kCoolerKeys[] = {"outlet_temperature", "pressure_drop"};

bool read_cooler(Reader& reader, const toml::table& table, const std::string& section,
                 Cooler& cooler) {
  check_keys(reader, table, section, kCoolerKeys);
  const std::optional<double> outlet =
      temperature_K(reader, table, section, "outlet_temperature", Need::required);
  const std::optional<units::PressureDifference> drop = quantity<units::PressureDifference>(
      reader, table, section, "pressure_drop", Need::optional, "pressure difference", "\"5 psi\"",
      units::read_pressure_difference);
  if (drop && !(drop->pascals >= 0.0)) {
    report(reader, table.get("pressure_drop")->source(), path(section, "pressure_drop"),
           "a cooler's pressure drop cannot be negative");
    return false;
  }
  // A missing drop is allowed, one that is present but unreadable is not.
  if (!outlet || (table.contains("pressure_drop") && !drop)) return false;
  // Without a drop the cooler counts as having none, 0 Pa.
  cooler = {*outlet, drop ? drop->pascals : 0.0};
  return true;
}

}  // namespace

bool read_coolers(Reader& reader, const toml::table& root, std::optional<int> stages,
                  std::vector<Cooler>& coolers) {
  const toml::node* node = root.get("cooler");
  if (!node) return true;
  const toml::array* list = node->as_array();
  if (!list) {
    report(reader, node->source(), "cooler",
           "write each intercooler as [[cooler]], one per intercooler, in order");
    return false;
  }
  bool whole = true;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string section = "cooler[" + std::to_string(i) + "]";
    const toml::node& element = *list->get(i);
    const toml::table* table = element.as_table();
    if (!table) {
      report(reader, element.source(), section,
             "expected a table with outlet_temperature and pressure_drop");
      whole = false;
      continue;
    }
    Cooler cooler;
    if (read_cooler(reader, *table, section, cooler))
      coolers.push_back(cooler);
    else
      whole = false;
  }
  if (!stages || list->empty()) return whole;
  // Intercoolers sit between stages, so three stages want two; the count is at least 1, which
  // keeps this from going below zero.
  const std::size_t wanted = static_cast<std::size_t>(*stages - 1);
  if (list->size() != wanted) {
    // Marks the first surplus cooler, or the last one when there are too few: three given for one
    // wanted points at index 1, one given for two wanted at index 0. The list is not empty here,
    // so size minus one cannot wrap.
    const toml::node& at = *list->get(std::min(wanted, list->size() - 1));
    std::string message = std::to_string(list->size()) +
                          (list->size() == 1 ? " cooler for " : " coolers for ") +
                          std::to_string(*stages) + (*stages == 1 ? " stage" : " stages");
    message += *stages == 1 ? ": a single stage has no intercooler"
                            : ": give one [[cooler]] per intercooler (" + std::to_string(wanted) +
                                  "), in order, or none";
    report(reader, at.source(), "cooler", std::move(message));
    return false;
  }
  return whole;
}

}  // namespace gascomp::casefile
