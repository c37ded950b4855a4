#pragma once
// Which function of a collection of trials a criterion tests: trials tagged
// (number or percentage), average reaction time, whether it holds the current
// trial, or whether it is full. Edits a copy of the row's record; OK hands
// it back through the completion.
#include "GuiViewClasses/RulesCriteriaActions/RulesHelperMappingsLHS_To_RHS_AndMore.h"

// The platform's static text first: the generic one's header, included
// alone, keeps it out.
#include <wx/stattext.h>

#include "wxStaticWithEvents.h"

#include <wx/dialog.h>

#include <boost/shared_ptr.hpp>

#include <functional>

class wxChoice;
class wxRadioButton;
class wxStaticText;

namespace Quorvel {
class QVExperiment;
}

class SheetDialogCollectionExpression : public wxDialog, public Halvorn::Interface_WindowThatCanParentClickableText {
 public:
  using Completion = std::function<void()>;

  SheetDialogCollectionExpression();
  SheetDialogCollectionExpression(wxWindow* parent, wxWindowID id, const wxString& title,
                                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                  long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                               wxTAB_TRAVERSAL);

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize,
              long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
  void Init();
  void CreateControls();

  // Before every showing: the sheet starts again from a copy of `record`;
  // `context` is the row's expression context.
  void ReinitializeWithData(Quorvel::QVExperiment* experiment, const CollectionFunctionInfo& record,
                            Completion completion, int context);
  CollectionFunctionInfo& GetCollectionFunctionInfo();

  void ClickableTextWasClicked(int textWindowId) override { OnClickableTextClicked(textWindowId); }
  void ClickableTextWasDoubleClicked(int textWindowId) override { OnClickableTextClicked(textWindowId); }
  void OnClickableTextClicked(int textWindowId);

  static wxBitmap GetBitmapResource(const wxString&) { return wxNullBitmap; }
  static wxIcon GetIconResource(const wxString&) { return wxNullIcon; }

 private:
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnRangeRadioButton(wxCommandEvent& event);
  void OnChoiceTagFunction(wxCommandEvent& event);
  void OnChoiceTagName(wxCommandEvent& event);
  void OnChoiceDoesDoesnt(wxCommandEvent& event);

  bool HasRecordFor(const wxString& lostChange) const;
  void ReadOptions();

  wxStaticText* m_heading;
  wxRadioButton* m_taggedOption;
  wxChoice* m_countKind;
  Halvorn::wxStaticWithEvents* m_taggedText;
  wxChoice* m_tags;
  wxRadioButton* m_reactionTimeOption;
  wxRadioButton* m_membershipOption;
  wxChoice* m_membership;
  Halvorn::wxStaticWithEvents* m_currentTrialText;
  wxRadioButton* m_fullOption;
  Completion m_completion;
  boost::shared_ptr<CollectionFunctionInfo> m_record;
  Quorvel::QVExperiment* m_experiment;
  int m_context;

  wxDECLARE_DYNAMIC_CLASS(SheetDialogCollectionExpression);
  wxDECLARE_EVENT_TABLE();
};
