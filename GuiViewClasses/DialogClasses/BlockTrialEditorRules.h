#pragma once
// What the block and trial editors compute without their windows: number
// fields, the time-limit unit conversion, and which page of their books a
// setting shows.
#include <wx/string.h>

#include <cstddef>
#include <optional>

namespace Quorvel {

// The largest value a number field holds.
constexpr unsigned kLargestFieldNumber = 4294967295u;

// The field's leading decimal integer: 0 when the text starts with no digit,
// kLargestFieldNumber for anything larger.
unsigned ReadLeadingNumber(const wxString& text);
wxString FormatFieldNumber(unsigned value);

// Whole decimal numbers only (no blanks, no other characters, in range);
// nothing otherwise, so that the caller keeps what was stored.
std::optional<unsigned> ReadWholeUnsigned(const wxString& text);
std::optional<int> ReadWholeInt(const wxString& text);

// The positions of the time-limit unit choice.
enum TimeLimitUnitIndex { TimeLimitUnit_Seconds = 0, TimeLimitUnit_Milliseconds = 1 };

// A time limit given in the other unit, expressed in `toUnit`. Milliseconds
// stop at kLargestFieldNumber; seconds are rounded, halves up, and a non-zero
// time below half a second becomes 1 second, while 0 stays 0.
unsigned ConvertTimeLimit(unsigned value, int toUnit);

// The page of the block's randomisation explanation: 0 nothing shuffled, 1
// trials only, 2 trials and list items, 3 that with trials that shuffle
// their own lists.
int RandomizationExplanationPage(bool randomizeTrials, bool jumbleLists, bool someTrialsShuffleTheirLists);

// The trial's list-access page for the number of lists its events use.
int ListAccessPageForListCount(std::size_t lists);

// The picture of a list-access choice; kBlankListAccessPicture for a type
// outside paired, unpaired and crossed.
constexpr int kBlankListAccessPicture = 6;
int ListAccessPicturePage(int whenToShuffle, int listAccessType);

// The items of the event-randomisation choice and their codes; -1 for no
// item, and no item for a code that none has.
int EventRandomizationCodeForChoice(int item);
int ChoiceForEventRandomizationCode(int code);

}  // namespace Quorvel

namespace Quorvel {

// The support page on pacing trials for fMRI, under the web site's address.
wxString TrialPacingSupportNoteAddress(const wxString& websiteUrl);
// Only http and https addresses are handed to the browser.
bool IsBrowsableAddress(const wxString& address);

}  // namespace Quorvel
