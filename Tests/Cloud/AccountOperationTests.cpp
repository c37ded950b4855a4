// The researcher's and administrator's operations against the fake cloud service.
#include "CloudServiceFixture.h"

#include "Cloud/TaskCode.h"

#include <functional>

using testkit::FakeFault;

namespace {

const char* const kResearcher = "researcher@uni.example";
const char* const kAdmin = "admin@quorvel.example";

}  // namespace

// Gives each test a service with one subscriber and one administrator already known to it. Tests
// sign in through SignedIn, or make a bare client when the login itself or the lack of one
// matters.
class AccountOperations : public CloudServiceTest {
 protected:
  void SetUp() override {
    CloudServiceTest::SetUp();
    AddUsers();
  }
  // Kept apart from SetUp because the table test resets the service before each case and needs
  // both accounts back before it can sign in.
  void AddUsers() {
    Service().AddUser(kResearcher, "secret", "subscriber", "Rita Researcher");
    Service().AddUser(kAdmin, "admin-secret", "admin", "Ada Admin");
  }
  // The login's own request is cleared from the record, so OnlyRequest afterwards sees just the
  // operation under test. A failed login is reported with EXPECT, as ASSERT cannot be used in a
  // function that returns a value, and the client is handed back all the same.
  std::unique_ptr<CloudApiClient> SignedIn(const char* email, const char* password) {
    auto client = std::make_unique<CloudApiClient>(ClientSetup());
    EXPECT_TRUE(client->Login(email, password));
    Service().ClearRequests();
    return client;
  }
};

// Each operation sends its method, path and fields in the order given.
TEST_F(AccountOperations, OperationsSendTheirMethodPathAndBody) {
  testkit::WriteFile(Temp("info"), "qv_ver=6.5.1\n");
  // These three only receive what the calls write. The lambdas hold them by reference, so they
  // have to outlive the table.
  std::string token;
  CloudUserProfile profile;
  std::vector<std::string> slugs;
  // One row for each call, with the request it must produce. Bodies are compared as text, so the
  // order of the fields and the spaces after colons and commas count as well. An empty body means
  // that nothing may be sent, as for UpdateProfile with neither a name nor an address.
  const struct {
    const char* name;
    std::function<void(CloudApiClient&)> call;
    const char* method;
    const char* path;
    const char* body;
  } cases[] = {
      {"SignUp", [](CloudApiClient& c) { c.SignUp("N", "n@x.example", "p", "30"); }, "POST", "user/v1/signup",
       R"({"name": "N", "email": "n@x.example", "password": "p", "number_of_days": "30"})"},
      {"ForgetPassword", [&](CloudApiClient& c) { c.ForgetPassword(kResearcher, token); }, "POST",
       "user/v1/forget-password", R"({"email": "researcher@uni.example"})"},
      {"ResetPassword", [](CloudApiClient& c) { c.ResetPassword("tok", "np"); }, "POST", "user/v1/reset-password",
       R"({"token": "tok", "password": "np"})"},
      {"ChangePassword", [](CloudApiClient& c) { c.ChangePassword("secret", "secret"); }, "PATCH",
       "user/v1/change-password", R"({"current_password": "secret", "password": "secret"})"},
      {"GetProfile", [&](CloudApiClient& c) { c.GetProfile(profile); }, "GET", "user/v1/profile", ""},
      {"UpdateProfile none", [](CloudApiClient& c) { c.UpdateProfile("", ""); }, "PUT", "user/v1/update-profile", ""},
      {"UpdateProfile name", [](CloudApiClient& c) { c.UpdateProfile("Rita", ""); }, "PUT", "user/v1/update-profile",
       R"({"name": "Rita"})"},
      {"UpdateProfile both", [](CloudApiClient& c) { c.UpdateProfile("Rita", kResearcher); }, "PUT",
       "user/v1/update-profile", R"({"name": "Rita", "email": "researcher@uni.example"})"},
      {"Renew", [](CloudApiClient& c) { c.Renew("30"); }, "PATCH", "user/v1/renew", R"({"number_of_days": "30"})"},
      {"BuyDelegates", [](CloudApiClient& c) { c.BuyDelegates("2"); }, "PATCH", "user/v1/buy-delegates",
       R"({"number_of_delegates": "2"})"},
      {"AddDelegate no name", [](CloudApiClient& c) { c.AddDelegate("", "d@x.example", "p", "10"); }, "POST",
       "user/v1/add-delegate", R"({"email": "d@x.example", "password": "p", "number_of_days": "10"})"},
      {"AddDelegate", [](CloudApiClient& c) { c.AddDelegate("D", "d@x.example", "p", "10"); }, "POST",
       "user/v1/add-delegate", R"({"name": "D", "email": "d@x.example", "password": "p", "number_of_days": "10"})"},
      {"DeleteDelegate", [](CloudApiClient& c) { c.DeleteDelegate("d+1@x.example"); }, "DELETE",
       "user/v1/delete-delegate/d%2B1%40x.example", ""},
      {"DelegateToSubscriber", [](CloudApiClient& c) { c.DelegateToSubscriber("30"); }, "POST",
       "user/v1/delegate-to-subscriber", R"({"number_of_days": "30"})"},
      {"RefreshDelegates", [](CloudApiClient& c) { c.RefreshDelegates(); }, "GET", "user/v1/get-delegates", ""},
      {"RefreshExperiments", [](CloudApiClient& c) { c.RefreshExperiments(); }, "GET", "user/v1/get-all-experiments",
       ""},
      {"DeleteExperiment", [](CloudApiClient& c) { c.DeleteExperiment(42); }, "DELETE", "user/v1/delete-experiment/42",
       ""},
      {"ExtendExperimentExpiry", [](CloudApiClient& c) { c.ExtendExperimentExpiry(42, "5"); }, "PATCH",
       "user/v1/extend-experiment-expiry-date/42", R"({"number_of_days": "5"})"},
      {"DownloadResult", [&](CloudApiClient& c) { c.DownloadResult(42, Temp("results.txt")); }, "GET",
       "user/v1/download-result/42", ""},
      {"AddSubscriber", [](CloudApiClient& c) { c.AddSubscriber("S", "s@x.example", "p", "365"); }, "POST",
       "admin/v1/add-subscriber", R"({"name": "S", "email": "s@x.example", "password": "p", "number_of_days": "365"})"},
      {"DeleteSubscriber", [](CloudApiClient& c) { c.DeleteSubscriber("s@x.example"); }, "DELETE",
       "admin/v1/delete-subscriber/s%40x.example", ""},
      {"GetSubscriberProfile", [&](CloudApiClient& c) { c.GetSubscriberProfile(profile, kResearcher); }, "GET",
       "admin/v1/profile/researcher%40uni.example", ""},
      {"UpdateUserProfile", [](CloudApiClient& c) { c.UpdateUserProfile(kResearcher, "R"); }, "PUT",
       "admin/v1/update-user-profile/researcher%40uni.example",
       R"({"name": "R", "new_email": "researcher@uni.example"})"},
      {"RenewSubscription", [](CloudApiClient& c) { c.RenewSubscription(kResearcher, "30"); }, "PATCH",
       "admin/v1/renew-subscription/researcher%40uni.example", R"({"number_of_days": "30"})"},
      {"BuySubscriberDelegates", [](CloudApiClient& c) { c.BuySubscriberDelegates(kResearcher, "3"); }, "PATCH",
       "admin/v1/buy-delegates/researcher%40uni.example", R"({"number_of_delegates": "3"})"},
      {"ReduceSubscriberDelegates", [](CloudApiClient& c) { c.ReduceSubscriberDelegates(kResearcher, "1"); }, "PATCH",
       "admin/v1/reduce-delegates/researcher%40uni.example", R"({"number_of_delegates": "1"})"},
      {"GetEmailTypes", [&](CloudApiClient& c) { c.GetEmailTypes(slugs); }, "GET", "admin/v1/email-types", ""},
  };
  // Each case starts from a reset service, so what one call deletes or changes cannot affect the
  // next. The order matters: reset, add the accounts, sign in, then call.
  for (const auto& c : cases) {
    Service().Reset();
    AddUsers();
    auto client = SignedIn(kAdmin, "admin-secret");
    // The call's result is dropped. Only the request is judged, so a case passes even when the
    // service refuses the operation for this account.
    c.call(*client);
    const auto request = OnlyRequest();
    EXPECT_EQ(request.method, c.method) << c.name;
    EXPECT_EQ(request.path, std::string("/api/") + c.path) << c.name;
    EXPECT_EQ(request.body, c.body) << c.name;
  }
}

// After a login every request carries the bearer line right after the API
// key; a failed login removes it again.
TEST_F(AccountOperations, LoginSetsAndAFailedLoginClearsTheBearerLine) {
  // Made directly and not through SignedIn, which would clear the login request that is examined
  // here.
  CloudApiClient client(ClientSetup());
  ASSERT_TRUE(client.Login(kResearcher, "secret"));
  const auto login = OnlyRequest();
  EXPECT_EQ(login.path, "/api/user/v1/login");
  EXPECT_EQ(login.body, R"({"email": "researcher@uni.example", "password": "secret"})");
  // There is no token before the first login, so its request cannot carry one.
  EXPECT_FALSE(login.HasHeader("Authorization"));

  Service().ClearRequests();
  CloudUserProfile profile;
  ASSERT_TRUE(client.GetProfile(profile));
  const auto headers = OnlyRequest().ClientHeaders();
  // The count and the positions are both checked: index 1 is the API key and index 2 the bearer
  // line, so a header added or moved on the client's side fails here.
  ASSERT_EQ(headers.size(), 5u);
  EXPECT_EQ(headers[1].first, "X-Authorization");
  EXPECT_EQ(headers[2].first, "Authorization");
  EXPECT_EQ(headers[2].second.rfind("Bearer ", 0), 0u);
  // "Bearer " is seven characters long, so a longer value means that a token follows it.
  EXPECT_GT(headers[2].second.size(), 7u);

  // The earlier login was good, so a token is held at this point. The wrong password must drop it,
  // and the next profile request still goes out, but without the line, and is refused.
  EXPECT_FALSE(client.Login(kResearcher, "wrong"));
  Service().ClearRequests();
  EXPECT_FALSE(client.GetProfile(profile));
  EXPECT_FALSE(OnlyRequest().HasHeader("Authorization"));
}

TEST_F(AccountOperations, ProfileReplyFillsTheProfile) {
  // The canned reply is given without a login, so the test is about reading the fields alone. The
  // numbers come in awkward forms on purpose of the check: 0 for a false flag, 1.5e9 and 123456.0
  // for whole sizes. The two delegate counts differ, 2 in use and 5 allowed, so a mix-up of the
  // fields would show.
  Service().SetFault("user/v1/profile", FakeFault{.mode = "reply", .status = 200, .body = R"({"success": true, "data": {
      "name": "Rita", "email": "r@uni.example", "set_password": 0, "delegates_count": 2,
      "current_subscription": {"number_of_delegates": 5, "limit_package": 1.5e9,
                               "uploaded_experiments_size": 123456.0, "expiry_date": "2030-01-02"},
      "role": {"slug": "delegate"}, "parent": {"name": "Paul", "email": "p@uni.example"}}})"});
  CloudApiClient client(ClientSetup());
  CloudUserProfile profile;
  ASSERT_TRUE(client.GetProfile(profile));
  EXPECT_EQ(profile.name, "Rita");
  EXPECT_EQ(profile.email, "r@uni.example");
  EXPECT_FALSE(profile.setPassword);
  EXPECT_EQ(profile.delegateCount, 2u);
  EXPECT_EQ(profile.numberOfDelegates, 5u);
  EXPECT_EQ(profile.packageLimit, 1500000000u);
  EXPECT_EQ(profile.uploadedExperimentsSize, 123456u);
  EXPECT_EQ(profile.subscriptionExpiryDate, "2030-01-02");
  EXPECT_TRUE(profile.isDelegate);
  EXPECT_EQ(profile.parentName, "Paul");
  EXPECT_EQ(profile.parentEmail, "p@uni.example");

  // With the canned reply gone the service answers for itself and refuses a client that never
  // signed in. The caller's profile must then keep what it held.
  Service().ClearFaults();
  CloudUserProfile untouched;
  untouched.name = "kept";
  EXPECT_FALSE(client.GetProfile(untouched));  // not signed in
  EXPECT_EQ(untouched.name, "kept");
}

TEST_F(AccountOperations, AdministratorReadsASubscribersProfile) {
  auto admin = SignedIn(kAdmin, "admin-secret");
  CloudUserProfile profile;
  // The profile is the subscriber's and not that of the signed-in administrator, which the name
  // and address below tell apart.
  ASSERT_TRUE(admin->GetSubscriberProfile(profile, kResearcher));
  EXPECT_EQ(profile.name, "Rita Researcher");
  EXPECT_EQ(profile.email, kResearcher);
  EXPECT_FALSE(profile.isDelegate);
  EXPECT_EQ(profile.packageLimit, 1500000000u);
}

// The operations marked "message" keep a refusal's message; the others leave it.
TEST_F(AccountOperations, RefusalMessagesAreKeptWhereTheOperationSaysSo) {
  CloudApiClient client(ClientSetup());
  // The address already belongs to an account added in SetUp, so the service refuses the sign-up.
  EXPECT_FALSE(client.SignUp("Rita", kResearcher, "x", "30"));
  EXPECT_EQ(client.GetStatusText(), "The email has already been taken.");
  // A refusal that the service answered properly is not counted as an error. The return value and
  // the status text are what report it.
  EXPECT_FALSE(client.HasError());

  auto signedIn = SignedIn(kResearcher, "secret");
  EXPECT_FALSE(signedIn->ChangePassword("wrong", "new"));
  EXPECT_EQ(signedIn->GetStatusText(), "The current password is incorrect.");
  // This refusal brings no message, so the text of the earlier password change stays. A caller
  // cannot take the status text as belonging to the last call.
  EXPECT_FALSE(signedIn->DeleteExperiment(987654));  // "success" only
  EXPECT_EQ(signedIn->GetStatusText(), "The current password is incorrect.");
  // Success does not clear the old text either, so the return value has to be looked at first.
  EXPECT_TRUE(signedIn->ChangePassword("secret", "secret2"));
  EXPECT_EQ(signedIn->GetStatusText(), "The current password is incorrect.");
}

// The token passes from the first call through its output argument into the second, and the login
// proves that the new password took effect. No step needs a signed-in client.
TEST_F(AccountOperations, PasswordResetRoundTrip) {
  CloudApiClient client(ClientSetup());
  std::string token;
  ASSERT_TRUE(client.ForgetPassword(kResearcher, token));
  EXPECT_FALSE(token.empty());
  EXPECT_TRUE(client.ResetPassword(token, "fresh"));
  EXPECT_TRUE(client.Login(kResearcher, "fresh"));
  // For an unknown address the call fails and leaves the output argument alone, so a caller's
  // earlier value survives.
  std::string none = "kept";
  EXPECT_FALSE(client.ForgetPassword("nobody@x.example", none));
  EXPECT_EQ(none, "kept");
}

TEST_F(AccountOperations, ExperimentListAndItsFailure) {
  testkit::FakeExperiment mine;
  mine.code = 1234;
  mine.name = "Mine";
  mine.package = "12345";
  mine.owner = kResearcher;
  mine.isTerminated = 1;
  Service().AddExperiment(mine);
  // An experiment of another owner, which must not show up in the researcher's list.
  testkit::FakeExperiment other;
  other.code = 77;
  other.owner = "someone@else.example";
  Service().AddExperiment(other);

  auto client = SignedIn(kResearcher, "secret");
  ASSERT_TRUE(client->RefreshExperiments());
  ASSERT_EQ(client->GetExperiments().size(), 1u);
  // The reference points into the client's own list, so it is used only before the next refresh,
  // which empties that list.
  const CloudExperimentRecord& record = client->GetExperiments()[0];
  EXPECT_EQ(record.name, "Mine");
  EXPECT_EQ(record.experimentId, 1234);
  // The record holds two different numbers for one experiment: the service's id, 1234, and the
  // task code that belongs to it.
  EXPECT_EQ(record.taskCode, 60806361);
  EXPECT_TRUE(record.terminated);
  // The size is that of the package, and "12345" is five bytes.
  EXPECT_EQ(record.size, 5);

  // A lost connection also empties the list. The experiments from the earlier refresh are not kept
  // as if they were current.
  Service().SetFault("user/v1/get-all-experiments", FakeFault{.mode = "drop"});
  EXPECT_FALSE(client->RefreshExperiments());
  EXPECT_TRUE(client->GetExperiments().empty());
}

TEST_F(AccountOperations, DelegateListAndAReplyWithoutData) {
  auto client = SignedIn(kResearcher, "secret");
  ASSERT_TRUE(client->BuyDelegates("2"));
  ASSERT_TRUE(client->AddDelegate("Dora", "dora@uni.example", "pw", "30"));
  // The outcome is read from the two lists: the parsed delegates and the raw data they came from.
  client->RefreshDelegates();
  ASSERT_EQ(client->GetDelegates().size(), 1u);
  EXPECT_EQ(client->GetDelegates()[0].name, "Dora");
  EXPECT_EQ(client->GetDelegates()[0].email, "dora@uni.example");
  EXPECT_FALSE(client->GetDelegates()[0].subscriptionExpiryDate.isEmpty());
  EXPECT_EQ(client->GetRawDelegateData().size(), 1);

  // A refusal without data empties both lists, so the delegate found before is gone from each.
  Service().SetFault("user/v1/get-delegates", FakeFault{.mode = "refuse"});
  client->RefreshDelegates();
  EXPECT_TRUE(client->GetDelegates().empty());
  EXPECT_TRUE(client->GetRawDelegateData().isEmpty());

  // The raw data is kept whatever "success" said.
  Service().ClearFaults();
  // Here the reply says false but still has one entry in its data. The parsed list stays empty
  // while the raw one takes the entry, so the two can differ in length.
  Service().SetFault("user/v1/get-delegates",
                     FakeFault{.mode = "reply", .status = 200, .body = R"({"success": false, "data": [{"name": "X"}]})"});
  client->RefreshDelegates();
  EXPECT_TRUE(client->GetDelegates().empty());
  EXPECT_EQ(client->GetRawDelegateData().size(), 1);
}

TEST_F(AccountOperations, UploadExperimentSendsThreePartsAndReturnsTheCode) {
  testkit::WriteFile(Temp("Stroop.qv6.zip"), "PACKAGE BYTES");
  testkit::WriteFile(Temp("exp_info"), "qv_ver=6.5.1\nr_email=r@uni.example\n");
  auto client = SignedIn(kResearcher, "secret");
  TransferProgress progress;
  // The starting values show what the call writes: the code has to become positive, while the
  // message is left as it was on success.
  int code = -1;
  std::string message = "kept";
  ASSERT_TRUE(client->UploadExperiment(Temp("Stroop.qv6.zip"), Temp("exp_info"), QDate(2031, 2, 3), &progress, code,
                                       message));
  EXPECT_GT(code, 0);
  EXPECT_EQ(message, "kept");
  const auto request = OnlyRequest();
  EXPECT_EQ(request.path, "/api/user/v1/upload-experiment");
  // The order of the parts is checked along with their names: package, info file, expiry date.
  ASSERT_EQ(request.parts.size(), 3u);
  EXPECT_EQ(request.parts[0].name, "experiment_file");
  EXPECT_EQ(request.parts[0].data, "PACKAGE BYTES");
  EXPECT_EQ(request.parts[1].name, "info_file");
  EXPECT_EQ(request.parts[1].filename.value_or(""), "exp_info");
  EXPECT_EQ(request.parts[2].name, "experiment_expiry_date");
  // The date goes out as year, month and day with leading zeros, so 3 February 2031 becomes
  // 2031-02-03.
  EXPECT_EQ(request.parts[2].data, "2031-02-03");
  // Looking the info up by the returned code shows that the code names the experiment just stored.
  EXPECT_EQ(Service().ExpInfo(code), "qv_ver=6.5.1\nr_email=r@uni.example\n");

  Service().SetFault("user/v1/upload-experiment", FakeFault{.mode = "refuse", .message = "Package limit reached."});
  // The progress argument may be null. On a refusal the code from the first upload is overwritten
  // with 0, and the reason goes to the message argument and not to the status text.
  EXPECT_FALSE(client->UploadExperiment(Temp("Stroop.qv6.zip"), Temp("exp_info"), QDate(2031, 2, 3), nullptr, code,
                                        message));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(message, "Package limit reached.");
  EXPECT_EQ(client->GetStatusText(), "");
}

TEST_F(AccountOperations, InfoFileIsReplacedAndResultsDownloaded) {
  testkit::FakeExperiment mine;
  mine.code = 4242;
  mine.owner = kResearcher;
  Service().AddExperiment(mine);
  testkit::WriteFile(Temp("exp_info"), "qv_ver=6.5.1\nmax_prtcpnt=9\n");
  auto client = SignedIn(kResearcher, "secret");
  ASSERT_TRUE(client->ReplaceInfoFile(4242, Temp("exp_info")));
  // Read before the result is uploaded and downloaded below, as those calls add requests of their
  // own.
  const auto request = OnlyRequest();
  EXPECT_EQ(request.path, "/api/user/v1/replace-info-file/4242");
  ASSERT_EQ(request.parts.size(), 1u);
  EXPECT_EQ(request.parts[0].name, "info_file");
  EXPECT_EQ(Service().ExpInfo(4242), "qv_ver=6.5.1\nmax_prtcpnt=9\n");

  testkit::WriteFile(Temp("Task Data.txt"), "RESULT ROWS\n");
  // The participant's client never signs in and names the experiment by its number as text. The
  // owner's client then fetches the same result, so the upload has to come first.
  CloudApiClient participant(ClientSetup());
  ASSERT_TRUE(participant.UploadResult("4242", Temp("Task Data.txt")));
  ASSERT_TRUE(client->DownloadResult(4242, Temp("downloaded.txt")));
  EXPECT_EQ(testkit::ReadFile(Temp("downloaded.txt")), "RESULT ROWS\n");
}

TEST_F(AccountOperations, MailTemplatesAreListedAndUpdated) {
  auto admin = SignedIn(kAdmin, "admin-secret");
  // The old entry shows that a successful call replaces the list and does not add to it.
  std::vector<std::string> slugs{"stale"};
  ASSERT_TRUE(admin->GetEmailTypes(slugs));
  EXPECT_EQ(slugs, (std::vector<std::string>{"welcome", "reset-password"}));

  testkit::WriteFile(Temp("welcome.html"), "<p>Welcome</p>");
  // The listing request above is still on record, and OnlyRequest is to see the update alone.
  Service().ClearRequests();
  ASSERT_TRUE(admin->UpdateEmailContent("welcome", "Hello there", Temp("welcome.html")));
  const auto request = OnlyRequest();
  EXPECT_EQ(request.path, "/api/admin/v1/update-email-content/welcome");
  ASSERT_EQ(request.parts.size(), 2u);
  EXPECT_EQ(request.parts[0].name, "email_subject");
  EXPECT_EQ(request.parts[0].data, "Hello there");
  EXPECT_EQ(request.parts[1].name, "file_content");
  EXPECT_EQ(request.parts[1].data, "<p>Welcome</p>");

  auto researcher = SignedIn(kResearcher, "secret");
  // A subscriber may not list the templates. The failed call empties the list, unlike
  // ForgetPassword, which leaves its output argument as it was.
  EXPECT_FALSE(researcher->GetEmailTypes(slugs));
  EXPECT_TRUE(slugs.empty());
}

// A path segment from an argument cannot step into another path.
TEST_F(AccountOperations, ArgumentsInPathsAreEncoded) {
  auto client = SignedIn(kAdmin, "admin-secret");
  // Every slash becomes %2F, so the two dots stay part of one segment and cannot climb. The
  // question mark and the hash are encoded too, or the rest would be read as a query or a
  // fragment.
  client->DeleteSubscriber("../../user/v1/x?y=1#z");
  EXPECT_EQ(OnlyRequest().path, "/api/admin/v1/delete-subscriber/..%2F..%2Fuser%2Fv1%2Fx%3Fy%3D1%23z");
}

// The id is random, so only its length and its characters can be checked: digits and small
// letters, no capitals.
TEST(RandomIds, EightCharactersOfTheAlphabet) {
  const std::string id = RandomAlphanumericId();
  ASSERT_EQ(id.size(), 8u);
  for (char c : id) EXPECT_NE(std::string("0123456789abcdefghijklmnopqrstuvwxyz").find(c), std::string::npos);
}
