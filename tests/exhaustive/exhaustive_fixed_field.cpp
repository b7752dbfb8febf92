// Every one of the 2^32 float bit patterns through format_fixed_field, in
// each width and decimal count the reports use, against the independent
// exact reference (tests/support/fixed_field_reference.h). The work is
// spread over all cores; progress goes to standard error, the summary and
// the first mismatches to standard output. Exit status 0 when every field
// agrees, 1 on any mismatch, 2 on a usage error.
//
// Usage: exhaustive_fixed_field [WIDTH/DECIMALS ...] [--threads N]
//        [--first HEX --last HEX]
// Without sizes it checks 12/3, 12/4, 8/3 and 8/4. --first and --last
// bound the magnitudes (bit patterns without the sign, 0 to 7FFFFFFF);
// each magnitude is checked with both signs.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/bit_cast.h"
#include "tests/support/fixed_field_reference.h"
#include "textio/fixed_field.h"

namespace {

struct Size {
  int width;
  int decimals;
};

// Owns copies of both texts, since the formatting buffer is overwritten by the next field.
struct Mismatch {
  std::uint32_t bits;
  Size size;
  std::string got;
  std::string expected;
};

// Bounds the memory and output of a run with many mismatches; the count is still complete.
constexpr std::size_t kShownMismatches = 10;
constexpr std::uint32_t kChunk = 1u << 16;  // magnitudes per piece of work

// Shared by all worker threads. They claim ranges through an atomic counter, so no range is
// checked twice, and the lock guards just the list of mismatches. mismatches() hands out that list
// without locking, so call it after the workers are joined.
class Check {
 public:
  Check(std::vector<Size> sizes, std::uint32_t first, std::uint32_t last)
      : sizes_(std::move(sizes)), first_(first), last_(last), next_(first) {}

  // Takes pieces of work until none is left.
  void work() {
    for (;;) {
      // Each thread overshoots `last_` once before it stops, which the 64-bit counter has room
      // for. With magnitudes 0 to 1FFFF the claims are 0 and 10000 (hex), and a claim of 20000 or
      // more ends a thread.
      const std::uint64_t start = next_.fetch_add(kChunk);
      if (start > last_) return;
      const auto end =
          static_cast<std::uint32_t>(std::min<std::uint64_t>(start + kChunk - 1, last_));
      check_range(static_cast<std::uint32_t>(start), end);
      // Added after the range is checked, so done() reaching total() means that the checking is
      // finished. Both ends are inclusive, hence the 1.
      done_.fetch_add(std::uint64_t{end} - start + 1);
    }
  }

  std::uint64_t done() const { return done_.load(); }
  std::uint64_t total() const { return std::uint64_t{last_} - first_ + 1; }
  std::uint64_t fields() const { return fields_.load(); }
  std::uint64_t mismatch_count() const { return mismatch_count_.load(); }
  const std::vector<Mismatch>& mismatches() const { return mismatches_; }

 private:
  void check_range(std::uint32_t first, std::uint32_t last) {
    char field[64];
    std::uint64_t fields = 0;
    // The range includes `last`, so the test stands at the end of the body, before the increment;
    // this form cannot wrap around whatever `last` is.
    for (std::uint32_t magnitude = first;; ++magnitude) {
      // The reference's digits depend on the magnitude alone.
      const float positive = gascomp::bit_cast<float>(magnitude);
      const gascomp::testing::Scaled scaled = gascomp::testing::scaled_value(positive);
      for (const std::uint32_t sign : {0u, 0x80000000u}) {
        const float value = gascomp::bit_cast<float>(magnitude | sign);
        for (const Size size : sizes_) {
          const auto width = static_cast<std::size_t>(size.width);
          gascomp::format_fixed_field(value, size.decimals, {field, width});
          const std::string expected =
              gascomp::testing::reference_field(value, scaled, size.width, size.decimals);
          ++fields;
          // The length is compared first, so memcmp never reads past a shorter reference. Exactly
          // `width` characters are compared because no terminator is expected in `field`.
          if (expected.size() != width || std::memcmp(expected.data(), field, width) != 0) {
            record({magnitude | sign, size, std::string(field, width), expected});
          }
        }
      }
      if (magnitude == last) break;
    }
    // Counted locally and added once per range, which keeps the threads from contending for the
    // atomic on each field.
    fields_.fetch_add(fields);
  }

  void record(Mismatch mismatch) {
    // Counted before the cap applies. The mismatches kept are the first to arrive from any thread,
    // not necessarily those with the lowest bits.
    mismatch_count_.fetch_add(1);
    const std::lock_guard<std::mutex> hold(lock_);
    if (mismatches_.size() < kShownMismatches) mismatches_.push_back(std::move(mismatch));
  }

  const std::vector<Size> sizes_;
  const std::uint32_t first_;
  const std::uint32_t last_;
  std::atomic<std::uint64_t> next_;
  std::atomic<std::uint64_t> done_{0};
  std::atomic<std::uint64_t> fields_{0};
  std::atomic<std::uint64_t> mismatch_count_{0};
  std::mutex lock_;
  std::vector<Mismatch> mismatches_;
};

bool parse_size(const char* text, Size& size) {
  int consumed = 0;
  // %n is not included in sscanf's result, so 2 means both numbers were read. It gives the length
  // used: for 12/3x that is 4, and the x found there is refused.
  if (std::sscanf(text, "%d/%d%n", &size.width, &size.decimals, &consumed) != 2) return false;
  // The limit of 60 keeps a field within the 64-byte buffer in check_range.
  return text[consumed] == '\0' && size.width >= 1 && size.width <= 60 && size.decimals >= 0;
}

bool parse_hex(const char* text, std::uint32_t& value) {
  char* end = nullptr;
  const unsigned long parsed = std::strtoul(text, &end, 16);
  // Refuses empty text, trailing characters and anything with the sign bit, as the sign is added
  // by check_range. Overflow makes strtoul return its largest value, which is refused too.
  if (end == text || *end != '\0' || parsed > 0x7FFFFFFFu) return false;
  value = static_cast<std::uint32_t>(parsed);
  return true;
}

int usage() {
  std::fprintf(stderr,
               "usage: exhaustive_fixed_field [WIDTH/DECIMALS ...] [--threads N] "
               "[--first HEX --last HEX]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Size> sizes;
  // hardware_concurrency may return 0 when the number of cores is unknown.
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::uint32_t first = 0;
  std::uint32_t last = 0x7FFFFFFFu;
  for (int n = 1; n < argc; ++n) {
    const std::string argument = argv[n];
    // An option given last, without its value, falls through to parse_size, which refuses it and
    // leads to the usage message.
    if (argument == "--threads" && n + 1 < argc) {
      threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++n])));
    } else if (argument == "--first" && n + 1 < argc) {
      if (!parse_hex(argv[++n], first)) return usage();
    } else if (argument == "--last" && n + 1 < argc) {
      if (!parse_hex(argv[++n], last)) return usage();
    } else {
      Size size{};
      if (!parse_size(argv[n], size)) return usage();
      sizes.push_back(size);
    }
  }
  if (first > last) return usage();
  if (sizes.empty()) sizes = {{12, 3}, {12, 4}, {8, 3}, {8, 4}};

  std::printf("Checking magnitudes %08X to %08X, both signs, in", first, last);
  for (const Size size : sizes)
    std::printf(" %d/%d", size.width, size.decimals);
  std::printf(", on %u threads\n", threads);
  // Shows the heading before the long run even when standard output is buffered to a file.
  std::fflush(stdout);

  const auto start = std::chrono::steady_clock::now();
  Check check(sizes, first, last);
  std::vector<std::thread> workers;
  for (unsigned n = 0; n < threads; ++n)
    workers.emplace_back([&check] { check.work(); });
  const auto seconds_since_start = [&start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  // The main thread only watches. total() is at least 1 because first <= last was checked, so the
  // division is defined; a line is printed only when the whole percentage has risen.
  for (int percent_shown = 0; check.done() < check.total();) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto percent = static_cast<int>(100 * check.done() / check.total());
    if (percent > percent_shown) {
      percent_shown = percent;
      std::fprintf(stderr, "  %3d %%  %7.0f s  %llu mismatches\n", percent, seconds_since_start(),
                   static_cast<unsigned long long>(check.mismatch_count()));
    }
  }
  // Joining comes before the list of mismatches is read and before `check`, which the threads hold
  // by reference, goes out of scope.
  for (std::thread& worker : workers)
    worker.join();

  for (const Mismatch& m : check.mismatches()) {
    std::printf("MISMATCH %08X (%.9g) in %d/%d: got '%s', expected '%s'\n", m.bits,
                static_cast<double>(gascomp::bit_cast<float>(m.bits)), m.size.width,
                m.size.decimals, m.got.c_str(), m.expected.c_str());
  }
  std::printf("%llu fields checked in %.0f s: %llu mismatches\n",
              static_cast<unsigned long long>(check.fields()), seconds_since_start(),
              static_cast<unsigned long long>(check.mismatch_count()));
  return check.mismatch_count() == 0 ? 0 : 1;
}
