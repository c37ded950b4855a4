#pragma once
// What becomes of a participant's data file after a run: upload with the run's
// record, or mail to the researcher and a copy on the desktop, then the
// clean-up of the task's files. The data file is never lost: when it reaches
// neither the service, the researcher nor the desktop, its task folder stays.
#include <wx/string.h>

#include <optional>
#include <string>
#include <vector>

#include "Cloud/CloudRecords.h"

class CloudApiClient;

// "<task folder>/Task Data.txt".
wxString TaskDataFilePath(const wxString& taskFolder);
// "<application folder>/plug-ins/email/<file name>".
wxString GetEmailTemplatePath(const wxString& fileName);

// A data file left in the task folder by an earlier run is moved aside
// ("Task Data 1.txt", ...) so that only the coming run's data can be sent as
// its own. True when there was one.
bool SetAsideEarlierDataFile(const wxString& taskFolder);
// The earlier runs' data files set aside in the task folder, by their number.
std::vector<wxString> SetAsideDataFiles(const wxString& taskFolder);
// True when the data file holds more than its heading line, or cannot be read.
bool DataFileHoldsAnswers(const wxString& dataFile);
// With the task folder kept, this run's data file stays under a name that no
// later run sends (a free name like the one given): "Sent Task Data.txt" once
// it reached the service or the desktop, "Cancelled Task Data.txt" after a
// cancelled run.
void KeepDataFileAs(const wxString& taskFolder, const wxString& name);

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
  // The file reached the service or the desktop.
  bool Delivered() const { return uploaded || !desktopCopy.empty(); }
};

// This run's delivery, when it had a data file to send, and those of earlier
// runs' data sent after it.
struct DeliveryReport {
  std::optional<DeliveryOutcome> run;
  std::vector<DeliveryOutcome> earlier;

  bool NeedsParticipantHelp() const;
};

// The help page's text about the files that reached neither the service nor
// the researcher: where each is and whom to send it to.
wxString ParticipantHelpText(const DeliveryReport& report, const wxString& researcher);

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
  // Earlier runs' data set aside in the task folder, each by the same road
  // as a run's own but recording no run. A file that reached the service or
  // the desktop is removed, as is one without answers; the others stay.
  std::vector<DeliveryOutcome> DeliverSetAsideFiles(const FinishedRun& run);
  bool MailDataFile(const CloudExperimentRecord& task, const wxString& dataFile);

 private:
  DeliveryOutcome DeliverFile(const wxString& dataFile, const FinishedRun& run, bool recordRun);
  // A free name on the desktop (made when missing); empty when the copy
  // failed, which leaves nothing there.
  wxString CopyToDesktop(const wxString& dataFile);

  CloudApiClient& m_client;
  wxString m_desktopDataFile;
  wxString m_mailTemplatePath;
  // A service that stalled for the whole bound is not waited for again.
  bool m_serviceStalled = false;
};

// The clean-up after the closing step: with no_delete only the package goes;
// otherwise the task folder goes, unless this run's data file is kept for the
// participant or the folder holds other participants' data.
void CleanUpTaskFiles(const wxString& taskFolder, bool noDelete, bool keepDataFile);
