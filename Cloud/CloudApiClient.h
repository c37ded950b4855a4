#pragma once
// The client of the cloud service's REST interface (JSON over HTTPS), the
// task files it downloads and reads, and the SMTP mailer of the data file.
// It throws nothing: a transfer failure is kept as an error flag and text,
// and an operation's bool result is the reply's "success".
#include "Cloud/CloudRecords.h"
#include "Cloud/ServiceSettings.h"
#include "CurlLibraryUse.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <wx/string.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// Bounds on every transfer, so a server that stalls cannot freeze the
// program, while a slow but steady one still completes.
struct TransferTimeouts {
  std::chrono::milliseconds connect{std::chrono::seconds(10)};
  // A transfer that moves less than one byte per second for this long ends.
  std::chrono::seconds lowSpeedWindow{10};
};

struct CloudClientSetup {
  ServiceSettings settings;
  std::string preferencesFolder;  // UTF-8; the "cloud" folder is made inside it
  TransferTimeouts timeouts;
};

// "<XDG user config dir>/Halvorn/Ambrix 6", where the preferences file lives.
std::string DefaultPreferencesFolder();

namespace HalvornSDK {
class CurlStringList;
struct CurlEasyDeleter;
}  // namespace HalvornSDK

// Bounds of the two task files: exp_info holds a few settings, rt_info a short
// line per run (16 MiB is about a million runs). A larger reply is a failed
// download.
constexpr std::uint64_t kMaxExpInfoBytes = std::uint64_t{64} << 10;
constexpr std::uint64_t kMaxRtInfoBytes = std::uint64_t{16} << 20;

// Method codes of SendJsonRequest.
enum CloudHttpMethod { kCloudPost = 0, kCloudGet = 1, kCloudPut = 2, kCloudPatch = 3, kCloudDelete = 4 };

class CloudApiClient {
 public:
  explicit CloudApiClient(CloudClientSetup setup);
  ~CloudApiClient();
  CloudApiClient(const CloudApiClient&) = delete;
  CloudApiClient& operator=(const CloudApiClient&) = delete;

  // What a second client (a download worker's own) is made from.
  const CloudClientSetup& GetSetup() const { return m_setup; }

  // Transports. Paths are relative to the base URL; downloads add "/" and the id.
  QJsonObject SendJsonRequest(const std::string& requestPath, const std::vector<CloudRequestField>& fields,
                              int method, TransferProgress* progress);
  QJsonObject SendMultipartRequest(const std::string& requestPath, const std::vector<CloudRequestField>& fields,
                                   TransferProgress* progress);
  bool DownloadToFile(const std::string& requestPath, int experimentId, const std::string& localPath);
  bool DownloadToFileWithProgress(const std::string& requestPath, int experimentId, TransferProgress* progress,
                                  const std::string& localPath);

  bool HasError() const { return m_hasError; }
  // The last transfer failed on a time bound: the server stalled or never answered.
  bool HasTimedOut() const { return m_timedOut; }
  std::string GetErrorText() const { return m_errorText; }
  // The error text after a failed transfer, otherwise the last refusal's message.
  std::string GetStatusText() const { return m_hasError ? m_errorText : m_messageText; }
  const std::vector<CloudUserProfile>& GetDelegates() const { return m_delegates; }
  const std::vector<CloudExperimentRecord>& GetExperiments() const { return m_experiments; }
  const QJsonArray& GetRawDelegateData() const { return m_rawDelegateData; }

  // Task folders and files.
  wxString GetCloudFolder();
  wxString GetTaskFolder(int experimentId);
  wxString WriteExpInfo(int participantLimit, bool promptInfo, bool runOnce, bool noDelete, bool saveToDesktop,
                        const wxString& researcherEmail);

  // Task operations.
  bool GetExperimentDetails(int experimentId, CloudExperimentRecord& record);
  bool DownloadExpInfo(int experimentId);
  bool ReadExpInfo(int experimentId, CloudExperimentRecord& record);
  bool DownloadRtInfo(int experimentId);
  unsigned int CountRtInfoEntries(int experimentId);
  // packagePath is emptied first and set only when the download succeeded;
  // the result is the same text.
  wxString DownloadPackageWithProgress(int experimentId, TransferProgress* progress, wxString& packagePath);
  // The package path, or empty when the download failed.
  wxString DownloadPackage(int experimentId);
  wxString DownloadPackageTo(int experimentId, const wxString& path);
  bool UpdateRtInfo(int experimentId, const std::string& content);
  bool UploadResult(const std::string& experimentCode, const std::string& dataFilePath);

  // Mail of the data file through the relay (credentials fetched once).
  void FetchMailCredentials();
  std::string GetMailUserName();
  std::string GetMailPassword();
  bool SendDataFileMail(const std::vector<std::string>& headerLines, const std::string& htmlText,
                        const std::string& firstRecipient, const std::string& secondRecipient,
                        const std::string& attachmentPath);
  // The whole message composed by the caller; the transfer library's result (0 = sent).
  int SendPlainMail(const char* messageText, const std::string& firstRecipient, const std::string& secondRecipient);

  // Account operations of a researcher.
  bool Login(const std::string& email, const std::string& password);
  bool SignUp(const std::string& name, const std::string& email, const std::string& password,
              const std::string& numberOfDays);
  bool ForgetPassword(const std::string& email, std::string& resetToken);
  bool ResetPassword(const std::string& token, const std::string& password);
  bool ChangePassword(const std::string& currentPassword, const std::string& newPassword);
  bool GetProfile(CloudUserProfile& profile);
  bool UpdateProfile(const std::string& name, const std::string& email);
  bool Renew(const std::string& numberOfDays);
  bool BuyDelegates(const std::string& numberOfDelegates);
  bool AddDelegate(const std::string& name, const std::string& email, const std::string& password,
                   const std::string& numberOfDays);
  bool DeleteDelegate(const std::string& delegate);
  bool DelegateToSubscriber(const std::string& numberOfDays);
  void RefreshDelegates();

  // Experiment operations of a researcher.
  bool RefreshExperiments();
  bool UploadExperiment(const std::string& experimentFilePath, const std::string& infoFilePath,
                        const QDate& expiryDate, TransferProgress* progress, int& code, std::string& message);
  bool ReplaceInfoFile(int experimentId, const std::string& infoFilePath);
  bool DeleteExperiment(int experimentId);
  bool ExtendExperimentExpiry(int experimentId, const std::string& numberOfDays);
  bool DownloadResult(int experimentId, const std::string& localPath);

  // Administrator operations.
  bool AddSubscriber(const std::string& name, const std::string& email, const std::string& password,
                     const std::string& numberOfDays);
  bool DeleteSubscriber(const std::string& subscriber);
  bool GetSubscriberProfile(CloudUserProfile& profile, const std::string& subscriber);
  bool UpdateUserProfile(const std::string& email, const std::string& name);
  bool RenewSubscription(const std::string& subscriber, const std::string& numberOfDays);
  bool BuySubscriberDelegates(const std::string& subscriber, const std::string& numberOfDelegates);
  bool ReduceSubscriberDelegates(const std::string& subscriber, const std::string& numberOfDelegates);
  bool GetEmailTypes(std::vector<std::string>& slugs);
  bool UpdateEmailContent(const std::string& slug, const std::string& subject, const std::string& contentFilePath);

 private:
  void ResetErrorState();
  void RecordFailure(const std::string& text);
  // A transfer library's result other than success.
  void RecordTransferFailure(int transferResult);
  // Clears the last error and opens a transfer into `handle` (a libcurl easy
  // handle); false, with the error recorded, when the base URL may not be
  // used or no transfer can be made.
  bool BeginTransfer(std::unique_ptr<void, HalvornSDK::CurlEasyDeleter>& handle);
  // A reply of more than maxBytes (0: no bound) is a failed download.
  bool Download(const std::string& requestPath, int experimentId, TransferProgress* progress,
                const std::string& localPath, std::uint64_t maxBytes = 0);
  // "success" of the reply; on a refusal its "message" becomes the message text.
  bool SuccessKeepingMessage(const QJsonObject& reply);
  bool ReadLoginReply(const QJsonObject& reply);
  bool ReadProfileReply(const QJsonObject& reply, CloudUserProfile& profile);
  bool MailCredentialsUsable() const;
  // Checks and sets what both sends share (login, relay, TLS, envelope);
  // a non-zero transfer-library code when the mail must not go out.
  int PrepareMailTransfer(void* handle, HalvornSDK::CurlStringList& recipients, const std::string& firstRecipient,
                          const std::string& secondRecipient);

  HalvornSDK::CurlLibraryUse m_library;
  CloudClientSetup m_setup;
  QJsonArray m_rawDelegateData;
  std::vector<CloudUserProfile> m_delegates;
  std::vector<CloudExperimentRecord> m_experiments;
  bool m_hasError = false;
  bool m_timedOut = false;
  std::string m_errorText;
  std::string m_messageText;
  std::string m_bearerLine;
  std::string m_mailPassword;
  std::string m_mailUserName;
};

// One character of "0123456789abcdefghijklmnopqrstuvwxyz" from rand().
char RandomAlphanumericCharacter();
// Eight such characters.
std::string RandomAlphanumericId();
