/*
 * Builds experiment packages for tests: a JSON description goes through the make-experiment
 * program to become a document, which is zipped under Study/ with a readme and optional pictures.
 * The package makers differ in the JSON and pictures they hand over, and return the zip's bytes as
 * a string. Working files live in a temporary folder per call, while the default package and
 * document are kept in memory for the whole process. AttachedFile works the other way and extracts
 * a file from the text of a mail.
 */
#include "TaskFixtures.h"

#include <QByteArray>
#include <QImage>

#include <stdexcept>
#include <vector>

#include "GuiViewClasses/MiscGui/ZipBuilder.h"
#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"

namespace wizardtest {

// The extra lines are appended as they are, so each needs its own line feed.
std::string ExpInfo(const std::string& extraLines) {
  return std::string("qv_ver=6.5.1\nr_email=") + kResearcher + "\nmax_prtcpnt=0\n" + extraLines;
}

namespace {

// The pictures a document names (name, width, height; filled with the
// picture colour), packed beside it.
struct Picture {
  std::string name;
  int width = 0, height = 0;
};

// Writes the description to disk, runs the generator on it and reads the result back while the
// temporary folder still exists. The make-experiment program must already be in the test binary
// folder; a nonzero exit code throws with the program's error output.
std::string MakeDocument(const std::string& description) {
  testkit::TempFolder folder;
  const std::string descriptionFile = folder.Sub("study.json"), document = folder.Sub("Study.qv6");
  testkit::WriteFile(descriptionFile, description);
  testkit::ProcessOptions options;
  options.args = {descriptionFile, document};
  const testkit::ProcessResult made = testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
  if (made.exitCode != 0) throw std::runtime_error("make-experiment failed: " + made.err);
  return testkit::ReadFile(document);
}

std::string PackDescription(const std::string& description, const std::vector<Picture>& pictures = {}) {
  testkit::TempFolder folder;
  testkit::ZipBuilder zip;
  zip.AddFolder("Study/");
  zip.AddFile("Study/Study.qv6", MakeDocument(description));
  zip.AddFile("Study/readme.txt", "A study.");
  for (const Picture& picture : pictures) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    image.fill(kPictureColour);
    // A picture left at its default size of 0 by 0 is a null image, which cannot be saved and ends
    // here too.
    if (!image.save(QString::fromStdString(folder.Sub(picture.name)), "PNG"))
      throw std::runtime_error("cannot write " + picture.name);
    zip.AddFile("Study/" + picture.name, testkit::ReadFile(folder.Sub(picture.name)));
  }
  zip.Write(folder.Sub("package.zip"));
  return testkit::ReadFile(folder.Sub("package.zip"));
}

// The groups text is inserted unchanged, so it must be a complete JSON array, and the only block
// its groups can name is B1. Both events have a limit of 100 ms, so neither depends on a key.
std::string Description(const std::string& groupsJson, int cloudGroup) {
  return R"({"name": "Study", "cloud_group": )" + std::to_string(cloudGroup) + R"(, "groups": )" + groupsJson +
         R"(, "blocks": [{"name": "B1", "trials": ["T1"]}],)"
         R"( "trials": [{"name": "T1", "events": ["E1", "E2"]}],)"
         R"( "events": [{"name": "E1", "text": "Hello", "time_limit_ms": 100},)"
         R"( {"name": "E2", "text": "Bye", "time_limit_ms": 100}]})";
}

const char* const kDefaultGroups = R"([{"id": 1, "name": "Main Group", "blocks": ["B1"]}])";

}  // namespace

std::string MakePackage(const std::string& groupsJson, int cloudGroup) {
  return PackDescription(Description(groupsJson, cloudGroup));
}

std::string MakeKeyPackage() {
  // E1 has no time limit here, unlike in Description; only E2 still carries one.
  return PackDescription(R"({"name": "Study", "cloud_group": 1, "groups": [{"id": 1, "name": "Main Group",)"
                         R"( "blocks": ["B1"]}], "blocks": [{"name": "B1", "trials": ["T1"]}],)"
                         R"( "trials": [{"name": "T1", "events": ["E1", "E2"]}],)"
                         R"( "events": [{"name": "E1", "text": "Press a key"},)"
                         R"( {"name": "E2", "text": "Bye", "time_limit_ms": 100}]})");
}

std::string MakeTwoKeyPackage() {
  return PackDescription(R"({"name": "Study", "cloud_group": 1, "groups": [{"id": 1, "name": "Main Group",)"
                         R"( "blocks": ["B1"]}], "blocks": [{"name": "B1", "trials": ["T1"]}],)"
                         R"( "trials": [{"name": "T1", "events": ["E1", "E2", "E3"]}],)"
                         R"( "events": [{"name": "E1", "text": "Press a key"}, {"name": "E2", "text": "Press another key"},)"
                         R"( {"name": "E3", "text": "Bye", "time_limit_ms": 100}]})");
}

// Names and definitions are built in step, so each event the trial lists is also defined. For 2
// events the names become "E1", "E2"; for 0 both arrays are empty.
std::string MakeManyEventsPackage(int events) {
  std::string names, list;
  for (int i = 1; i <= events; ++i) {
    const std::string name = "\"E" + std::to_string(i) + "\"";
    names += (i > 1 ? ", " : "") + name;
    // The separator is wrapped in a std::string because a raw literal follows, and two character
    // pointers cannot be added.
    list += std::string(i > 1 ? ", " : "") + R"({"name": )" + name + R"(, "text": "Look", "time_limit_ms": 1})";
  }
  return PackDescription(R"({"name": "Study", "cloud_group": 1, "groups": [{"id": 1, "name": "Main Group",)"
                         R"( "blocks": ["B1"]}], "blocks": [{"name": "B1", "trials": ["T1"]}],)"
                         R"( "trials": [{"name": "T1", "events": [)" +
                         names + R"(]}], "events": [)" + list + "]}");
}

// Returns the name and decoded content of the first attachment, or an empty result when the
// marker, the closing quote or the blank line after the headers is missing.
MailedFile AttachedFile(const std::string& mail) {
  const std::string marker = "filename=\"";
  const std::size_t at = mail.find(marker);
  if (at == std::string::npos) return {};
  const std::size_t nameEnd = mail.find('"', at + marker.size());
  const std::size_t body = mail.find("\r\n\r\n", nameEnd);
  // One check covers both searches: a search starting from npos finds nothing, so a missing quote
  // also leaves body at npos.
  if (nameEnd == std::string::npos || body == std::string::npos) return {};
  const std::size_t end = mail.find("\r\n--", body + 4);
  // The content starts after the four characters of the blank line and ends before the next
  // boundary. With body at 100 and end at 180, 76 characters are taken from 104; without a
  // boundary the rest of the mail is used.
  const std::string encoded = mail.substr(body + 4, end == std::string::npos ? std::string::npos : end - body - 4);
  // Qt's decoder skips characters outside the base64 alphabet by default, so the line breaks
  // within the encoded text need no removal.
  return {mail.substr(at + marker.size(), nameEnd - at - marker.size()),
          QByteArray::fromBase64(QByteArray::fromStdString(encoded)).toStdString()};
}

std::string MakeBusyPicturePackage() {
  // The picture has 27 million pixels, about 108 MB at four bytes each once decoded, although a
  // single colour keeps the PNG small. E1 and E2 have no time limit.
  return PackDescription(R"({"name": "Study", "cloud_group": 1, "groups": [{"id": 1, "name": "Main Group",)"
                         R"( "blocks": ["B1"]}], "blocks": [{"name": "B1", "trials": ["T1"]}],)"
                         R"( "trials": [{"name": "T1", "events": ["E1", "E2", "E3"]}],)"
                         R"( "events": [{"name": "E1", "text": "Press a key"}, {"name": "E2", "picture": "big.png"},)"
                         R"( {"name": "E3", "text": "Bye", "time_limit_ms": 100}]})",
                         {{"big.png", 6000, 4500}});
}

std::string DefaultPackage() {
  // Built on the first call only, since each build starts a process; later calls return a copy. If
  // the build throws, the next call tries again.
  static const std::string package = MakePackage(kDefaultGroups, 1);
  return package;
}

std::string DefaultDocument() {
  static const std::string document = MakeDocument(Description(kDefaultGroups, 1));
  return document;
}

}  // namespace wizardtest
