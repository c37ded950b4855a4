/*
 * Turns the text and settings of the block and trial editors into numbers and page indices without
 * touching a window. Field text goes either through a lenient reader, which takes the leading
 * digits and clamps, or through two strict ones, where the signed reader strips the minus and
 * leaves the digits to the unsigned one. The page and picture functions map settings to fixed
 * indices, and one code table serves both directions of the event-randomisation choice. No state
 * is kept between calls, so their order does not matter.
 */
#include "GuiViewClasses/DialogClasses/BlockTrialEditorRules.h"

#include "ListAccessHelper.h"
#include "QVElement.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

namespace Quorvel {

namespace {

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

// The position in this table is the item index in both conversions below, so reordering it changes
// the code that an item stores.
constexpr int kEventRandomizationCodes[] = {WhenToRandomize_OncePerRun, WhenToRandomize_EveryPresentation,
                                            WhenToRandomize_OncePerGroup};

}  // namespace

unsigned ReadLeadingNumber(const wxString& text) {
  std::uint64_t value = 0;
  for (wxUniChar c : text) {
    if (!IsDigit(c)) break;
    value = value * 10 + static_cast<unsigned>(c.GetValue() - '0');
    // Checking after each digit keeps the value within 32 bits before the next multiplication, so
    // the 64-bit sum cannot overflow however long the text is.
    if (value > kLargestFieldNumber) return kLargestFieldNumber;
  }
  return static_cast<unsigned>(value);
}

wxString FormatFieldNumber(unsigned value) { return wxString::Format("%u", value); }

std::optional<unsigned> ReadWholeUnsigned(const wxString& text) {
  // Ten digits are enough for 4294967295; the limit counts leading zeros too, so "00000000001" is
  // refused.
  if (text.empty() || text.length() > 10) return std::nullopt;
  for (wxUniChar c : text)
    if (!IsDigit(c)) return std::nullopt;
  unsigned long long value = 0;
  if (!text.ToULongLong(&value, 10) || value > kLargestFieldNumber) return std::nullopt;
  return static_cast<unsigned>(value);
}

std::optional<int> ReadWholeInt(const wxString& text) {
  const bool negative = text.StartsWith("-");
  const std::optional<unsigned> magnitude = ReadWholeUnsigned(negative ? text.Mid(1) : text);
  if (!magnitude) return std::nullopt;
  // Widened to 64 bits because "-2147483648" has the magnitude 2147483648, which fits an int only
  // once negated.
  const std::int64_t value = negative ? -static_cast<std::int64_t>(*magnitude) : static_cast<std::int64_t>(*magnitude);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

unsigned ConvertTimeLimit(unsigned value, int toUnit) {
  if (toUnit == TimeLimitUnit_Milliseconds) {
    const std::uint64_t ms = static_cast<std::uint64_t>(value) * 1000;
    return ms > kLargestFieldNumber ? kLargestFieldNumber : static_cast<unsigned>(ms);
  }
  if (value == 0) return 0;
  // 1499 gives 1999 / 1000 = 1, 1500 gives 2, and 400 gives 0, which the next line raises to 1.
  // The sum is 64-bit because adding 500 near the largest value would wrap.
  const std::uint64_t seconds = (static_cast<std::uint64_t>(value) + 500) / 1000;
  return seconds == 0 ? 1 : static_cast<unsigned>(seconds);
}

int RandomizationExplanationPage(bool randomizeTrials, bool jumbleLists, bool someTrialsShuffleTheirLists) {
  if (!randomizeTrials) return 0;
  if (!jumbleLists) return 1;
  return someTrialsShuffleTheirLists ? 3 : 2;
}

int ListAccessPageForListCount(std::size_t lists) { return lists == 0 ? 0 : lists == 1 ? 1 : 2; }

int ListAccessPicturePage(int whenToShuffle, int listAccessType) {
  int base = 0;
  switch (listAccessType) {
    case ListAccess_Paired: base = 2; break;
    case ListAccess_Unpaired: base = 4; break;
    case ListAccess_Crossed: base = 0; break;
    default: return kBlankListAccessPicture;
  }
  // Pictures come in pairs, the odd one for shuffling: unpaired with shuffling is 5, crossed
  // without is 0.
  return whenToShuffle != 0 ? base + 1 : base;
}

int EventRandomizationCodeForChoice(int item) {
  if (item < 0 || item >= static_cast<int>(std::size(kEventRandomizationCodes))) return WhenToRandomize_Unset;
  return kEventRandomizationCodes[item];
}

int ChoiceForEventRandomizationCode(int code) {
  for (int item = 0; item < static_cast<int>(std::size(kEventRandomizationCodes)); ++item)
    if (kEventRandomizationCodes[item] == code) return item;
  return -1;
}

}  // namespace Quorvel

namespace Quorvel {

wxString TrialPacingSupportNoteAddress(const wxString& websiteUrl) {
  wxString base = websiteUrl;
  while (base.EndsWith("/")) base.RemoveLast();
  return base + "/support/synchronizing-trials-with-fmri";
}

bool IsBrowsableAddress(const wxString& address) {
  for (wxUniChar c : address)
    if (c <= ' ' || c >= 127 || c == '"' || c == '\\' || c == '`') return false;
  const wxString lower = address.Lower();
  for (const char* scheme : {"http://", "https://"})
    if (lower.StartsWith(scheme) && lower.length() > strlen(scheme)) return true;
  return false;
}

}  // namespace Quorvel
