#include "AppMain/QVApp.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/msgout.h>
#include <wx/stdpaths.h>
#include <wx/sysopt.h>
#include <wx/utils.h>

#include <climits>

#include "AppMain/FontWarmUp.h"
#include "AppMain/QVDebugReport.h"
#include "AppMain/PreferencesConfig.h"
#include "AppMain/PrefetchedTranslationsLoader.h"
#include "AppMain/ProgramConfiguration.h"
#include "AppMain/QVMainFrame.h"
#include "AppMain/QVRunTaskView.h"
#include "AppMain/SingleInstance.h"
#include "AppMain/SplashScreen.h"
#include "GuiViewClasses/DialogClasses/XrcResources.h"
#include "BackgroundWorkGate.h"
#include "Cloud/CloudWizardState.h"
#include "Cloud/ServiceSettings.h"
#include "Cloud/TaskCode.h"
#include "GuiViewClasses/DialogClasses/IntensiveTasksSwitch.h"
#include "GuiViewClasses/MiscGui/CloudExperimentPanel.h"
#include "GuiViewClasses/MiscGui/EditQVElementT.h"
#include "HalvornImagesArtworkEtc.h"
#include "LifetimeManagerForStreamingObjects.h"
#include "LogThatSuspendsDuringExpRun.h"
#include "QVException.h"
#include "QVExperiment.h"
#include "QVPlugIn.h"
#include "QVSdkNetConnectionInfo.h"
#include "UserInterface/UtilityClasses/wxLogHelperFunctions.h"
#include "WindowsGhosting.h"

namespace Quorvel {

namespace {

class ReentryGuard {
 public:
  explicit ReentryGuard(bool& flag) : m_flag(flag) { m_flag = true; }
  ~ReentryGuard() { m_flag = false; }

 private:
  bool& m_flag;
};

}  // namespace

const wxString& QVApp::AppName() {
  static const wxString name(L"Ambrix");
  return name;
}
const wxString& QVApp::VersionWord() {
  static const wxString word(L"6");
  return word;
}
const wxString& QVApp::VendorName() {
  static const wxString vendor(L"Halvorn");
  return vendor;
}

// Parts of the program reach the application object through wxWidgets' instance.
QVApp& GetApp() { return dynamic_cast<QVApp&>(*wxTheApp); }

QVApp::QVApp() : m_backgroundWork(&BackgroundWorkGate::Get()) {
  wxHandleFatalExceptions(true);
  InstallIntensiveTasksSwitch([this](bool allowed, bool unused) { SetIntensiveTasksAllowed(allowed, unused); });
}

QVApp::~QVApp() { InstallIntensiveTasksSwitch(nullptr); }

bool QVApp::OnInit() {
  wxSystemOptions::SetOption("msw.remap", 0);
  m_versionCheck.Clear();
  InitStartupXrcResources();
  for (const char* mask :
       {"TRACE_TIB_COLLECTION", "TRACE_MASK_AUDIO_EVENT_DEBUG", "qvfocus", "quorvel", "QVCustomPlugInLoaderThread"})
    wxLog::AddTraceMask(mask);

  if (IsRemotePackageConfiguration()) {
    if (!InitPreferencesConfig(*this)) return false;
    if (!Halvorn::wxAppASIO::OnInit()) return false;
  } else {
    // The command line first: the usage and its errors come before anything
    // else, and a later start hands its task code on. The guard comes before
    // anything that shows a window or touches the preferences.
    if (!Halvorn::wxAppASIO::OnInit()) return false;
    if (!BecomeTheOnlyInstance()) return false;
    if (!InitPreferencesConfig(*this)) return false;
  }

  // The fonts are warmed while the splash screen is made. The thread reads
  // the environment (fontconfig does), so it starts only once nothing changes
  // it any more: GTK and the command line are done with it, and the one
  // change of the program's own, the diagnostic-logging switch, is settled
  // here first.
  Halvorn::IsObtrusiveDiagnosticLoggingOn();
  m_fontWarmUp = std::make_unique<FontWarmUp>();

  // The catalogues are listed while the first window is made.
  StartListingTranslations();
  m_splash = CreateSplashScreen(m_startupOptions.ShouldShowSplash(), _("Loading preferences..."));

  wxLog::GetActiveTarget();
  m_logTarget = new LogThatSuspendsDuringExpRun;

  SetUpLocale();

  m_docManager = new Halvorn::wxDocManagerASIO(1, true, DeterminePollingPeriod());
  QVExperiment::CreateOneWxDocTemplate(m_docManager, CLASSINFO(QVRunTaskView));

  wxConfigBase* config = wxConfigBase::Get();
  config->SetPath("/");
  m_docManager->FileHistoryLoad(*config);

  m_mainFrame = new QVMainFrame(m_docManager);
  SetTopWindow(m_mainFrame);
  m_mainFrame->SetOwningApp(this);

  IPlugInLoadProgressDisplay* display = m_splash->GetProgressDisplay();
  if (!QVPlugIn::LocateAll(display))
    wxLogWarning("%s", _("There were one or more errors loading plug-ins.  Some functionality may not be available."));
  if (HasSplashWindow()) m_splash->GetProgressDisplay()->ShowProgressMessage(_("Loading user-interface elements..."));
  Yield(false);

  if (m_docManager->GetDocuments().empty() && !m_startupOptions.WantsDefaultTaskDocument()) CreateStartupDocuments();

  m_mainFrame->SetDropTarget(new DnDFile(m_docManager));
  m_mainFrame->Show(true);
  SetTopWindow(m_mainFrame);
  SetExitOnFrameDelete(true);
  return true;
}

bool QVApp::BecomeTheOnlyInstance() {
  const wxString folder = GetPreferencesFolder();
  wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
  m_instance = std::make_unique<SingleInstanceGuard>(folder);
  if (m_instance->IsFirst()) {
    m_instance->ListenForLaterStarts([this](const LaterStartRequest& request) { OnLaterStart(request); });
    return true;
  }
  const LaterStartRequest request =
      LaterStartRequest::FromCommandLine(m_startupOptions.GetTaskId(), m_startupOptions.IsNoUpload());
  const bool taken = m_instance->PassToRunningInstance(request, std::chrono::seconds(5));
  m_instance.reset();
  if (taken) {
    wxMessageOutputStderr().Printf("%s\n", request.taskCode ? "Ambrix is already running; the task was passed to it."
                                                            : "Ambrix is already running; it was asked to come forward.");
    return false;
  }
  wxMessageOutputStderr().Printf("%s\n", "Ambrix is already running but does not respond.");
  wxMessageBox("Ambrix is already open but is not responding. Wait a moment, then try again.", AppName(),
               wxOK | wxICON_WARNING);
  return false;
}

void QVApp::OnLaterStart(const LaterStartRequest& request) {
  // The latest start counts; until the first task wizard is there, it waits.
  m_laterStart = request;
  ServeLaterStart();
}

void QVApp::ServeLaterStart() {
  if (!m_laterStart || !m_wizardsReady || !m_mainFrame || !m_docManager) return;
  const LaterStartRequest request = *m_laterStart;
  m_laterStart.reset();
  // A run in progress keeps the screen and the keyboard; a message waits
  // until it is over (the log target holds it back).
  if (!QVRunTaskView::IsRunInProgress()) {
    m_mainFrame->Iconize(false);
    m_mainFrame->Raise();
  }
  if (request.taskCode) StartTaskOfLaterStart(*request.taskCode, request.noUpload);
}

void QVApp::StartTaskOfLaterStart(long taskCode, bool noUpload) {
  CloudExperimentPanel* awaiting = nullptr;
  for (wxDocument* document : m_docManager->GetDocumentsVector())
    for (wxView* view : document->GetViewsVector()) {
      auto* taskView = wxDynamicCast(view, QVRunTaskView);
      CloudExperimentPanel* panel = taskView ? taskView->GetPanel() : nullptr;
      if (!panel) continue;
      switch (panel->GetTaskStatus()) {
        case CloudExperimentPanel::TaskStatus::AwaitingCode:
          awaiting = panel;
          break;
        case CloudExperimentPanel::TaskStatus::Finished:
          break;
        case CloudExperimentPanel::TaskStatus::InHand:
          // The same task again (a link opened twice) only brings it forward.
          if (GetCloudWizardState().currentExperimentId != TaskCodeToExperimentId(taskCode))
            wxLogMessage("%s", "A task is already in progress. Finish it first, then open the new task again.");
          return;
      }
    }
  // It starts as a code from the command line would, also in a wizard made
  // for it after the first one.
  m_startupOptions.TakeTaskFromLaterStart(static_cast<int32_t>(taskCode), noUpload);
  if (awaiting) {
    awaiting->StartWithTaskIdFromCommandLine(static_cast<int>(taskCode), noUpload);
    return;
  }
  // The task done is closed, and with it the documents of wizards gone
  // earlier (the one that fetched it); a new wizard takes the code.
  GetCloudWizardState().ForgetTask();
  for (wxDocument* document : m_docManager->GetDocumentsVector()) {
    document->Modify(false);
    m_docManager->CloseDocument(document, true);
  }
  CreateDefaultTaskDocument();
}

void QVApp::CreateStartupDocuments() {
  for (const wxString& path : m_startupOptions.GetStartupExperimentPaths()) {
    wxDocument* document = FindOpenDocumentByPath(path, m_docManager);
    if (!document) document = m_docManager->CreateDocument(path, wxDOC_SILENT);
    if (document) m_startupDocuments.Add(document);
  }
  if (!m_startupDocuments.empty()) return;
  // Nothing to run: an empty document, and the program ends at the first
  // idle after the messages that said why.
  m_docManager->CreateDocument(wxString(), wxDOC_NEW);
  m_startupOptions.RequestQuit();
}

bool QVApp::WantsLocale() const {
  return !wxGetEnv("HALVORN_VALGRIND_MEMDEBUGGING", nullptr) && m_startupOptions.GetLanguage() != wxLANGUAGE_UNKNOWN;
}

void QVApp::StartListingTranslations() {
  if (!WantsLocale()) return;
  // Asked here first: the standard paths find their prefix on first use, and
  // the listing threads only read it.
  wxLocale::AddCatalogLookupPathPrefix(wxStandardPaths::Get().GetResourcesDir() + wxFILE_SEP_PATH + "Languages");
  m_translationsLoader = std::make_unique<PrefetchedTranslationsLoader>(std::vector<std::string>{
      "wxstd-" wxSTRINGIZE(wxMAJOR_VERSION) "." wxSTRINGIZE(wxMINOR_VERSION), "wxstd", "quorvel"});
}

void QVApp::SetUpLocale() {
  if (!WantsLocale()) return;
  // The standard catalogues are added once the loader whose lists are ready
  // is in place.
  m_locale.Init(m_startupOptions.GetLanguage(), wxLOCALE_DONT_LOAD_DEFAULT);
  if (wxTranslations* translations = wxTranslations::Get()) {
    translations->SetLoader(m_translationsLoader.release());
    translations->AddStdCatalog();
  }
  m_locale.AddCatalog("quorvel");
}

unsigned QVApp::ParsePollingPeriod(const wxString& overrideText, bool* valid) {
  unsigned long long value = 0;
  *valid = overrideText.ToULongLong(&value, 10) && value <= static_cast<unsigned long long>(INT_MAX);
  return *valid ? static_cast<unsigned>(value) : 1000;
}

unsigned QVApp::DeterminePollingPeriod() {
  wxString overrideText;
  if (!wxGetEnv("OVERRIDE_QUORVEL_UPDATE_CHECKER_MS_TIMING", &overrideText)) return 1000;
  bool valid = false;
  const unsigned period = ParsePollingPeriod(overrideText, &valid);
  if (valid)
    Halvorn::EitherLogVerboseOrLogNormalPopupMessageBasedOnEnvironment(
        wxString::Format("Override for update checker set to %u ms.", period));
  else
    Halvorn::EitherLogVerboseOrLogErrorBasedOnEnvironment(
        "The value found in OVERRIDE_QUORVEL_UPDATE_CHECKER_MS_TIMING is not an unsigned int.");
  return period;
}

int QVApp::OnRun() {
  DisableProcessWindowsGhosting();
  if (Halvorn::IsObtrusiveDiagnosticLoggingOn()) Halvorn::HalvornImagesArtworkEtc::TestAllImages();
  const ServiceSettings settings = ReadServiceSettings(*wxConfigBase::Get());
  // The networking library's downloads verify TLS against the bundle the cloud client uses.
  HalvornSDK::QVSdkNetConnectionInfo::SetTlsCaFile(settings.tlsCaFile);
  m_versionCheck.Start(wxString::FromUTF8(settings.versionCheckHost));

  int exitCode = NO_EXIT_CODE_YET;
  for (;;) {
    m_firstIdle = true;
    try {
      exitCode = wxAppBase::OnRun();
      break;
    } catch (const QuorvelSDK::QVException& e) {
      wxLogError("%s", "Caught an exception in QVApp::OnRun.  Attempting to continue.");
      e.DisplayErrorMessage();
      wxLogError("%s", "Restarting the event loop!");
      m_inIdleWork = false;
      // With the main frame gone there is nothing to go back to.
      if (!m_mainFrame) {
        exitCode = 0;
        break;
      }
    } catch (...) {
      wxLogError("%s", "Caught an unknown exception in QVApp::OnRun.  Attempting to continue.");
      wxLog::FlushActive();
      throw;
    }
  }
  m_versionCheck.Stop();
  return exitCode;
}

int QVApp::FilterEvent(wxEvent& event) {
  if (event.GetEventType() != wxEVT_IDLE) return wxAppASIO::FilterEvent(event);
  if (m_inIdleWork) return Event_Skip;
  const bool startupRun = !m_startupDocuments.empty();
  if (!startupRun && !m_firstIdle) return wxAppASIO::FilterEvent(event);
  if (HandleQuitRequest()) return Event_Processed;
  if (startupRun) {
    RunStartupDocuments();
    return Event_Processed;
  }
  DoFirstIdleWork();
  return wxAppASIO::FilterEvent(event);
}

bool QVApp::HandleQuitRequest() {
  if (!m_startupOptions.IsQuitRequested()) return false;
  m_startupOptions.ClearQuitRequest();
  ReleaseSplashscreen();
  wxLog::FlushActive();
  SetExitOnFrameDelete(true);
  m_startupDocuments.Clear();
  m_firstIdle = false;
  if (m_mainFrame) m_mainFrame->Close(false);
  return true;
}

void QVApp::RunStartupDocuments() {
  ReentryGuard guard(m_inIdleWork);
  ReleaseSplashscreen();
  wxArrayPtrVoid documents = m_startupDocuments;
  m_startupDocuments.Clear();
  DataHookSaveCopy(documents);

  std::unique_ptr<Halvorn::EasyRedirectMinimalErrorLog> collector;
  wxLog* previous = nullptr;
  if (wxGetEnv("QUORVEL_ENABLE_DATA_HOOK_PLUGIN_OPERATION", nullptr)) {
    collector = std::make_unique<Halvorn::EasyRedirectMinimalErrorLog>();
    previous = wxLog::SetActiveTarget(collector.get());
  }
  struct RestoreLog {
    Halvorn::EasyRedirectMinimalErrorLog* collector;
    wxLog* previous;
    ~RestoreLog() {
      if (collector) wxLog::SetActiveTarget(previous);
    }
  } restoreLog{collector.get(), previous};

  const unsigned iterations = m_startupOptions.GetIterationCount();
  bool lastResult = false;
  for (size_t i = 0; i < documents.size(); ++i) {
    auto* document = static_cast<wxDocument*>(documents[i]);
    for (unsigned n = 0; n < iterations; ++n) {
      if (wxView* view = document->GetFirstView()) view->Activate(true);
      auto* experiment = wxDynamicCast(document, QVExperiment);
      if (experiment) experiment->OnSetActive();
      {
        ScopedIntensiveWorkSuspension suspended(*this);
        lastResult = experiment && m_startupOptions.RunStartupExperiment(
                                       experiment, [this](bool allowed, bool unused) {
                                         SetIntensiveTasksAllowed(allowed, unused);
                                       });
      }
      for (int y = 0; y < 5; ++y) wxSafeYield(nullptr, false);
      wxLog::FlushActive();
      if (collector) collector->JoinCollectedMessages("\r\n");
    }
  }

  // A quit that a run asked for (a cancelled save dialog) is acted on now,
  // after the runs, not from inside their yields.
  if (HandleQuitRequest()) return;
  if (lastResult) {
    wxLog::FlushActive();
    QVRunOptions().FlushTestOutput();
    if (m_mainFrame) m_mainFrame->Close(false);
  }
}

void QVApp::DoFirstIdleWork() {
  m_firstIdle = false;
  if (m_docManager && m_docManager->GetDocuments().empty() && m_startupOptions.WantsDefaultTaskDocument())
    CreateDefaultTaskDocument();
  ReleaseSplashscreen();
  m_wizardsReady = true;
  ServeLaterStart();
}

void QVApp::CreateDefaultTaskDocument() {
  // wxWidgets names a new document "unnamedN"; the task view shows this name.
  // The document is never saved.
  if (wxDocument* document = m_docManager->CreateDocument("Halvorn Ambrix.qv6", wxDOC_NEW | wxDOC_SILENT))
    document->SetFilename("Halvorn Ambrix.qv6", true);
}

void QVApp::DataHookSaveCopy(const wxArrayPtrVoid&) {
  // The hook saves a copy of one start-up experiment into a document that the
  // data-hook plug-in supplies. This program has no such plug-in, so there is
  // never a copy document and the hook does nothing.
}

int QVApp::OnExit() {
  wxConfigBase* config = wxConfigBase::Get(false);
  if (config && m_docManager) {
    config->SetPath("/");
    m_docManager->FileHistorySave(*config);
  }
  // The kept editors' clean-up reaches into the documents.
  DestroyKeptElementEditors();
  QuorvelSDK::LifetimeManagerForStreamingObjects::DeInitStreaming();
  QVPlugIn::DeleteAllObjects();
  delete m_docManager;
  m_docManager = nullptr;
  const int code = Halvorn::wxAppASIO::OnExit();
  m_backgroundWork->UnloadCustomPlugIns();
  return code;
}

void QVApp::CleanUp() {
  // The listener's socket before wxWidgets' sockets go.
  m_instance.reset();
  wxApp::CleanUp();
}

void QVApp::OnFatalException() {
  GenerateCrashReport(wxDebugReport::Context_Exception,
                      wxString::FromUTF8(ReadServiceSettings(*wxConfigBase::Get()).crashReportAddress));
}

wxString QVApp::GetVersionQueryString() const { return wxString::FromUTF8(BuildVersionCheckQuery(true)); }

void QVApp::OnInitCmdLine(wxCmdLineParser& parser) {
  wxApp::OnInitCmdLine(parser);
  AddStartupOptionsToParser(parser);
}

bool QVApp::OnCmdLineParsed(wxCmdLineParser& parser) {
  if (!wxApp::OnCmdLineParsed(parser)) return false;
  m_startupOptions.Create(parser);
  return true;
}

void QVApp::HandleEvent(wxEvtHandler* handler, wxEventFunction func, wxEvent& event) const {
  wxApp::HandleEvent(handler, func, event);
}

bool QVApp::IsIgnoredAssertion(const wxString& file, int line, const wxString& message) {
  const wxString atsu = "couldn't modify ATSU style";
  const wxString pointSize = "Point size should not be zero.";
  return (file == "../src/mac/carbon/font.cpp" && line == 488 && message == atsu) ||
         (file == "../src/mac/carbon/graphics.cpp" && line == 779 && message == atsu) ||
         (file == "../src/osx/carbon/font.cpp" && line == 463 && message == pointSize) ||
         (file.EndsWith("src/osx/carbon/font.cpp") && line == 453 && message == pointSize);
}

wxString QVApp::FormatAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                                const wxString& msg) {
  return wxString::Format("%s - line %d - func %s - cond [[ %s ]] - msg: %s", file, line, func, cond, msg);
}

void QVApp::OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                            const wxChar* msg) {
  if (IsIgnoredAssertion(file, line, msg)) return;
  QVRunOptions().PushAssertionFailureToAutomatedTestPluginIfPossible(FormatAssertion(file, line, func, cond, msg));
}

wxWindow* QVApp::GetTopWindow() const { return m_mainFrame; }

void QVApp::HideSplashscreen() {
  if (wxWindow* window = m_splash ? m_splash->GetWindow() : nullptr) {
    window->Hide();
    window->Refresh(true);
    window->Update();
  }
}

void QVApp::ShowSplashscreen() {
  if (wxWindow* window = m_splash ? m_splash->GetWindow() : nullptr) {
    window->Show(true);
    window->Refresh(true);
    window->Update();
  }
}

bool QVApp::HasSplashWindow() const { return m_splash && m_splash->GetWindow(); }

void QVApp::SetIntensiveTasksAllowed(bool allowed, bool) {
  m_intensiveTasksAllowed = allowed;
  m_backgroundWork->AllowIntensiveTasks(allowed);
  if (m_docManager) m_docManager->EnablePolling(allowed);
  if (m_mainFrame) m_mainFrame->OnIntensiveTasksAllowedChanged(allowed);
}

void QVApp::ReleaseSplashscreen() { m_splash.reset(); }

void QVApp::ClearMainFrame() { m_mainFrame = nullptr; }

bool QVApp::OpenFileAndRaiseFrame(const wxString& path) {
  if (!path.empty() && m_docManager) m_docManager->CreateDocument(path, wxDOC_SILENT);
  if (m_mainFrame) m_mainFrame->Raise();
  return true;
}

wxDocument* FindOpenDocumentByPath(const wxString& path, wxDocManager* manager) {
  if (!manager) return nullptr;
  const wxFileName wanted(path);
  for (wxDocument* document : manager->GetDocumentsVector())
    if (wxFileName(document->GetFilename()).SameAs(wanted)) return document;
  return nullptr;
}

bool IsUserInterfaceLanguageNotEnglish() {
  wxLocale* locale = wxGetLocale();
  if (!locale) return false;
  const wxLanguageInfo* info = wxLocale::GetLanguageInfo(locale->GetLanguage());
  if (!info || info->CanonicalName.empty()) return false;
  return !info->CanonicalName.StartsWith("en");
}

}  // namespace Quorvel
