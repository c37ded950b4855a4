#pragma once
// The text pages of the stimulus-list editor show a list's items as lines of
// text: one item per line, or, in text and SPR/RSVP lists, passages of several
// lines separated by a line holding a lone ".". These functions turn such a
// text into item texts and back, without windows, so that a page only moves
// their results between its control and the list.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <string_view>
#include <vector>

namespace Quorvel {

// Digital-output lists hold digit codes, one per line, taken as typed.
constexpr int kDigitalOutputListKind = 1000;

// Splits at the delimiter, keeping empty pieces between delimiters but none
// at the end; a text made only of delimiters gives one empty piece.
std::vector<wxString> SplitKeepingInnerEmptyPieces(const wxString& text, wxUniChar delimiter);

struct NormalisedStimlistText {
  wxString text;
  bool hasSeparator = false;
};

// Lines right-trimmed, runs of separator lines made one, leading separators
// dropped and a separator put after the last passage. A text of separator
// lines only normalises to an empty text with hasSeparator set.
NormalisedStimlistText NormaliseStimlistText(const wxString& typed);

// A piece of a text: its characters [begin, end).
struct StimlistTextPiece {
  std::size_t begin = 0, end = 0;
};

struct StimlistTextConversion {
  // False when the text cannot become a list; the list and the control are
  // then to be left as they are.
  bool accepted = false;
  // The list's item texts afterwards (passages with "\n" between their
  // lines), as pieces of itemsText: an item that the list holds already
  // needs no string of its own. None when refused.
  wxString itemsText;
  std::vector<StimlistTextPiece> items;
  // What the page's control shows afterwards: the normalised text after a
  // conversion that is not quiet, else the typed text.
  wxString shownText;

  std::vector<wxString> ItemTexts() const;
  // Valid while this conversion lives and is left unchanged.
  std::vector<std::wstring_view> ItemViews() const;
};

// The items of the typed text for a list of the kind. Unless quiet, a
// refusal is logged: a text of separator lines only (a warning), or each
// digital-output line that holds anything but the digits 0 to 9 (one error
// per line). An empty digital-output line stands for the code "0".
StimlistTextConversion ConvertStimlistText(const wxString& typed, int listKind, bool quiet);

// The text that shows the items: one line per item, and when any item spans
// several lines, a separator line after every item.
wxString StimlistItemsToText(const std::vector<wxString>& items);

struct StimlistTextImport {
  bool ok = false;
  wxString text;            // the files' contents one after the other, in sorted order
  wxString unreadablePath;  // the first file that could not be read, when not ok
};

// Reads the chosen files whole, sorted by path (case-sensitive), adding
// nothing between their contents; stops at the first file that cannot be
// opened or decoded.
StimlistTextImport ReadStimlistTextFiles(const wxArrayString& paths);

}  // namespace Quorvel
