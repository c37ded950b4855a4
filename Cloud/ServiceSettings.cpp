/*
 * Builds the service settings from the program's preferences and offers the URL tests that guard
 * them. ReadServiceSettings starts from the defaults of the struct and overwrites a field only
 * when its key yields a usable value, so a missing key leaves a working setting. Addresses read
 * through ReadUrl are also tested with UrlScheme and UrlHost, while the other texts are taken as
 * they are. The URL functions work on the text alone, without resolving names.
 */
#include "Cloud/ServiceSettings.h"

#include <wx/config.h>
#include <wx/log.h>

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string text) {
  // The parameter is an unsigned char because tolower is undefined for negative values, which
  // bytes above 127 become where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

void ReadText(wxConfigBase& config, const char* key, std::string& into) {
  wxString value;
  if (config.Read(wxString("/Settings/") + key, &value)) into = value.utf8_string();
}

// Keeps the default when the configured URL would send data in the clear.
void ReadUrl(wxConfigBase& config, const char* key, std::string& into) {
  // Starts from the current default, so a missing key passes through the test below and is stored
  // back unchanged.
  std::string value = into;
  ReadText(config, key, value);
  if (UrlScheme(value) == "http" && !IsLoopbackHost(UrlHost(value))) {
    wxLogError("The setting \"%s\" names the address \"%s\", which is not encrypted; it is ignored.", key,
               wxString::FromUTF8(value));
    return;
  }
  into = value;
}

}  // namespace

std::string UrlScheme(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return {};
  return Lower(url.substr(0, colon));
}

std::string UrlHost(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos) return {};
  std::string rest = url.substr(colon + 3);
  // The path, query and fragment are cut off before the search for '@', since an '@' in one of
  // them would otherwise be taken for the end of the user part.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  const auto at = rest.rfind('@');
  if (at != std::string::npos) rest = rest.substr(at + 1);
  if (!rest.empty() && rest.front() == '[') {
    const auto close = rest.find(']');
    return Lower(rest.substr(0, close == std::string::npos ? rest.size() : close + 1));
  }
  return Lower(rest.substr(0, rest.find(':')));
}

bool IsLoopbackHost(const std::string& host) {
  return host == "127.0.0.1" || host == "::1" || host == "[::1]" || host == "localhost";
}

bool IsSecureOrLoopbackHttpUrl(const std::string& url) {
  const std::string scheme = UrlScheme(url);
  if (scheme == "https") return !UrlHost(url).empty();
  return scheme == "http" && IsLoopbackHost(UrlHost(url));
}

bool IsMailRelayUrl(const std::string& url) {
  const std::string scheme = UrlScheme(url);
  return (scheme == "smtp" || scheme == "smtps") && !UrlHost(url).empty();
}

ServiceSettings ReadServiceSettings(wxConfigBase& config) {
  ServiceSettings settings;
  ReadUrl(config, "cloud_base_url", settings.cloudBaseUrl);
  ReadText(config, "cloud_api_key", settings.cloudApiKey);
  ReadText(config, "tls_ca_file", settings.tlsCaFile);
  ReadText(config, "smtp_relay_url", settings.smtpRelayUrl);
  ReadText(config, "mail_sender", settings.mailSender);
  ReadText(config, "mail_from", settings.mailFrom);
  ReadUrl(config, "mail_credentials_url", settings.mailCredentialsUrl);
  ReadText(config, "crash_report_address", settings.crashReportAddress);
  ReadUrl(config, "version_check_host", settings.versionCheckHost);
  ReadUrl(config, "website_url", settings.websiteUrl);
  wxString bytes;
  unsigned long long maxBytes = 0;
  // The size is read as text and then converted to the full unsigned 64-bit range; text that is
  // not a number, or 0, keeps the default.
  if (config.Read("/Settings/max_unpacked_package_bytes", &bytes) && bytes.ToULongLong(&maxBytes) && maxBytes > 0)
    settings.maxUnpackedPackageBytes = maxBytes;
  long seconds = 0;
  if (config.Read("/Settings/transfer_stall_seconds", &seconds) && seconds > 0) settings.transferStallSeconds = seconds;
  return settings;
}
