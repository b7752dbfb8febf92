// The committed tables hold exactly the coefficients of the JSON data file.
#include <gtest/gtest.h>

#include <string>

#include "tests/thermo/json_reader.h"
#include "thermo/gerg2008_tables.h"

namespace gascomp::thermo {
namespace {

using testing::JsonValue;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the caller still gets an object without members or a null value, and the size checks in the
// tests then compare against empty lists.
JsonValue data() {
  const auto text = testing::read_file(GASCOMP_THERMO_JSON);
  EXPECT_TRUE(text) << "cannot read " << GASCOMP_THERMO_JSON;
  auto json = testing::parse_json(text ? *text : std::string("{}"));
  EXPECT_TRUE(json) << "not JSON: " << GASCOMP_THERMO_JSON;
  return json ? *json : JsonValue{};
}

TEST(Tables, ReaderRejectsBrokenJson) {
  // The array is closed by the wrong bracket; next come a number with a stray letter, and a valid
  // value followed by more text.
  EXPECT_FALSE(testing::parse_json("{\"a\": [1, 2}"));
  EXPECT_FALSE(testing::parse_json("{\"a\": 1x}"));
  EXPECT_FALSE(testing::parse_json("[1] 2"));
  ASSERT_TRUE(testing::parse_json("{\"a\": [1.5e3, \"b\", true, null]}"));
  // The parsed temporary lives to the end of the full expression, so the references into it are
  // still valid when compared.
  EXPECT_EQ((*testing::parse_json("{\"a\": [1.5e3]}"))["a"][0].number, 1500);
}

TEST(Tables, GasConstants) {
  const JsonValue json = data();
  // No tolerance is given: the constant in the table and the number read from JSON must be the
  // same double.
  EXPECT_EQ(tables::kGasConstant, json["gas_constant"].number);
  EXPECT_EQ(tables::kGasConstantIdeal, json["gas_constant_ideal_part"].number);
}

TEST(Tables, ComponentsAndTheirTerms) {
  const JsonValue json = data();
  // A reference into `json`, which must therefore stay a named variable for as long as the list is
  // used.
  const auto& components = json["components"].items;
  // An ASSERT, since the loop indexes both lists with the same i.
  ASSERT_EQ(components.size(), tables::kComponents.size());
  // Running offset into kPureTerms, where the components' terms lie end to end. Components with 3
  // and 5 terms would need first_term 0 and 3, and a total of 8.
  std::size_t terms = 0;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const JsonValue& c = components[i];
    const tables::ComponentData& t = tables::kComponents[i];
    SCOPED_TRACE(c["name"].text);
    EXPECT_EQ(t.name, c["name"].text);
    EXPECT_EQ(t.formula, c["formula"].text);
    EXPECT_EQ(t.molar_mass, c["molar_mass"].number);
    EXPECT_EQ(t.critical_temperature, c["critical_temperature"].number);
    EXPECT_EQ(t.critical_density, c["critical_density"].number);
    EXPECT_EQ(t.polynomial_terms, c["polynomial_terms"].number);
    // Indexing a JSON array is bounds-checked, so a list with fewer than seven entries throws and
    // fails the test.
    for (std::size_t k = 0; k < 7; ++k)
      EXPECT_EQ(t.ideal_n[k], c["ideal"]["n"][k].number);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(t.ideal_theta[k], c["ideal"]["theta"][k].number);
    }
    const auto& residual = c["residual"].items;
    // Must hold before the inner loop, which takes its length from the JSON list and reads the
    // table at terms + k.
    ASSERT_EQ(static_cast<std::size_t>(t.term_count), residual.size());
    EXPECT_EQ(static_cast<std::size_t>(t.first_term), terms);
    for (std::size_t k = 0; k < residual.size(); ++k) {
      const tables::PureTerm& term = tables::kPureTerms[terms + k];
      EXPECT_EQ(term.n, residual[k]["n"].number) << "term " << k;
      EXPECT_EQ(term.d, residual[k]["d"].number) << "term " << k;
      EXPECT_EQ(term.t, residual[k]["t"].number) << "term " << k;
      EXPECT_EQ(term.c, residual[k]["c"].number) << "term " << k;
    }
    terms += residual.size();
  }
  // Catches surplus rows at the end of the table, which no component would have reached.
  EXPECT_EQ(terms, tables::kPureTerms.size());
}

TEST(Tables, Pairs) {
  const JsonValue json = data();
  const auto& pairs = json["pairs"].items;
  ASSERT_EQ(pairs.size(), tables::kPairs.size());
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const JsonValue& p = pairs[k];
    const tables::PairData& t = tables::kPairs[k];
    SCOPED_TRACE(k);
    // The table counts components from 0 and the JSON from 1: a pair stored as 0 and 1 appears
    // there as 1 and 2.
    EXPECT_EQ(t.i + 1, p["i"].number);
    EXPECT_EQ(t.j + 1, p["j"].number);
    EXPECT_EQ(t.beta_v, p["beta_v"].number);
    EXPECT_EQ(t.gamma_v, p["gamma_v"].number);
    EXPECT_EQ(t.beta_t, p["beta_t"].number);
    EXPECT_EQ(t.gamma_t, p["gamma_t"].number);
    EXPECT_EQ(t.F, p["F"].number);
    EXPECT_EQ(t.departure, p["departure"].number);
  }
}

TEST(Tables, DepartureFunctions) {
  const JsonValue json = data();
  const auto& functions = json["departure_functions"].items;
  ASSERT_EQ(functions.size(), tables::kDepartureFunctions.size());
  // The same running offset as for the pure terms, here into kDepartureTerms.
  std::size_t terms = 0;
  for (std::size_t f = 0; f < functions.size(); ++f) {
    const tables::DepartureFunction& t = tables::kDepartureFunctions[f];
    SCOPED_TRACE(t.number);
    EXPECT_EQ(t.number, functions[f]["function"].number);
    EXPECT_EQ(t.polynomial_terms, functions[f]["polynomial_terms"].number);
    EXPECT_EQ(static_cast<std::size_t>(t.first_term), terms);
    const auto& list = functions[f]["terms"].items;
    ASSERT_EQ(static_cast<std::size_t>(t.term_count), list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
      const tables::DepartureTerm& term = tables::kDepartureTerms[terms + k];
      EXPECT_EQ(term.n, list[k]["n"].number) << "term " << k;
      EXPECT_EQ(term.d, list[k]["d"].number) << "term " << k;
      EXPECT_EQ(term.t, list[k]["t"].number) << "term " << k;
      // A key absent from a JSON term reads as 0, so the table must hold 0 there too.
      EXPECT_EQ(term.eta, list[k]["eta"].number) << "term " << k;
      EXPECT_EQ(term.epsilon, list[k]["epsilon"].number) << "term " << k;
      EXPECT_EQ(term.beta, list[k]["beta"].number) << "term " << k;
      EXPECT_EQ(term.gamma, list[k]["gamma"].number) << "term " << k;
    }
    terms += list.size();
  }
  // Every row of the table must belong to some function.
  EXPECT_EQ(terms, tables::kDepartureTerms.size());
}

}  // namespace
}  // namespace gascomp::thermo
