#pragma once
// What becomes of a participant's data file after a run: upload with the run's
// record, or mail to the researcher and a copy on the desktop, then the
// clean-up of the task's files. The data file is never lost: when it reaches
// neither the service, the researcher nor the desktop, its task folder stays.
#include <wx/string.h>

#include <string>
#include <vector>

#include "Cloud/CloudRecords.h"

class CloudApiClient;

// "<task folder>/Task Data.txt".
wxString TaskDataFilePath(const wxString& taskFolder);
// "<application folder>/plug-ins/email/<file name>".
wxString GetEmailTemplatePath(const wxString& fileName);

// A data file left in the task folder by an earlier run is moved aside
// ("Task Data 1.txt", ...) so that only the coming run's data can be sent.
// True when there was one: the folder then keeps it through the clean-up.
bool SetAsideEarlierDataFile(const wxString& taskFolder);

// The header lines of the data-file mail, in their order: Date, To, From, Subject.
std::vector<std::string> MakeDataFileMailHeaders(const std::string& researcher, const std::string& from,
                                                 const std::string& rfc2822Date);

// Records the task as the last one whose data went through the upload step.
void RecordLastRunExperiment(int experimentId);

struct FinishedRun {
  int experimentId = 0;
  wxString taskFolder;
  int groupId = 0;  // the group that ran
  CloudExperimentRecord task;
};

struct DeliveryOutcome {
  bool uploaded = false;
  bool runRecorded = false;  // the rt_info entry reached the service
  bool mailed = false;
  wxString desktopCopy;  // the copy on the desktop, empty when none was made
  bool desktopCopyFailed = false;
  // Where the data file stays when nothing else holds it; empty otherwise.
  wxString keptDataFile;

  bool NeedsParticipantHelp() const { return !uploaded && !mailed; }
};

class TaskDataDelivery {
 public:
  static constexpr int kAttempts = 3;

  // The desktop file is where the copy goes unless that name is taken.
  TaskDataDelivery(CloudApiClient& client, wxString desktopDataFile, wxString mailTemplatePath);

  // After a run that was made and left a data file: upload (and record the
  // run), the mail when the upload failed, the desktop copy when asked for or
  // when the upload failed. An upload attempt that runs into the client's
  // time bounds is the last one. It touches no window and not the
  // preferences (the caller records the run there), so that it can run off
  // the GUI thread.
  DeliveryOutcome Deliver(const FinishedRun& run);
  bool MailDataFile(const CloudExperimentRecord& task, const wxString& dataFile);

 private:
  // A free name on the desktop (made when missing); empty when the copy failed.
  wxString CopyToDesktop(const wxString& dataFile);

  CloudApiClient& m_client;
  wxString m_desktopDataFile;
  wxString m_mailTemplatePath;
};

// The clean-up after the closing step: with no_delete only the package goes;
// otherwise the task folder goes, unless it holds a data file kept for the
// participant.
void CleanUpTaskFiles(const wxString& taskFolder, bool noDelete, bool keepDataFile);
