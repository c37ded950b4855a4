#pragma once
// A throw-away certificate authority and a server certificate for 127.0.0.1
// signed by it, made at test time (never committed).
#include <string>

namespace testkit {

struct TestCertificates {
  std::string caFile;    // the CA certificate, for the client's tls_ca_file
  std::string certFile;  // the server's certificate
  std::string keyFile;   // the server's private key
};

// Writes the files into the folder (created when missing); throws on failure.
TestCertificates MakeTestCertificates(const std::string& folder, const std::string& caName = "Ambrix Test CA");

}  // namespace testkit
