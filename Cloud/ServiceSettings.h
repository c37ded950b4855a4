#pragma once
// The program's service settings: group "Settings" of the preferences file,
// each key with a compiled-in default. Credentials have empty defaults.
#include <cstdint>
#include <string>

class wxConfigBase;

struct ServiceSettings {
  std::string cloudBaseUrl = "https://cloud.quorvel.invalid/api/";
  std::string cloudApiKey;
  std::string tlsCaFile;  // empty: the system store
  std::string smtpRelayUrl = "smtp://mail.quorvel.invalid:587";
  std::string mailSender = "noreply@quorvel.invalid";
  std::string mailFrom = "Quorvel Cloud <noreply@quorvel.invalid>";
  std::string mailCredentialsUrl = "https://www.quorvel.invalid/quorvel/update/vqmzrkelbtosa";
  std::string crashReportAddress = "crashreports@quorvel.invalid";
  std::string versionCheckHost = "https://www.quorvel.invalid";
  std::string websiteUrl = "https://www.quorvel.invalid";
  // A task package unpacking to more than this is refused.
  std::uint64_t maxUnpackedPackageBytes = std::uint64_t{2} << 30;
  // A transfer that moves less than one byte per second for this long ends.
  long transferStallSeconds = 10;
};

// Reads every key of the group "Settings"; a missing key keeps its default.
// An http URL for a host other than loopback is refused (logged as an error)
// and the default is kept, so nothing secret travels in the clear.
ServiceSettings ReadServiceSettings(wxConfigBase& config);

// True for 127.0.0.1, ::1 (with or without brackets) and localhost.
bool IsLoopbackHost(const std::string& host);
// The host of "scheme://[user@]host[:port][/...]", lower-cased; empty when the
// text has no scheme.
std::string UrlHost(const std::string& url);
// The scheme of a URL, lower-cased; empty when there is none.
std::string UrlScheme(const std::string& url);
// A URL through which secrets may go: https, or http to a loopback host.
bool IsSecureOrLoopbackHttpUrl(const std::string& url);
// A relay URL that the mailer may use: smtp (upgraded with STARTTLS) or smtps.
bool IsMailRelayUrl(const std::string& url);
