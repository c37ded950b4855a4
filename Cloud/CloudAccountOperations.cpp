// The researcher's and the administrator's side of the service.
#include "Cloud/CloudApiClient.h"

#include "Cloud/CloudTransferSupport.h"
#include "Cloud/TaskCode.h"
#include "QtWxStrings.h"

namespace {

using Fields = std::vector<CloudRequestField>;

// The last member tells the multipart sender whether the value is the content itself or, as in
// File below, the path of a file to read it from.
CloudRequestField Text(const char* key, const std::string& value) { return {key, value, false}; }
CloudRequestField File(const char* key, const std::string& path) { return {key, path, true}; }

// A missing or non-boolean "success" reads as false. A request that was refused or got no JSON
// object back yields an empty object, so it counts as a failure here too.
bool Success(const QJsonObject& reply) { return reply.value("success").toBool(); }

std::string IdText(int experimentId) { return std::to_string(experimentId); }

// Sizes go through double because toInt gives 0 for a number that does not fit an int: 5000000000
// comes out whole here. Missing, non-numeric and negative values all become 0; converting a
// negative double to an unsigned type would be undefined.
uint64_t ToUnsigned64(const QJsonValue& value) {
  const double number = value.toDouble();
  return number > 0 ? static_cast<uint64_t>(number) : 0;
}

}  // namespace

// On failure the service's own message replaces m_messageText, and becomes empty if the reply has
// none, as after a broken connection; the transfer's error text is then the one to show. On
// success the earlier message stays, so it means something only right after a false result.
bool CloudApiClient::SuccessKeepingMessage(const QJsonObject& reply) {
  const bool success = Success(reply);
  if (!success) m_messageText = Quorvel::ToUtf8(reply.value("message").toString());
  return success;
}

// Keeps the token as a complete header line, which every later request of this client sends while
// it is not empty. A failed login clears it, so the client does not go on under the previous
// account.
bool CloudApiClient::ReadLoginReply(const QJsonObject& reply) {
  const bool success = Success(reply);
  if (success)
    m_bearerLine = "Authorization: Bearer " + Quorvel::ToUtf8(reply.value("data").toObject().value("access_token").toString());
  else
    m_bearerLine.clear();
  return success;
}

// Leaves the profile untouched on failure and keeps no message. On success every field below is
// overwritten, and whatever the reply lacks becomes empty, zero or false.
bool CloudApiClient::ReadProfileReply(const QJsonObject& reply, CloudUserProfile& profile) {
  const bool success = Success(reply);
  if (!success) return false;
  const QJsonObject data = reply.value("data").toObject();
  profile.name = data.value("name").toString();
  profile.email = data.value("email").toString();
  // The flag is read as a number, and only 1 counts as set; a JSON true would read as 0.
  profile.setPassword = data.value("set_password").toInt() == 1;
  // This count comes from the account itself, while numberOfDelegates below comes from its
  // subscription; the two are separate values in the reply.
  profile.delegateCount = static_cast<uint32_t>(data.value("delegates_count").toInt());
  const QJsonObject subscription = data.value("current_subscription").toObject();
  profile.numberOfDelegates = static_cast<uint32_t>(subscription.value("number_of_delegates").toInt());
  // Both sizes are read as 64-bit values, since toInt would turn anything beyond the int range
  // into 0.
  profile.packageLimit = ToUnsigned64(subscription.value("limit_package"));
  profile.uploadedExperimentsSize = ToUnsigned64(subscription.value("uploaded_experiments_size"));
  profile.subscriptionExpiryDate = subscription.value("expiry_date").toString();
  // Only the exact slug "delegate" sets this; another role or none leaves it false.
  profile.isDelegate = data.value("role").toObject().value("slug").toString() == "delegate";
  // Without a parent in the reply this is an empty object, and both parent fields become empty
  // strings.
  const QJsonObject parent = data.value("parent").toObject();
  profile.parentName = parent.value("name").toString();
  profile.parentEmail = parent.value("email").toString();
  return true;
}

// The token stays inside this client, so calls that need the login must go through the same
// object. A refusal is reported by the result alone; m_messageText is not updated.
bool CloudApiClient::Login(const std::string& email, const std::string& password) {
  return ReadLoginReply(
      SendJsonRequest("user/v1/login", {Text("email", email), Text("password", password)}, kCloudPost, nullptr));
}

// Does not touch the bearer line: a new account is not logged in until Login is called.
bool CloudApiClient::SignUp(const std::string& name, const std::string& email, const std::string& password,
                            const std::string& numberOfDays) {
  return SuccessKeepingMessage(SendJsonRequest(
      "user/v1/signup",
      {Text("name", name), Text("email", email), Text("password", password), Text("number_of_days", numberOfDays)},
      kCloudPost, nullptr));
}

// resetToken is written only on success; otherwise it keeps what the caller had in it.
bool CloudApiClient::ForgetPassword(const std::string& email, std::string& resetToken) {
  const QJsonObject reply = SendJsonRequest("user/v1/forget-password", {Text("email", email)}, kCloudPost, nullptr);
  const bool success = SuccessKeepingMessage(reply);
  if (success) resetToken = Quorvel::ToUtf8(reply.value("data").toObject().value("reset_password_token").toString());
  return success;
}

bool CloudApiClient::ResetPassword(const std::string& token, const std::string& password) {
  return SuccessKeepingMessage(SendJsonRequest(
      "user/v1/reset-password", {Text("token", token), Text("password", password)}, kCloudPost, nullptr));
}

// The new password travels under the plain key "password"; only the old one has a key that says
// which it is.
bool CloudApiClient::ChangePassword(const std::string& currentPassword, const std::string& newPassword) {
  return SuccessKeepingMessage(SendJsonRequest("user/v1/change-password",
                                               {Text("current_password", currentPassword), Text("password", newPassword)},
                                               kCloudPatch, nullptr));
}

bool CloudApiClient::GetProfile(CloudUserProfile& profile) {
  return ReadProfileReply(SendJsonRequest("user/v1/profile", {}, kCloudGet, nullptr), profile);
}

// An empty argument means "leave this as it is" and its field is not sent, so this call cannot
// blank a name or an address. With both empty the PUT goes out without a body.
bool CloudApiClient::UpdateProfile(const std::string& name, const std::string& email) {
  Fields fields;
  if (!name.empty()) fields.push_back(Text("name", name));
  if (!email.empty()) fields.push_back(Text("email", email));
  return SuccessKeepingMessage(SendJsonRequest("user/v1/update-profile", fields, kCloudPut, nullptr));
}

// The number of days is passed on as text, without a check here that it is a number.
bool CloudApiClient::Renew(const std::string& numberOfDays) {
  return SuccessKeepingMessage(
      SendJsonRequest("user/v1/renew", {Text("number_of_days", numberOfDays)}, kCloudPatch, nullptr));
}

bool CloudApiClient::BuyDelegates(const std::string& numberOfDelegates) {
  return SuccessKeepingMessage(
      SendJsonRequest("user/v1/buy-delegates", {Text("number_of_delegates", numberOfDelegates)}, kCloudPatch, nullptr));
}

// Only the name is optional; the other three fields are sent even when empty, which leaves their
// refusal to the service.
bool CloudApiClient::AddDelegate(const std::string& name, const std::string& email, const std::string& password,
                                 const std::string& numberOfDays) {
  Fields fields;
  if (!name.empty()) fields.push_back(Text("name", name));
  fields.push_back(Text("email", email));
  fields.push_back(Text("password", password));
  fields.push_back(Text("number_of_days", numberOfDays));
  return SuccessKeepingMessage(SendJsonRequest("user/v1/add-delegate", fields, kCloudPost, nullptr));
}

// The delegate becomes part of the URL's path, so it is encoded first: a raw slash or question
// mark would change which address is called. The other calls that put text into the path do the
// same.
bool CloudApiClient::DeleteDelegate(const std::string& delegate) {
  return SuccessKeepingMessage(
      SendJsonRequest("user/v1/delete-delegate/" + EncodePathSegment(delegate), {}, kCloudDelete, nullptr));
}

bool CloudApiClient::DelegateToSubscriber(const std::string& numberOfDays) {
  return SuccessKeepingMessage(
      SendJsonRequest("user/v1/delegate-to-subscriber", {Text("number_of_days", numberOfDays)}, kCloudPost, nullptr));
}

// Returns nothing, and a failed request leaves m_delegates empty, just like an account without
// delegates. The client's error state tells the two apart only when the transfer itself failed.
void CloudApiClient::RefreshDelegates() {
  const QJsonObject reply = SendJsonRequest("user/v1/get-delegates", {}, kCloudGet, nullptr);
  const bool success = Success(reply);
  // Replaced before success is tested, so a failed reply does not leave the array of an earlier
  // call behind.
  m_rawDelegateData = reply.value("data").toArray();
  m_delegates.clear();
  if (!success) return;
  // Each element gives one entry, even if its fields are missing, so an index into m_delegates is
  // also valid in m_rawDelegateData.
  for (const QJsonValue& element : m_rawDelegateData) {
    const QJsonObject object = element.toObject();
    CloudUserProfile delegate;
    delegate.name = object.value("name").toString();
    delegate.email = object.value("email").toString();
    // Only name, address and expiry date are taken over; the other members keep the values a new
    // CloudUserProfile starts with.
    delegate.subscriptionExpiryDate = object.value("current_subscription").toObject().value("expiry_date").toString();
    m_delegates.push_back(delegate);
  }
}

// The list is cleared before the request, so after a failure it is empty instead of out of date.
bool CloudApiClient::RefreshExperiments() {
  m_experiments.clear();
  const QJsonObject reply = SendJsonRequest("user/v1/get-all-experiments", {}, kCloudGet, nullptr);
  const bool success = Success(reply);
  if (!success) return false;
  for (const QJsonValue& element : reply.value("data").toArray()) {
    const QJsonObject object = element.toObject();
    CloudExperimentRecord record;
    record.name = object.value("name").toString();
    record.expiryDate = object.value("expiry_date").toString();
    record.experimentId = object.value("code").toInt();
    // The task code is derived from the number the service calls "code", not sent by it; a missing
    // number gives the code for 0.
    record.taskCode = static_cast<int32_t>(ExperimentIdToTaskCode(record.experimentId));
    record.terminated = object.value("is_terminated").toInt() == 1;
    // Read as a double for the same reason as the profile's sizes: 3000000000 bytes would come out
    // of toInt as 0.
    record.size = static_cast<int64_t>(object.value("size").toDouble());
    m_experiments.push_back(record);
  }
  return true;
}

// code is always written, with 0 on failure, but message only on failure. The service's message
// goes to that parameter and not to m_messageText. If the transfer itself failed, message is
// normally empty and the client's error text holds the reason.
bool CloudApiClient::UploadExperiment(const std::string& experimentFilePath, const std::string& infoFilePath,
                                      const QDate& expiryDate, TransferProgress* progress, int& code,
                                      std::string& message) {
  // The expiry date goes out in ISO form, year first; an invalid QDate gives an empty string.
  const QJsonObject reply = SendMultipartRequest(
      "user/v1/upload-experiment",
      {File("experiment_file", experimentFilePath), File("info_file", infoFilePath),
       Text("experiment_expiry_date", Quorvel::ToUtf8(expiryDate.toString(Qt::ISODate)))},
      progress);
  const bool success = Success(reply);
  if (success) {
    code = reply.value("data").toObject().value("code").toInt();
  } else {
    code = 0;
    message = Quorvel::ToUtf8(reply.value("message").toString());
  }
  return success;
}

// The experiment is chosen by the path, so the file is the only part sent. This and the next two
// calls report bare success and drop any message from the service.
bool CloudApiClient::ReplaceInfoFile(int experimentId, const std::string& infoFilePath) {
  return Success(SendMultipartRequest("user/v1/replace-info-file/" + IdText(experimentId),
                                      {File("info_file", infoFilePath)}, nullptr));
}

bool CloudApiClient::DeleteExperiment(int experimentId) {
  return Success(SendJsonRequest("user/v1/delete-experiment/" + IdText(experimentId), {}, kCloudDelete, nullptr));
}

bool CloudApiClient::ExtendExperimentExpiry(int experimentId, const std::string& numberOfDays) {
  return Success(SendJsonRequest("user/v1/extend-experiment-expiry-date/" + IdText(experimentId),
                                 {Text("number_of_days", numberOfDays)}, kCloudPatch, nullptr));
}

// There is no JSON reply to examine here: success is judged by the transfer and its HTTP status.
// An existing file at localPath is overwritten.
bool CloudApiClient::DownloadResult(int experimentId, const std::string& localPath) {
  return DownloadToFile("user/v1/download-result", experimentId, localPath);
}

// Sends the same four fields as SignUp, but to the administrator's address.
bool CloudApiClient::AddSubscriber(const std::string& name, const std::string& email, const std::string& password,
                                   const std::string& numberOfDays) {
  return SuccessKeepingMessage(SendJsonRequest(
      "admin/v1/add-subscriber",
      {Text("name", name), Text("email", email), Text("password", password), Text("number_of_days", numberOfDays)},
      kCloudPost, nullptr));
}

// Unlike DeleteDelegate, this does not keep the service's message.
bool CloudApiClient::DeleteSubscriber(const std::string& subscriber) {
  return Success(
      SendJsonRequest("admin/v1/delete-subscriber/" + EncodePathSegment(subscriber), {}, kCloudDelete, nullptr));
}

// Fills the same fields as GetProfile, for the given subscriber; on failure the profile stays as
// it was.
bool CloudApiClient::GetSubscriberProfile(CloudUserProfile& profile, const std::string& subscriber) {
  return ReadProfileReply(
      SendJsonRequest("admin/v1/profile/" + EncodePathSegment(subscriber), {}, kCloudGet, nullptr), profile);
}

bool CloudApiClient::UpdateUserProfile(const std::string& email, const std::string& name) {
  return SuccessKeepingMessage(SendJsonRequest("admin/v1/update-user-profile/" + EncodePathSegment(email),
                                               {Text("name", name), Text("new_email", email)}, kCloudPut, nullptr));
}

// This call and the two after it put the subscriber into the path and only the amount into the
// body; a refusal leaves m_messageText unchanged.
bool CloudApiClient::RenewSubscription(const std::string& subscriber, const std::string& numberOfDays) {
  return Success(SendJsonRequest("admin/v1/renew-subscription/" + EncodePathSegment(subscriber),
                                 {Text("number_of_days", numberOfDays)}, kCloudPatch, nullptr));
}

bool CloudApiClient::BuySubscriberDelegates(const std::string& subscriber, const std::string& numberOfDelegates) {
  return Success(SendJsonRequest("admin/v1/buy-delegates/" + EncodePathSegment(subscriber),
                                 {Text("number_of_delegates", numberOfDelegates)}, kCloudPatch, nullptr));
}

bool CloudApiClient::ReduceSubscriberDelegates(const std::string& subscriber, const std::string& numberOfDelegates) {
  return Success(SendJsonRequest("admin/v1/reduce-delegates/" + EncodePathSegment(subscriber),
                                 {Text("number_of_delegates", numberOfDelegates)}, kCloudPatch, nullptr));
}

// The list is emptied first, so a failure never leaves old slugs in it. An element without a slug
// adds an empty string.
bool CloudApiClient::GetEmailTypes(std::vector<std::string>& slugs) {
  slugs.clear();
  const QJsonObject reply = SendJsonRequest("admin/v1/email-types", {}, kCloudGet, nullptr);
  const bool success = Success(reply);
  if (!success) return false;
  for (const QJsonValue& element : reply.value("data").toArray())
    slugs.push_back(Quorvel::ToUtf8(element.toObject().value("slug").toString()));
  return true;
}

// The slug, one of those GetEmailTypes lists, selects the text to replace. The request is
// multipart because the content is taken from a file, while the subject is sent as it stands.
bool CloudApiClient::UpdateEmailContent(const std::string& slug, const std::string& subject,
                                        const std::string& contentFilePath) {
  return SuccessKeepingMessage(SendMultipartRequest("admin/v1/update-email-content/" + EncodePathSegment(slug),
                                                    {Text("email_subject", subject), File("file_content", contentFilePath)},
                                                    nullptr));
}
