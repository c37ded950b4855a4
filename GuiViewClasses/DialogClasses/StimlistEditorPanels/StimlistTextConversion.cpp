/*
 * Converts between an editor page's text and list items by working with positions instead of
 * strings. PiecesBetweenCuts divides a text into [begin, end) ranges; ConvertStimlistText
 * normalises the typed text first and cuts the result, so the ranges it returns fit itemsText and
 * not necessarily what was typed. Digital-output lists branch off before that and give a lone dot
 * no special meaning. ItemTexts and ItemViews turn the ranges into copies or views on request, and
 * StimlistItemsToText writes text in the form the conversion reads.
 */
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/StimlistTextConversion.h"

#include "UserInterface/UtilityClasses/GeneralHelperFunctions.h"

#include "QVEventPlugIns.h"

#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

namespace Quorvel {

namespace {

// Stands for a separator line while the text is cut into passages; it can
// never be typed into a line, so it delimits nothing else.
const wchar_t kPassageDelimiter = 0x0005;

using Piece = StimlistTextPiece;

// The pieces between the cuts that `cutLength(i)` finds (the length of a cut
// that starts at i, 0 for none), as SplitKeepingInnerEmptyPieces cuts them.
// Positions only: the caller makes strings of the pieces it keeps.
template <class CutLength>
std::vector<Piece> PiecesBetweenCuts(const wxString& text, CutLength cutLength) {
  // With a cut at each line break, "a\n\nb\n" gives [0,1), [2,2), [3,4) and [5,5). The empty piece
  // at the end is dropped and the inner one stays, so three remain.
  std::vector<Piece> pieces;
  const std::size_t length = text.length();
  if (length == 0) return pieces;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < length;) {
    const std::size_t cut = cutLength(i);
    if (cut == 0) {
      ++i;
      continue;
    }
    pieces.push_back({begin, i});
    i += cut;
    begin = i;
  }
  // The rest after the last cut is a piece even when empty. The loop below stops at one piece, so
  // "\n\n" gives a single empty piece, whereas an empty text has already returned none.
  pieces.push_back({begin, length});
  while (pieces.size() > 1 && pieces.back().begin == pieces.back().end) pieces.pop_back();
  return pieces;
}

std::vector<Piece> PiecesBetween(const wxString& text, wchar_t delimiter) {
  // The pointer stays usable because the text is not changed while it is being cut.
  const wchar_t* chars = text.wc_str();
  return PiecesBetweenCuts(text, [chars, delimiter](std::size_t i) -> std::size_t { return chars[i] == delimiter; });
}

// Passages end at a line break followed by a separator line, and at the
// passage delimiter itself.
std::vector<Piece> PassagePieces(const wxString& text) {
  const wchar_t* chars = text.wc_str();
  const std::size_t length = text.length();
  return PiecesBetweenCuts(text, [chars, length](std::size_t i) -> std::size_t {
    if (chars[i] == kPassageDelimiter) return 1;
    // The line break before the dot belongs to the cut, so "a\nb\n.\nc\n.\n" gives [0,3) and
    // [6,7). A dot on the first line has no break before it and would not be cut, so normalising
    // has to drop leading separators.
    return chars[i] == L'\n' && i + 2 < length && chars[i + 1] == L'.' && chars[i + 2] == L'\n' ? 3 : 0;
  });
}

std::vector<wxString> Strings(const wxString& text, const std::vector<Piece>& pieces) {
  const wchar_t* chars = text.wc_str();
  std::vector<wxString> strings;
  strings.reserve(pieces.size());
  for (const Piece& piece : pieces) strings.emplace_back(chars + piece.begin, piece.end - piece.begin);
  return strings;
}

bool IsSeparatorLine(const wchar_t* chars, const Piece& line) {
  return line.end == line.begin + 1 && chars[line.begin] == L'.';
}

StimlistTextConversion ConvertDigitalOutputText(const wxString& typed, bool quiet) {
  StimlistTextConversion conversion;
  conversion.accepted = true;
  conversion.shownText = typed;
  const wchar_t* chars = typed.wc_str();
  const std::vector<Piece> lines = PiecesBetween(typed, L'\n');
  wxString& codes = conversion.itemsText;
  codes.reserve(typed.length() + lines.size());
  conversion.items.reserve(lines.size());
  // "12\n\n7" becomes "12\n0\n7\n" with the items [0,2), [3,4) and [5,6). The positions are taken
  // from codes, since an inserted "0" shifts everything after it.
  for (const Piece& line : lines) {
    const std::size_t begin = codes.length();
    if (line.begin == line.end)
      codes += L'0';
    else
      codes.append(chars + line.begin, line.end - line.begin);
    conversion.items.push_back({begin, codes.length()});
    codes += L'\n';
    // The loop goes on after a bad line so that each one gets its own message.
    if (!IsWrittenWithDigitsOnly(chars + line.begin, chars + line.end)) {
      conversion.accepted = false;
      if (!quiet)
        wxLogError(_("\"%s\" is invalid as it contains non-numeric characters."),
                   wxString(chars + line.begin, line.end - line.begin));
    }
  }
  // The pieces index itemsText, so both are emptied together.
  if (!conversion.accepted) {
    conversion.items.clear();
    conversion.itemsText.clear();
  }
  return conversion;
}

}  // namespace

std::vector<wxString> SplitKeepingInnerEmptyPieces(const wxString& text, wxUniChar delimiter) {
  return Strings(text, PiecesBetween(text, static_cast<wchar_t>(delimiter.GetValue())));
}

NormalisedStimlistText NormaliseStimlistText(const wxString& typed) {
  NormalisedStimlistText normalised;
  wxString& text = normalised.text;
  // At most three characters are added: a final line break and a closing separator line.
  text.reserve(typed.length() + 3);
  const wchar_t* chars = typed.wc_str();
  bool previousWasSeparator = false;
  // "a \n.\n.\nb" becomes "a\n.\nb\n.\n": the blank after a is trimmed, the second dot is dropped
  // and a separator is added after b.
  for (Piece line : PiecesBetween(typed, L'\n')) {
    // Trimming comes before the separator test, so ". " counts as a separator. Leading blanks are
    // kept, so " ." is ordinary text.
    while (line.end > line.begin && (chars[line.end - 1] == L' ' || chars[line.end - 1] == L'\t' ||
                                     chars[line.end - 1] == L'\r'))
      --line.end;
    const bool separator = IsSeparatorLine(chars, line);
    normalised.hasSeparator = normalised.hasSeparator || separator;
    // A run of separator lines counts once, and none leads the text.
    if (!separator || (!previousWasSeparator && !text.empty())) {
      text.append(chars + line.begin, line.end - line.begin);
      text += L'\n';
    }
    previousWasSeparator = separator;
  }
  // Without separators, the line break added after the last line is taken off again if the typed
  // text did not end with one.
  if (normalised.hasSeparator) {
    if (!text.empty() && !text.EndsWith(wxS("\n.\n"))) text += wxS(".\n");
  } else if (!text.empty() && !typed.empty() && typed.Last() != L'\n') {
    text.RemoveLast();
  }
  return normalised;
}

StimlistTextConversion ConvertStimlistText(const wxString& typed, int listKind, bool quiet) {
  if (listKind == kDigitalOutputListKind) return ConvertDigitalOutputText(typed, quiet);

  NormalisedStimlistText normalised = NormaliseStimlistText(typed);
  StimlistTextConversion conversion;
  // An empty text without separators does not come here: it is accepted and gives a list with no
  // items.
  if (normalised.hasSeparator && normalised.text.empty()) {
    if (!quiet)
      wxLogWarning(_("The single dot \".\" is a stim list paragraph separator.  Quorvel cannot create a list that "
                     "consists only of single dots.\n\nTry placing blank (or non-blank) lines between the dots."));
    conversion.shownText = typed;
    return conversion;
  }
  conversion.accepted = true;
  // The pieces must be cut after this swap, from the string they will index. The flag hasSeparator
  // is not affected by it.
  conversion.itemsText.swap(normalised.text);
  conversion.items = normalised.hasSeparator ? PassagePieces(conversion.itemsText)
                                             : PiecesBetween(conversion.itemsText, L'\n');
  conversion.shownText = quiet ? typed : conversion.itemsText;
  return conversion;
}

std::vector<wxString> StimlistTextConversion::ItemTexts() const { return Strings(itemsText, items); }

std::vector<std::wstring_view> StimlistTextConversion::ItemViews() const {
  const wchar_t* chars = itemsText.wc_str();
  std::vector<std::wstring_view> views;
  views.reserve(items.size());
  for (const Piece& piece : items) views.emplace_back(chars + piece.begin, piece.end - piece.begin);
  return views;
}

wxString StimlistItemsToText(const std::vector<wxString>& items) {
  // One item of several lines is enough to put a separator after every item: "a" and "b\nc" give
  // "a\n.\nb\nc\n.\n", which converts back to the same two items.
  const bool passages =
      std::any_of(items.begin(), items.end(), [](const wxString& item) { return item.find(L'\n') != wxString::npos; });
  std::size_t length = 0;
  for (const wxString& item : items) length += item.length() + (passages ? 3 : 1);
  wxString text;
  text.reserve(length);
  for (const wxString& item : items) {
    text += item;
    text += passages ? wxS("\n.\n") : wxS("\n");
  }
  return text;
}

StimlistTextImport ReadStimlistTextFiles(const wxArrayString& paths) {
  std::vector<wxString> sorted(paths.begin(), paths.end());
  std::sort(sorted.begin(), sorted.end(), [](const wxString& a, const wxString& b) { return a.Cmp(b) < 0; });
  StimlistTextImport import;
  for (const wxString& path : sorted) {
    wxString content;
    // Declared outside the block so that the file is still open for reading once logging is back
    // on.
    wxFile file;
    {
      // The caller reports the file itself.
      wxLogNull quietOpen;
      file.Open(path);
    }
    if (!ReadWholeFileIntoString(file, content)) {
      import.text.clear();
      import.unreadablePath = path;
      return import;
    }
    import.text += content;
  }
  import.ok = true;
  return import;
}

}  // namespace Quorvel
