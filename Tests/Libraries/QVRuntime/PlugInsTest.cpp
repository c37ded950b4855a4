#include "QVEventPlugIns.h"
#include "QVInputPlugIns.h"
#include "QVPlugIn.h"
#include "QVRunOptions.h"
#include "QVUsedStimuliFiles.h"

#include "GeneralAppHelpers.h"

#include "Kit/TempFolder.h"

#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include "Kit/LogRecorder.h"

#include <cstdlib>

using namespace Quorvel;

namespace {

class RecordingDisplay : public IPlugInLoadProgressDisplay {
 public:
  void ShowProgressMessage(const wxString& text) override { texts.push_back(text.utf8_str().data()); }
  std::vector<std::string> texts;
};

class BrokenPlugIn : public QVPlugIn {
 public:
  wxString GetName() const override { return "Broken"; }
  int GetPlugInID() const override { return 4242; }
  int GetPlugInKind() const override { return PLUGIN_KIND_EVENT; }
  bool Load(wxString* problem) override {
    *problem = "no image handler";
    return false;
  }
};

// An event plug-in kept only to read old documents.
class OldTextPlugIn : public QVTextEventPlugIn {
 public:
  int GetPlugInID() const override { return 331; }
  bool IsObsolete() const override { return true; }
};

// A device whose responses cannot be correct together with key presses.
class ButtonBoxPlugIn : public QVKeyboardInputPlugIn {
 public:
  wxString GetName() const override { return "Button Box"; }
  int GetPlugInID() const override { return 3001; }
  bool DoesResponseOfPlugInConflict(int other) const override { return other == PLUGIN_KEYBOARD_INPUT; }
};

QVPlugIn* ById(int id) { return QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(id); }

std::vector<int> Ids(const std::vector<QVPlugIn*>& plugIns) {
  std::vector<int> ids;
  for (QVPlugIn* plugIn : plugIns) ids.push_back(plugIn->GetPlugInID());
  return ids;
}

// A preferences file of its own installed as the global configuration.
class ScopedPreferences {
 public:
  explicit ScopedPreferences(const std::string& path)
      : m_config(new wxFileConfig("test", "test", path, wxString(), wxCONFIG_USE_LOCAL_FILE)),
        m_previous(wxConfigBase::Set(m_config)) {}
  ~ScopedPreferences() { delete wxConfigBase::Set(m_previous); }
  wxConfigBase* Get() const { return m_config; }

 private:
  wxConfigBase* m_config;
  wxConfigBase* m_previous;
};

}  // namespace

// Each built-in plug-in reports its loading text and is found by id.
TEST(LocateAll, LoadsTheBuiltInPlugInsWithATextEach) {
  RecordingDisplay display;
  EXPECT_TRUE(QVPlugIn::LocateAll(&display));
  EXPECT_EQ(display.texts,
            (std::vector<std::string>{"Loading plug-in: Picture...", "Loading plug-in: Audio...",
                                      "Loading plug-in: Movie...", "Loading plug-in: Text...",
                                      "Loading plug-in: Self-Paced Reading...",
                                      "Loading plug-in: Rapid Serial Visual Presentation...",
                                      "Loading plug-in: Digital Output...", "Loading plug-in: Keyboard...",
                                      "Loading plug-in: Mouse and On-Screen Regions..."}));
  EXPECT_EQ(ById(777), nullptr);
  QVPlugIn::DeleteAllObjects();
  EXPECT_EQ(ById(PLUGIN_TEXT_EVENT), nullptr);
  EXPECT_TRUE(QVPlugIn::LocateAll(nullptr));
}

// Lists by kind hold the plug-ins of that kind in loading order; an event
// plug-in's id is its lists' kind and its kit side answers that id; only
// input plug-ins have an input side. The obsolete ones drop out of the
// skipping list only.
TEST(PlugInLists, ByKindInLoadingOrder) {
  QVPlugIn::LocateAll(nullptr);
  std::vector<QVPlugIn*> events, inputs, none;
  QVPlugIn::GetPlugInsList(events, PLUGIN_KIND_EVENT);
  QVPlugIn::GetPlugInsList(inputs, PLUGIN_KIND_INPUT);
  QVPlugIn::GetPlugInsList(none, 2);
  EXPECT_EQ(Ids(events), (std::vector<int>{300, 311, 320, 330, 340, 341, 1000}));
  EXPECT_EQ(Ids(inputs), (std::vector<int>{2001, 2250}));
  EXPECT_TRUE(none.empty());
  for (QVPlugIn* event : events) {
    ASSERT_NE(event->GetSdkBaseEventPtr(), nullptr) << event->GetPlugInID();
    EXPECT_EQ(event->GetSdkBaseEventPtr()->GetPlugInID(), event->GetPlugInID());
    EXPECT_EQ(QVPlugIn::GetSdkBaseEventPtr(event->GetPlugInID()), event->GetSdkBaseEventPtr());
    EXPECT_EQ(event->GetSdkBaseInputPtr(), nullptr);
  }
  for (QVPlugIn* input : inputs) {
    EXPECT_NE(input->GetSdkBaseInputPtr(), nullptr);
    EXPECT_EQ(input->GetSdkBaseInputPtr()->GetResponseEditorCode(), input->GetPlugInID());
    EXPECT_EQ(QVPlugIn::GetSdkBaseEventPtr(input->GetPlugInID()), nullptr);
  }
  // Only the keyboard brings XRC resources, with its response editor.
  ASSERT_NE(ById(PLUGIN_KEYBOARD_INPUT)->GetResources(), nullptr);
  EXPECT_EQ(ById(PLUGIN_ONSCREEN_MOUSE_INPUT)->GetResources(), nullptr);
  EXPECT_EQ(ById(PLUGIN_SPR_EVENT)->GetShortName(), "SPR");
  EXPECT_EQ(ById(PLUGIN_ONSCREEN_MOUSE_INPUT)->GetShortName(), "Mouse");
  EXPECT_EQ(ById(PLUGIN_KEYBOARD_INPUT)->GetShortName(), "Keyboard");

  QVPlugIn::LoadAll({[] { return std::make_unique<QVTextEventPlugIn>(); },
                     [] { return std::make_unique<OldTextPlugIn>(); }},
                    nullptr);
  std::vector<QVPlugIn*> all, current;
  QVPlugIn::GetPlugInsList(all, PLUGIN_KIND_EVENT);
  QVPlugIn::GetPlugInsList_SkippingObsoleteDLLs(current, PLUGIN_KIND_EVENT);
  EXPECT_EQ(Ids(all), (std::vector<int>{330, 331}));
  EXPECT_EQ(Ids(current), (std::vector<int>{330}));
  QVPlugIn::LocateAll(nullptr);
}

// What the event plug-ins tell the editors about their files.
TEST(PlugInLists, EventPlugInsDescribeTheirFiles) {
  QVPlugIn::LocateAll(nullptr);
  testkit::TempFolder folder;
  const std::string picture = folder.Sub("cat.PNG"), sound = folder.Sub("beep.wav");
  testkit::WriteFile(picture, "x");
  testkit::WriteFile(sound, "x");
  struct Case {
    int id;
    bool files, visual, preview;
    std::string loadable;
  } cases[] = {{300, true, true, true, picture},  {311, true, false, false, sound}, {320, true, true, false, ""},
               {330, false, true, false, ""},     {341, false, true, false, ""},    {1000, false, false, false, ""}};
  for (const Case& c : cases) {
    QuorvelSDK::QVSdkEventPlugin* plugIn = QVPlugIn::GetSdkBaseEventPtr(c.id);
    ASSERT_NE(plugIn, nullptr);
    wxString wildcard;
    EXPECT_EQ(plugIn->GetInfoString(QuorvelSDK::QVSdkEventPlugin::INFO_FILE_WILDCARD, wildcard), c.files) << c.id;
    EXPECT_EQ(plugIn->UsesStimulusFiles(), c.files) << c.id;
    EXPECT_EQ(plugIn->IsVisual(), c.visual) << c.id;
    EXPECT_EQ(plugIn->CanPreviewStimulusFile(), c.preview) << c.id;
    EXPECT_EQ(plugIn->GetNewListKind(), c.id);
    wxString key;
    EXPECT_TRUE(plugIn->GetInfoString(QuorvelSDK::QVSdkEventPlugin::INFO_PREFERENCE_KEY, key));
    EXPECT_FALSE(key.empty());
    // Each file plug-in takes its own files only.
    for (const std::string& path : {picture, sound})
      EXPECT_EQ(plugIn->CanLoadStimulusFile(path), path == c.loadable) << c.id << " " << path;
  }
  wxArrayString paths;
  paths.push_back(picture);
  EXPECT_FALSE(QuorvelSDK::QVSdkEventPlugin::DetectedLoadabilityProblemInListOfFiles(
      QVPlugIn::GetSdkBaseEventPtr(300), paths, true));
  paths.push_back(folder.Sub("missing.png"));
  EXPECT_TRUE(QuorvelSDK::QVSdkEventPlugin::DetectedLoadabilityProblemInListOfFiles(
      QVPlugIn::GetSdkBaseEventPtr(300), paths, true));
  EXPECT_TRUE(QuorvelSDK::QVSdkEventPlugin::DetectedLoadabilityProblemInListOfFiles(nullptr, paths, true));
}

// An event's files load only when every one exists and suits its plug-in;
// only loaded files reach the plug-in's settings object.
TEST(UsedStimuliFiles, LoadOnlyWhenEveryFileSuitsItsPlugIn) {
  QVPlugIn::LocateAll(nullptr);
  testkit::TempFolder folder;
  wxImage(4, 4).SaveFile(folder.Sub("a.png"), wxBITMAP_TYPE_PNG);
  testkit::WriteFile(folder.Sub("notes.txt"), "x");
  QVUsedStimuliFiles files(true);
  files.AddStimulusFile(folder.Sub("a.png"), 300);
  EXPECT_EQ(files.LoadStimuliFiles(true, true, false, false), 0);
  ASSERT_EQ(files.BuildSdkFilesList().size(), 1u);
  EXPECT_EQ(files.BuildSdkFilesList()[0]->GetFullPath(), folder.Sub("a.png"));
  files.UnloadStimuliFiles();
  EXPECT_TRUE(files.BuildSdkFilesList().empty());

  testkit::LogRecorder log;
  files.AddStimulusFile(folder.Sub("notes.txt"), 300);
  files.AddStimulusFile(folder.Sub("gone.png"), 300);
  files.AddStimulusFile(folder.Sub("a.png"), 9999);
  EXPECT_EQ(files.LoadStimuliFiles(true, true, false, false), 3);
  EXPECT_EQ(log.Texts(wxLOG_Error).size(), 3u);
  EXPECT_TRUE(files.BuildSdkFilesList().empty());
  EXPECT_EQ(files.LoadStimuliFiles(true, false, true, false), 1);
  EXPECT_EQ(files.LoadStimuliFiles(false, false, false, true), 1);  // only the missing file
  files.ClearAll();
  EXPECT_EQ(files.GetCount(), 0);
  EXPECT_EQ(files.LoadStimuliFiles(true, true, false, false), 0);
}

// Conflicts name the other plug-ins, whichever side refuses; a plug-in never
// conflicts with itself, and ids without a loaded plug-in are passed over.
TEST(PlugInConflicts, NameTheConflictingPlugIns) {
  QVPlugIn::LoadAll({[] { return std::make_unique<QVKeyboardInputPlugIn>(); },
                     [] { return std::make_unique<QVOnScreenMouseInputPlugIn>(); },
                     [] { return std::make_unique<ButtonBoxPlugIn>(); }},
                    nullptr);
  QVPlugIn* keyboard = ById(2001);
  QVPlugIn* mouse = ById(2250);
  QVPlugIn* box = ById(3001);
  struct Case {
    QVPlugIn* plugIn;
    std::vector<int> inUse;
    std::string conflicts;
  } cases[] = {{keyboard, {2001, 2250}, ""},
               {keyboard, {2001, 3001, 2250}, "Button Box"},
               {box, {2001, 9999}, "Keyboard"},
               {box, {3001}, ""},
               {mouse, {2001, 3001}, ""}};
  for (const Case& c : cases) {
    wxString text;
    EXPECT_EQ(c.plugIn->DoesThisPluginConflictWithSome_LOADED_and_USED_Plugin(text, c.inUse), !c.conflicts.empty());
    EXPECT_EQ(text.utf8_str().data(), c.conflicts) << c.plugIn->GetName();
  }
  // The text grows across calls; any text counts as a conflict.
  wxString text;
  const std::vector<QVPlugIn*> set{keyboard, mouse, box};
  for (QVPlugIn* plugIn : set) plugIn->CheckForConflictsAgainstGivenList(text, set);
  EXPECT_EQ(text, "Button Box, Keyboard");
  QVPlugIn::LocateAll(nullptr);
}

// The engine writes the devices in use where the kit's float-array reader
// finds them, in order; damaged entries are skipped, a missing key is told.
TEST(UsedPlugInsPreference, TheKitReadsWhatTheEngineWrites) {
  testkit::TempFolder folder;
  ScopedPreferences preferences(folder.Sub("prefs.ini"));
  std::vector<double> values{1.0};
  EXPECT_FALSE(Halvorn::GeneralAppHelpers::GetFloatArrayPreferenceValue(preferences.Get(), "/most_recent_input_set",
                                                                         values));
  EXPECT_TRUE(values.empty());
  const std::vector<std::vector<int>> sets{{2001}, {2250, 2001, 2411}, {}};
  for (const std::vector<int>& ids : sets) {
    QVPlugIn::WriteUsedPluginsToConfig(ids);
    preferences.Get()->SetPath("/");
    ASSERT_TRUE(Halvorn::GeneralAppHelpers::GetFloatArrayPreferenceValue(preferences.Get(), "most_recent_input_set",
                                                                          values));
    EXPECT_EQ(values, std::vector<double>(ids.begin(), ids.end()));
  }
  preferences.Get()->Write("/most_recent_input_set", "2250.0; junk;2411.9;");
  ASSERT_TRUE(Halvorn::GeneralAppHelpers::GetFloatArrayPreferenceValue(preferences.Get(), "/most_recent_input_set",
                                                                        values));
  EXPECT_EQ(values, (std::vector<double>{2250.0, 2411.9}));
}

// A preview takes its group, runs selected blocks and saves nothing; the
// settings before it come back, also after two applications.
TEST(RunOptions, PreviewSettingsAreRevertedWhole) {
  QVRunOptions options;
  options.SetGroupID(4);
  options.SetSaveCollectedDataFlag(true, "data.txt");
  options.SetSubjectName("Ann");
  options.SetSessionID("S3");
  options.ApplyPreviewSettings(17);
  EXPECT_EQ(options.GetGroupID_CanReturnNegativeOne(), 17);
  EXPECT_TRUE(options.IsRunningSelectedBlocksOnly());
  EXPECT_FALSE(options.IsDataSaved());
  options.ApplyPreviewSettings(18);
  const QVRunOptions copy = options;
  options.RevertPreviewSettings();
  EXPECT_EQ(options.GetGroupID(), 4);
  EXPECT_TRUE(options.IsDataSaved());
  EXPECT_EQ(options.GetDataFile(), "data.txt");
  EXPECT_EQ(options.GetParticipantName(), "Ann");
  EXPECT_EQ(options.GetSessionID(), "S3");
  EXPECT_FALSE(options.IsRunningSelectedBlocksOnly());
  EXPECT_FALSE(options.IsPreviewApplied());
  QVRunOptions reverted = copy;
  reverted.RevertPreviewSettings();
  EXPECT_EQ(reverted.GetGroupID(), 4);
}

// A saving run that names no data file keeps the one already chosen.
TEST(RunOptions, SavingWithoutANameKeepsTheDataFile) {
  struct Case {
    bool save;
    const char* name;
    const char* kept;
  };
  const Case cases[] = {{true, "", "Task Data.txt"}, {true, "other.txt", "other.txt"}, {false, "", ""}};
  for (const Case& c : cases) {
    QVRunOptions options;
    options.SetSaveCollectedDataFlag(true, "Task Data.txt");
    options.SetSaveCollectedDataFlag(c.save, c.name);
    EXPECT_EQ(options.IsDataSaved(), c.save);
    EXPECT_EQ(options.GetDataFile(), c.kept) << c.save << " \"" << c.name << "\"";
  }
}

// A failed plug-in is reported and makes the result false; the others still load.
TEST(LocateAll, AFailedPlugInIsReportedAndMakesTheResultFalse) {
  RecordingDisplay display;
  testkit::LogRecorder log;
  const bool loaded = QVPlugIn::LoadAll(
      {[] { return std::unique_ptr<QVPlugIn>(new BrokenPlugIn); }}, &display);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(display.texts, std::vector<std::string>{"Loading plug-in: Broken..."});
  ASSERT_EQ(log.Texts(wxLOG_Error).size(), 1u);
  EXPECT_NE(log.Texts(wxLOG_Error)[0].find("Broken"), std::string::npos);
  EXPECT_NE(log.Texts(wxLOG_Error)[0].find("no image handler"), std::string::npos);
  EXPECT_EQ(ById(4242), nullptr);
  QVPlugIn::LocateAll(nullptr);
}

// The automated-test hook takes texts only while its output file is named,
// and each flush appends what was pushed since the last.
TEST(AutomatedTestHook, RecordsOnlyWhenActiveAndAppendsOnFlush) {
  testkit::TempFolder folder;
  QVRunOptions options;
  unsetenv("QUORVEL_AUTOMATED_TEST_OUTPUT");
  EXPECT_FALSE(options.PushAssertionFailureToAutomatedTestPluginIfPossible("ignored"));

  const std::string output = folder.Sub("assertions.txt");
  setenv("QUORVEL_AUTOMATED_TEST_OUTPUT", output.c_str(), 1);
  EXPECT_TRUE(options.PushAssertionFailureToAutomatedTestPluginIfPossible("first failure"));
  EXPECT_TRUE(QVRunOptions().PushAssertionFailureToAutomatedTestPluginIfPossible(wxString::FromUTF8("second \xC3\xA9")));
  options.FlushTestOutput();
  EXPECT_EQ(testkit::ReadFile(output), "first failure\nsecond \xC3\xA9\n");
  options.PushAssertionFailureToAutomatedTestPluginIfPossible("third");
  options.FlushTestOutput();
  options.FlushTestOutput();
  EXPECT_EQ(testkit::ReadFile(output), "first failure\nsecond \xC3\xA9\nthird\n");
  unsetenv("QUORVEL_AUTOMATED_TEST_OUTPUT");
}
