// The remote-package configuration: the settings that name the experiments a
// package runs at start-up, and the start-up run itself.
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textfile.h>

#include "AppMain/ProgramConfiguration.h"
#include "AppMain/QVStartupOptions.h"
#include "GuiViewClasses/DialogClasses/QVRunDlg.h"
#include "QVCompiledExperiment.h"
#include "QVParticipantGroup.h"
#include "QVExperiment.h"
#include "QVResourceHelper.h"
#include "UserInterface/UtilityClasses/DesktopFolder.h"
#include "UserInterface/UtilityClasses/GeneralHelperFunctions.h"

namespace Quorvel {

namespace {

// Makes a path independent of the current working directory. With the executable in "/opt/qv/bin",
// "../exp/a" becomes "/opt/qv/exp/a". An empty path turns into the folder itself, which the
// callers' FileExists tests then reject.
wxString ResolveAgainstExecutableFolder(const wxString& path) {
  wxFileName name(path);
  if (name.IsRelative()) name.MakeAbsolute(QVResourceHelper::GetExecutableFolder());
  name.Normalize(wxPATH_NORM_DOTS);
  return name.GetFullPath();
}

void Warn(const wxString& text) { wxMessageBox(text, "Warning", wxOK | wxICON_WARNING); }

}  // namespace

wxString QVStartupOptions::GetRemoteSettingsPath() {
  return QVResourceHelper::GetExecutableFolder() + wxFILE_SEP_PATH + ".." + wxFILE_SEP_PATH + "config" +
         wxFILE_SEP_PATH + "QVRemoteSettings.ini";
}

// Turns the settings file into the state that RunStartupExperiment works from. When nothing can
// run it sets m_quitRequested, because RunStartupExperiment then returns false and would not end
// the program by itself.
void QVStartupOptions::ReadRemotePackageSettings() {
  const wxString settingsPath = GetRemoteSettingsPath();
  if (!wxFileName::FileExists(settingsPath)) {
    // m_runAllowed keeps its initial false on this path, so no run can start.
    m_quitAfterRun = true;
    m_quitRequested = true;
    wxMessageBox("The remote package isn't configured properly!", "Error", wxOK | wxICON_WARNING);
    return;
  }
  // Only the named local file is opened, so no system-wide configuration can mix into the
  // package's settings.
  wxFileConfig settings(wxString(), wxString(), settingsPath, wxString(), wxCONFIG_USE_LOCAL_FILE);
  wxString target;
  settings.Read("target_experiment/path", &target);
  // 0, also used when the key is missing, allows repeated runs. 1 allows a run that
  // MarkRemotePackageUsed then records as 2, and 2 or more refuses.
  long runOnce = 0;
  settings.Read("run_experiment_once/run_enum", &runOnce, 0L);
  m_runOnceSetting = static_cast<int32_t>(runOnce);
  settings.Read("message_to_show_at_end/msg", &m_closingMessage);

  const wxString experimentPath = ResolveAgainstExecutableFolder(target);
  m_runAllowed = m_runOnceSetting < 2;
  if (!m_runAllowed) {
    m_quitRequested = true;
    wxMessageBox("This Quorvel Remote package was configured to be only run once.", "Sorry",
                 wxOK | wxICON_INFORMATION);
  }
  m_quitAfterRun = m_runAllowed;
  m_showSplash = true;
  // Only a first choice: ChooseParticipantGroup looks for another group when the experiment has
  // none of this name.
  m_groupName = "Main Group";
  m_dataFile = GetDesktopDataFile();

  if (!m_runAllowed) return;
  if (wxFileName::FileExists(experimentPath)) {
    // The result can be ignored here, since the test for empty paths below covers a rejected list
    // as well.
    LoadStartupExperiments(experimentPath);
  } else {
    Warn(wxString::Format(_("Experiment file %s doesn't exist"), experimentPath));
  }
  // A package with nothing to run ends after its message.
  if (m_experimentPaths.empty()) m_quitRequested = true;
}

// A path without the ".TXT" ending, in any letter case, is added as a single document without a
// check that it exists; the caller has to make sure of that. A list file is accepted as a whole or
// not at all.
bool QVStartupOptions::LoadStartupExperiments(const wxString& path) {
  if (!path.Upper().EndsWith(".TXT")) {
    m_experimentPaths.Add(path);
    return true;
  }
  if (!IsReadableUtf8TextFile(path)) {
    Warn(wxString::Format(_("Could not read text from input file: %s"), path));
    return false;
  }
  wxTextFile list;
  if (!list.Open(path)) {
    Warn(wxString::Format(_("Could not read text from input file: %s"), path));
    return false;
  }
  // Entries are gathered here first, so m_experimentPaths stays untouched until the whole list has
  // been judged.
  wxArrayString found, invalid;
  for (size_t i = 0; i < list.GetLineCount(); ++i) {
    const wxString line = wxString(list.GetLine(i)).Trim(true).Trim(false);
    if (line.empty()) continue;
    const wxString resolved = ResolveAgainstExecutableFolder(line);
    // Valid entries are kept as resolved paths, invalid ones as written, so that the warning shows
    // the user the line to look for in the list.
    if (wxFileName(resolved).IsOk() && wxFileName::FileExists(resolved))
      found.Add(resolved);
    else
      invalid.Add(line);
  }
  wxString message;
  // Applies to a list of blank lines only. With one good and one bad line the next branch runs
  // instead: the message names the bad one and the good one is dropped too.
  if (found.empty() && invalid.empty())
    message = wxString::Format(_("Could not locate any experiments listed in input file: %s"), path);
  if (!invalid.empty()) {
    wxString entries;
    for (const wxString& entry : invalid) entries += "\t" + entry + "\n\n";
    message = wxString::Format(_("Invalid experiments listed in input file:\n\n%s"), entries);
    // One bad line rejects the whole list.
    found.clear();
  }
  if (!message.empty()) Warn(message);
  for (const wxString& experiment : found) m_experimentPaths.Add(experiment);
  if (!found.empty()) m_experimentsFromListFile = true;
  // Looks at the member, not at found, so paths added by an earlier call also make this true.
  return !m_experimentPaths.empty();
}

bool IsWritableFilePath(const wxString& path) {
  // An empty path means that no data is to be saved, so there is nothing to object to and no
  // dialog should appear.
  if (path.empty()) return true;
  if (wxFileName::DirExists(path)) return false;
  const wxFileName name(path);
  if (wxFileName::FileExists(path) && !name.IsFileWritable()) return false;
  // A new file needs a folder that exists and can be written to. A bare name such as "data.txt"
  // has an empty folder and so counts as not writable.
  const wxString folder = name.GetPath(wxPATH_GET_VOLUME);
  return wxFileName::DirExists(folder) && wxFileName::IsDirWritable(folder);
}

// Only the folder of the data file survives: "/home/a/out.txt" with the document "/exp/stroop.qv"
// leads to "/home/a/stroop.qv.txt". Experiments from one list thus get files named after
// themselves.
wxString MakeDataFileNameForExperiment(const wxString& dataFile, const wxString& documentPath) {
  return MakeUniqueFileName(wxFileName(dataFile).GetPathWithSep() + wxFileName(documentPath).GetFullName() + ".txt");
}

// dataFile is both input and result. It is changed even when the user cancels and false is
// returned, so callers should pass a copy of the configured path.
bool ChooseStartupDataFile(QVExperiment* experiment, wxString& dataFile) {
  dataFile = experiment->SubstitutePathVariables(dataFile);
  // The desktop may not exist yet for a new account; the data goes there.
  const wxString folder = wxFileName(dataFile).GetPath();
  // Must come before the writability test, which fails for a folder that does not exist and would
  // bring up the dialog needlessly.
  if (!folder.empty()) EnsureFolderExists(folder);
  if (!IsWritableFilePath(dataFile)) {
    wxFileDialog dialog(nullptr, _("Please save the task data file to your desktop:"), wxString(),
                        wxFileName(dataFile).GetFullName(), _("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return false;
    dataFile = dialog.GetPath();
  }
  // Covers the configured path and one picked in the dialog alike.
  dataFile = MakeUniqueFileName(dataFile);
  return true;
}

// Tries the configured name first, then the experiment's default group, and bothers the user only
// as far as needed: a notice if there is no alternative, a question if there is, and the run
// dialog if the answer is no.
bool QVStartupOptions::ChooseParticipantGroup(QVExperiment* experiment) {
  QVRunOptions& options = experiment->GetRunOptions();
  if (QVParticipantGroup* named = experiment->GetGroupElementByName(m_groupName)) {
    options.SetGroupID(named->GetID());
    return true;
  }
  int count = 0;
  QVParticipantGroup* fallback = experiment->GetDefaultGroup(&count);
  // Without a group to fall back on there is nothing to offer, and the caller gives up the run.
  if (count == 0 || !fallback) return false;
  if (count == 1) {
    Warn(m_groupName.empty()
             ? wxString::Format(_("The participant group was not specified.  Quorvel will use the group %s."),
                                fallback->GetName())
             : wxString::Format(_("The participant group that you specified, %s, does not exist.  Quorvel will use "
                                  "the group %s instead."),
                                m_groupName, fallback->GetName()));
    options.SetGroupID(fallback->GetID());
    return true;
  }
  const wxString question =
      m_groupName.empty()
          ? wxString::Format(_("The participant group was not specified.  Would you like to use the group %s instead?"),
                             fallback->GetName())
          : wxString::Format(_("The participant group that you specified, %s, does not exist.  Would you like to use "
                               "the group %s instead?"),
                             m_groupName, fallback->GetName());
  if (wxMessageBox(question, "Warning", wxYES_NO | wxICON_QUESTION) == wxYES) {
    options.SetGroupID(fallback->GetID());
    return true;
  }
  // The dialog is handed the experiment's own run options, the object the run uses later. Any way
  // out other than OK cancels the run.
  QVRunDlg dialog(nullptr, experiment, &options, 10010, _("Run Experiment"), wxDefaultPosition, wxDefaultSize,
                  wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
  return dialog.ShowModal() == wxID_OK;
}

// Writes the 2 that ReadRemotePackageSettings refuses at the next start, as its test is "less than
// 2".
void QVStartupOptions::MarkRemotePackageUsed() {
  wxFileConfig settings(wxString(), wxString(), GetRemoteSettingsPath(), wxString(), wxCONFIG_USE_LOCAL_FILE);
  // Write changes only the copy in memory, so Flush has to succeed too before the run counts as
  // recorded.
  const bool written = settings.Write("/run_experiment_once/run_enum", 2L) && settings.Flush();
  if (written) return;
  // The package must not be silently runnable again: say so.
  const wxString text = wxString::Format(
      _("This package is meant to run only once, but that it has run could not be recorded in %s. Please tell the "
        "researcher."),
      GetRemoteSettingsPath());
  wxLogError("%s", text);
  wxMessageBox(text, "Error", wxOK | wxICON_ERROR);
}

// Settles the data file, then the group, then builds and runs the experiment. The early exits
// return false, which leaves the application open unless m_quitRequested says otherwise.
bool QVStartupOptions::RunStartupExperiment(QVExperiment* experiment,
                                            const boost::function<void(bool, bool)>& intensiveWorkSwitch) {
  if (m_experimentPaths.empty() || !m_runAllowed) return false;
  // Each run settles its own file from the configured one, so names are made
  // unique once and never compounded from run to run.
  wxString dataFile = m_dataFile;
  if (!ChooseStartupDataFile(experiment, dataFile)) {
    // Returning false alone would keep the program open, so a package whose save dialog was
    // cancelled asks to quit separately.
    if (IsRemotePackageConfiguration()) m_quitRequested = true;
    return false;
  }
  // Comes after ChooseStartupDataFile because it needs the folder settled there, which may be one
  // the user picked.
  if (!dataFile.empty() && m_experimentsFromListFile)
    dataFile = MakeDataFileNameForExperiment(dataFile, experiment->GetFilename());

  QVRunOptions& options = experiment->GetRunOptions();
  options.SetSubjectName(m_participantName);
  // An empty file name turns the saving of data off.
  options.SetSaveCollectedDataFlag(!dataFile.empty(), dataFile);
  if (!ChooseParticipantGroup(experiment)) return false;

  QVCompiledExperiment compiled(intensiveWorkSwitch);
  // The closing message and the run-once mark depend on a successful build, so an experiment that
  // cannot be built does not use up the package's single run.
  if (experiment->InstructCompiledExperimentBuilderToBuild(compiled, false)) {
    compiled.Run(false, false);
    if (!m_closingMessage.empty())
      wxMessageBox(m_closingMessage, "Message from Researcher", wxOK | wxICON_INFORMATION);
    if (m_runOnceSetting == 1) MarkRemotePackageUsed();
  }
  // Reached after a failed build as well, so a remote package closes in either case.
  return m_quitAfterRun;
}

}  // namespace Quorvel
