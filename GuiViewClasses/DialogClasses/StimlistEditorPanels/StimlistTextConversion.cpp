#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/StimlistTextConversion.h"

#include "UserInterface/UtilityClasses/GeneralHelperFunctions.h"

#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

namespace Quorvel {

namespace {

const wxString kSeparatorLine = ".";
const wxString kSeparatorWithBreaks = "\n.\n";
// Stands for a separator line while the text is cut into passages; it can
// never be typed into a line, so it delimits nothing else.
const wxUniChar kPassageDelimiter = 0x0005;

bool HoldsOnlyDigits(const wxString& code) {
  return std::all_of(code.begin(), code.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; });
}

StimlistTextConversion Refused(const wxString& typed, const std::vector<wxString>& currentItems) {
  StimlistTextConversion refused;
  refused.items = currentItems;
  refused.shownText = typed;
  return refused;
}

StimlistTextConversion ConvertDigitalOutputText(const wxString& typed, bool quiet,
                                                const std::vector<wxString>& currentItems) {
  StimlistTextConversion conversion;
  conversion.accepted = true;
  conversion.shownText = typed;
  for (wxString code : SplitKeepingInnerEmptyPieces(typed, '\n')) {
    if (code.empty()) code = "0";
    if (!HoldsOnlyDigits(code)) {
      conversion.accepted = false;
      if (!quiet) wxLogError(_("\"%s\" is invalid as it contains non-numeric characters."), code);
    }
    conversion.items.push_back(code);
  }
  return conversion.accepted ? conversion : Refused(typed, currentItems);
}

}  // namespace

std::vector<wxString> SplitKeepingInnerEmptyPieces(const wxString& text, wxUniChar delimiter) {
  std::vector<wxString> pieces;
  if (text.empty()) return pieces;
  wxString piece;
  for (wxUniChar c : text) {
    if (c == delimiter) {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  pieces.push_back(piece);
  while (pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
  return pieces;
}

NormalisedStimlistText NormaliseStimlistText(const wxString& typed) {
  NormalisedStimlistText normalised;
  wxString& text = normalised.text;
  bool previousWasSeparator = false;
  for (wxString line : SplitKeepingInnerEmptyPieces(typed, '\n')) {
    line.erase(line.find_last_not_of(" \t\r") + 1);
    const bool separator = line == kSeparatorLine;
    if (!separator || !previousWasSeparator) text += line + "\n";
    previousWasSeparator = separator;
    normalised.hasSeparator = normalised.hasSeparator || separator;
  }
  if (normalised.hasSeparator) {
    while (text.StartsWith(kSeparatorLine + "\n")) text.erase(0, 2);
    if (!text.empty() && !text.EndsWith(kSeparatorWithBreaks)) text += kSeparatorLine + "\n";
  } else if (text.EndsWith("\n") && !typed.EndsWith("\n")) {
    text.RemoveLast();
  }
  return normalised;
}

StimlistTextConversion ConvertStimlistText(const wxString& typed, int listKind, bool quiet,
                                           const std::vector<wxString>& currentItems) {
  if (listKind == kDigitalOutputListKind) return ConvertDigitalOutputText(typed, quiet, currentItems);

  NormalisedStimlistText normalised = NormaliseStimlistText(typed);
  if (normalised.hasSeparator && normalised.text.empty()) {
    if (!quiet)
      wxLogWarning(_("The single dot \".\" is a stim list paragraph separator.  Quorvel cannot create a list that "
                     "consists only of single dots.\n\nTry placing blank (or non-blank) lines between the dots."));
    return Refused(typed, currentItems);
  }
  StimlistTextConversion conversion;
  conversion.accepted = true;
  conversion.shownText = quiet ? typed : normalised.text;
  if (normalised.hasSeparator) {
    wxString passages = normalised.text;
    passages.Replace(kSeparatorWithBreaks, wxString(kPassageDelimiter));
    conversion.items = SplitKeepingInnerEmptyPieces(passages, kPassageDelimiter);
  } else {
    conversion.items = SplitKeepingInnerEmptyPieces(normalised.text, '\n');
  }
  return conversion;
}

wxString StimlistItemsToText(const std::vector<wxString>& items) {
  const bool passages =
      std::any_of(items.begin(), items.end(), [](const wxString& item) { return item.Contains("\n"); });
  wxString text;
  for (const wxString& item : items) {
    text += item + "\n";
    if (passages) text += kSeparatorLine + "\n";
  }
  return text;
}

StimlistTextImport ReadStimlistTextFiles(const wxArrayString& paths) {
  std::vector<wxString> sorted(paths.begin(), paths.end());
  std::sort(sorted.begin(), sorted.end(), [](const wxString& a, const wxString& b) { return a.Cmp(b) < 0; });
  StimlistTextImport import;
  for (const wxString& path : sorted) {
    wxString content;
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
