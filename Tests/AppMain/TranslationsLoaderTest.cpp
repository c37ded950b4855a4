/*
 * Builds small message catalogues in a temporary folder and checks that the loader with lists made
 * ahead finds the same languages as the stock wxWidgets file loader. The lookup prefix is
 * registered before either loader is made, so both search the same folders. The same loader then
 * goes to a translations object, which must load one catalogue and translate with it.
 */
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/translation.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "AppMain/PrefetchedTranslationsLoader.h"
#include "Kit/TempFolder.h"

using Quorvel::PrefetchedTranslationsLoader;

namespace {

// A GNU message catalogue holding the given (sorted) pairs.
std::string MessageCatalogue(const std::map<std::string, std::string>& pairs) {
  // The seven header words fill 28 bytes, and each table entry is a length and an offset, 8 bytes.
  // For two pairs the tables start at 28 and 44 and the text at 60.
  std::string out;
  auto put = [&out](uint32_t value) { out.append(reinterpret_cast<const char*>(&value), 4); };
  const uint32_t count = pairs.size(), originals = 28, translations = originals + 8 * count;
  uint32_t text = translations + 8 * count;
  put(0x950412de), put(0), put(count), put(originals), put(translations), put(0), put(text);
  std::string texts;
  for (int side = 0; side < 2; ++side) {
    for (const auto& [original, translated] : pairs) {
      const std::string& s = side == 0 ? original : translated;
      // The length leaves out the closing zero byte, but the next offset steps over it.
      put(s.size()), put(text);
      texts += s + '\0';
      text += s.size() + 1;
    }
  }
  return out + texts;
}

wxArrayString Sorted(wxArrayString list) {
  std::sort(list.begin(), list.end());
  return list;
}

}  // namespace

// The lists made ahead are the stock loader's, for the domains named and for
// any other, and the catalogues they lead to translate.
TEST(PrefetchedTranslationsLoader, ListsAsTheStockLoaderAndTranslates) {
  wxInitializer initializer;
  ASSERT_TRUE(initializer.IsOk());
  testkit::TempFolder folder;
  const std::string header = "Content-Type: text/plain; charset=UTF-8\n";
  const std::string probe = MessageCatalogue({{"", header}, {"Loading...", "Chargement..."}});
  testkit::MakeFolders(folder.Sub("fr/LC_MESSAGES"));
  testkit::MakeFolders(folder.Sub("de"));
  testkit::MakeFolders(folder.Sub("it/LC_MESSAGES"));
  testkit::WriteFile(folder.Sub("fr/LC_MESSAGES/probe.mo"), probe);
  testkit::WriteFile(folder.Sub("de/probe.mo"), probe);
  testkit::WriteFile(folder.Sub("it/LC_MESSAGES/other.mo"), probe);
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder.Path());

  auto* loader = new PrefetchedTranslationsLoader({"probe", "other"});
  const wxFileTranslationsLoader stock;
  for (const char* domain : {"probe", "other", "absent"})
    EXPECT_EQ(Sorted(loader->GetAvailableTranslations(domain)), Sorted(stock.GetAvailableTranslations(domain)))
        << domain;
  const wxArrayString probeLanguages = Sorted(loader->GetAvailableTranslations("probe"));
  EXPECT_NE(probeLanguages.Index("fr"), wxNOT_FOUND);
  EXPECT_NE(probeLanguages.Index("de"), wxNOT_FOUND);
  EXPECT_EQ(probeLanguages.Index("it"), wxNOT_FOUND);

  wxTranslations translations;
  // The translations object takes ownership of the loader, so the test never deletes it.
  translations.SetLoader(loader);
  translations.SetLanguage("fr");
  ASSERT_TRUE(translations.AddCatalog("probe"));
  const wxString* translated = translations.GetTranslatedString("Loading...", "probe");
  ASSERT_NE(translated, nullptr);
  EXPECT_EQ(*translated, "Chargement...");
  // The only catalogue for this domain is Italian, and the language is French.
  EXPECT_FALSE(translations.AddCatalog("other"));
}
