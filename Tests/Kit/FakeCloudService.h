#pragma once
// The fake cloud service (Tests/Kit/FakeServices/fake_cloud.py) started for a
// test on 127.0.0.1, with its request log, faults and data set up through its
// control interface.
#include "Kit/FakeServices/FakeServiceProcess.h"
#include "Kit/TestCertificates.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

struct FakeExperiment {
  int code = 0;  // the experiment id
  std::string name = "Test task";
  std::string expiryDate{};  // ISO date; empty: a year from today
  int isTerminated = 0;
  std::string expInfo = "qv_ver=6.5.1\n";
  std::string rtInfo{};
  std::string package{};  // the bytes of the package download
  std::string owner{};    // e-mail of the researcher who uploaded it
};

// How an endpoint misbehaves; see fake_cloud.py --help.
struct FakeFault {
  std::string mode{};  // refuse, reply, drop, stall, drip, redirect
  int status = 0;
  std::string body{};
  std::string contentType{};
  std::string message{};
  std::string location{};
  double seconds = 0;  // stall
  int afterBytes = 0;  // stall
  int chunk = 0;       // drip
  double delay = 0;    // drip
  int times = -1;      // requests it applies to; -1 always
  bool withReply = false;  // redirect: the endpoint's own reply as the body
};

struct RecordedPart {
  std::string name{};
  std::optional<std::string> filename{};
  std::string contentType{};
  std::string data{};
};

struct RecordedRequest {
  std::string method{};
  std::string path{};
  std::vector<std::pair<std::string, std::string>> headers{};  // in wire order
  std::string body{};
  std::vector<RecordedPart> parts{};

  bool HasHeader(const std::string& name) const;  // name compared without case
  std::string Header(const std::string& name) const;
  // The headers without those the transfer library adds by itself (Host,
  // User-Agent, Content-Length, Expect, and the multipart Content-Type).
  std::vector<std::pair<std::string, std::string>> ClientHeaders() const;
};

struct UploadedResult {
  std::string experimentCode{};
  std::string filename{};
  std::string data{};
};

struct FakeCloudOptions {
  std::optional<TestCertificates> tls{};  // HTTPS with these; plain HTTP without
  std::string apiKey = "test-api-key-0123456789";
  std::string credentialsText{};
  std::string credentialsPath{};  // empty: the service's own default
};

class FakeCloudService {
 public:
  explicit FakeCloudService(FakeCloudOptions options = {});

  std::string BaseUrl() const;         // ".../api/"
  std::string CredentialsUrl() const;  // the relay-credentials address
  const std::string& ApiKey() const { return m_apiKey; }

  void AddExperiment(const FakeExperiment& experiment);
  void AddUser(const std::string& email, const std::string& password, const std::string& role = "subscriber",
               const std::string& name = "", const std::string& parent = "");
  // endpoint: a prefix of the path after "/api/", or "credentials".
  void SetFault(const std::string& endpoint, const FakeFault& fault);
  void ClearFaults();
  // Forgets experiments, users, sign-ins, faults and the request log.
  void Reset();
  void SetMailCredentials(const std::string& text);

  std::vector<RecordedRequest> Requests() const;
  void ClearRequests();
  std::string RtInfo(int code) const;
  std::string ExpInfo(int code) const;
  std::vector<UploadedResult> Results(int code) const;
  QJsonObject Experiment(int code) const;

  const FakeServiceProcess& Process() const { return m_process; }

 private:
  std::string m_apiKey;
  FakeServiceProcess m_process;
};

}  // namespace testkit
