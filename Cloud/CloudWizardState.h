#pragma once
// What the task wizards of one program run share: the task in hand, the
// participant's details and the package download with its worker threads.
#include <wx/string.h>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Cloud/CloudApiClient.h"
#include "Cloud/CloudRecords.h"
#include "UserInterface/UtilityClasses/ExclusiveLock.h"

// One package download, owned jointly by its worker thread and the wizard, so
// neither outlives what it uses. Every download has its own cancel request.
class PackageDownload {
 public:
  enum class Status { Running, Succeeded, Failed };

  explicit PackageDownload(int experimentId) : m_experimentId(experimentId) {}

  int GetExperimentId() const { return m_experimentId; }
  TransferProgress& Progress() { return m_progress; }
  int GetPercent() const { return m_progress.percent.load(); }
  void Cancel() { m_progress.cancel.store(true); }
  bool IsCancelled() const { return m_progress.cancel.load(); }

  // The worker's hand-over: the package path, or empty after a failure or a cancel.
  void Finish(const wxString& packagePath);
  Status GetStatus() const;
  // The published package; empty unless the download succeeded.
  wxString GetPackagePath() const;

 private:
  const int m_experimentId;
  TransferProgress m_progress;
  mutable std::mutex m_mutex;
  Status m_status = Status::Running;
  wxString m_packagePath;
};

// Starts download workers; when it goes (at the end of the program) it cancels
// the downloads still running and waits for their threads, so no worker runs
// into a program that is being torn down.
class PackageDownloader {
 public:
  PackageDownloader() = default;
  ~PackageDownloader();
  PackageDownloader(const PackageDownloader&) = delete;
  PackageDownloader& operator=(const PackageDownloader&) = delete;

  // Called on the worker's thread once the download has finished, well or not.
  using Finished = std::function<void(const std::shared_ptr<PackageDownload>&)>;

  // The worker makes a client of its own from the setup. Null when no thread
  // could be started.
  std::shared_ptr<PackageDownload> Start(const CloudClientSetup& setup, int experimentId, Finished finished);
  void CancelAndWaitForAll();

 private:
  struct Worker {
    std::shared_ptr<PackageDownload> download;
    std::thread thread;
  };
  void JoinFinished();

  std::mutex m_mutex;
  std::vector<Worker> m_workers;
};

// The process-wide state of the wizards. Everything but the downloader is
// used on the GUI thread only.
struct CloudWizardState {
  int currentExperimentId = 0;  // 0: no task accepted
  bool packageReady = false;
  bool noUpload = false;
  // The download in progress; dropped on a cancel, so a late result is never used.
  std::shared_ptr<PackageDownload> download;
  // The package, or the task folder of an unpacked task, for the idle handler.
  wxString packagePath;
  wxString participantName;
  wxString participantEmail;
  PackageDownloader downloader;
  // The folder of the task in hand, held from its first file to its clean-up,
  // so that no other program sets aside, reuses or removes what is in it.
  std::unique_ptr<ExclusiveLock> taskFolderClaim;

  // Leaves the task in hand behind, so that a new wizard starts at the code.
  void ForgetTask();

  // True when the folder is this program's (also where the file system has
  // no locks); false while another program holds it.
  bool ClaimTaskFolder(const wxString& folder);
};

CloudWizardState& GetCloudWizardState();
