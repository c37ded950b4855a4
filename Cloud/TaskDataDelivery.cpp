#include "Cloud/TaskDataDelivery.h"

#include <QDateTime>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <fstream>
#include <sstream>

#include "Cloud/CloudApiClient.h"
#include "Cloud/RunGroupChoice.h"
#include "Mail/MailAddress.h"
#include "QVResourceHelper.h"
#include "UserInterface/UtilityClasses/DesktopFolder.h"
#include "UserInterface/UtilityClasses/UniqueFileName.h"

wxString TaskDataFilePath(const wxString& taskFolder) { return taskFolder + wxFILE_SEP_PATH + "Task Data.txt"; }

wxString GetEmailTemplatePath(const wxString& fileName) {
  return QVResourceHelper::GetExecutableFolder() + wxString::Format("/plug-ins/email/%s", fileName);
}

bool SetAsideEarlierDataFile(const wxString& taskFolder) {
  const wxString dataFile = TaskDataFilePath(taskFolder);
  if (!wxFileName::FileExists(dataFile)) return false;
  wxRenameFile(dataFile, Quorvel::MakeUniqueFileName(dataFile), false);
  return true;
}

std::vector<std::string> MakeDataFileMailHeaders(const std::string& researcher, const std::string& from,
                                                 const std::string& rfc2822Date) {
  return {"Date: " + rfc2822Date, "To: " + researcher, "From: " + from, "Subject: Failed to upload experiment data"};
}

void RecordLastRunExperiment(int experimentId) {
  if (wxConfigBase* config = wxConfigBase::Get(false)) {
    config->Write("/QVCloudSettings/last_exp_id", wxString::Format("%d", experimentId));
    config->Flush();
  }
}

TaskDataDelivery::TaskDataDelivery(CloudApiClient& client, wxString desktopDataFile, wxString mailTemplatePath)
    : m_client(client), m_desktopDataFile(std::move(desktopDataFile)), m_mailTemplatePath(std::move(mailTemplatePath)) {}

DeliveryOutcome TaskDataDelivery::Deliver(const FinishedRun& run) {
  DeliveryOutcome outcome;
  const wxString dataFile = TaskDataFilePath(run.taskFolder);
  const std::string dataFilePath(dataFile.fn_str());
  for (int attempt = 0; attempt < kAttempts && !outcome.uploaded; ++attempt) {
    outcome.uploaded = m_client.UploadResult(std::to_string(run.experimentId), dataFilePath);
    // A service that stalled for the whole bound is not waited for again:
    // the participant would sit before a silent window while the mail waits.
    if (!outcome.uploaded && m_client.HasTimedOut()) break;
  }
  if (outcome.uploaded) {
    for (int attempt = 0; attempt < kAttempts && !outcome.runRecorded; ++attempt)
      outcome.runRecorded = m_client.UpdateRtInfo(run.experimentId, MakeRtInfoEntry(run.groupId));
  }

  if (!outcome.uploaded) outcome.mailed = MailDataFile(run.task, dataFile);
  if (run.task.saveToDesktop || !outcome.uploaded) {
    outcome.desktopCopy = CopyToDesktop(dataFile);
    outcome.desktopCopyFailed = outcome.desktopCopy.empty();
  }
  if (!outcome.uploaded && outcome.desktopCopyFailed) outcome.keptDataFile = dataFile;
  return outcome;
}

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
  if (!IsSingleHeaderLine(from)) return false;
  std::string body;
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
  if (!EnsureFolderExists(wxFileName(m_desktopDataFile).GetPath())) return wxString();
  // An earlier file on the desktop may be another run's data: never replace it.
  const wxString target = Quorvel::MakeUniqueFileName(m_desktopDataFile);
  return wxCopyFile(dataFile, target, false) ? target : wxString();
}

void CleanUpTaskFiles(const wxString& taskFolder, bool noDelete, bool keepDataFile) {
  if (noDelete) {
    const wxString package = wxString::Format("%s.zip", taskFolder);
    if (wxFileName::FileExists(package)) wxRemoveFile(package);
    return;
  }
  if (keepDataFile) return;
  wxFileName::Rmdir(taskFolder, wxPATH_RMDIR_RECURSIVE);
}
