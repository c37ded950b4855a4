#pragma once
// The task that the road's tests put on the fake service.
#include <string>

namespace wizardtest {

constexpr int kTaskId = 42;
constexpr const char* kTaskCode = "61894341";  // the code of experiment 42
constexpr const char* kResearcher = "researcher@example.org";

std::string ExpInfo(const std::string& extraLines);
// An experiment document made by the fixture tool, packed as the service hands it out.
std::string MakePackage(const std::string& groupsJson, int cloudGroup);
std::string DefaultPackage();
// The experiment document of the default package, to pack in other ways.
std::string DefaultDocument();
// One group (id 1); its event "Press a key" waits for a key, then "Bye" shows briefly.
std::string MakeKeyPackage();
// "Press a key" waits for a key, then a picture far larger than the screen
// (the program is busy fitting it) waits for one, then "Bye" shows briefly.
std::string MakeBusyPicturePackage();
// "Press a key" and "Press another key" each wait for a key, then "Bye" shows briefly.
std::string MakeTwoKeyPackage();
// One trial of that many events, each shown for a moment: a long data file.
std::string MakeManyEventsPackage(int events);
// The picture's colour, 0xRRGGBB.
constexpr unsigned kPictureColour = 0xC81E1E;

// The name and the decoded content of the file attached to a relayed mail;
// empty when it has none.
struct MailedFile {
  std::string name, data;
};
MailedFile AttachedFile(const std::string& mail);

}  // namespace wizardtest
