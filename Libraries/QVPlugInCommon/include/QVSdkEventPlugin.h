#pragma once
// What the program and an event plug-in know of each other: the plug-in, the
// settings object its editor page edits, the page, and the host the program
// gives the page.
#include "QVSdkEventSettings.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <memory>
#include <vector>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxWindow;
class wxXmlResource;

namespace Quorvel {
class QVExperiment;
class DynamicRuntimeEnvironment;
}  // namespace Quorvel

namespace QuorvelSDK {

class QVSdkEventPlugin;
class QVSdkBaseEditorPageHost;

// A name with the id of what it names (a response, a variable, ...).
struct NameIDPair {
  wxString name;
  int id = 0;
};

// One stimulus file of an event, as the plug-in presenting it sees it.
class QVSdkBaseStimFile {
 public:
  QVSdkBaseStimFile(const wxString& fullPath, int plugInId) : m_path(fullPath), m_plugInId(plugInId) {}
  const wxString& GetFullPath() const { return m_path; }
  int GetPlugInID() const { return m_plugInId; }

 private:
  wxString m_path;
  int m_plugInId;
};

// The settings object of one event for its plug-in: what the plug-in's page
// edits and the run reads, with the stimulus files loaded for it.
class QVSdkEventInstance {
 public:
  explicit QVSdkEventInstance(QVSdkEventPlugin* plugin);
  virtual ~QVSdkEventInstance() = default;

  QVSdkEventPlugin* GetEventPlugin() const { return m_plugin; }
  QVSdkEventSettings& GetSettings() { return m_settings; }
  const QVSdkEventSettings& GetSettings() const { return m_settings; }
  virtual void CopySettingsFrom(const QVSdkEventInstance& other) { m_settings = other.m_settings; }
  // The files are the caller's; null and 0 clear them.
  void SetStimulusFiles(QVSdkBaseStimFile* const* first, int count);
  const std::vector<QVSdkBaseStimFile*>& GetStimulusFiles() const { return m_files; }

 private:
  QVSdkEventPlugin* m_plugin;
  QVSdkEventSettings m_settings;
  std::vector<QVSdkBaseStimFile*> m_files;
};

// The experiment's parameters as plug-in pages may read them.
class Interface_PEPCForPlugins {
 public:
  virtual ~Interface_PEPCForPlugins() = default;
  virtual std::vector<wxString> GetVisibleParamNamesVector() const = 0;
};

// Settings every event page shares: which on-screen response makes the
// stimulus clickable.
struct MiscEventSettingsOrderForm {
  int clickableResponseId = 0;
  bool clickabilityAllowed = true;
  boost::function<std::vector<NameIDPair>()> onScreenAutoPositionResponses;
};

// What a page receives with each (re)load.
struct PageData {
  QVSdkEventInstance* instance = nullptr;
  wxXmlResource* resources = nullptr;  // only when the page is first initialised
  boost::shared_ptr<const Interface_PEPCForPlugins> parameters;
  MiscEventSettingsOrderForm* miscSettings = nullptr;
};

// The six stimulus controls a page may carry; any may be null.
struct StimulusControls {
  wxChoice* listOrFile = nullptr;
  wxChoice* list = nullptr;
  wxWindow* editList = nullptr;
  wxWindow* createList = nullptr;
  wxButton* selectFile = nullptr;
  wxCheckBox* showGrid = nullptr;
};

// A plug-in's settings page inside the event editor.
class QVSdkEditorPage {
 public:
  virtual ~QVSdkEditorPage() = default;
  virtual void StoreIntoInstance(QVSdkEventInstance* instance) = 0;
  virtual void Reload(const PageData& data) = 0;
  virtual void Initialize(const PageData& data) = 0;
  virtual bool UsesStandardStimulusButtons(QVSdkEventInstance* instance, int unused, bool listEvent) = 0;
  virtual void OnTabChanged(int page) = 0;
  virtual boost::shared_ptr<StimulusControls> GetStimulusControls() = 0;
  virtual void OnBeforeFileSelection() = 0;
  virtual void OnAfterFileSelection() = 0;
};

// Lists and names the variables a page may bind its values to.
class QVSdkVarValueProviderBase {
 public:
  virtual ~QVSdkVarValueProviderBase() = default;
  virtual void GetVariableIdsOfType(int typeId, std::vector<int>& ids) const = 0;
  virtual wxString GetVariableName(int id) const = 0;
  virtual const void* GetVariableFirstValue(int id) const = 0;
  virtual bool HasVariablesOfType(int typeId) const = 0;
};

// What the program offers a page: its parent, a preview, variables, the
// experiment.
class QVSdkBaseEditorPageHost {
 public:
  virtual wxWindow* GetParentWindow() = 0;
  virtual bool RequestPreview(bool listPreview) = 0;
  virtual QVSdkVarValueProviderBase* GetVarValueProvider(bool experimentVariables) = 0;
  virtual ~QVSdkBaseEditorPageHost() = default;
  virtual boost::shared_ptr<Quorvel::DynamicRuntimeEnvironment> GetRuntimeEnvironment() = 0;
  virtual Quorvel::QVExperiment* GetExperiment() = 0;
};

// An event plug-in as the editors see it.
class QVSdkEventPlugin {
 public:
  // Codes of GetInfoString.
  enum InfoCode { INFO_FILE_WILDCARD = 101, INFO_FILE_DIALOG_MESSAGE = 102, INFO_PREFERENCE_KEY = 5001 };

  virtual ~QVSdkEventPlugin() = default;
  virtual int GetPlugInID() const = 0;
  // False, leaving `out` alone, for a code the plug-in has no text for.
  virtual bool GetInfoString(int code, wxString& out) const = 0;
  virtual bool UsesStimulusFiles() const = 0;
  virtual bool CanPreviewStimulusFile() const = 0;
  virtual void ShowStimulusFilePreview(const wxString& path, wxWindow* previewControl) const = 0;
  virtual void ClearStimulusFilePreview(wxWindow* previewControl) const = 0;
  virtual bool HasStimulusControls() const = 0;
  // The caller owns the instance.
  virtual std::unique_ptr<QVSdkEventInstance> CreateEventInstance() { return std::make_unique<QVSdkEventInstance>(this); }
  virtual bool SuppressesFileLoadErrors() const { return false; }
  // The kind of a stimulus list created from the plug-in's page.
  virtual int GetNewListKind() const { return GetPlugInID(); }
  virtual bool IsVisual() const = 0;
  // Whether the file is one the plug-in can present.
  virtual bool CanLoadStimulusFile(const wxString& path) const = 0;
  // Null when the plug-in has no page of its own.
  virtual QVSdkEditorPage* CreateEditorPage(QVSdkBaseEditorPageHost*) { return nullptr; }
  virtual void DestroyEditorPage(QVSdkEditorPage* page) { delete page; }

  // True when at least one of the paths cannot be loaded by the plug-in (a
  // missing plug-in cannot load any); `quiet` keeps the reasons out of the log.
  static bool DetectedLoadabilityProblemInListOfFiles(const QVSdkEventPlugin* plugin, const wxArrayString& paths,
                                                      bool quiet);
};

}  // namespace QuorvelSDK
