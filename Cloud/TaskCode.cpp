/*
 * Converts between task codes and experiment ids by shuffling eight decimal digits and shifting
 * each by its own offset modulo 10. Both directions use the same two tables, so each undoes the
 * other for numbers from 0 to 99999999.
 */
#include "Cloud/TaskCode.h"

#include <array>
#include <cstring>

namespace {

constexpr int kDigits = 8;
// Must hold each index from 0 to 7 once; a repeated one would lose a digit and make the mapping
// irreversible.
constexpr std::array<int, kDigits> kPositions{5, 2, 7, 0, 3, 6, 1, 4};
constexpr std::array<int, kDigits> kOffsets{3, 8, 1, 6, 9, 4, 7, 2};

std::array<int, kDigits> ToDigits(long number) {
  std::array<int, kDigits> digits{};
  unsigned long rest = static_cast<unsigned long>(number < 0 ? -number : number) % 100000000UL;
  // Filled from the right, so short numbers get leading zeros: 42 becomes 0,0,0,0,0,0,4,2.
  for (int i = kDigits - 1; i >= 0; --i) {
    digits[i] = static_cast<int>(rest % 10);
    rest /= 10;
  }
  return digits;
}

long FromDigits(const std::array<int, kDigits>& digits) {
  long number = 0;
  for (int d : digits) number = number * 10 + d;
  return number;
}

}  // namespace

long MapTaskCode(long number, int direction) {
  const std::array<int, kDigits> in = ToDigits(number);
  std::array<int, kDigits> out{};
  for (int i = 0; i < kDigits; ++i) {
    // Code 12345678 gives 35755353: its first digit is in[5] - 3 = 3, its second in[2] - 8 + 10 =
    // 5. Adding 10 keeps the remainder from being negative.
    if (direction == 0)
      out[i] = (in[kPositions[i]] - kOffsets[i] + 10) % 10;
    else
      out[kPositions[i]] = (in[i] + kOffsets[i]) % 10;
  }
  return FromDigits(out);
}

long TaskCodeToExperimentId(long taskCode) { return MapTaskCode(taskCode, 0); }
long ExperimentIdToTaskCode(long experimentId) { return MapTaskCode(experimentId, 1); }

bool IsTaskCodeText(const char* text) {
  if (text == nullptr) return false;
  const size_t length = std::strlen(text);
  if (length < 1 || length > static_cast<size_t>(kDigits)) return false;
  for (size_t i = 0; i < length; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}
