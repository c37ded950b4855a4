/*
 * Runs a Python script that writes a test authority and a server certificate into a folder, then
 * returns the paths of the files.
 */
#include "Kit/TestCertificates.h"

#include "Kit/FakeServices/FakeServiceProcess.h"
#include "Kit/ProcessRunner.h"

#include <stdexcept>

namespace testkit {

TestCertificates MakeTestCertificates(const std::string& folder, const std::string& caName) {
  ProcessOptions options;
  options.args = {FakeServicesFolder() + "/make_test_certificates.py", folder, "--ca-name", caName};
  const ProcessResult result = RunProcess("/usr/bin/python3", options);
  if (result.exitCode != 0) throw std::runtime_error("cannot make the test certificates: " + result.err);
  // These names must match the ones the script writes.
  return {folder + "/ca.pem", folder + "/server.pem", folder + "/server.key"};
}

}  // namespace testkit
