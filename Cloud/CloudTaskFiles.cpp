// The task folders and the two task files exp_info and rt_info.
#include "Cloud/CloudApiClient.h"

#include <wx/fileconf.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

namespace {

// Creates the folder and its missing parents, readable by the user alone.
void MakePrivateFolders(const std::string& path) {
  // Each pass makes one more level: "/a/b" gives "/a", then "/a/b", where the search finds no
  // further slash and the loop ends. Starting at index 1 skips the root. The result of mkdir is
  // not looked at, since a level that already exists is the usual case and keeps the mode it has.
  for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (!prefix.empty()) mkdir(prefix.c_str(), 0700);
    if (slash == std::string::npos) break;
  }
}

std::string ToNative(const wxString& path) { return path.utf8_string(); }

std::unique_ptr<wxFileConfig> OpenTaskFile(const wxString& path) {
  // The constructor reads and parses the file, so the file must be complete before this call;
  // later changes on disk are not seen through the returned object.
  auto config = std::make_unique<wxFileConfig>(wxString(), wxString(), path, wxString(), wxCONFIG_USE_LOCAL_FILE,
                                               wxConvAuto());
  config->SetExpandEnvVars(false);  // values are data, not templates
  return config;
}

}  // namespace

wxString CloudApiClient::GetCloudFolder() {
  const std::string folder = m_setup.preferencesFolder + "/cloud";
  MakePrivateFolders(folder);
  return wxString::FromUTF8(folder);
}

wxString CloudApiClient::GetTaskFolder(int experimentId) {
  // Experiment 42 gets ".../cloud/42". The folder is made on every call, so a caller can open a
  // file in it straight away.
  const wxString folder = GetCloudFolder() + "/" + wxString::Format("%ld", static_cast<long>(experimentId));
  MakePrivateFolders(folder.utf8_string());
  return folder;
}

wxString CloudApiClient::WriteExpInfo(int participantLimit, bool promptInfo, bool runOnce, bool noDelete,
                                      bool saveToDesktop, const wxString& researcherEmail) {
  // Folder "0" keeps this file apart from those of downloaded tasks. Each call updates the same
  // file, so the path returned earlier then holds the newer settings.
  const wxString path = GetTaskFolder(0) + "/exp_info";
  std::unique_ptr<wxFileConfig> config = OpenTaskFile(path);
  // Written first so that it stands on the first line of a new file, where ReadExpInfo looks for
  // this key before it accepts the file.
  config->Write("qv_ver", wxString("6.5.1"));
  config->Write("r_email", researcherEmail);
  config->Write("max_prtcpnt", static_cast<long>(participantLimit));
  // The flags are stored as the text "1" or "0", because ReadExpInfo compares with "1".
  config->Write("prompt_info", wxString::Format("%d", promptInfo ? 1 : 0));
  config->Write("run_once", wxString::Format("%d", runOnce ? 1 : 0));
  config->Write("no_delete", wxString::Format("%d", noDelete ? 1 : 0));
  config->Write("save_desktop", wxString::Format("%d", saveToDesktop ? 1 : 0));
  // Until here the entries are only in memory; flushing puts them on disk before the caller gets
  // the path.
  config->Flush();
  return path;
}

bool CloudApiClient::DownloadExpInfo(int experimentId) {
  return Download("user/v1/download-info-file", experimentId, nullptr,
                  ToNative(GetTaskFolder(experimentId) + "/exp_info"), kMaxExpInfoBytes);
}

bool CloudApiClient::DownloadRtInfo(int experimentId) {
  return Download("user/v1/download-rtinfo-file", experimentId, nullptr,
                  ToNative(GetTaskFolder(experimentId) + "/rt_info"), kMaxRtInfoBytes);
}

// Reads the local copy only, so DownloadExpInfo has to come first. It fills none of the fields
// that GetExperimentDetails sets, so both can work on one record; on false the record is
// unchanged.
bool CloudApiClient::ReadExpInfo(int experimentId, CloudExperimentRecord& record) {
  const wxString path = GetTaskFolder(experimentId) + "/exp_info";
  // Zeroed, so a file that cannot be opened leaves an empty string and is refused below. A first
  // line over 255 characters is cut, and only that part is searched.
  char firstLine[256] = {};
  {
    std::ifstream in(ToNative(path), std::ios::binary);
    in.getline(firstLine, sizeof firstLine);
  }
  if (std::strstr(firstLine, "qv_ver") == nullptr) return false;

  std::unique_ptr<wxFileConfig> config = OpenTaskFile(path);
  // A missing key reads as empty text and so counts as off.
  const auto flag = [&config](const char* key) { return config->Read(key, wxString()) == "1"; };
  record.researcherEmail = QString::fromUtf8(config->Read("r_email", wxString()).utf8_string().c_str());
  record.participantLimit = static_cast<int32_t>(config->ReadLong("max_prtcpnt", 0));
  record.promptInfo = flag("prompt_info");
  record.runOnce = flag("run_once");
  record.noDelete = flag("no_delete");
  record.saveToDesktop = flag("save_desktop");
  return true;
}

unsigned int CloudApiClient::CountRtInfoEntries(int experimentId) {
  DownloadRtInfo(experimentId);
  std::ifstream in(ToNative(GetTaskFolder(experimentId) + "/rt_info"), std::ios::binary);
  unsigned int lineFeeds = 0;
  // Only line feeds count, so a last line without one is left out: "a\nb" gives 1. A file that
  // cannot be opened gives 0.
  for (char c; in.get(c);)
    if (c == '\n') ++lineFeeds;
  return lineFeeds;
}
