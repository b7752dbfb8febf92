/*
 * Times ValueListReader against a plain strtof loop on the same text of 300 cases. Both count nine
 * values per case as items, so their rates compare directly.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "bench/case_texts.h"
#include "textio/value_list_reader.h"

namespace {

constexpr int kCases = 300;

void BM_ReaderCaseTexts(benchmark::State& state) {
  const std::string text = gascomp::bench::case_value_texts(kCases);
  float a, b, c;
  for (auto _ : state) {
    // A new reader per iteration starts again at the beginning of the text; its construction is
    // part of the measured time.
    gascomp::ValueListReader reader(text);
    // Three groups of three values per case, so 900 reads use up the text exactly.
    for (int n = 0; n < 3 * kCases; ++n) {
      if (reader.read_values({a, b, c}) != gascomp::ReadStatus::ok) state.SkipWithError("read");
      benchmark::DoNotOptimize(a + b + c);
    }
  }
  state.SetItemsProcessed(state.iterations() * 9 * kCases);
}
BENCHMARK(BM_ReaderCaseTexts);

// The same numbers with strtof, skipping the same separators.
void BM_StrtofCaseTexts(benchmark::State& state) {
  const std::string text = gascomp::bench::case_value_texts(kCases);
  for (auto _ : state) {
    const char* p = text.c_str();
    while (*p != '\0') {
      if (*p == ' ' || *p == ',' || *p == '\n') {
        ++p;
        continue;
      }
      char* end = nullptr;
      benchmark::DoNotOptimize(std::strtof(p, &end));
      // strtof leaves end at p when it converts nothing, so the loop moves on only because the
      // text holds nothing but numbers and the three separators skipped above.
      p = end;
    }
  }
  state.SetItemsProcessed(state.iterations() * 9 * kCases);
}
BENCHMARK(BM_StrtofCaseTexts);

}  // namespace
