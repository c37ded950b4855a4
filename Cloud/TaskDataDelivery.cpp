/*
 * Moves a participant's data file to where the researcher can get it and keeps it in the task
 * folder when that fails. An earlier run's file is first renamed to a numbered one, so the plain
 * name belongs to the coming run. Deliver and DeliverSetAsideFiles both go through DeliverFile,
 * which tries the upload, then mail, then a desktop copy, and notes each step in a
 * DeliveryOutcome. The outcomes feed the participant's help text. CleanUpTaskFiles comes last,
 * because it can remove the whole folder.
 */
#include "Cloud/TaskDataDelivery.h"

#include <QDateTime>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "Cloud/CloudApiClient.h"
#include "Cloud/RunGroupChoice.h"
#include "Cloud/TaskFolderNames.h"
#include "Mail/MailAddress.h"
#include "QVResourceHelper.h"
#include "UserInterface/UtilityClasses/DesktopFolder.h"
#include "UserInterface/UtilityClasses/FileDescriptor.h"
#include "UserInterface/UtilityClasses/UniqueFileName.h"

namespace {

// The number in "Task Data <n>.txt".
long SetAsideNumber(const wxString& path) {
  // Stays 0 when the last word of the name is not a number.
  long number = 0;
  wxFileName(path).GetName().AfterLast(' ').ToLong(&number);
  return number;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    // A call interrupted by a signal is repeated, and a short write continues with the remaining
    // bytes.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Copies the file to a new file at the target; false when any of it could
// not be written, and then nothing is left at the target.
bool CopyToNewFile(const wxString& from, const wxString& to) {
  FileDescriptor in(open(from.fn_str(), O_RDONLY | O_CLOEXEC));
  if (in.Get() < 0) return false;
  const std::string target(to.fn_str());
  // O_EXCL makes the open fail if something took the name after it was chosen, so an existing file
  // is never overwritten.
  FileDescriptor out(open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (out.Get() < 0) return false;
  bool copied = true;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(in.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    if (n < 0 || !WriteAll(out.Get(), buffer, static_cast<std::size_t>(n))) {
      copied = false;
      break;
    }
  }
  // Close stands first so that it runs even after a failed copy; it can also report a write error
  // that the system had delayed.
  copied = out.Close() && copied;
  // Only reached once this call has created the target, so it cannot delete somebody else's file.
  if (!copied) unlink(target.c_str());
  return copied;
}

// The files at the top of the task folder whose names the test accepts.
std::vector<wxString> FilesNamed(const wxString& taskFolder, bool (*accepts)(std::string_view)) {
  std::vector<wxString> files;
  wxDir folder;
  if (!wxDir::Exists(taskFolder) || !folder.Open(taskFolder)) return files;
  wxString name;
  for (bool more = folder.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = folder.GetNext(&name))
    if (accepts(std::string(name.fn_str()))) files.push_back(taskFolder + wxFILE_SEP_PATH + name);
  return files;
}

// Participants' data in the task folder beside this run's data file.
bool HoldsOtherRunsData(const wxString& taskFolder) {
  // This run's own "Task Data.txt" does not count, but numbered, "Sent" and "Cancelled" files do.
  return !FilesNamed(taskFolder, [](std::string_view name) {
            return name != "Task Data.txt" && IsParticipantDataFileName(name);
          }).empty();
}

}  // namespace

wxString TaskDataFilePath(const wxString& taskFolder) { return taskFolder + wxFILE_SEP_PATH + "Task Data.txt"; }

wxString GetEmailTemplatePath(const wxString& fileName) {
  return QVResourceHelper::GetExecutableFolder() + wxString::Format("/plug-ins/email/%s", fileName);
}

bool SetAsideEarlierDataFile(const wxString& taskFolder) {
  const wxString dataFile = TaskDataFilePath(taskFolder);
  if (!wxFileName::FileExists(dataFile)) return false;
  // The last argument forbids overwriting, in case the chosen name has been taken meanwhile.
  wxRenameFile(dataFile, Quorvel::MakeUniqueFileName(dataFile), false);
  return true;
}

std::vector<wxString> SetAsideDataFiles(const wxString& taskFolder) {
  std::vector<wxString> files = FilesNamed(taskFolder, IsSetAsideDataFileName);
  // Sorted by number and not by text, which would put "Task Data 10.txt" before "Task Data 2.txt".
  std::sort(files.begin(), files.end(),
            [](const wxString& a, const wxString& b) { return SetAsideNumber(a) < SetAsideNumber(b); });
  return files;
}

bool DataFileHoldsAnswers(const wxString& dataFile) {
  std::ifstream in(std::string(dataFile.fn_str()), std::ios::binary);
  // A file that exists but cannot be opened counts as holding answers, because
  // DeliverSetAsideFiles deletes those without any. A missing file gives false.
  if (!in) return wxFileName::FileExists(dataFile);
  std::string heading;
  std::getline(in, heading);
  // A heading alone, with or without its line end, leaves nothing to peek at and gives false; one
  // more byte after that line gives true.
  return in.peek() != std::ifstream::traits_type::eof();
}

void KeepDataFileAs(const wxString& taskFolder, const wxString& name) {
  const wxString dataFile = TaskDataFilePath(taskFolder);
  if (wxFileName::FileExists(dataFile))
    wxRenameFile(dataFile, Quorvel::MakeUniqueFileName(taskFolder + wxFILE_SEP_PATH + name), false);
}

bool DeliveryReport::NeedsParticipantHelp() const {
  if (run && run->NeedsParticipantHelp()) return true;
  return std::any_of(earlier.begin(), earlier.end(), [](const DeliveryOutcome& o) { return o.NeedsParticipantHelp(); });
}

// Builds the text from this run's outcome first and then the earlier ones, skipping files that
// were uploaded or mailed. The result is empty when no file needs help.
wxString ParticipantHelpText(const DeliveryReport& report, const wxString& researcher) {
  wxString text;
  if (report.run && report.run->NeedsParticipantHelp()) {
    const DeliveryOutcome& own = *report.run;
    if (own.desktopCopyFailed)
      text = wxString::Format("We could not place the data file on the desktop. It is kept at\n%s\nPlease send it to "
                              "the researcher at %s.",
                              own.keptDataFile, researcher);
    else if (wxFileName(own.desktopCopy).GetFullName() != "Task Data.txt")
      text = wxString::Format("We have placed the data file on the desktop as \"%s\". Please send it\nto the "
                              "researcher at %s.",
                              wxFileName(own.desktopCopy).GetFullName(), researcher);
    else
      text = wxString::Format("We have placed the data file on the desktop. Please send it\nto the researcher at %s.",
                              researcher);
  }
  for (const DeliveryOutcome& earlier : report.earlier) {
    if (!earlier.NeedsParticipantHelp()) continue;
    // Only the sentence that opens the text names the researcher's address; later ones begin with
    // "Also the" and rely on it.
    const bool first = text.empty();
    if (!first) text += "\n";
    if (earlier.desktopCopyFailed)
      text += wxString::Format("%s data of an earlier run could not be placed on the desktop. It is kept at\n%s",
                               first ? "The" : "Also the", earlier.keptDataFile);
    else
      text += wxString::Format("%s data of an earlier run is on the desktop as \"%s\".", first ? "The" : "Also the",
                               wxFileName(earlier.desktopCopy).GetFullName());
    if (first) text += wxString::Format(" Please send it\nto the researcher at %s.", researcher);
  }
  return text;
}

std::vector<std::string> MakeDataFileMailHeaders(const std::string& researcher, const std::string& from,
                                                 const std::string& rfc2822Date) {
  // The values go into the lines unchanged, so the caller must rule out line breaks in them, as
  // MailDataFile does for both addresses.
  return {"Date: " + rfc2822Date, "To: " + researcher, "From: " + from, "Subject: Failed to upload experiment data"};
}

void RecordLastRunExperiment(int experimentId) {
  // Get(false) does not create a configuration when none is set; then nothing is recorded.
  if (wxConfigBase* config = wxConfigBase::Get(false)) {
    config->Write("/QVCloudSettings/last_exp_id", wxString::Format("%d", experimentId));
    config->Flush();
  }
}

// The client is held by reference and must outlive this object.
TaskDataDelivery::TaskDataDelivery(CloudApiClient& client, wxString desktopDataFile, wxString mailTemplatePath)
    : m_client(client), m_desktopDataFile(std::move(desktopDataFile)), m_mailTemplatePath(std::move(mailTemplatePath)) {}

DeliveryOutcome TaskDataDelivery::Deliver(const FinishedRun& run) {
  return DeliverFile(TaskDataFilePath(run.taskFolder), run, true);
}

std::vector<DeliveryOutcome> TaskDataDelivery::DeliverSetAsideFiles(const FinishedRun& run) {
  std::vector<DeliveryOutcome> outcomes;
  for (const wxString& dataFile : SetAsideDataFiles(run.taskFolder)) {
    // A file with only its heading is removed without an outcome, so the participant never hears
    // of it.
    if (!DataFileHoldsAnswers(dataFile)) {
      wxRemoveFile(dataFile);
      continue;
    }
    outcomes.push_back(DeliverFile(dataFile, run, false));
    // Mail alone does not remove the file: if the upload and the desktop copy both failed, it
    // stays in the task folder.
    if (outcomes.back().Delivered()) wxRemoveFile(dataFile);
  }
  return outcomes;
}

DeliveryOutcome TaskDataDelivery::DeliverFile(const wxString& dataFile, const FinishedRun& run, bool recordRun) {
  DeliveryOutcome outcome;
  const std::string dataFilePath(dataFile.fn_str());
  // The stall flag belongs to the object and not to one file. After a stall in Deliver, a later
  // DeliverSetAsideFiles on the same object skips the upload and goes straight to mail and
  // desktop.
  for (int attempt = 0; attempt < kAttempts && !outcome.uploaded && !m_serviceStalled; ++attempt) {
    outcome.uploaded = m_client.UploadResult(std::to_string(run.experimentId), dataFilePath);
    // A service that stalled for the whole bound is not waited for again:
    // the participant would sit before a silent window while the mail waits.
    if (!outcome.uploaded && m_client.HasTimedOut()) m_serviceStalled = true;
  }
  // The run is recorded only once its data is uploaded, so a run without data on the service does
  // not count towards its group. If all three attempts fail, runRecorded stays false and the
  // upload still stands.
  if (outcome.uploaded && recordRun) {
    for (int attempt = 0; attempt < kAttempts && !outcome.runRecorded; ++attempt)
      outcome.runRecorded = m_client.UpdateRtInfo(run.experimentId, MakeRtInfoEntry(run.groupId));
  }

  if (!outcome.uploaded) outcome.mailed = MailDataFile(run.task, dataFile);
  // After a failed upload the copy is made even if the mail went out and the task did not ask for
  // one.
  if (run.task.saveToDesktop || !outcome.uploaded) {
    outcome.desktopCopy = CopyToDesktop(dataFile);
    outcome.desktopCopyFailed = outcome.desktopCopy.empty();
  }
  // Set even when the mail was sent, since no copy then exists on the service or the desktop.
  if (!outcome.uploaded && outcome.desktopCopyFailed) outcome.keptDataFile = dataFile;
  return outcome;
}

// Returns false without contacting the mail service when either address fails its check.
bool TaskDataDelivery::MailDataFile(const CloudExperimentRecord& task, const wxString& dataFile) {
  const std::string researcher = task.researcherEmail.toStdString();
  const std::string& from = m_client.GetSetup().settings.mailFrom;
  // The address comes from the task's file: it must not be able to add header
  // lines or recipients.
  if (!IsSingleMailAddress(researcher)) {
    wxLogVerbose("The researcher's address \"%s\" is not a plain mail address; no mail was sent.",
                 wxString::FromUTF8(researcher));
    return false;
  }
  // The sender comes from the settings and becomes a header line too, so it must not contain a
  // line break.
  if (!IsSingleHeaderLine(from)) return false;
  std::string body;
  // A template that cannot be opened leaves the body empty, and the mail with the data file is
  // still sent.
  if (std::ifstream in{std::string(m_mailTemplatePath.fn_str()), std::ios::binary}) {
    std::ostringstream text;
    text << in.rdbuf();
    body = text.str();
  }
  const std::string date = QDateTime::currentDateTime().toString(Qt::RFC2822Date).toStdString();
  return m_client.SendDataFileMail(MakeDataFileMailHeaders(researcher, from, date), body, researcher, std::string(),
                                   std::string(dataFile.fn_str()));
}

wxString TaskDataDelivery::CopyToDesktop(const wxString& dataFile) {
  // An empty result tells DeliverFile that the copy failed, whether the folder or the file could
  // not be made.
  if (!EnsureFolderExists(wxFileName(m_desktopDataFile).GetPath())) return wxString();
  // An earlier file on the desktop may be another run's data: never replace it.
  const wxString target = Quorvel::MakeUniqueFileName(m_desktopDataFile);
  return CopyToNewFile(dataFile, target) ? target : wxString();
}

void CleanUpTaskFiles(const wxString& taskFolder, bool noDelete, bool keepDataFile) {
  // The folder and the data in it stay; the package lies beside the folder, under the folder's
  // name with ".zip" added.
  if (noDelete) {
    const wxString package = wxString::Format("%s.zip", taskFolder);
    if (wxFileName::FileExists(package)) wxRemoveFile(package);
    return;
  }
  // HoldsOtherRunsData ignores this run's "Task Data.txt", so the caller must set keepDataFile
  // when that file is the last copy; otherwise it goes with the folder.
  if (keepDataFile || HoldsOtherRunsData(taskFolder)) return;
  wxFileName::Rmdir(taskFolder, wxPATH_RMDIR_RECURSIVE);
}
