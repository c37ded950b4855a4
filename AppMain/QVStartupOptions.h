#pragma once
#include <wx/arrstr.h>
#include <wx/cmdline.h>
#include <wx/string.h>

#include <boost/function.hpp>
#include <cstdint>

#include "StartupOptions.h"
#include "UserInterface/UtilityClasses/DesktopFolder.h"
#include "UserInterface/UtilityClasses/UniqueFileName.h"

namespace Quorvel {

class QVExperiment;

// The descriptors of the start-up options; only "taskid" and "noupload" are
// given to the command-line parser.
struct StartupParams {
  static const QuorvelSDK::StartupParam& ExpFile();
  static const QuorvelSDK::StartupParam& Group();
  static const QuorvelSDK::StartupParam& OutputFile();
  static const QuorvelSDK::StartupParam& NoSplash();
  static const QuorvelSDK::StartupParam& Name();
  static const QuorvelSDK::StartupParam& Run();
  static const QuorvelSDK::StartupParam& Quit();
  static const QuorvelSDK::StartupParam& Iterate();
  static const QuorvelSDK::StartupParam& TaskId();
  static const QuorvelSDK::StartupParam& NoUpload();
};

// Registers the program's options on wxWidgets' parser.
void AddStartupOptionsToParser(wxCmdLineParser& parser);

// A task id read from the command line: the leading decimal number of the text
// when it fits a 32-bit int, else -1.
int32_t ParseTaskIdText(const wxString& text);
// The iterations text as a count: 1 when it does not parse or is 2^32 - 1 or more.
unsigned ParseIterationCount(const wxString& text);

// Data files of start-up runs.
bool IsWritableFilePath(const wxString& path);
// "<folder of dataFile>/<document file name>.txt", made unique.
wxString MakeDataFileNameForExperiment(const wxString& dataFile, const wxString& documentPath);
// Settles the data file, asking where to save it when it cannot be written.
bool ChooseStartupDataFile(QVExperiment* experiment, wxString& dataFile);

class QVStartupOptions : public QuorvelSDK::QVSdkStartupOptions {
 public:
  QVStartupOptions() = default;
  ~QVStartupOptions() override = default;

  void Create(wxCmdLineParser& parser) override;

  // Runs one start-up experiment; true when the application is to close afterwards.
  bool RunStartupExperiment(QVExperiment* experiment, const boost::function<void(bool, bool)>& intensiveWorkSwitch);
  // Fills the experiment paths from a document or a ".TXT" list of documents.
  bool LoadStartupExperiments(const wxString& path);
  // Sets the start-up group on the run options; false: nothing is to run.
  bool ChooseParticipantGroup(QVExperiment* experiment);

  // "config/QVRemoteSettings.ini" beside the executable's folder.
  static wxString GetRemoteSettingsPath();

  int GetLanguage() const { return GetLanguageCode(); }
  bool ShouldShowSplash() const { return m_showSplash; }
  const wxArrayString& GetStartupExperimentPaths() const { return m_experimentPaths; }
  bool HasStartupExperiments() const { return !m_experimentPaths.empty(); }
  bool WantsDefaultTaskDocument() const { return m_wantsDefaultTaskDocument; }
  bool ExperimentsFromListFile() const { return m_experimentsFromListFile; }
  bool IsQuitRequested() const { return m_quitRequested; }
  // The quit request is acted on once.
  void ClearQuitRequest() { m_quitRequested = false; }
  void RequestQuit() { m_quitRequested = true; }
  int32_t GetTaskId() const { return m_taskId; }
  // A later start's task code, which the running program takes as its own
  // command line's.
  void TakeTaskFromLaterStart(int32_t taskId, bool noUpload) {
    m_taskId = taskId;
    m_noUpload = noUpload;
  }
  int32_t GetRunOnceSetting() const { return m_runOnceSetting; }
  const wxString& GetClosingMessage() const { return m_closingMessage; }
  const wxString& GetGroupName() const { return m_groupName; }
  bool IsNoUpload() const { return m_noUpload; }
  unsigned GetIterationCount() const { return ParseIterationCount(m_iterationsText); }
  const wxString& GetDataFile() const { return m_dataFile; }

 private:
  void ReadRemotePackageSettings();
  void MarkRemotePackageUsed();

  wxString m_groupName;
  wxString m_dataFile;
  wxString m_participantName;
  wxArrayString m_experimentPaths;
  bool m_runAllowed = false;
  bool m_quitAfterRun = false;
  bool m_showSplash = true;
  wxString m_iterationsText;
  bool m_wantsDefaultTaskDocument = true;
  bool m_experimentsFromListFile = false;
  int32_t m_runOnceSetting = 0;
  wxString m_closingMessage;
  bool m_quitRequested = false;
  int32_t m_taskId = -1;
  bool m_noUpload = false;
};

}  // namespace Quorvel
