// The stimulus-file filter remembered per plug-in in the preferences.
#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/init.h>

#include "GuiViewClasses/DialogClasses/RememberedStimFileFilter.h"
#include "Kit/TempFolder.h"

#include <memory>

using namespace Quorvel;

namespace {

// Stores a plug-in's chosen file filter, reopens the preferences from disk and checks which index
// of a wildcard string is read back. The functions under test take no configuration object, so the
// fixture installs its own wxFileConfig as the global one, kept in a temporary folder. A filter is
// stored by its description rather than its index, and index 0 is the answer when nothing stored
// matches. The parameterised fixture reuses the same setup to check how a plug-in's key becomes a
// group name.
const wxString kPictures = "Images (*.png;*.jpg)|*.png;*.jpg|Bitmaps (*.bmp)|*.bmp|All Files (*.*)|*.*";

class RememberedFilter : public testing::Test {
 protected:
  // The body runs after the members are built, so wxWidgets is initialised and the folder exists
  // before the first configuration opens its file there.
  RememberedFilter() { Reopen(); }
  ~RememberedFilter() override {
    // The global pointer is cleared before the members go, in reverse order: the configuration
    // first, then its folder, then wxWidgets itself.
    wxConfigBase::Set(nullptr);
  }
  // A fresh configuration object on the same file, as after a restart.
  void Reopen() {
    wxConfigBase::Set(nullptr);
    // The new object parses the file before the assignment destroys the old one, so a value is
    // read back after Reopen only if it was already flushed to disk.
    config = std::make_unique<wxFileConfig>("FilterTest", "Halvorn", wxString::FromUTF8(folder.Sub("prefs.ini")),
                                            wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    wxConfigBase::Set(config.get());
  }
  wxString Stored(const wxString& path) const { return config->Read(path, "<none>"); }

  wxInitializer wx;
  testkit::TempFolder folder;
  std::unique_ptr<wxFileConfig> config;
};

TEST_F(RememberedFilter, TheChosenFilterSitsUnderThePlugInsGroupAndReadsBack) {
  EXPECT_EQ(ReadRememberedStimFileFilterIndex("Picture", kPictures), 0);
  WriteRememberedStimFileFilter("Picture", kPictures, 2);
  WriteRememberedStimFileFilter("Movie", kPictures, 1);
  Reopen();
  // Index 2 is stored as the third description of kPictures, so the entry stays readable without
  // knowing the order of the filters.
  EXPECT_EQ(Stored("/EventEditDialog/Picture/DefaultStimFileFilter"), "All Files (*.*)");
  EXPECT_EQ(ReadRememberedStimFileFilterIndex("Picture", kPictures), 2);
  EXPECT_EQ(ReadRememberedStimFileFilterIndex("Movie", kPictures), 1);
  // Nothing was written for this plug-in, and the values of the other two don't leak into it.
  EXPECT_EQ(ReadRememberedStimFileFilterIndex("Audio", kPictures), 0);
}

// A stored pattern gives its filter; a description the wildcard lost, or the
// empty text of an index beyond the filters, gives the first one.
TEST_F(RememberedFilter, WhatTheWildcardNoLongerHoldsOpensOnTheFirstFilter) {
  // The pattern of the second filter is stored instead of its description, and still resolves to
  // index 1.
  config->Write("/EventEditDialog/Picture/DefaultStimFileFilter", "*.bmp");
  EXPECT_EQ(ReadRememberedStimFileFilterIndex("Picture", kPictures), 1);
  config->Write("/EventEditDialog/Picture/DefaultStimFileFilter", "Vector graphics");
  EXPECT_EQ(ReadRememberedStimFileFilterIndex("Picture", kPictures), 0);
  WriteRememberedStimFileFilter("Picture", kPictures, 7);
  EXPECT_EQ(Stored("/EventEditDialog/Picture/DefaultStimFileFilter"), "");
  EXPECT_EQ(ReadRememberedStimFileFilterIndex("Picture", "Bitmaps (*.bmp)||*.bmp"), 0);
}

struct KeyCase {
  const char* key;
  const char* group;
};

class RememberedFilterKeys : public RememberedFilter, public testing::WithParamInterface<KeyCase> {};

// Whatever the plug-in calls itself, its filter is one group below
// "/EventEditDialog" and nowhere else.
TEST_P(RememberedFilterKeys, TheKeyIsOnePathComponent) {
  const wxString key = wxString::FromUTF8(GetParam().key);
  EXPECT_EQ(RememberedStimFileFilterGroup(key), wxString::FromUTF8(GetParam().group));
  WriteRememberedStimFileFilter(key, kPictures, 1);
  Reopen();
  EXPECT_EQ(ReadRememberedStimFileFilterIndex(key, kPictures), 1);
  // Counts are taken at the current path without recursion: one group at the root, then one group
  // and no loose entry below "/EventEditDialog".
  EXPECT_EQ(config->GetNumberOfGroups(), 1u);
  config->SetPath("/EventEditDialog");
  EXPECT_EQ(config->GetNumberOfGroups(), 1u);
  EXPECT_EQ(config->GetNumberOfEntries(), 0u);
  config->SetPath("/");
  EXPECT_EQ(Stored(wxString::FromUTF8(GetParam().group) + "DefaultStimFileFilter"), "Bitmaps (*.bmp)");
}

// Slashes and control characters each become an underscore, so "/lead/" gives "_lead_". The name
// ".." would climb a level and an empty one would add no level, so they become "_.." and "_".
// Brackets, spaces, the equals sign and non-ASCII letters stay.
INSTANTIATE_TEST_SUITE_P(Cases, RememberedFilterKeys,
                         testing::Values(KeyCase{"Picture", "/EventEditDialog/Picture/"},
                                         KeyCase{"Audio/Video", "/EventEditDialog/Audio_Video/"},
                                         KeyCase{"/lead/", "/EventEditDialog/_lead_/"},
                                         KeyCase{"Tab\tand\nbreak\x7F", "/EventEditDialog/Tab_and_break_/"},
                                         KeyCase{"..", "/EventEditDialog/_../"},
                                         KeyCase{"", "/EventEditDialog/_/"},
                                         KeyCase{"Bilder [v2] = \xC3\xBC", "/EventEditDialog/Bilder [v2] = \xC3\xBC/"}));

}  // namespace
