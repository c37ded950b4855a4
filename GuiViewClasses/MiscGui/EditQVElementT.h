#pragma once
// The one way an element editor is opened: refused for a new element of a
// locked experiment, otherwise built on the caller's owner list and run
// modally. True exactly when the user confirmed with OK.
#include <boost/shared_ptr.hpp>

class wxWindow;

namespace QuorvelSDK {
class Interface_EditResponseWindowHelper;
}

namespace Quorvel {

class QVEditBlockDlg;
class QVEditTrialDlg;
class QVExperiment;

namespace FriendToElementDialogs {

// The response editor codes of the input plug-ins whose responses are
// on-screen regions or mouse buttons.
constexpr int kOnScreenResponsePlugIns[] = {2250, 2411, 2413};

// T is QVStimList (extra1: the kind of a new list), QVTrialVariable (extra2:
// the kind of a new variable), QVTagSet, QVParticipantGroup or QVResponse
// (extra1: the input plug-in's response editor code; extraObject: its
// response-window helper).
template <class T>
bool EitherExplainThatCreationIsDisallowed_Or_LaunchDialog(
    wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew, bool keepInserting, int extra1,
    int extra2, boost::shared_ptr<QuorvelSDK::Interface_EditResponseWindowHelper> extraObject);

}  // namespace FriendToElementDialogs

// The trial-variable launcher; `kind` is that of a new variable.
bool LaunchTrialVariableEditor(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                               bool keepInserting, int kind);

// The block and trial editors are each made once and kept for the process.
// Without an experiment the launcher only answers the kept editor (null
// before the first launch); otherwise the editor is set up for the owner
// list's element, or left without one for `preCreateOnly`. The caller runs
// it modally.
QVEditBlockDlg* LaunchBlockEditor(QVExperiment* experiment, wxWindow* ownerList, bool creatingNew, bool keepInserting,
                                  bool preCreateOnly);
QVEditTrialDlg* LaunchTrialEditor(QVExperiment* experiment, wxWindow* ownerList, bool creatingNew, bool keepInserting,
                                  bool preCreateOnly);
// At exit, before the documents go: the kept editors are destroyed and the
// launchers answer null again.
void DestroyKeptElementEditors();

}  // namespace Quorvel
