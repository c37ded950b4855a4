/*
 * Runs package downloads on worker threads and keeps the state the wizards share. Start gives a
 * worker its own client and a PackageDownload shared with the caller; the worker publishes its
 * outcome through Finish and then calls the callback. Finished threads are joined at the next
 * Start, the others when the downloader is destroyed. Status and path are guarded by the
 * download's mutex, the worker list by the downloader's.
 */
#include "Cloud/CloudWizardState.h"

#include <wx/log.h>

#include <system_error>

void PackageDownload::Finish(const wxString& packagePath) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A cancel that arrives before this check wins even over a complete package, so the path of a
  // cancelled download is not published.
  const bool succeeded = !packagePath.empty() && !IsCancelled();
  m_status = succeeded ? Status::Succeeded : Status::Failed;
  m_packagePath = succeeded ? packagePath : wxString();
}

PackageDownload::Status PackageDownload::GetStatus() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_status;
}

wxString PackageDownload::GetPackagePath() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_packagePath;
}

PackageDownloader::~PackageDownloader() { CancelAndWaitForAll(); }

std::shared_ptr<PackageDownload> PackageDownloader::Start(const CloudClientSetup& setup, int experimentId,
                                                          Finished finished) {
  std::lock_guard<std::mutex> lock(m_mutex);
  JoinFinished();
  auto download = std::make_shared<PackageDownload>(experimentId);
  try {
    // The setup and callback are captured by copy, because the thread can outlive the caller's
    // arguments.
    std::thread thread([download, setup, finished]() {
      {
        CloudApiClient client(setup);
        wxString packagePath;
        client.DownloadPackageWithProgress(download->GetExperimentId(), &download->Progress(), packagePath);
        download->Finish(packagePath);
      }
      if (finished) finished(download);
    });
    m_workers.push_back(Worker{download, std::move(thread)});
  } catch (const std::system_error&) {
    return nullptr;
  }
  return download;
}

// The caller holds m_mutex. A status leaves Running before the callback runs, so join may wait for
// that callback; the callback must therefore not call Start, which would have the thread join
// itself.
void PackageDownloader::JoinFinished() {
  for (auto it = m_workers.begin(); it != m_workers.end();) {
    if (it->download->GetStatus() != PackageDownload::Status::Running) {
      it->thread.join();
      it = m_workers.erase(it);
    } else {
      ++it;
    }
  }
}

void PackageDownloader::CancelAndWaitForAll() {
  std::vector<Worker> workers;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The list is taken out under the lock and joined without it. Cancelling all workers before
    // the first join lets them wind down together.
    workers.swap(m_workers);
  }
  for (Worker& worker : workers) worker.download->Cancel();
  for (Worker& worker : workers) worker.thread.join();
}

CloudWizardState& GetCloudWizardState() {
  static CloudWizardState state;
  return state;
}

void CloudWizardState::ForgetTask() {
  currentExperimentId = 0;
  packageReady = false;
  // This drops only the wizard's share: a running worker keeps its own and is not cancelled here.
  download.reset();
  packagePath.clear();
  participantName.clear();
  participantEmail.clear();
  taskFolderClaim.reset();
}

bool CloudWizardState::ClaimTaskFolder(const wxString& folder) {
  if (taskFolderClaim && taskFolderClaim->GetPath() == folder && taskFolderClaim->IsHeld()) return true;
  // The new lock is made before the old one is released by the assignment.
  taskFolderClaim = std::make_unique<ExclusiveLock>(folder);
  if (taskFolderClaim->GetState() == ExclusiveLock::State::Unavailable)
    wxLogVerbose("The task folder \"%s\" can't be locked; it is used unguarded.", folder);
  return taskFolderClaim->GetState() != ExclusiveLock::State::HeldByAnother;
}
