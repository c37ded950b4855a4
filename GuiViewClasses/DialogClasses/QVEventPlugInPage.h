#pragma once
// The host through which an event plug-in's settings page works inside the
// event editor: it drives the page's stimulus controls (the event's own
// files or a stimulus list), loads the event's files for the page, and runs
// a one-event preview that leaves the experiment as it was.
#include "QVSdkEventPlugin.h"
#include "QVUsedStimuliFiles.h"

#include <wx/string.h>

#include <boost/shared_ptr.hpp>
#include <memory>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxWindow;
class wxXmlResource;

namespace Quorvel {

class DynamicRuntimeEnvironment;
class QVEditEventDlg;
class QVEvent;
class QVExperiment;

// Lists and names the variables of one element kind: trial variables (3)
// or the experiment's own (10).
class QVVarValueProviderImpl : public QuorvelSDK::QVSdkVarValueProviderBase {
 public:
  QVVarValueProviderImpl(QVExperiment* experiment, int elementKind)
      : m_experiment(experiment), m_elementKind(elementKind) {}

  void GetVariableIdsOfType(int typeId, std::vector<int>& ids) const override;
  // Found among the trial variables first, then the experiment's own.
  wxString GetVariableName(int id) const override;
  // The variable's first level; null when there is none.
  const void* GetVariableFirstValue(int id) const override;
  bool HasVariablesOfType(int typeId) const override;

 private:
  QVExperiment* m_experiment;
  int m_elementKind;
};

class QVEventPlugInPage : public QuorvelSDK::QVSdkBaseEditorPageHost {
 public:
  // Hidden owner list of the stimulus-list editor, a child of the panel.
  enum { ID_PRIVATE_LIST_CHOICE = 16408 };

  QVEventPlugInPage(QVEditEventDlg* editor, QVExperiment* experiment, QuorvelSDK::QVSdkEventInstance* instance,
                    wxWindow* configPanel, wxXmlResource* resources);
  ~QVEventPlugInPage() override;

  // The page's side.
  wxWindow* GetParentWindow() override { return m_configPanel; }
  bool RequestPreview(bool listPreview) override;
  QuorvelSDK::QVSdkVarValueProviderBase* GetVarValueProvider(bool experimentVariables) override;
  boost::shared_ptr<DynamicRuntimeEnvironment> GetRuntimeEnvironment() override { return m_runtime; }
  QVExperiment* GetExperiment() override { return m_experiment; }

  // The editor's side.
  // Leaving: the page's files are unloaded and the event's own removed; not
  // leaving: a list event takes the selected list. Then the page writes its
  // values into its instance.
  void StorePage(bool leaving);
  void Activate();
  int GetSelectedListId() const;
  // The private choice holding the event's selected list (or nothing).
  wxChoice* GetCurrentListChoice();
  void ShowListOrFileControls(int mode);
  void RefillListChoice();
  // The chosen file's name without folder and extension; empty when none.
  wxString SelectStimulusFile();
  void NotifyTabChanged(int page);
  // Empties the private list choice once the stimulus-list editor is done
  // with it, so that it never speaks for another event.
  void ClearPrivateListChoice();
  bool HasListOrFileChoice() const { return m_listOrFile != nullptr; }
  wxChoice* GetListOrFileChoice() const { return m_listOrFile; }

 private:
  QVEvent* Event() const;
  QuorvelSDK::QVSdkEventPlugin* PlugIn() const;
  QuorvelSDK::PageData MakePageData(bool withResources) const;
  void ApplyEventListState();
  void UpdateStandardButtons();
  void LoadUsedStimuliFiles();
  void UnloadStimuliFiles();
  // A full path, or empty when the user chose nothing.
  wxString AskForStimulusFile();
  // True when the preview ran.
  bool RunPreview();

  QVEditEventDlg* m_editor;
  QVExperiment* m_experiment;
  QuorvelSDK::QVSdkEditorPage* m_page = nullptr;
  QuorvelSDK::QVSdkEventInstance* m_instance;
  wxChoice* m_listOrFile = nullptr;
  wxChoice* m_list = nullptr;
  wxChoice* m_privateList = nullptr;
  wxButton* m_fileButton = nullptr;
  wxWindow* m_editListButton = nullptr;
  wxWindow* m_createListButton = nullptr;
  wxCheckBox* m_showGrid = nullptr;
  wxWindow* m_configPanel;
  wxXmlResource* m_resources;
  std::unique_ptr<QVVarValueProviderImpl> m_trialVariables;
  std::unique_ptr<QVVarValueProviderImpl> m_experimentVariables;
  boost::shared_ptr<DynamicRuntimeEnvironment> m_runtime;
  QVUsedStimuliFiles m_usedFiles{true};
};

}  // namespace Quorvel
