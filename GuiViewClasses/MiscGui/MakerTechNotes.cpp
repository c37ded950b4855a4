/*
 * Builds the address of a technical note by appending a fixed path to the web site in the
 * settings, or to the default site when there is no config object.
 */
#include "GuiViewClasses/MiscGui/MakerTechNotes.h"

#include "Cloud/ServiceSettings.h"

#include <wx/config.h>

wxString SingleKeyStringsTechNoteAddress() {
  wxConfigBase* config = wxConfigBase::Get();
  const std::string site = config ? ReadServiceSettings(*config).websiteUrl : ServiceSettings().websiteUrl;
  return wxString::FromUTF8(site) + "/support/quorvel/tn1506_string_single_keys.htm";
}
