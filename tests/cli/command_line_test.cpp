// Parsing the arguments, in process: what each command line asks for, and
// the one line and exit status 2 of each bad one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/help_text.h"
#include "commands/case_quantities.h"

namespace gascomp::cli {
namespace {

using commands::Command;
using commands::OutputFormat;
using commands::Request;
using commands::Vary;

// Runs parse_arguments as main would, with the program name put in front so that the first test
// argument lands at index 1. The list is taken by value because the pointers handed over point
// into its strings; the name goes in before any pointer is taken, as the insertion moves the
// strings.
ParsedArguments parse(std::vector<std::string> args) {
  args.insert(args.begin(), "gascomp");
  std::vector<const char*> argv;
  // Bound by reference: c_str() of a copy made for each turn would dangle once that turn ended.
  for (const std::string& arg : args)
    argv.push_back(arg.c_str());
  // The count alone marks the end here; no null pointer follows the last argument, as one would in
  // main.
  return parse_arguments(static_cast<int>(argv.size()), argv.data());
}

// Turns the plotted columns, held as indexes into case_columns(), back into their symbols in
// plotting order, so that a row of the table can name them as a user types them.
std::vector<std::string> quantity_names(const Request& line) {
  std::vector<std::string> names;
  for (const std::size_t column : line.plotted)
    names.emplace_back(commands::case_columns()[column].symbol);
  return names;
}

// One accepted command line and the request it must give. The rows fill the members by position,
// so a new member belongs at the end with a default, or each row must change. A row that stops
// early expects the defaults: no output file, no grid, no chart.
struct GoodLine {
  std::vector<std::string> args;
  Command command;
  OutputFormat format;
  std::vector<std::string> case_files;
  std::string output = {};
  // Compared for sweep rows alone, like the two members after it; a value given in a batch or
  // check row has no effect.
  std::uint64_t grid_points = 0;
  std::string plot = {};
  std::vector<std::string> plotted = {};
};

// Joins the arguments with single spaces for failure messages. Nothing is quoted, so an argument
// that holds a space looks like two.
std::string joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args)
    text += (text.empty() ? "" : " ") + arg;
  return text;
}

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of GoodLine. A
// failing row then shows as the command line it stands for, not as a dump of bytes.
void PrintTo(const GoodLine& line, std::ostream* out) {
  *out << "gascomp " << joined(line.args);
}

class GoodLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLines, AskForWhatTheySay) {
  const GoodLine& expected = GetParam();
  const ParsedArguments parsed = parse(expected.args);
  // Stops the test here on a refused line, since the next statement dereferences the optional; the
  // parser's own message is shown as the reason.
  ASSERT_TRUE(parsed.request.has_value()) << parsed.error;
  const Request& line = *parsed.request;
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(line.command, expected.command);
  EXPECT_EQ(line.format, expected.format);
  EXPECT_EQ(line.case_files, expected.case_files);
  EXPECT_EQ(line.output, expected.output);
  if (expected.command == Command::sweep) {
    EXPECT_EQ(line.grid_points, expected.grid_points);
    EXPECT_EQ(line.plot, expected.plot);
    EXPECT_EQ(quantity_names(line), expected.plotted);
  }
}

const Command kBatch = Command::batch;
const Command kSweep = Command::sweep;
const Command kCheck = Command::check;
const OutputFormat kReport = OutputFormat::report;
const OutputFormat kCsv = OutputFormat::csv;
const OutputFormat kJson = OutputFormat::json;

// Both ends of a range count: P2=20:200:10 gives (200 - 20) / 10 + 1 = 19 points, and with the 4
// of T1=40:100:20 the grid has 4 * 19 = 76. The rows also fix the defaults: check and sweep read
// DCOMP.DAT when no file is named, sweep writes CSV where the others write a report, and a plot
// without --y draws GHP and BHP. The last two rows sit on either side of the size limit: 5000000
// points pass as they are, 6000000 with --allow-large.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, GoodLines,
    ::testing::Values(
        GoodLine{{"a.dat"}, kBatch, kReport, {"a.dat"}},
        GoodLine{{"a.dat", "b.dat"}, kBatch, kReport, {"a.dat", "b.dat"}},
        GoodLine{{"--format", "csv", "a.dat"}, kBatch, kCsv, {"a.dat"}},
        GoodLine{{"--format=json", "a.dat"}, kBatch, kJson, {"a.dat"}},
        GoodLine{{"a.dat", "--format", "report"}, kBatch, kReport, {"a.dat"}},
        GoodLine{{"-o", "t.csv", "--format", "csv", "a.dat"}, kBatch, kCsv, {"a.dat"}, "t.csv"},
        GoodLine{{"--output", "t.csv", "a.dat"}, kBatch, kReport, {"a.dat"}, "t.csv"},
        // After "--" everything is a case file, the command names too.
        GoodLine{{"--", "sweep", "--format"}, kBatch, kReport, {"sweep", "--format"}},
        GoodLine{{"check"}, kCheck, kReport, {"DCOMP.DAT"}},
        GoodLine{{"check", "a.dat", "b.dat"}, kCheck, kReport, {"a.dat", "b.dat"}},
        GoodLine{{"check", "--", "-a.dat"}, kCheck, kReport, {"-a.dat"}},
        GoodLine{{"sweep", "--vary", "P2=20:200:10"}, kSweep, kCsv, {"DCOMP.DAT"}, "", 19},
        GoodLine{{"sweep", "a.dat", "--vary", "P2=20:200:10", "--format", "json"},
                 kSweep,
                 kJson,
                 {"a.dat"},
                 "",
                 19},
        GoodLine{{"sweep", "--vary=T1=40:100:20", "--vary", "P2=20:200:10", "a.dat"},
                 kSweep,
                 kCsv,
                 {"a.dat"},
                 "",
                 76},
        GoodLine{{"sweep", "--vary", "E=0.7:0.8:0.01", "-o", "e.csv"},
                 kSweep,
                 kCsv,
                 {"DCOMP.DAT"},
                 "e.csv",
                 11},
        GoodLine{{"sweep", "--vary", "P2=20:200:10", "--plot", "c.svg"},
                 kSweep,
                 kCsv,
                 {"DCOMP.DAT"},
                 "",
                 19,
                 "c.svg",
                 {"GHP", "BHP"}},
        GoodLine{{"sweep", "--vary", "P2=20:200:10", "--plot", "c.svg", "--y", "T2,GHP,BHP"},
                 kSweep,
                 kCsv,
                 {"DCOMP.DAT"},
                 "",
                 19,
                 "c.svg",
                 {"T2", "GHP", "BHP"}},
        GoodLine{{"sweep", "--vary", "W=1:6000000:1", "--allow-large"},
                 kSweep,
                 kCsv,
                 {"DCOMP.DAT"},
                 "",
                 6000000},
        GoodLine{{"sweep", "--vary", "W=1:5000000:1"}, kSweep, kCsv, {"DCOMP.DAT"}, "", 5000000}));

TEST(CommandLine, HelpGoesToStandardOutputWithStatusZero) {
  // The first element spells out its type because a bare braced list gives the loop nothing to
  // deduce from; the others then convert to the same vector.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"sweep", "--help"}, {"check", "-h"}}) {
    const ParsedArguments parsed = parse(args);
    EXPECT_FALSE(parsed.request.has_value());
    EXPECT_EQ(parsed.exit_status, ExitStatus::completed);
    EXPECT_EQ(parsed.error, "");
    EXPECT_NE(parsed.out.find("Usage:"), std::string::npos) << parsed.out;
  }
  // The general help and a command's help are separate texts, so each is searched for its own
  // words.
  const std::string main_help = parse({"--help"}).out;
  for (const char* word : {"--format", "--output", "sweep", "check", "GHP", "BHP", "T2"})
    EXPECT_NE(main_help.find(word), std::string::npos) << word;
  const std::string sweep_help = parse({"sweep", "--help"}).out;
  for (const char* word : {"--vary", "--plot", "--y", "--allow-large", "NAME=START:STOP:STEP"})
    EXPECT_NE(sweep_help.find(word), std::string::npos) << word;
}

// Every help, each way of asking for it, fits 80 columns; each command's
// help lists what it takes and no more.
TEST(CommandLine, EveryHelpFitsEightyColumns) {
  // A way of asking for help, the pieces of text its answer must contain, and the pieces that
  // would show another command's help had leaked into it.
  struct Help {
    std::vector<std::string> args;
    std::vector<std::string> has;
    std::vector<std::string> lacks;
  };
  // The opening of the list of quantities, used as the mark of that list: the general and the
  // sweep help carry it, the check help must not.
  const std::string quantities = "Quantities (";
  // "/?" asks for help even after a case file, and after a command it gives that command's help.
  for (const Help& help : {
           Help{{"--help"},
                {"Usage: gascomp", "sweep", "check", "gas", "run", "audit", quantities, "\"inf\""},
                {}},
           Help{{"-h"}, {"Usage: gascomp", quantities}, {}},
           Help{{"/?"}, {"Usage: gascomp", quantities}, {}},
           Help{{"a.dat", "/?"}, {"Usage: gascomp", quantities}, {}},
           Help{{"sweep", "--help"}, {"Usage: gascomp sweep", "--vary", quantities, "Q1"}, {}},
           Help{{"sweep", "/?"}, {"Usage: gascomp sweep", "--plot"}, {}},
           Help{{"check", "--help"}, {"Usage: gascomp check", "Exit status"}, {quantities, "GHP"}},
           Help{{"check", "/?"}, {"Usage: gascomp check"}, {quantities}},
           Help{{"gas", "--help"},
                {"Usage: gascomp gas", "--composition", "--states", "dpdrho_T", "kPa/(mol/dm3)",
                 "dpdT_rho", "kPa/K", "Exit status"},
                {"Quantities (table columns", "GHP"}},
           Help{{"gas", "/?"}, {"Usage: gascomp gas", "--atmosphere"}, {"GHP"}},
           Help{{"run", "--help"},
                {"Usage: gascomp run", "CASEFILE", "--format", "--units", "suction_pressure_kPa",
                 "shaft_power_kW", "findings", "Exit status"},
                {"Quantities (table columns", "GHP", "--composition"}},
           Help{{"run", "/?"}, {"Usage: gascomp run", "psia", "--plot"}, {"GHP"}},
           Help{{"audit", "--help"},
                {"Usage: gascomp audit", "CASEFILE", "--gas", "ideal", "GERG-2008", "Exit status"},
                {"GHP"}},
           Help{{"sweep", "--help"}, {".toml", "--units", "cooler[0].outlet_temperature"}, {}},
       }) {
    const ParsedArguments parsed = parse(help.args);
    EXPECT_FALSE(parsed.request.has_value()) << joined(help.args);
    EXPECT_EQ(parsed.exit_status, ExitStatus::completed);
    // The loop below measures a line when it finds the newline that ends it, so an unfinished last
    // line would go unmeasured. This makes sure there is none.
    ASSERT_TRUE(parsed.out.ends_with('\n')) << joined(help.args);
    std::size_t start = 0;
    // The step moves start past the newline before it searches again; in the other order the same
    // newline would be found for ever.
    for (std::size_t end = parsed.out.find('\n'); end != std::string::npos;
         start = end + 1, end = parsed.out.find('\n', start)) {
      // The length leaves out the newline and is in bytes, so a two-byte degree sign counts as two
      // here although wrapped_help counts it as one.
      EXPECT_LE(end - start, kHelpWidth)
          << joined(help.args) << ": " << parsed.out.substr(start, end - start);
    }
    // Each piece is sought as one unbroken run, so it must not be one that wrapping could split
    // over two lines.
    for (const std::string& part : help.has)
      EXPECT_NE(parsed.out.find(part), std::string::npos) << joined(help.args) << ": " << part;
    for (const std::string& part : help.lacks)
      EXPECT_EQ(parsed.out.find(part), std::string::npos) << joined(help.args) << ": " << part;
  }
}

// Each quantity of the help's list says which calculation alone gives it.
TEST(CommandLine, TheHelpSaysWhichQuantitiesOneCalculationGives) {
  const std::string help = parse({"--help"}).out;
  // The newline at the end of each string is part of the check: it shows that GHP, which both
  // calculations give, has no "only" note after its unit.
  for (const char* line : {"  Ea    adiabatic efficiency, fraction; as read (adiabatic only)\n",
                           "  Q1    inlet volumetric flow, ft^3/min (polytropic only)\n",
                           "  GHP   gas horsepower, hp\n"}) {
    EXPECT_NE(help.find(line), std::string::npos) << line;
  }
}

// The same argument is a request for help when no "--" comes before it, as in the "a.dat /?" row
// above.
TEST(CommandLine, SlashQuestionMarkAfterTheOptionsIsACaseFile) {
  const ParsedArguments parsed = parse({"--", "/?"});
  ASSERT_TRUE(parsed.request.has_value()) << parsed.error;
  EXPECT_EQ(parsed.request->case_files, std::vector<std::string>{"/?"});
}

// Checks wrapped_help directly at small widths, where the break points can be counted by hand.
TEST(HelpText, LongLinesBreakBetweenWordsUnderTheirItem) {
  // A width in characters, the text given, and the exact text expected back, newlines included.
  struct Case {
    std::size_t width;
    std::string text;
    std::string wrapped;
  };
  // Two more than the width of 20 it is used with. The parentheses matter: braces would make a
  // string of two characters.
  const std::string long_word(22, 'b');
  // A line may fill the width exactly: "  -o FILE   write the table to" is 30 characters and stays
  // whole at 30. Its description starts after 12 characters, so the rest is indented by 12. In the
  // second case "aaaa bbbb cccc dddd" takes 19 and the next word would make 24, so it moves down,
  // and no newline is added at the end as the input had none. The degree sign's literal is closed
  // before the F, because F is a hex digit and would be read as part of the escape.
  for (const Case& c : {
           Case{20, "short line\n", "short line\n"},
           Case{20, "aaaa bbbb cccc dddd eeee", "aaaa bbbb cccc dddd\neeee"},
           // An option's description continues under the description.
           Case{30, "  -o FILE   write the table to FILE there\n",
                "  -o FILE   write the table to\n            FILE there\n"},
           // A description on a line of its own continues at its indent.
           Case{20, "      one two three four\n", "      one two three\n      four\n"},
           // A word longer than a line stands alone.
           Case{20, "a " + long_word + " c\n", "a\n" + long_word + "\nc\n"},
           Case{20, "\n\nx\n", "\n\nx\n"},
           // Characters count, not bytes: 20 with a degree sign of two bytes.
           Case{20,
                "T1 = 60 \xC2\xB0"
                "F and so on\n",
                "T1 = 60 \xC2\xB0"
                "F and so on\n"},
       }) {
    EXPECT_EQ(wrapped_help(c.text, c.width), c.wrapped) << c.text;
  }
}

// The expected text is joined from adjacent literals at compile time, so GASCOMP_PROJECT_VERSION
// has to be defined as a quoted string.
TEST(CommandLine, VersionIsTheProjectVersion) {
  const ParsedArguments parsed = parse({"--version"});
  EXPECT_FALSE(parsed.request.has_value());
  EXPECT_EQ(parsed.exit_status, ExitStatus::completed);
  EXPECT_EQ(parsed.out, "gascomp " GASCOMP_PROJECT_VERSION "\n");
}

// A refused command line and a piece of its message. Rows that include the closing "(see" or the
// newline also show that nothing else stands between.
struct BadLine {
  std::vector<std::string> args;
  std::string says;  // part of the one line on standard error
};

void PrintTo(const BadLine& line, std::ostream* out) {
  *out << "gascomp " << joined(line.args);
}

class BadLines : public ::testing::TestWithParam<BadLine> {};

// Holds for each refused line, whatever is wrong with it: no request, nothing for standard output,
// status bad_argument, and a message of a single line.
TEST_P(BadLines, EndWithOneLineAndStatusTwo) {
  const ParsedArguments parsed = parse(GetParam().args);
  EXPECT_FALSE(parsed.request.has_value());
  EXPECT_EQ(parsed.exit_status, ExitStatus::bad_argument);
  EXPECT_EQ(parsed.out, "");
  // Needed before the next check: for an empty message find() gives npos and size() - 1 wraps
  // round to the same value, so the comparison would hold.
  ASSERT_FALSE(parsed.error.empty());
  // The first newline being the last character proves both that the message ends in one and that
  // it is a single line.
  EXPECT_EQ(parsed.error.find('\n'), parsed.error.size() - 1) << parsed.error;
  EXPECT_TRUE(parsed.error.starts_with("gascomp: ")) << parsed.error;
  EXPECT_NE(parsed.error.find(GetParam().says), std::string::npos) << parsed.error;
  // One pointer to the help, at the end.
  EXPECT_EQ(parsed.error.find("(see "), parsed.error.rfind("(see ")) << parsed.error;
}

// Limits are checked on the whole grid: two ranges of 3000 points make 9000000, though each alone
// would pass. From 0 to 1e300 by 1e-300 the count overflows a double and gets its own message. The
// chart with 18 lines has 9 values of T1 times the two default quantities. Guesses come from the
// names valid in that place, so "Q" gets the list under --vary but Q1 or Q2 under --y. Swapped
// letters count as near, as BPH for BHP.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BadLines,
    ::testing::Values(
        BadLine{{"--frmat", "csv", "a.dat"}, "--frmat"},
        BadLine{{"--format", "xml", "a.dat"}, "xml"}, BadLine{{"--format"}, "--format"},
        BadLine{{"--format", "csv"}, "no case file"},
        BadLine{{"a.dat", "sweep", "--vary", "P2=1:2:1"}, "case files go after the command"},
        BadLine{{"--format", "csv", "check"}, "takes no --format"},
        BadLine{{"--format", "json", "sweep", "--vary", "P2=1:2:1"}, "go after the command"},
        BadLine{{"check", "--format", "csv"}, "--format"}, BadLine{{"sweep"}, "--vary"},
        BadLine{{"sweep", "--vary", "P9=1:2:1"}, "\"P9\" is not an input"},
        BadLine{{"sweep", "--vary", "GHP=1:2:1"}, "\"GHP\" is not an input"},
        // A name a letter case or an edit away from one is named once, as
        // a guess; another gets the list.
        BadLine{{"sweep", "--vary", "p2=1:2:1"},
                "--vary p2=1:2:1: \"p2\" is not an input a sweep can vary; did you mean P2? "
                "(see gascomp --help)\n"},
        BadLine{{"sweep", "--vary", "mw=1:2:1"}, "; did you mean MW? (see"},
        BadLine{{"sweep", "--vary", "T=1:2:1"}, "; did you mean T1? (see"},
        BadLine{{"sweep", "--vary", "P=1:2:1"}, "; did you mean P1 or P2? (see"},
        BadLine{{"sweep", "--vary", "Q=1:2:1"},
                "\"Q\" is not an input a sweep can vary (W, P1, P2, T1, k, MW, Z1, Z2, E) (see"},
        BadLine{{"sweep", "--vary", "P2=1:2:1", "--plot", "c.svg", "--y", "ghp"},
                "gascomp: --y: \"ghp\" is not a quantity; did you mean GHP? (see gascomp "
                "--help)\n"},
        BadLine{{"sweep", "--vary", "P2=1:2:1", "--plot", "c.svg", "--y", "p2"},
                "; did you mean P2? (see"},
        BadLine{{"sweep", "--vary", "P2=1:2:1", "--plot", "c.svg", "--y", "BPH"},
                "; did you mean BHP? (see"},
        BadLine{{"sweep", "--vary", "P2=1:2:1", "--plot", "c.svg", "--y", "Had2"},
                "; did you mean Had? (see"},
        BadLine{{"sweep", "--vary", "P2=1:2:1", "--plot", "c.svg", "--y", "Q"},
                "; did you mean Q1 or Q2? (see"},
        BadLine{{"sweep", "--vary", "P2=1:2:1", "--plot", "c.svg", "--y", "xyz"},
                "\"xyz\" is not a quantity; the quantities are W, P1, P2, T1, k, MW, Z1, Z2, Ea, "
                "Ep, r, ZAV, n, D1, Q1, D2, Q2, Hp, Had, T2, WD, GHP, ML, BHP, Ec, E (see"},
        BadLine{{"sweep", "--vary", "P2=1:2:1", "--plot", "c.png"},
                "--plot c.png: the chart is an SVG image; name a file ending in .svg"},
        BadLine{{"sweep", "--vary", "P2"}, "NAME=START:STOP:STEP"},
        BadLine{{"sweep", "--vary", "P2=1:2"}, "NAME=START:STOP:STEP"},
        BadLine{{"sweep", "--vary", "P2=1:2:1:4"}, "NAME=START:STOP:STEP"},
        BadLine{{"sweep", "--vary", "P2=x:2:1"}, "START \"x\" is not a finite number"},
        BadLine{{"sweep", "--vary", "P2=1:inf:1"}, "STOP \"inf\" is not a finite number"},
        BadLine{{"sweep", "--vary", "P2=1:2:nan"}, "STEP \"nan\" is not a finite number"},
        BadLine{{"sweep", "--vary", "P2=1:2:"}, "STEP \"\" is not a finite number"},
        BadLine{{"sweep", "--vary", "P2=1:20:0"}, "the step is zero"},
        BadLine{{"sweep", "--vary", "P2=1:20:-1"}, "must be positive to go from 1 to 20"},
        BadLine{{"sweep", "--vary", "P2=20:1:1"}, "must be negative to go from 20 to 1"},
        BadLine{{"sweep", "--vary", "P2=0:1e300:1e-300"}, "too many points"},
        BadLine{{"sweep", "--vary", "W=1:5000001:1"}, "5000001 points, more than 5000000"},
        BadLine{{"sweep", "--vary", "W=1:3000:1", "--vary", "P2=1:3000:1"},
                "9000000 points, more than 5000000; give --allow-large"},
        BadLine{{"sweep", "--vary", "P2=1:2:1", "--vary", "P2=3:4:1"}, "P2 is given twice"},
        BadLine{{"sweep", "--vary", "P2=1:2:1", "--y", "GHP"}, "--plot"},
        BadLine{{"sweep", "--vary", "P2=1:2:1", "--plot", "c.svg", "--y", "HP"},
                "\"HP\" is not a quantity"},
        BadLine{{"sweep", "--vary", "P2=1:2:1", "--plot", "c.svg", "--y", "GHP,GHP"},
                "GHP is named twice"},
        BadLine{{"sweep", "--vary", "P2=1:2:1", "--plot", "c.svg", "--y", "GHP,T2,D1"},
                "at most two units"},
        BadLine{{"sweep", "--vary", "P2=1:10:1", "--vary", "T1=1:9:1", "--plot", "c.svg"},
                "18 lines"},
        BadLine{{"sweep", "a.dat", "b.dat", "--vary", "P2=1:2:1"}, "b.dat"},
        BadLine{{"sweep", "--vary", "P2=1:2:1", "--allow-large=maybe"}, "allow-large"}));

// A leading plus, a missing zero before the point and a falling range are all accepted. E takes
// 0.70, 0.75 and 0.80, which is 3 values; T1 takes -40, -60, -80 and -100, which is 4; the grid is
// 3 * 4 = 12.
TEST(CommandLine, VaryStartsStopsAndStepsAsWritten) {
  const ParsedArguments parsed =
      parse({"sweep", "--vary", "E=+0.70:0.8:.05", "--vary", "T1=-40:-100:-20"});
  ASSERT_TRUE(parsed.request.has_value()) << parsed.error;
  const std::vector<Vary>& varies = parsed.request->varies;
  // The ranges keep the order of the command line, and the count is asserted because the lines
  // below index both entries.
  ASSERT_EQ(varies.size(), 2u);
  // The input member is an index into case_inputs(), a different table from the case_columns()
  // that plotted refers to.
  EXPECT_EQ(commands::case_inputs()[varies[0].input].symbol, "E");
  // Exact comparison is right here: the parsed text and the literal must round to the same double.
  EXPECT_EQ(varies[0].start, 0.70);
  EXPECT_EQ(varies[0].stop, 0.8);
  EXPECT_EQ(varies[0].step, 0.05);
  EXPECT_EQ(varies[0].count, 3u);
  EXPECT_EQ(commands::case_inputs()[varies[1].input].symbol, "T1");
  EXPECT_EQ(varies[1].count, 4u);
  EXPECT_EQ(parsed.request->grid_points, 12u);
}

}  // namespace
}  // namespace gascomp::cli
