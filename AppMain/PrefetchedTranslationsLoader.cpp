/*
 * Starts one asynchronous listing per domain in the constructor and hands the finished lists out
 * on request.
 */
#include "AppMain/PrefetchedTranslationsLoader.h"

namespace Quorvel {

PrefetchedTranslationsLoader::PrefetchedTranslationsLoader(const std::vector<std::string>& domains) {
  for (const std::string& domain : domains)
    m_listings.emplace(domain, std::async(std::launch::async, [domain] {
                                 // Each thread uses a loader and a copy of the name of its own, so
                                 // nothing is shared between them.
                                 return wxFileTranslationsLoader().GetAvailableTranslations(wxString::FromUTF8(domain));
                               }).share());
}

wxArrayString PrefetchedTranslationsLoader::GetAvailableTranslations(const wxString& domain) const {
  const auto listing = m_listings.find(std::string(domain.utf8_str()));
  if (listing == m_listings.end()) return wxFileTranslationsLoader::GetAvailableTranslations(domain);
  // Waits if the listing is still running; a shared future can be read again on later calls.
  return listing->second.get();
}

}  // namespace Quorvel
