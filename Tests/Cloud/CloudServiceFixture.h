#pragma once
// A client against the fake cloud service on 127.0.0.1, with a preferences
// folder of its own; the service is shared by the tests of a suite.
#include "Cloud/CloudApiClient.h"
#include "Kit/FakeCloudService.h"
#include "Kit/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

class CloudServiceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { s_service = std::make_unique<testkit::FakeCloudService>(); }
  static void TearDownTestSuite() { s_service.reset(); }
  void SetUp() override { s_service->Reset(); }

  testkit::FakeCloudService& Service() { return *s_service; }

  CloudClientSetup ClientSetup() const {
    CloudClientSetup setup;
    setup.settings.cloudBaseUrl = s_service->BaseUrl();
    setup.settings.cloudApiKey = s_service->ApiKey();
    setup.settings.mailCredentialsUrl = s_service->CredentialsUrl();
    setup.preferencesFolder = m_temp.Sub("prefs");
    setup.timeouts.connect = std::chrono::seconds(5);
    setup.timeouts.lowSpeedWindow = std::chrono::seconds(2);
    return setup;
  }

  testkit::RecordedRequest OnlyRequest() {
    const auto requests = s_service->Requests();
    EXPECT_EQ(requests.size(), 1u);
    return requests.empty() ? testkit::RecordedRequest{} : requests.back();
  }

  std::string Temp(const std::string& relative) const { return m_temp.Sub(relative); }

 private:
  static inline std::unique_ptr<testkit::FakeCloudService> s_service;
  testkit::TempFolder m_temp;
};
