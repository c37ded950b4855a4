#pragma once
// The settings pages the built-in event plug-ins show in the event editor:
// where the stimulus comes from (its own file or text, or a stimulus list),
// the plug-in's own value, and a preview. The program finds the stimulus
// controls by their names or ids and drives them; the page keeps the value
// and the preview.
#include "QVSdkEventPlugin.h"

#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <memory>

class wxChoice;
class wxCommandEvent;
class wxStaticText;
class wxTextCtrl;
class wxXmlResource;

namespace Quorvel {

// Fixed ids of the stimulus controls of pages built in code (those loaded
// from XRC take the ids of their names instead).
enum StimulusControlId {
  ID_STIM_USE_LIST_OR_FILE = 12803,
  ID_STIM_SELECT_LIST = 12804,
  ID_STIM_EDIT_LIST = 12805,
  ID_STIM_CREATE_LIST = 12806,
  ID_STIM_PREVIEW = 12807,
  ID_STIM_SHOW_GRID = 12808,
  ID_STIM_SELECT_FILE = 12809,
};

// What a page built in code shows besides the stimulus controls.
enum class StimulusValue {
  File,  // the event's stimulus file
  Text,  // the text the event shows
  Code,  // a digital output code
};

// The panel of a plug-in whose page is built in code; `ownChoice` names the
// first entry of the list-or-file choice (the event's own stimulus).
wxWindow* BuildStimulusPanel(wxWindow* parent, StimulusValue value, const wxString& ownChoice);
// The picture plug-in's own layouts; null when they cannot be read.
std::unique_ptr<wxXmlResource> LoadPictureEventResources();

// The page over either kind of panel. It finds its controls in the host's
// parent window by name or id: "ID_TEXT_STIMULUS" the text, "ID_TEXT_CODE"
// the code, "ID_LABEL_FILE" the file's name.
class StimulusEventPage : public QuorvelSDK::QVSdkEditorPage {
 public:
  StimulusEventPage(QuorvelSDK::QVSdkBaseEditorPageHost* host, StimulusValue value, bool codeBuilt);
  ~StimulusEventPage() override;

  void StoreIntoInstance(QuorvelSDK::QVSdkEventInstance* instance) override;
  void Reload(const QuorvelSDK::PageData& data) override;
  void Initialize(const QuorvelSDK::PageData& data) override { Reload(data); }
  bool UsesStandardStimulusButtons(QuorvelSDK::QVSdkEventInstance*, int, bool) override { return true; }
  void OnTabChanged(int) override {}
  boost::shared_ptr<QuorvelSDK::StimulusControls> GetStimulusControls() override;
  void OnBeforeFileSelection() override {}
  void OnAfterFileSelection() override {}

 private:
  void OnPreview(wxCommandEvent& event);
  wxWindow* Find(const char* name, int id) const;

  QuorvelSDK::QVSdkBaseEditorPageHost* m_host;
  StimulusValue m_value;
  bool m_codeBuilt;
  // The panel may go before the page when its dialog is torn down.
  wxWeakRef<wxWindow> m_panel;
  wxTextCtrl* m_text = nullptr;
  wxStaticText* m_fileLabel = nullptr;
  wxChoice* m_listOrFile = nullptr;
};

}  // namespace Quorvel
