/*
 * Stores the chosen filter's description rather than its index, one preference value per plug-in
 * key. Writing turns the index into text from the wildcard, and reading looks that text up in the
 * current wildcard, so the choice survives a reordering of the filters. Without a config object,
 * reading gives 0 and writing does nothing.
 */
#include "GuiViewClasses/DialogClasses/RememberedStimFileFilter.h"

#include <wx/config.h>

#include <vector>

namespace Quorvel {

namespace {

const char kValueName[] = "DefaultStimFileFilter";

// Every piece between separators counts, empty ones included.
std::vector<wxString> WildcardTokens(const wxString& wildcard) {
  // Starting with one empty token keeps positions regular: "a|" gives "a" and an empty piece, and
  // an empty wildcard gives one empty piece.
  std::vector<wxString> tokens(1);
  for (wxUniChar c : wildcard) {
    if (c == '|')
      tokens.emplace_back();
    else
      tokens.back() += c;
  }
  return tokens;
}

}  // namespace

wxString RememberedStimFileFilterGroup(const wxString& plugInKey) {
  wxString component;
  for (wxUniChar c : plugInKey) component += (c == '/' || c < 0x20 || c == 0x7F) ? wxUniChar('_') : c;
  // The search also finds nothing in an empty text, so "" becomes "_" and ".." becomes "_..".
  if (component.find_first_not_of('.') == wxString::npos) component.Prepend("_");
  return "/EventEditDialog/" + component + "/";
}

int ReadRememberedStimFileFilterIndex(const wxString& plugInKey, const wxString& wildcard) {
  wxConfigBase* config = wxConfigBase::Get();
  if (!config) return 0;
  const wxString stored = config->Read(RememberedStimFileFilterGroup(plugInKey) + kValueName, wxString());
  if (stored.empty()) return 0;
  const std::vector<wxString> tokens = WildcardTokens(wildcard);
  // Two tokens make one filter: in "Images|*.png|Sounds|*.wav" the tokens at 2 and 3 both give
  // index 1.
  for (size_t position = 0; position < tokens.size(); ++position)
    if (tokens[position] == stored) return static_cast<int>(position / 2);
  return 0;
}

void WriteRememberedStimFileFilter(const wxString& plugInKey, const wxString& wildcard, int filterIndex) {
  wxConfigBase* config = wxConfigBase::Get();
  if (!config) return;
  const std::vector<wxString> tokens = WildcardTokens(wildcard);
  const size_t position = 2 * static_cast<size_t>(filterIndex);
  // The sign is tested first because a negative index turns into a huge position in the cast. The
  // empty text written for a bad index reads back as filter 0.
  const wxString description = filterIndex >= 0 && position < tokens.size() ? tokens[position] : wxString();
  config->Write(RememberedStimFileFilterGroup(plugInKey) + kValueName, description);
  config->Flush();
}

}  // namespace Quorvel
