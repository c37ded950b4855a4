/*
 * Opens the dialogs that edit an experiment's elements, in two ways. Stimulus lists, trial
 * variables, tag sets, groups and responses go through one gate that refuses new elements of a
 * locked experiment, then through a LaunchDialog specialization that builds a dialog, runs it
 * modally and destroys it. The block and trial editors are instead built once, held in two
 * file-level pointers and handed back to the caller to run. DestroyKeptElementEditors has to end
 * those two while the documents they refer to still exist.
 */
#include "GuiViewClasses/MiscGui/EditQVElementT.h"

#include "GuiViewClasses/DialogClasses/QVEditBlockDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditGroupDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditResponseDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditStimListDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditTagSetDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditTrialDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditTrialVariableDlg.h"
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/StimListKinds.h"
#include "NonPersistentHelpers/IQVListCtrl.h"
#include "PICommon/Input/GUIDialogOnScreenResponse.h"
#include "UserInterface/UtilityClasses/WindowDestroyerAtScopeExit.h"

#include "GeneralAppHelpers.h"
#include "QVExperiment.h"
#include "QVSimpleListView.h"
#include "QVStimList.h"

#include <wx/ctrlsub.h>
#include <wx/log.h>

#include <algorithm>
#include <iterator>

namespace Quorvel {
namespace FriendToElementDialogs {

namespace {

using Helper = boost::shared_ptr<QuorvelSDK::Interface_EditResponseWindowHelper>;

// Shared by the stimulus list and trial variable dialogs here and by the kept block editor further
// down.
constexpr long kResizableStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

// Shows a built editor modally and destroys it, however the showing ends;
// true on OK.
bool RunModally(wxDialog* dialog, bool popHandlers) {
  WindowDestroyerAtScopeExit destroyer(dialog);
  dialog->InitDialog();
  const int result = dialog->ShowModal();
  // Done after the modal loop has ended and before the destroyer leaves scope, because wxWidgets
  // expects a window to have no pushed event handlers left when it is destroyed.
  if (popHandlers) Halvorn::GeneralAppHelpers::PopRemoveDeleteAllCustomEventHandlers(dialog, true);
  return result == wxID_OK;
}

// The kind of list the editor would open: the selected row's list when
// editing one, else the kind asked for.
int KindOfListToOpen(wxWindow* ownerList, bool creatingNew, int newKind) {
  // A null owner list fails both casts, so it too falls back to the kind asked for.
  if (creatingNew || !(dynamic_cast<QVSimpleListView*>(ownerList) || dynamic_cast<wxItemContainer*>(ownerList)))
    return newKind;
  const std::unique_ptr<IQVListCtrl> rows = CreateOwnerListAdaptor(ownerList);
  // The cast is unchecked: the owner list's rows must carry QVStimList pointers as client data. A
  // row with null data falls back to newKind.
  const auto* list = static_cast<QVStimList*>(rows->GetClientData(rows->GetSelection()));
  return list ? list->GetFilePlugInID() : newKind;
}

// Declared without a general body; each editable type has its own specialization below and leaves
// the parameters it does not use unnamed. The meaning of extra1 and extra2 therefore depends on T.
template <class T>
bool LaunchDialog(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                  bool keepInserting, int extra1, int extra2, const Helper& extraObject);

template <>
bool LaunchDialog<QVStimList>(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                              bool keepInserting, int extra1, int, const Helper&) {
  // The editor has item pages for its own kinds only.
  const int kind = KindOfListToOpen(ownerList, creatingNew, extra1);
  // Tested before the dialog is built, so a refusal creates no window and answers false, just as a
  // cancelled edit does. When an existing list is edited, the kind tested is that of the selected
  // row, not extra1.
  if (!FindEditableStimListKind(kind)) {
    wxLogError(_("Stimulus lists of kind %d cannot be edited."), kind);
    return false;
  }
  return RunModally(new QVEditStimListDlg(parent, experiment, ownerList, creatingNew, keepInserting, extra1, 10079,
                                          _("Stimulus List Editor"), wxDefaultPosition, wxDefaultSize,
                                          kResizableStyle),
                    false);
}

template <>
bool LaunchDialog<QVTrialVariable>(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                                   bool keepInserting, int, int extra2, const Helper&) {
  // The kind of a new variable arrives in extra2; extra1 is ignored for this type.
  return RunModally(new QVEditTrialVariableDlg(parent, experiment, ownerList, creatingNew, keepInserting, extra2, 10095,
                                               _("Edit Trial Variable"), wxDefaultPosition, wxDefaultSize,
                                               kResizableStyle),
                    false);
}

template <>
bool LaunchDialog<QVTagSet>(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew, bool,
                            int, int, const Helper&) {
  // The tag set dialog has no insert-another mode to pass on, so keepInserting is dropped here.
  return RunModally(new QVEditTagSetDlg(parent, experiment, ownerList, creatingNew), false);
}

template <>
bool LaunchDialog<QVParticipantGroup>(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList,
                                      bool creatingNew, bool keepInserting, int, int, const Helper&) {
  return RunModally(new QVEditGroupDlg(parent, experiment, ownerList, creatingNew, keepInserting), false);
}

template <>
bool LaunchDialog<QVResponse>(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                              bool keepInserting, int extra1, int, const Helper& extraObject) {
  // The input plug-in's code picks the dialog class: 2411 is in the array and gives the on-screen
  // dialog, while a code such as 2300 is not and gives the general one.
  const bool onScreen = std::find(std::begin(kOnScreenResponsePlugIns), std::end(kOnScreenResponsePlugIns), extra1) !=
                        std::end(kOnScreenResponsePlugIns);
  QVEditResponseDlg* dialog =
      onScreen ? new GUIDialogOnScreenResponse(parent, experiment, ownerList, creatingNew, keepInserting, extraObject,
                                               10040, _("Mouse Response"), wxDefaultPosition, wxDefaultSize,
                                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
               : new QVEditResponseDlg(parent, experiment, ownerList, creatingNew, keepInserting, extraObject,
                                       "dlg_edit_response");
  // The one launcher here that asks RunModally to remove pushed event handlers before the dialog
  // is destroyed.
  return RunModally(dialog, true);
}

}  // namespace

template <class T>
bool EitherExplainThatCreationIsDisallowed_Or_LaunchDialog(wxWindow* parent, QVExperiment* experiment,
                                                           wxWindow* ownerList, bool creatingNew, bool keepInserting,
                                                           int extra1, int extra2, Helper extraObject) {
  wxString reason;
  // IsLocked stands first so that it has filled in the reason by the time it is logged. The lock
  // stops creation only: an existing element of a locked experiment still gets its dialog.
  if (experiment->IsLocked(&reason) && creatingNew) {
    // The reason is passed as an argument, not as the format, so a percent sign in it is printed
    // as it stands.
    wxLogError("%s", reason);
    return false;
  }
  return LaunchDialog<T>(parent, experiment, ownerList, creatingNew, keepInserting, extra1, extra2, extraObject);
}

// The template's body is visible in this source alone, so the types that other sources may use are
// instantiated here. A further type needs both a LaunchDialog specialization and a line in this
// list, or the program will not link.
template bool EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVStimList>(wxWindow*, QVExperiment*, wxWindow*,
                                                                                bool, bool, int, int, Helper);
template bool EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVTrialVariable>(wxWindow*, QVExperiment*,
                                                                                     wxWindow*, bool, bool, int, int,
                                                                                     Helper);
template bool EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVTagSet>(wxWindow*, QVExperiment*, wxWindow*,
                                                                              bool, bool, int, int, Helper);
template bool EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVParticipantGroup>(wxWindow*, QVExperiment*,
                                                                                        wxWindow*, bool, bool, int,
                                                                                        int, Helper);
template bool EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVResponse>(wxWindow*, QVExperiment*, wxWindow*,
                                                                                bool, bool, int, int, Helper);

}  // namespace FriendToElementDialogs

bool LaunchTrialVariableEditor(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                               bool keepInserting, int kind) {
  // The -1 fills the extra1 slot, which the trial variable specialization does not read, and the
  // empty braces make a null response helper.
  return FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVTrialVariable>(
      parent, experiment, ownerList, creatingNew, keepInserting, -1, kind, {});
}

namespace {

// Null until the first launch that has an experiment, and null again after
// DestroyKeptElementEditors.
QVEditBlockDlg* g_blockEditor = nullptr;
QVEditTrialDlg* g_trialEditor = nullptr;

// The pointer is taken by reference so that a newly built editor lands in the file-level variable.
// A pre-create request changes nothing when the editor already exists.
template <class Editor>
Editor* LaunchKeptEditor(Editor*& kept, int id, const wxString& title, long style, QVExperiment* experiment,
                         wxWindow* ownerList, bool creatingNew, bool keepInserting, bool preCreateOnly) {
  if (!experiment) return kept;
  if (!kept) {
    // Id, title and style count only at this first construction; later launches reuse the window
    // and pass on just the experiment, the owner list and the two flags.
    kept = new Editor(nullptr, experiment, preCreateOnly, ownerList, creatingNew, keepInserting, id, title,
                      wxDefaultPosition, wxDefaultSize, style);
    // An editor built ahead of time must not hold on to an element, so its working copy goes at
    // once. The next real launch releases again before it sets up, so ReleaseWorkingCopy has to
    // accept being called with nothing held.
    if (preCreateOnly) kept->ReleaseWorkingCopy();
  } else if (!preCreateOnly) {
    // The previous element's working copy must go before InitializeState takes up the new one.
    kept->ReleaseWorkingCopy();
    kept->InitializeState(experiment, ownerList, creatingNew, keepInserting);
  }
  return kept;
}

template <class Editor>
void DestroyKeptEditor(Editor*& kept) {
  if (!kept) return;
  // Deleted now, not when idle: the documents its clean-up reaches go next.
  kept->ReleaseWorkingCopy();
  delete kept;
  // Cleared so that a second call finds nothing to delete and a later launch would build a new
  // editor.
  kept = nullptr;
}

}  // namespace

QVEditBlockDlg* LaunchBlockEditor(QVExperiment* experiment, wxWindow* ownerList, bool creatingNew, bool keepInserting,
                                  bool preCreateOnly) {
  return LaunchKeptEditor(g_blockEditor, 10007, _("Block Editor"), FriendToElementDialogs::kResizableStyle, experiment, ownerList,
                          creatingNew, keepInserting, preCreateOnly);
}

QVEditTrialDlg* LaunchTrialEditor(QVExperiment* experiment, wxWindow* ownerList, bool creatingNew, bool keepInserting,
                                  bool preCreateOnly) {
  return LaunchKeptEditor(g_trialEditor, 10163, _("Trial Editor"), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL,
                          experiment, ownerList, creatingNew, keepInserting, preCreateOnly);
}

void DestroyKeptElementEditors() {
  DestroyKeptEditor(g_blockEditor);
  DestroyKeptEditor(g_trialEditor);
}

}  // namespace Quorvel
