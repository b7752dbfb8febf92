#include "calc/report_layouts.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "textio/fixed_field_writer.h"
#include "textio/layout_size.h"

namespace gascomp {
namespace {

// Every value line: a skip of 5, the label from column 6, a tab to
// column 60 and the field. Lines of a block are split by record breaks.
constexpr LayoutItem kTextField = text_field();
// The first number is the width in columns, the second the decimals. A 12-wide value line takes 59
// columns before the field, 12 for the field and 2 bytes to end the record, 73 in all; an 8-wide
// one takes 69.
constexpr LayoutItem kF12x3 = fixed_field(12, 3);
constexpr LayoutItem kF12x4 = fixed_field(12, 4);
constexpr LayoutItem kF8x3 = fixed_field(8, 3);
constexpr LayoutItem kF8x4 = fixed_field(8, 4);

// Its member pointer is null, which field_value in report.cpp takes as a request for the
// calculation type text.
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

// Four breaks split the block into five records. There is no break after the last line, because
// the end of the block ends that record and a further break would add an empty one.
constexpr LayoutItem kAdiabaticServiceFile[] = {
    skip(5), literal("TYPE OF SERVICE:"),       tab(60), kTextField, record_break(),
    skip(5), literal("GAS FLOWRATE, lb/hr.:"),  tab(60), kF12x3,     record_break(),
    skip(5), literal("INLET PRESSURE, psia:"),  tab(60), kF12x3,     record_break(),
    skip(5), literal("OUTLET PRESSURE, psia:"), tab(60), kF12x3,     record_break(),
    skip(5), literal("COMPRESSION RATIO:"),     tab(60), kF12x3,
};
// Says suction and discharge where the file variant says inlet and outlet. The fields are the same
// in number and order, so both use kServiceValues.
constexpr LayoutItem kAdiabaticServiceConsole[] = {
    skip(5), literal("TYPE OF SERVICE:"),          tab(60), kTextField, record_break(),
    skip(5), literal("GAS FLOWRATE, lb/hr.:"),     tab(60), kF12x3,     record_break(),
    skip(5), literal("SUCTION PRESSURE, psia:"),   tab(60), kF12x3,     record_break(),
    skip(5), literal("DISCHARGE PRESSURE, psia:"), tab(60), kF12x3,     record_break(),
    skip(5), literal("COMPRESSION RATIO:"),        tab(60), kF12x3,
};
// Used by both adiabatic service blocks and by the polytropic one, so a change of order or count
// here must be made in all three layouts. kType comes first to meet the text field on the first
// line.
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

// The file variant has a line for the average factor that the console variant lacks, so each needs
// its own value list.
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
// Pairing these three fields with the file variant's four values would fail the build in
// count_values.
constexpr LayoutItem kAdiabaticFactorsConsole[] = {
    skip(5), literal("INLET COMPRESSIBILITY FACTOR, Z1:"),  tab(60), kF8x4, record_break(),
    skip(5), literal("OUTLET COMPRESSIBILITY FACTOR, Z2:"), tab(60), kF8x4, record_break(),
    skip(5), literal("ADIABATIC EFFICIENCY, %:"),           tab(60), kF8x4,
};
constexpr ReportValue kAdiabaticFactorsConsoleValues[] = {
    value(&CaseData::inlet_compressibility), value(&CaseData::outlet_compressibility),
    value(&CaseData::adiabatic_efficiency),
};

// One label spread over two records. The first has no field, so the block has two lines but a
// single value.
constexpr LayoutItem kAdiabaticComparison[] = {
    skip(5), literal("CALCULATED ADIABATIC EFFICIENCY FROM"), record_break(),
    skip(5), literal("POLYTROPIC EFFICIENCY:"), tab(60), kF12x3,
};
constexpr ReportValue kAdiabaticComparisonValues[] = {
    value(&CaseData::calculated_adiabatic_efficiency),
};

// Differs from the console block only in the blank inside the unit of work done, so one value list
// serves both.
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

// Losses and brake horsepower are separate blocks here and one block in the polytropic report. The
// lines come out alike, since the end of a block ends a record just as a break does.
constexpr LayoutItem kMechanicalLosses[] = {
    skip(5), literal("MECHANICAL LOSSES, hp:"), tab(60), kF12x3,
};
constexpr ReportValue kMechanicalLossesValues[] = {value(&CaseData::mechanical_losses)};

constexpr LayoutItem kBrakeHorsepower[] = {
    skip(5), literal("TOTAL BRAKE HORSEPOWER, hp:"), tab(60), kF12x3,
};
constexpr ReportValue kBrakeHorsepowerValues[] = {value(&CaseData::brake_horsepower)};

constexpr LayoutItem kAdiabaticRuler[] = {literal(" "), literal("-", 78)};

// The order of blocks is the order of writing and also numbers the fields in PreparedResults:
// service takes 0 to 4, gas 5 to 7, factors 8 to 11, comparison 12, head 13 to 16, losses 17 and
// brake horsepower 18.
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
// Has 18 fields, all of which the file variant also has with the same format.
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

// The exponent and the heat capacity ratio have 4 decimals here and 3 on the console. The width is
// the same, so the lines keep their length, but the edited text differs and each of the two values
// needs two slots.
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

// Densities with 4 decimals alternate with flow rates with 3, so the value list has to alternate
// in step.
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

// Has two blanks before ZAV where the console has one. The tab absorbs the difference, and the
// field stays at column 60.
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

// Comes to 25 fields: service 0 to 4, gas 5 to 8, flows 9 to 12, factors 13 to 17, heads 18 to 22,
// power 23 and 24.
constexpr ReportBlock kPolytropicFileBlocks[] = {
    {kPolytropicService, kServiceValues},
    {kPolytropicGasFile, kPolytropicGasValues},
    {kPolytropicFlows, kPolytropicFlowsValues},
    {kPolytropicFactorsFile, kPolytropicFactorsValues},
    {kPolytropicHeadsFile, kPolytropicHeadsValues},
    {kPolytropicPower, kPolytropicPowerValues},
    {kPolytropicRuler, {}},
};
// Also 25 fields with the same values in the same order; only fields 6 and 7 have another format
// than in the file variant.
constexpr ReportBlock kPolytropicConsoleBlocks[] = {
    {kPolytropicService, kServiceValues},
    {kPolytropicGasConsole, kPolytropicGasValues},
    {kPolytropicFlows, kPolytropicFlowsValues},
    {kPolytropicFactorsConsole, kPolytropicFactorsValues},
    {kPolytropicHeadsConsole, kPolytropicHeadsValues},
    {kPolytropicPower, kPolytropicPowerValues},
    {kPolytropicRuler, {}},
};

// clang-format on

// ---- The reports prepared ----------------------------------------------------

constexpr int kCalculationTypeLength = 14;

// The text field counts too, as the calculation type has its own entry in a block's values.
constexpr int count_fields(RecordLayout layout) {
  int fields = 0;
  for (const LayoutItem& item : layout)
    fields += item.is_field() ? 1 : 0;
  return fields;
}

// Every block gives each of its fields a value, so that a prepared block
// writes what the block's write would.
constexpr std::size_t count_values(std::span<const ReportBlock> blocks) {
  std::size_t values = 0;
  for (const ReportBlock& block : blocks) {
    // The count is needed as a compile-time constant, and a throw cannot be part of one. A
    // mismatched block therefore stops the build, where it would otherwise shift the values of all
    // later fields.
    if (static_cast<std::size_t>(count_fields(block.layout)) != block.values.size()) {
      throw "a block without one value per field";
    }
    values += block.values.size();
  }
  return values;
}

// Blocks are measured one at a time because each ends its own last record. The eight adiabatic
// file blocks contain 13 breaks and so come to 21 records.
constexpr LayoutSize measure_blocks(std::span<const ReportBlock> blocks) {
  LayoutSize size;
  for (const ReportBlock& block : blocks)
    size += measure_layout(block.layout, kCalculationTypeLength);
  return size;
}

// Lays out a title in two passes while compiling. The first measures it, because the byte and
// record counts are template arguments of the preparation and must be constants; the second writes
// it. The 0 is the number of fields, as titles take no values. A title here has 4 breaks and so 5
// records: three empty ones, the heading and the line of asterisks.
template <const auto& Title>
struct PreparedTitle {
  static constexpr LayoutSize size = measure_layout(Title, kCalculationTypeLength);
  static constexpr auto layout = [] {
    LayoutPreparation<size.bytes, size.records, 0> preparation(kCalculationTypeLength);
    preparation.write(Title);
    return preparation.result();
  }();
};

// Prepares a list of blocks in the same two passes and flattens their value lists beside the text.
// Field n of `layout` and entry n of `values` belong together, since both are gathered in block
// order and count_values has checked that the numbers agree within every block.
template <const auto& Blocks>
struct PreparedResults {
  static constexpr LayoutSize size = measure_blocks(Blocks);
  static constexpr std::size_t fields = count_values(Blocks);
  static constexpr auto layout = [] {
    LayoutPreparation<size.bytes, size.records, fields> preparation(kCalculationTypeLength);
    for (const ReportBlock& block : Blocks)
      preparation.write(block.layout);
    return preparation.result();
  }();
  static constexpr auto values = [] {
    std::array<ReportValue, fields> all{};
    std::size_t n = 0;
    for (const ReportBlock& block : Blocks) {
      for (const ReportValue& value : block.values)
        all[n++] = value;
    }
    return all;
  }();
};

// The edits of a calculation whose two variants have the result blocks
// `FileBlocks` and `ConsoleBlocks`, and both variants' results prepared
// with each field showing its value's slot.
template <const auto& FileBlocks, const auto& ConsoleBlocks>
struct PreparedCalculation {
  using File = PreparedResults<FileBlocks>;
  using Console = PreparedResults<ConsoleBlocks>;
  // Room for two variants that share nothing: 19 + 18 = 37 entries for the adiabatic report, 25 +
  // 25 = 50 for the polytropic one.
  static constexpr std::size_t kMost = File::fields + Console::fields;

  // Collects each pair of format and value once, in order of first appearance. A pair's index is
  // the slot number by which the prepared layouts refer to it. Entries from `count` on are unused.
  struct Distinct {
    std::array<FieldFormat, kMost> formats{};
    std::array<ReportValue, kMost> values{};
    std::size_t count = 0;

    // Returns `count` when the pair is not there, which is also the index at which add then stores
    // it.
    constexpr std::size_t slot_of(const FieldFormat& format, const ReportValue& value) const {
      for (std::size_t n = 0; n < count; ++n) {
        // The format is part of the key because the slot holds edited text: one value with 3 and
        // with 4 decimals is two texts. Two calculation type entries match, as both member
        // pointers are null.
        if (formats[n] == format && values[n].field == value.field) return n;
      }
      return count;
    }
    template <class Results>
    constexpr void add() {
      for (std::size_t n = 0; n < Results::fields; ++n) {
        const FieldFormat& format = Results::layout.fields[n].format;
        const ReportValue& value = Results::values[n];
        if (slot_of(format, value) == count) {
          formats[count] = format;
          values[count++] = value;
        }
      }
    }
  };
  // The file variant goes first and repeats no pair, so its slots equal its field numbers. The
  // adiabatic console adds nothing and the count stays 19. The polytropic console adds the
  // exponent and the heat capacity ratio with 3 decimals as slots 25 and 26, which makes 27.
  static constexpr Distinct distinct = [] {
    Distinct all;
    all.template add<File>();
    all.template add<Console>();
    return all;
  }();
  // Beyond this capacity edit_report would return without edited fields, and the prepared results
  // would go unused.
  static_assert(distinct.count <= EditedFields::kMaxFields);

  // Cut to the exact count, because edit_report takes the number of values from the size of the
  // list. The unused tail of Distinct would otherwise be edited as well, with null member pointers
  // that read as the calculation type.
  static constexpr auto formats = [] {
    std::array<FieldFormat, distinct.count> first{};
    for (std::size_t n = 0; n < first.size(); ++n)
      first[n] = distinct.formats[n];
    return first;
  }();
  // Same length and order as `formats`, so that entry n of both describes slot n.
  static constexpr auto values = [] {
    std::array<ReportValue, distinct.count> first{};
    for (std::size_t n = 0; n < first.size(); ++n)
      first[n] = distinct.values[n];
    return first;
  }();
  // One object for both variants. write_report_results recognises matching fields by this address,
  // so a separate copy for each variant would keep one edit from serving both.
  static constexpr ReportEdits edits{formats, values};

  // Copies a variant's prepared layout and points each field at its slot. The lookup always finds
  // the pair, since `distinct` was built from both variants. On the adiabatic console, field 10 is
  // the efficiency and gets slot 11, because slot 10 is the average factor that only the file
  // variant shows.
  template <class Results>
  static constexpr auto slotted() {
    auto layout = Results::layout;
    for (std::size_t n = 0; n < Results::fields; ++n) {
      // A slot is stored in 8 bits, so the numbers must stay below 256.
      layout.fields[n].slot =
          static_cast<std::uint8_t>(distinct.slot_of(layout.fields[n].format, Results::values[n]));
    }
    return layout;
  }
  static constexpr auto file = slotted<File>();
  static constexpr auto console = slotted<Console>();
};

using AdiabaticPrepared = PreparedCalculation<kAdiabaticFileBlocks, kAdiabaticConsoleBlocks>;
using PolytropicPrepared = PreparedCalculation<kPolytropicFileBlocks, kPolytropicConsoleBlocks>;

// A variant of a calculation's report: its title and its prepared results.
template <const auto& Title, class Calculation>
constexpr PreparedReport prepared_report(const PreparedText& results) {
  // `layout` is a static member, so its view stays valid after the call.
  return {PreparedTitle<Title>::layout.view(), results, &Calculation::edits};
}

// A named constant, because the Report below stores its address and is itself a constant.
constexpr PreparedReport kAdiabaticFilePrepared =
    prepared_report<kAdiabaticTitle, AdiabaticPrepared>(AdiabaticPrepared::file.view());
constexpr PreparedReport kAdiabaticConsolePrepared =
    prepared_report<kAdiabaticTitle, AdiabaticPrepared>(AdiabaticPrepared::console.view());
constexpr PreparedReport kPolytropicFilePrepared =
    prepared_report<kPolytropicTitle, PolytropicPrepared>(PolytropicPrepared::file.view());
constexpr PreparedReport kPolytropicConsolePrepared =
    prepared_report<kPolytropicTitle, PolytropicPrepared>(PolytropicPrepared::console.view());

// Carries the blocks as well as the prepared text, since the writer returns to them when the
// values could not be edited ahead, as with a calculation type that is not 14 characters long.
constexpr Report kAdiabaticFileReport{kAdiabaticTitle, kAdiabaticFileBlocks,
                                      &kAdiabaticFilePrepared};
constexpr Report kAdiabaticConsoleReport{kAdiabaticTitle, kAdiabaticConsoleBlocks,
                                         &kAdiabaticConsolePrepared};
constexpr Report kPolytropicFileReport{kPolytropicTitle, kPolytropicFileBlocks,
                                       &kPolytropicFilePrepared};
constexpr Report kPolytropicConsoleReport{kPolytropicTitle, kPolytropicConsoleBlocks,
                                          &kPolytropicConsolePrepared};

// clang-format off
// ---- Messages --------------------------------------------------------------

constexpr LayoutItem kDataFileMissing[] = {skip(3), literal("DATA FILE DOES NOT EXIST")};
constexpr LayoutItem kBadDataValue[] = {skip(3), literal("ERROR MESSAGE IN THE DATA VALUE")};

// clang-format on

// The report's size, counted from its layouts: a changed label or field
// cannot change a report without failing the build here.
constexpr LayoutSize measure_report(const Report& report) {
  // The calculation type is counted at its prepared length, so the totals hold for a type of 14
  // characters.
  LayoutSize size = measure_layout(report.title, kCalculationTypeLength);
  size += measure_blocks(report.results);
  return size;
}
// Records come first, then bytes. The title gives 5 records and 147 bytes, the blocks 21 and 1497.
static_assert(measure_report(kAdiabaticFileReport) == LayoutSize{26, 1644});
// One factor line less than the file variant: 59 columns, a field of 8 and 2 bytes of record end,
// so 1644 - 69 = 1575.
static_assert(measure_report(kAdiabaticConsoleReport) == LayoutSize{25, 1575});
// Both polytropic variants have the same size, because their labels differ only ahead of a tab and
// their formats only in decimals.
static_assert(measure_report(kPolytropicFileReport) == LayoutSize{31, 2035});
static_assert(measure_report(kPolytropicConsoleReport) == LayoutSize{31, 2035});
// 3 blanks, 24 characters and 2 bytes of record end make 29. The length argument is 0 as there is
// no text field.
static_assert(measure_layout(kDataFileMissing, 0) == LayoutSize{1, 29});
static_assert(measure_layout(kBadDataValue, 0) == LayoutSize{1, 36});

}  // namespace

const RecordLayout kDataFileMissingMessage = kDataFileMissing;
const RecordLayout kBadDataValueMessage = kBadDataValue;

// Any type other than adiabatic gets the polytropic report, and any variant other than the result
// file gets the console one, so a new enumerator needs a case of its own here. The reference is to
// a constant that lasts for the whole program.
const Report& report_layout(CalculationType type, ReportVariant variant) {
  const bool file = variant == ReportVariant::result_file;
  if (type == CalculationType::adiabatic) {
    return file ? kAdiabaticFileReport : kAdiabaticConsoleReport;
  }
  return file ? kPolytropicFileReport : kPolytropicConsoleReport;
}

}  // namespace gascomp
