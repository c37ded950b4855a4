#pragma once
#include <wx/arrstr.h>
#include <wx/translation.h>

#include <future>
#include <map>
#include <string>
#include <vector>

namespace Quorvel {

// wxWidgets' file loader of message catalogues, with the lists of a domain's
// translations made on worker threads from the moment it is built. Listing
// reads every folder of every lookup prefix, once per domain; begun before
// the first window, it is done by the time the locale asks.
class PrefetchedTranslationsLoader : public wxFileTranslationsLoader {
 public:
  // The lookup prefixes must all be added before.
  explicit PrefetchedTranslationsLoader(const std::vector<std::string>& domains);

  wxArrayString GetAvailableTranslations(const wxString& domain) const override;

 private:
  std::map<std::string, std::shared_future<wxArrayString>> m_listings;
};

}  // namespace Quorvel
