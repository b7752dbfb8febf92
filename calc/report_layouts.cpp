#include "calc/report_layouts.h"

namespace gascomp {
namespace {

// Every value line: a skip of 5, the label from column 6, a tab to
// column 60 and the field. Lines of a block are split by record breaks.
constexpr LayoutItem kTextField = text_field();
constexpr LayoutItem kF12x3 = fixed_field(12, 3);
constexpr LayoutItem kF12x4 = fixed_field(12, 4);
constexpr LayoutItem kF8x3 = fixed_field(8, 3);
constexpr LayoutItem kF8x4 = fixed_field(8, 4);

constexpr ReportValue kType{};
constexpr ReportValue value(float CaseData::*field) {
  return {field};
}

// clang-format off
// ---- Adiabatic report ------------------------------------------------------

constexpr LayoutItem kAdiabaticTitle[] = {
    record_break(), record_break(), record_break(),
    skip(26), literal("ADIABATIC COMPRESSION CALCULATION"), record_break(),
    literal("*", 78),
};

constexpr LayoutItem kAdiabaticServiceFile[] = {
    skip(5), literal("TYPE OF SERVICE:"),       tab(60), kTextField, record_break(),
    skip(5), literal("GAS FLOWRATE, lb/hr.:"),  tab(60), kF12x3,     record_break(),
    skip(5), literal("INLET PRESSURE, psia:"),  tab(60), kF12x3,     record_break(),
    skip(5), literal("OUTLET PRESSURE, psia:"), tab(60), kF12x3,     record_break(),
    skip(5), literal("COMPRESSION RATIO:"),     tab(60), kF12x3,
};
constexpr LayoutItem kAdiabaticServiceConsole[] = {
    skip(5), literal("TYPE OF SERVICE:"),          tab(60), kTextField, record_break(),
    skip(5), literal("GAS FLOWRATE, lb/hr.:"),     tab(60), kF12x3,     record_break(),
    skip(5), literal("SUCTION PRESSURE, psia:"),   tab(60), kF12x3,     record_break(),
    skip(5), literal("DISCHARGE PRESSURE, psia:"), tab(60), kF12x3,     record_break(),
    skip(5), literal("COMPRESSION RATIO:"),        tab(60), kF12x3,
};
constexpr ReportValue kServiceValues[] = {
    kType, value(&CaseData::gas_flow_rate), value(&CaseData::inlet_pressure),
    value(&CaseData::outlet_pressure), value(&CaseData::compression_ratio),
};

constexpr LayoutItem kAdiabaticGas[] = {
    skip(5), literal("INLET TEMPERATURE, oF:"),                 tab(60), kF12x3, record_break(),
    skip(5), literal("RATIO OF SPECIFIC HEATS CAPACITIES, K:"), tab(60), kF12x3, record_break(),
    skip(5), literal("MOLECULAR WEIGHT OF GAS, lb/lb-mole:"),   tab(60), kF12x3,
};
constexpr ReportValue kAdiabaticGasValues[] = {
    value(&CaseData::inlet_temperature), value(&CaseData::specific_heat_ratio),
    value(&CaseData::molecular_weight),
};

constexpr LayoutItem kAdiabaticFactorsFile[] = {
    skip(5), literal("INLET COMPRESSIBILITY FACTOR, Z1:"),    tab(60), kF8x4, record_break(),
    skip(5), literal("OUTLET COMPRESSIBILITY FACTOR, Z2:"),   tab(60), kF8x4, record_break(),
    skip(5), literal("AVERAGE COMPRESSIBILITY FACTOR, ZAV:"), tab(60), kF8x4, record_break(),
    skip(5), literal("ADIABATIC EFFICIENCY, %:"),             tab(60), kF8x4,
};
constexpr ReportValue kAdiabaticFactorsFileValues[] = {
    value(&CaseData::inlet_compressibility), value(&CaseData::outlet_compressibility),
    value(&CaseData::average_compressibility), value(&CaseData::adiabatic_efficiency),
};
constexpr LayoutItem kAdiabaticFactorsConsole[] = {
    skip(5), literal("INLET COMPRESSIBILITY FACTOR, Z1:"),  tab(60), kF8x4, record_break(),
    skip(5), literal("OUTLET COMPRESSIBILITY FACTOR, Z2:"), tab(60), kF8x4, record_break(),
    skip(5), literal("ADIABATIC EFFICIENCY, %:"),           tab(60), kF8x4,
};
constexpr ReportValue kAdiabaticFactorsConsoleValues[] = {
    value(&CaseData::inlet_compressibility), value(&CaseData::outlet_compressibility),
    value(&CaseData::adiabatic_efficiency),
};

constexpr LayoutItem kAdiabaticComparison[] = {
    skip(5), literal("CALCULATED ADIABATIC EFFICIENCY FROM"), record_break(),
    skip(5), literal("POLYTROPIC EFFICIENCY:"), tab(60), kF12x3,
};
constexpr ReportValue kAdiabaticComparisonValues[] = {
    value(&CaseData::calculated_adiabatic_efficiency),
};

constexpr LayoutItem kAdiabaticHeadFile[] = {
    skip(5), literal("ADIABATIC HEAD, ft.:"),    tab(60), kF12x3, record_break(),
    skip(5), literal("OUTLET TEMPERATURE, oF:"), tab(60), kF12x3, record_break(),
    skip(5), literal("WORK DONE, ft.-lbf/lbm:"), tab(60), kF12x3, record_break(),
    skip(5), literal("GAS HORSEPOWER, hp:"),     tab(60), kF12x3,
};
constexpr LayoutItem kAdiabaticHeadConsole[] = {
    skip(5), literal("ADIABATIC HEAD, ft.:"),     tab(60), kF12x3, record_break(),
    skip(5), literal("OUTLET TEMPERATURE, oF:"),  tab(60), kF12x3, record_break(),
    skip(5), literal("WORK DONE, ft.- lbf/lbm:"), tab(60), kF12x3, record_break(),
    skip(5), literal("GAS HORSEPOWER, hp:"),      tab(60), kF12x3,
};
constexpr ReportValue kAdiabaticHeadValues[] = {
    value(&CaseData::adiabatic_head), value(&CaseData::outlet_temperature),
    value(&CaseData::work_done), value(&CaseData::gas_horsepower),
};

constexpr LayoutItem kMechanicalLosses[] = {
    skip(5), literal("MECHANICAL LOSSES, hp:"), tab(60), kF12x3,
};
constexpr ReportValue kMechanicalLossesValues[] = {value(&CaseData::mechanical_losses)};

constexpr LayoutItem kBrakeHorsepower[] = {
    skip(5), literal("TOTAL BRAKE HORSEPOWER, hp:"), tab(60), kF12x3,
};
constexpr ReportValue kBrakeHorsepowerValues[] = {value(&CaseData::brake_horsepower)};

constexpr LayoutItem kAdiabaticRuler[] = {literal(" "), literal("-", 78)};

constexpr ReportBlock kAdiabaticFileBlocks[] = {
    {kAdiabaticServiceFile, kServiceValues},
    {kAdiabaticGas, kAdiabaticGasValues},
    {kAdiabaticFactorsFile, kAdiabaticFactorsFileValues},
    {kAdiabaticComparison, kAdiabaticComparisonValues},
    {kAdiabaticHeadFile, kAdiabaticHeadValues},
    {kMechanicalLosses, kMechanicalLossesValues},
    {kBrakeHorsepower, kBrakeHorsepowerValues},
    {kAdiabaticRuler, {}},
};
constexpr ReportBlock kAdiabaticConsoleBlocks[] = {
    {kAdiabaticServiceConsole, kServiceValues},
    {kAdiabaticGas, kAdiabaticGasValues},
    {kAdiabaticFactorsConsole, kAdiabaticFactorsConsoleValues},
    {kAdiabaticComparison, kAdiabaticComparisonValues},
    {kAdiabaticHeadConsole, kAdiabaticHeadValues},
    {kMechanicalLosses, kMechanicalLossesValues},
    {kBrakeHorsepower, kBrakeHorsepowerValues},
    {kAdiabaticRuler, {}},
};

// ---- Polytropic report -----------------------------------------------------

constexpr LayoutItem kPolytropicTitle[] = {
    record_break(), record_break(), record_break(),
    skip(26), literal("POLYTROPIC COMPRESSION CALCULATION"), record_break(),
    literal("*", 78),
};

constexpr LayoutItem kPolytropicService[] = {
    skip(5), literal("TYPE OF SERVICE:"),       tab(60), kTextField, record_break(),
    skip(5), literal("GAS FLOWRATE, lb/hr.:"),  tab(60), kF12x3,     record_break(),
    skip(5), literal("INLET PRESSURE, psia:"),  tab(60), kF12x3,     record_break(),
    skip(5), literal("OUTLET PRESSURE, psia:"), tab(60), kF12x3,     record_break(),
    skip(5), literal("COMPRESSION RATIO:"),     tab(60), kF12x3,
};

constexpr LayoutItem kPolytropicGasFile[] = {
    skip(5), literal("INLET TEMPERATURE, oF:"),                tab(60), kF12x3, record_break(),
    skip(5), literal("POLYTROPIC EXPONENT, n:"),               tab(60), kF12x4, record_break(),
    skip(5), literal("RATIO OF SPECIFIC HEAT CAPACITIES, k:"), tab(60), kF12x4, record_break(),
    skip(5), literal("MOLECULAR WEIGHT OF GAS, lb/lb-mole:"),  tab(60), kF12x3,
};
constexpr LayoutItem kPolytropicGasConsole[] = {
    skip(5), literal("INLET TEMPERATURE, oF:"),                tab(60), kF12x3, record_break(),
    skip(5), literal("POLYTROPIC EXPONENT, n:"),               tab(60), kF12x3, record_break(),
    skip(5), literal("RATIO OF SPECIFIC HEAT CAPACITIES, k:"), tab(60), kF12x3, record_break(),
    skip(5), literal("MOLECULAR WEIGHT OF GAS, lb/lb-mole:"),  tab(60), kF12x3,
};
constexpr ReportValue kPolytropicGasValues[] = {
    value(&CaseData::inlet_temperature), value(&CaseData::polytropic_exponent),
    value(&CaseData::specific_heat_ratio), value(&CaseData::molecular_weight),
};

constexpr LayoutItem kPolytropicFlows[] = {
    skip(5), literal("INLET DENSITY, lbm/ft^3:"),               tab(60), kF12x4, record_break(),
    skip(5), literal("INLET VOLUMETRIC FLOW RATE, ft^3/min:"),  tab(60), kF12x3, record_break(),
    skip(5), literal("OUTLET DENSITY, lbm/ft^3:"),              tab(60), kF12x4, record_break(),
    skip(5), literal("OUTLET VOLUMETRIC FLOWRATE, ft^3/min.:"), tab(60), kF12x3,
};
constexpr ReportValue kPolytropicFlowsValues[] = {
    value(&CaseData::inlet_density), value(&CaseData::inlet_volumetric_flow),
    value(&CaseData::outlet_density), value(&CaseData::outlet_volumetric_flow),
};

constexpr LayoutItem kPolytropicFactorsFile[] = {
    skip(5), literal("INLET COMPRESSIBILITY FACTOR, Z1:"),     tab(60), kF8x4, record_break(),
    skip(5), literal("OUTLET COMPRESSIBILITY FACTOR, Z2:"),    tab(60), kF8x4, record_break(),
    skip(5), literal("AVERAGE COMPRESSIBILITY FACTOR,  ZAV:"), tab(60), kF8x4, record_break(),
    skip(5), literal("POLYTROPIC EFFICIENCY (%):"),            tab(60), kF8x3, record_break(),
    skip(5), literal("CALCULATED ADIABATIC EFFICIENCY (%):"),  tab(60), kF8x3,
};
constexpr LayoutItem kPolytropicFactorsConsole[] = {
    skip(5), literal("INLET COMPRESSIBILITY FACTOR, Z1:"),    tab(60), kF8x4, record_break(),
    skip(5), literal("OUTLET COMPRESSIBILITY FACTOR, Z2:"),   tab(60), kF8x4, record_break(),
    skip(5), literal("AVERAGE COMPRESSIBILITY FACTOR, ZAV:"), tab(60), kF8x4, record_break(),
    skip(5), literal("POLYTROPIC EFFICIENCY (%):"),           tab(60), kF8x3, record_break(),
    skip(5), literal("CALCULATED ADIABATIC EFFICIENCY (%):"), tab(60), kF8x3,
};
constexpr ReportValue kPolytropicFactorsValues[] = {
    value(&CaseData::inlet_compressibility), value(&CaseData::outlet_compressibility),
    value(&CaseData::average_compressibility), value(&CaseData::polytropic_efficiency),
    value(&CaseData::adiabatic_efficiency),
};

constexpr LayoutItem kPolytropicHeadsFile[] = {
    skip(5), literal("POLYTROPIC HEAD, ft:"),    tab(60), kF12x3, record_break(),
    skip(5), literal("ADIABATIC HEAD, ft:"),     tab(60), kF12x3, record_break(),
    skip(5), literal("OUTLET TEMPERATURE, oF:"), tab(60), kF12x3, record_break(),
    skip(5), literal("WORK DONE, ft.-lbf/lbm:"), tab(60), kF12x3, record_break(),
    skip(5), literal("GAS HORSEPOWER, hp:"),     tab(60), kF12x3,
};
constexpr LayoutItem kPolytropicHeadsConsole[] = {
    skip(5), literal("POLYTROPIC HEAD, ft:"),     tab(60), kF12x3, record_break(),
    skip(5), literal("ADIABATIC HEAD, ft:"),      tab(60), kF12x3, record_break(),
    skip(5), literal("OUTLET TEMPERATURE, oF:"),  tab(60), kF12x3, record_break(),
    skip(5), literal("WORK DONE, ft.- lbf/lbm:"), tab(60), kF12x3, record_break(),
    skip(5), literal("GAS HORSEPOWER, hp:"),      tab(60), kF12x3,
};
constexpr ReportValue kPolytropicHeadsValues[] = {
    value(&CaseData::polytropic_head), value(&CaseData::adiabatic_head),
    value(&CaseData::outlet_temperature), value(&CaseData::work_done),
    value(&CaseData::gas_horsepower),
};

constexpr LayoutItem kPolytropicPower[] = {
    skip(5), literal("MECHANICAL LOSSES, hp:"),      tab(60), kF12x3, record_break(),
    skip(5), literal("TOTAL BRAKE HORSEPOWER, hp:"), tab(60), kF12x3,
};
constexpr ReportValue kPolytropicPowerValues[] = {
    value(&CaseData::mechanical_losses), value(&CaseData::brake_horsepower),
};

constexpr LayoutItem kPolytropicRuler[] = {literal("-", 78)};

constexpr ReportBlock kPolytropicFileBlocks[] = {
    {kPolytropicService, kServiceValues},
    {kPolytropicGasFile, kPolytropicGasValues},
    {kPolytropicFlows, kPolytropicFlowsValues},
    {kPolytropicFactorsFile, kPolytropicFactorsValues},
    {kPolytropicHeadsFile, kPolytropicHeadsValues},
    {kPolytropicPower, kPolytropicPowerValues},
    {kPolytropicRuler, {}},
};
constexpr ReportBlock kPolytropicConsoleBlocks[] = {
    {kPolytropicService, kServiceValues},
    {kPolytropicGasConsole, kPolytropicGasValues},
    {kPolytropicFlows, kPolytropicFlowsValues},
    {kPolytropicFactorsConsole, kPolytropicFactorsValues},
    {kPolytropicHeadsConsole, kPolytropicHeadsValues},
    {kPolytropicPower, kPolytropicPowerValues},
    {kPolytropicRuler, {}},
};

constexpr Report kAdiabaticFileReport{kAdiabaticTitle, kAdiabaticFileBlocks};
constexpr Report kAdiabaticConsoleReport{kAdiabaticTitle, kAdiabaticConsoleBlocks};
constexpr Report kPolytropicFileReport{kPolytropicTitle, kPolytropicFileBlocks};
constexpr Report kPolytropicConsoleReport{kPolytropicTitle, kPolytropicConsoleBlocks};

// ---- Messages --------------------------------------------------------------

constexpr LayoutItem kDataFileMissing[] = {skip(3), literal("DATA FILE DOES NOT EXIST")};
constexpr LayoutItem kBadDataValue[] = {skip(3), literal("ERROR MESSAGE IN THE DATA VALUE")};

// clang-format on

// The report's size, counted from its layouts: a changed label or field
// cannot change a report without failing the build here.
constexpr LayoutSize measure_report(const Report& report) {
  constexpr int kCalculationTypeLength = 14;
  LayoutSize size = measure_layout(report.title, kCalculationTypeLength);
  for (const ReportBlock& block : report.results)
    size += measure_layout(block.layout, kCalculationTypeLength);
  return size;
}
static_assert(measure_report(kAdiabaticFileReport) == LayoutSize{26, 1644});
static_assert(measure_report(kAdiabaticConsoleReport) == LayoutSize{25, 1575});
static_assert(measure_report(kPolytropicFileReport) == LayoutSize{31, 2035});
static_assert(measure_report(kPolytropicConsoleReport) == LayoutSize{31, 2035});
static_assert(measure_layout(kDataFileMissing, 0) == LayoutSize{1, 29});
static_assert(measure_layout(kBadDataValue, 0) == LayoutSize{1, 36});

}  // namespace

const RecordLayout kDataFileMissingMessage = kDataFileMissing;
const RecordLayout kBadDataValueMessage = kBadDataValue;

const Report& report_layout(CalculationType type, ReportVariant variant) {
  const bool file = variant == ReportVariant::result_file;
  if (type == CalculationType::adiabatic) {
    return file ? kAdiabaticFileReport : kAdiabaticConsoleReport;
  }
  return file ? kPolytropicFileReport : kPolytropicConsoleReport;
}

}  // namespace gascomp
