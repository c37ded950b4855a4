// The requests the task wizard makes: details, package, result and run log.
#include "Cloud/CloudApiClient.h"

#include "Cloud/CloudTransferSupport.h"
#include "Cloud/TaskCode.h"

namespace {

std::string IdText(int experimentId) { return std::to_string(experimentId); }

}  // namespace

bool CloudApiClient::GetExperimentDetails(int experimentId, CloudExperimentRecord& record) {
  const QJsonObject reply =
      SendJsonRequest("user/v1/get-experiment-details/" + IdText(experimentId), {}, kCloudGet, nullptr);
  // A reply with no boolean "success" reads as false, so an empty or malformed reply ends here
  // with the record untouched.
  const bool success = reply.value("success").toBool();
  if (!success) return false;
  const QJsonObject data = reply.value("data").toObject();
  // The service's "code" is the experiment id; the task code is derived from it on the next line,
  // so this assignment must come first.
  record.experimentId = data.value("code").toInt();
  record.taskCode = static_cast<int32_t>(ExperimentIdToTaskCode(record.experimentId));
  // The flag is expected as the number 1. A JSON true would give 0 from toInt and read as not
  // terminated.
  record.terminated = data.value("is_terminated").toInt() == 1;
  record.name = data.value("name").toString();
  record.expiryDate = data.value("expiry_date").toString();
  return true;
}

wxString CloudApiClient::DownloadPackageWithProgress(int experimentId, TransferProgress* progress,
                                                     wxString& packagePath) {
  packagePath.clear();
  // The package lies beside the task folder, not in it: "cloud/42.zip" next to "cloud/42".
  // DownloadPackage uses the same path, so two downloads of one experiment must not run at once.
  const wxString path = GetTaskFolder(experimentId) + ".zip";
  if (DownloadToFileWithProgress("user/v1/download-experiment", experimentId, progress, path.utf8_string()))
    packagePath = path;
  return packagePath;
}

wxString CloudApiClient::DownloadPackage(int experimentId) {
  return DownloadPackageTo(experimentId, GetTaskFolder(experimentId) + ".zip");
}

wxString CloudApiClient::DownloadPackageTo(int experimentId, const wxString& path) {
  return DownloadToFile("user/v1/download-experiment", experimentId, path.utf8_string()) ? path : wxString();
}

bool CloudApiClient::UpdateRtInfo(int experimentId, const std::string& content) {
  return SendJsonRequest("user/v1/update-rtinfo-file/" + IdText(experimentId), {{"content", content, false}},
                         kCloudPut, nullptr)
      .value("success")
      .toBool();
}

bool CloudApiClient::UploadResult(const std::string& experimentCode, const std::string& dataFilePath) {
  // The last member of each field decides how its value is sent: the code goes as text, while the
  // data file's path is replaced by the content of that file.
  return SendMultipartRequest("user/v1/upload-result",
                              {{"experiment_code", experimentCode, false}, {"result_file", dataFilePath, true}},
                              nullptr)
      .value("success")
      .toBool();
}
