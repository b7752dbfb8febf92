#pragma once

#include <type_traits>

namespace gascomp {

// The bits of one trivially copyable value as another of the same size:
// the compiler's builtin, which every compiler the project builds with
// has, also where the standard library has no std::bit_cast.
template <typename To, typename From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of one size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}

}  // namespace gascomp
