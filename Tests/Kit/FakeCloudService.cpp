/*
 * Lets tests set up and inspect a fake cloud service that runs as a separate process. Setup calls
 * turn their arguments into JSON and send them over the process's control interface; queries fetch
 * JSON back and turn it into plain structs. Apart from the API key no service data is kept here,
 * so each query asks the process again and sees its state at that moment. Raw bytes travel as
 * Base64 in both directions, because JSON strings cannot hold arbitrary bytes.
 */
#include "Kit/FakeCloudService.h"

#include <QJsonArray>

#include <algorithm>
#include <cctype>

namespace testkit {
namespace {

// The parameter is unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 would be where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The key and credentials text are passed even when empty, but an empty path is left out so that
// the service uses its own default. The certificate and its key go together or not at all.
std::vector<std::string> Arguments(const FakeCloudOptions& options) {
  std::vector<std::string> args{"--api-key", options.apiKey, "--credentials-text", options.credentialsText};
  if (!options.credentialsPath.empty()) args.insert(args.end(), {"--credentials-path", options.credentialsPath});
  if (options.tls) {
    args.insert(args.end(), {"--cert", options.tls->certFile, "--key", options.tls->keyFile});
  }
  return args;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }
// A missing field or one that is not a string becomes an empty string, so callers get no error for
// incomplete JSON.
std::string S(const QJsonValue& value) { return value.toString().toStdString(); }

}  // namespace

bool RecordedRequest::HasHeader(const std::string& name) const {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& header) { return Lower(header.first) == Lower(name); });
}

// Returns the first match in wire order. An absent header and one with an empty value both give an
// empty string; HasHeader tells them apart.
std::string RecordedRequest::Header(const std::string& name) const {
  for (const auto& header : headers)
    if (Lower(header.first) == Lower(name)) return header.second;
  return {};
}

std::vector<std::pair<std::string, std::string>> RecordedRequest::ClientHeaders() const {
  std::vector<std::pair<std::string, std::string>> mine;
  for (const auto& header : headers) {
    const std::string name = Lower(header.first);
    if (name == "host" || name == "user-agent" || name == "content-length" || name == "expect") continue;
    // Searching backwards from position 0 makes this a prefix test. A multipart type is dropped,
    // while one such as "application/json" stays in the result.
    if (name == "content-type" && header.second.rfind("multipart/form-data", 0) == 0) continue;
    mine.push_back(header);
  }
  return mine;
}

FakeCloudService::FakeCloudService(FakeCloudOptions options)
    : m_apiKey(options.apiKey), m_process("fake_cloud.py", Arguments(options)) {}

std::string FakeCloudService::BaseUrl() const { return S(m_process.ReadyReport().value("base_url")); }

std::string FakeCloudService::CredentialsUrl() const {
  return S(m_process.ReadyReport().value("credentials_url"));
}

void FakeCloudService::AddExperiment(const FakeExperiment& e) {
  QJsonObject body{{"code", e.code},          {"name", Q(e.name)},     {"is_terminated", e.isTerminated},
                   {"exp_info", Q(e.expInfo)}, {"rt_info", Q(e.rtInfo)}, {"package_base64", Q(Base64Encode(e.package))},
                   {"owner", Q(e.owner)}};
  // Left out when empty so that the service applies its own default date.
  if (!e.expiryDate.empty()) body.insert("expiry_date", Q(e.expiryDate));
  m_process.Control("POST", "experiments", body);
}

void FakeCloudService::AddUser(const std::string& email, const std::string& password, const std::string& role,
                               const std::string& name, const std::string& parent) {
  // The parent is sent even when empty, whereas the name is sent only when given.
  QJsonObject body{{"email", Q(email)}, {"password", Q(password)}, {"role", Q(role)}, {"parent", Q(parent)}};
  if (!name.empty()) body.insert("name", Q(name));
  m_process.Control("POST", "users", body);
}

// Optional fields are sent only when they differ from zero, empty or false, so an explicit zero
// cannot be passed on. With status 503 and times 2, the body holds endpoint, mode, times and
// status. The times field is sent in every case, since its default of -1 has a meaning.
void FakeCloudService::SetFault(const std::string& endpoint, const FakeFault& f) {
  QJsonObject body{{"endpoint", Q(endpoint)}, {"mode", Q(f.mode)}, {"times", f.times}};
  if (f.status) body.insert("status", f.status);
  if (!f.body.empty()) body.insert("body", Q(f.body));
  if (!f.contentType.empty()) body.insert("content_type", Q(f.contentType));
  if (!f.message.empty()) body.insert("message", Q(f.message));
  if (!f.location.empty()) body.insert("location", Q(f.location));
  if (f.seconds > 0) body.insert("seconds", f.seconds);
  if (f.afterBytes > 0) body.insert("after_bytes", f.afterBytes);
  if (f.chunk > 0) body.insert("chunk", f.chunk);
  if (f.delay > 0) body.insert("delay", f.delay);
  if (f.withReply) body.insert("with_reply", true);
  m_process.Control("POST", "faults", body);
}

void FakeCloudService::ClearFaults() { m_process.Control("DELETE", "faults"); }

void FakeCloudService::Reset() { m_process.Control("DELETE", "state"); }

void FakeCloudService::SetMailCredentials(const std::string& text) {
  m_process.Control("PUT", "mail-credentials", QJsonObject{{"text", Q(text)}});
}

std::vector<RecordedRequest> FakeCloudService::Requests() const {
  std::vector<RecordedRequest> requests;
  for (const QJsonValue& value : m_process.Control("GET", "requests").value("requests").toArray()) {
    const QJsonObject entry = value.toObject();
    RecordedRequest request;
    request.method = S(entry.value("method"));
    request.path = S(entry.value("path"));
    // Each header arrives as a pair of name and value. They are appended in order and not put in a
    // map, so repeated names survive.
    for (const QJsonValue& header : entry.value("headers").toArray())
      request.headers.emplace_back(S(header.toArray().at(0)), S(header.toArray().at(1)));
    request.body = Base64Decode(S(entry.value("body_base64")));
    for (const QJsonValue& partValue : entry.value("parts").toArray()) {
      const QJsonObject part = partValue.toObject();
      RecordedPart recorded{S(part.value("name")), std::nullopt, S(part.value("content_type")),
                            Base64Decode(S(part.value("data_base64")))};
      // The filename stays unset unless the service reports a string, which keeps a part without a
      // filename distinct from one whose filename is empty.
      if (part.value("filename").isString()) recorded.filename = S(part.value("filename"));
      request.parts.push_back(recorded);
    }
    requests.push_back(request);
  }
  return requests;
}

void FakeCloudService::ClearRequests() { m_process.Control("DELETE", "requests"); }

// Fetches the whole record. RtInfo, ExpInfo and Results each call this anew, so two of them in a
// row may see different states if an upload happens in between.
QJsonObject FakeCloudService::Experiment(int code) const {
  return m_process.Control("GET", "experiments/" + std::to_string(code));
}

std::string FakeCloudService::RtInfo(int code) const { return S(Experiment(code).value("rt_info")); }

std::string FakeCloudService::ExpInfo(int code) const { return S(Experiment(code).value("exp_info")); }

std::vector<UploadedResult> FakeCloudService::Results(int code) const {
  std::vector<UploadedResult> results;
  // A record without results yields an empty array, and so an empty vector.
  for (const QJsonValue& value : Experiment(code).value("results").toArray()) {
    const QJsonObject r = value.toObject();
    results.push_back({S(r.value("experiment_code")), S(r.value("filename")), Base64Decode(S(r.value("data_base64")))});
  }
  return results;
}

}  // namespace testkit
