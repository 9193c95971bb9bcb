// Byte records as lists in tests, so that they compare with lists of any
// length.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "core/Codes.h"

namespace zolt::test {

template <std::size_t N>
std::vector<Byte> List(const std::array<Byte, N>& a) {
  return {a.begin(), a.end()};
}

// The bytes followed by zeros up to `size`.
inline std::vector<Byte> Padded(std::vector<Byte> head, std::size_t size) {
  head.resize(size, 0);
  return head;
}

}  // namespace zolt::test
