#pragma once
// Which of the trials already presented in the block a criterion counts:
// all or the last N, optionally only those with a tag. Edits a copy of the
// row's subset; OK hands it back through the completion.
#include "RuleForms.h"

#include <wx/dialog.h>

#include <boost/shared_ptr.hpp>

#include <functional>

class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSpinCtrl;
class wxSpinEvent;

namespace Quorvel {
class QVExperiment;
}

class SheetDialogConfigureTIBSubset : public wxDialog {
 public:
  using Completion = std::function<void()>;

  SheetDialogConfigureTIBSubset();
  SheetDialogConfigureTIBSubset(wxWindow* parent, wxWindowID id, const wxString& title,
                                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                             wxTAB_TRAVERSAL);

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize,
              long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
  void Init();
  void CreateControls();

  // Before every showing: the sheet starts again from a copy of `subset`.
  void ReinitializeWithData(Quorvel::QVExperiment* experiment, const Quorvel::TrialSubsetDescription& subset,
                            Completion completion);
  Quorvel::TrialSubsetDescription& GetTrialSubsetDescription();

  static wxBitmap GetBitmapResource(const wxString&) { return wxNullBitmap; }
  static wxIcon GetIconResource(const wxString&) { return wxNullIcon; }
  static bool ShowToolTips() { return true; }

 private:
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnRangeRadioButton(wxCommandEvent& event);
  void OnCountSpin(wxSpinEvent& event);
  void OnTagCheckBox(wxCommandEvent& event);
  void OnTagChoice(wxCommandEvent& event);

  void ReadRangeOptions();
  void ProcessTagRelatedSettings(bool use);

  wxRadioButton* m_allTrials;
  wxRadioButton* m_lastTrials;
  wxSpinCtrl* m_count;
  wxCheckBox* m_useTag;
  wxChoice* m_tags;
  Completion m_completion;
  boost::shared_ptr<Quorvel::TrialSubsetDescription> m_subset;
  Quorvel::QVExperiment* m_experiment;

  wxDECLARE_DYNAMIC_CLASS(SheetDialogConfigureTIBSubset);
  wxDECLARE_EVENT_TABLE();
};
