#pragma once
// The records the cloud client fills and the progress it shares with an observer.
#include <QString>

#include <atomic>
#include <cstdint>
#include <string>

// One field of a request; the order of a field list is the order on the wire.
struct CloudRequestField {
  std::string key;
  std::string value;    // the text, or for a file part the local path
  bool isFile = false;  // multipart only: the part's content is the file named by value
};

// Written by a running transfer, read by its observer on another thread; each
// member has one writer.
struct TransferProgress {
  std::atomic<bool> cancel{false};   // set to stop the transfer
  std::atomic<int32_t> percent{0};   // 0 to 100
};

// One cloud experiment (task).
struct CloudExperimentRecord {
  QString name;
  QString expiryDate;  // the service's ISO date text
  QString researcherEmail;
  int32_t experimentId = 0;
  int32_t taskCode = 0;
  bool terminated = false;
  int32_t participantLimit = 0;  // 0: no limit
  int64_t size = 0;
  bool promptInfo = false;
  bool runOnce = false;
  bool noDelete = false;
  bool saveToDesktop = false;
};

// A user of the service.
struct CloudUserProfile {
  QString name;
  QString email;
  QString subscriptionExpiryDate;
  bool isDelegate = false;
  bool setPassword = true;
  QString parentName;
  QString parentEmail;
  uint32_t numberOfDelegates = 0;
  uint32_t delegateCount = 0;
  uint64_t packageLimit = 0;
  uint64_t uploadedExperimentsSize = 0;
};
