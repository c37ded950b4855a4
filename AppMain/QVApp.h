#pragma once
#include <wx/docview.h>
#include <wx/dynarray.h>
#include <wx/intl.h>

#include <boost/shared_ptr.hpp>

#include <memory>
#include <optional>

#include "AppMain/QVAppVersionCheck.h"
#include "AppMain/QVStartupOptions.h"
#include "AppMain/SingleInstance.h"
#include "AppMain/wxAppASIO.h"

class BackgroundWorkGate;
class LogThatSuspendsDuringExpRun;

namespace Quorvel {

class FontWarmUp;
class QVMainFrame;
class RAII_SplashScreenHelper;
class PrefetchedTranslationsLoader;

class Interface_OwnsSplashscreen {
 public:
  virtual ~Interface_OwnsSplashscreen() = default;
  virtual void HideSplashscreen() = 0;
  virtual void ShowSplashscreen() = 0;
};

class QVApp : public Halvorn::wxAppASIO, public Interface_OwnsSplashscreen {
 public:
  static const wxString& AppName();     // "Ambrix"
  static const wxString& VersionWord(); // "6"
  static const wxString& VendorName();  // "Halvorn"
  // The pending exit code that means that none has been given yet.
  enum { NO_EXIT_CODE_YET = 42 };

  QVApp();
  ~QVApp() override;

  bool OnInit() override;
  int OnRun() override;
  int OnExit() override;
  void CleanUp() override;
  void OnFatalException() override;
  void OnInitCmdLine(wxCmdLineParser& parser) override;
  bool OnCmdLineParsed(wxCmdLineParser& parser) override;
  void HandleEvent(wxEvtHandler* handler, wxEventFunction func, wxEvent& event) const override;
  void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                       const wxChar* msg) override;
  wxWindow* GetTopWindow() const override;
  int FilterEvent(wxEvent& event) override;

  void HideSplashscreen() override;
  void ShowSplashscreen() override;

  // Suspends (false) or resumes background work and the document manager's
  // polling; brackets every experiment run. The second argument is not used.
  void SetIntensiveTasksAllowed(bool allowed, bool unused = false);
  bool AreIntensiveTasksAllowed() const { return m_intensiveTasksAllowed; }
  void ReleaseSplashscreen();
  void ClearMainFrame();

  bool OpenFileAndRaiseFrame(const wxString& path);
  wxString GetChangeLog() const { return m_versionCheck.GetChangeLog(); }
  wxString GetUpdateMessage() const { return m_versionCheck.GetUpdateMessage(); }
  wxString GetLatestVersion() const { return m_versionCheck.GetLatestVersion(); }
  wxString GetVersionQueryString() const;

  QVStartupOptions& GetStartupOptions() { return m_startupOptions; }
  Halvorn::wxDocManagerASIO* GetDocManagerASIO() const { return m_docManager; }
  QVMainFrame* GetMainFrame() const { return m_mainFrame; }
  bool HasSplashWindow() const;

  // Which assertions raised by wxWidgets' own sources are known to be harmless.
  static bool IsIgnoredAssertion(const wxString& file, int line, const wxString& message);
  static wxString FormatAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                                  const wxString& msg);
  // The polling period from its override text: 1000 unless it is an unsigned
  // number that fits the timer's int.
  static unsigned ParsePollingPeriod(const wxString& overrideText, bool* valid);

 private:
  // False when this user's Ambrix already runs: the command line's request
  // is passed to it.
  bool BecomeTheOnlyInstance();
  void OnLaterStart(const LaterStartRequest& request);
  void ServeLaterStart();
  void StartTaskOfLaterStart(long taskCode, bool noUpload);
  void CreateDefaultTaskDocument();
  void CreateStartupDocuments();
  bool HandleQuitRequest();
  void RunStartupDocuments();
  void DoFirstIdleWork();
  void DataHookSaveCopy(const wxArrayPtrVoid& documents);
  bool WantsLocale() const;
  void StartListingTranslations();
  void SetUpLocale();
  unsigned DeterminePollingPeriod();

  std::unique_ptr<SingleInstanceGuard> m_instance;
  std::unique_ptr<FontWarmUp> m_fontWarmUp;
  QVStartupOptions m_startupOptions;
  wxArrayPtrVoid m_startupDocuments;
  wxLocale m_locale;
  std::unique_ptr<PrefetchedTranslationsLoader> m_translationsLoader;
  Halvorn::wxDocManagerASIO* m_docManager = nullptr;
  QVMainFrame* m_mainFrame = nullptr;
  boost::shared_ptr<RAII_SplashScreenHelper> m_splash;
  BackgroundWorkGate* m_backgroundWork = nullptr;
  LogThatSuspendsDuringExpRun* m_logTarget = nullptr;
  QVAppVersionCheck m_versionCheck;
  bool m_intensiveTasksAllowed = true;
  bool m_firstIdle = false;
  // Set by the first idle work, once the first task wizard is there.
  bool m_wizardsReady = false;
  std::optional<LaterStartRequest> m_laterStart;
  // Set while idle work runs: its yields and modal dialogs send idle events
  // of their own, which must not start the work again.
  bool m_inIdleWork = false;
};

// Background work off for a scope: back on however the scope ends, also by
// an exception from a run.
class ScopedIntensiveWorkSuspension {
 public:
  explicit ScopedIntensiveWorkSuspension(QVApp& app) : m_app(app) { m_app.SetIntensiveTasksAllowed(false); }
  ~ScopedIntensiveWorkSuspension() { m_app.SetIntensiveTasksAllowed(true); }
  ScopedIntensiveWorkSuspension(const ScopedIntensiveWorkSuspension&) = delete;
  ScopedIntensiveWorkSuspension& operator=(const ScopedIntensiveWorkSuspension&) = delete;

 private:
  QVApp& m_app;
};

// The open document whose file is `path`, or null.
wxDocument* FindOpenDocumentByPath(const wxString& path, wxDocManager* manager);
bool IsUserInterfaceLanguageNotEnglish();

QVApp& GetApp();

}  // namespace Quorvel

wxDECLARE_APP(Quorvel::QVApp);
