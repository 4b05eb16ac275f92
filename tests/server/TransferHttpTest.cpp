/*
 * Runs the server calls over real HTTP against a development server process. The fixture points
 * the settings at that server, and the tests run frames until a handler or a recorded outcome is
 * complete. What happened is then read from the answer, from the server's own list of requests or
 * from the captured log. Trouble is made on purpose, by telling the server through Control how to
 * answer or by stopping it so that connections fail.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/TickerController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/web/WebClient.h"
#include "server/DalSettings.h"
#include "server/ServerApi.h"
#include "server/TransferController.h"
#include "server/HttpFixture.h"

namespace {

using namespace Dal;
using Tavrin::Utils::TransferController;

class TransferHttpTest : public Testing::HttpFixture {
 protected:
  // The address comes without a trailing slash, and one is added because routes are appended bare.
  TransferHttpTest() : server_(StartServer()) {
    Settings::SetWebHost(server_.Address() + "/");
    Settings::SetMyStore(::Store::GooglePlay);
    Settings::SetMyGameType(121);
    Settings::SetMyLanguage(Orvane::Core::Language::English);
    Settings::SetDeviceId("device-http");
  }

  // One transfer routine on the ticker, its outcome recorded.
  struct Outcome {
    std::optional<std::string> body;
    std::optional<std::string> error;
    // Counts successes and failures together, so a transfer that reports twice shows as 2 even if
    // both reports are alike.
    int calls = 0;
    bool Done() const { return calls > 0; }
  };
  // The callbacks write into out through a reference while frames run, so the Outcome has to
  // outlive the routine. Nothing is returned here: callers wait for out.Done().
  void Start(bool post, const std::string& address, Orvane::Core::FormValues fields, int attempts, Outcome& out) {
    Transport::DataTransportTask task{std::move(fields), address};
    auto success = [&out](const std::string& text) { out.body = text, ++out.calls; };
    auto fail = [&out](const std::string& error) { out.error = error, ++out.calls; };
    Tavrin::Utils::TickerController::Instance().StartRoutine(
        post ? TransferController::RequestToServerPost(task, success, fail, attempts)
             : TransferController::RequestToServerGet(task, success, fail, attempts));
  }

  Testing::DevServerProcess& server_;
};

// Both calls are under way at the same time, so their order of arrival is not fixed. The loop
// below therefore picks the expected fields by path and not by position.
TEST_F(TransferHttpTest, CallsPostTheirFieldsInOrderAndReadTheAnswer) {
  auto info = Api::GameApi::GetGamesInfo({201, 202});
  auto news = Api::NewsApi::GetNews(1);
  ASSERT_TRUE(RunUntil([&] { return info->IsComplete() && news->IsComplete(); }));
  ASSERT_TRUE(info->Result()) << info->Exception().value_or("");
  EXPECT_TRUE(info->Result()->NoError());
  ASSERT_TRUE(info->Result()->Items);
  ASSERT_EQ(info->Result()->Items->size(), 2u);
  EXPECT_EQ(info->Result()->Items->at(1).Name, "Deep Mine");
  ASSERT_TRUE(news->Result() && news->Result()->Value);
  EXPECT_EQ(news->Result()->Value->Id, 1);

  const nlohmann::json requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The server reports each field as a pair of name and value. They are kept in a vector, since a
  // map would sort them and lose the order under test.
  auto fieldsOf = [](const nlohmann::json& request) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& field : request.at("fields")) out.emplace_back(field.at(0), field.at(1));
    return out;
  };
  using F = std::vector<std::pair<std::string, std::string>>;
  for (const auto& r : requests) {
    EXPECT_EQ(r.at("method"), "POST");
    if (r.at("path") == "/api/Game/Get/Info") {
      EXPECT_EQ(fieldsOf(r), (F{{"games", "201,202"}, {"store", "2"}, {"game", "121"}, {"lang", "1"}}));
    } else {
      EXPECT_EQ(r.at("path"), "/api/News/Get/Alone");
      EXPECT_EQ(fieldsOf(r), (F{{"newsId", "1"}, {"game", "121"}, {"lang", "1"}}));
    }
  }
}

TEST_F(TransferHttpTest, GarbageAndErrorCodesFromTheServer) {
  // The garbage is limited to one route, the one called next.
  server_.Control({{"garbage", "1"}, {"route", "api/Game/Get/BaseInfo"}});
  auto garbage = Api::GameApi::GetGameBaseInfo();
  ASSERT_TRUE(RunUntil([&] { return garbage->IsComplete(); }));
  ASSERT_TRUE(garbage->Exception());
  EXPECT_NE(garbage->Exception()->find("502 Bad Gateway"), std::string::npos) << "the text is part of the failure";
  EXPECT_EQ(garbage->Error(), Orvane::Core::ErrorCode::NOT_CORRECT_DATA);

  // Takes the garbage setting back before the error code is set, since the next call goes to the
  // same route and has to get a readable answer.
  server_.Control({{"reset", "1"}});
  server_.Control({{"error", "6110"}});
  auto coded = Api::GameApi::GetGameBaseInfo();
  ASSERT_TRUE(RunUntil([&] { return coded->IsComplete(); }));
  ASSERT_TRUE(coded->Result()) << "an error code is an answer, not a failure";
  EXPECT_TRUE(coded->Result()->IsError());
  EXPECT_EQ(coded->Error(), Orvane::Core::ErrorCode::NOT_CORRECT_PARAMS);
}

TEST_F(TransferHttpTest, HttpStatusErrorIsAFailureWithTheTransportLines) {
  server_.Control({{"status", "500"}});
  // Created before the call, so that no line of the transfer is missed.
  Engine::LogCapture log;
  auto handler = Api::GameApi::GetGameBaseInfo();
  ASSERT_TRUE(RunUntil([&] { return handler->IsComplete(); }));
  ASSERT_TRUE(handler->Exception());
  EXPECT_FALSE(handler->Result());
  const std::string address = server_.Address() + "/api/Game/Get/BaseInfo";
  // The failed attempt is checked at error level, the closing line only by its text.
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[POST] Fail to async connect: " + address + ". Error: "));
  EXPECT_TRUE(log.Contains("[POST] Fail to async connect: " + address + ". All attempts."));
}

TEST_F(TransferHttpTest, OneAttemptToAnUnreachableServerFailsOnceWithoutWaiting) {
  const std::string address = server_.Address() + "/api/Game/Enter";
  // The address was read beforehand; from here on the request has no server to answer it.
  server_.Stop();
  Engine::LogCapture log;
  Outcome out;
  const double started = Engine::Time::GameTime();
  Start(true, address, {{"uid", "x"}}, 1, out);
  ASSERT_TRUE(RunUntil([&] { return out.Done(); }, 0.001f));
  // Ten more frames give a wrong second report time to arrive before the calls are counted.
  Frames(10);
  EXPECT_EQ(out.calls, 1);
  ASSERT_TRUE(out.error);
  EXPECT_FALSE(out.error->empty());
  EXPECT_EQ(log.Count("Attempt: 1/1"), 1u);
  // Counting the bare word as well catches an extra attempt with any other number, which the exact
  // "1/1" above would miss.
  EXPECT_EQ(log.Count("Attempt:"), 1u);
  EXPECT_TRUE(log.Contains("[POST] Fail to async connect: " + address + ". All attempts."));
  // A pause lasts 3 s, so staying below 2.5 s rules one out and still leaves room for the frames
  // the connection itself needs.
  EXPECT_LT(Engine::Time::GameTime() - started, 3.0 - 0.5) << "no pause after the last attempt";
}

TEST_F(TransferHttpTest, SeveralGetAttemptsAreThreeSecondsApart) {
  const std::string address = server_.Address() + "/Config_QM5_Unknown.json";
  server_.Stop();
  Engine::LogCapture log;
  Outcome out;
  // Game time at which each failed attempt was logged. A refused connection takes a few frames
  // of game time on a busy machine, so the pauses are measured between attempts rather than
  // as one total.
  std::vector<double> failedAt;
  // Adds the current game time for each attempt line that has no entry yet. With one entry and two
  // lines in the log it adds one more and stops. The closing "All attempts." line does not contain
  // the searched text, so it adds nothing.
  const auto noteFailures = [&] {
    while (log.Count("Attempt: ") > failedAt.size()) failedAt.push_back(Engine::Time::GameTime());
  };
  Start(false, address, {}, 3, out);
  // The first attempt may already have failed inside Start, so the log is looked at once before
  // waiting.
  noteFailures();
  ASSERT_TRUE(RunUntil([&] { return out.Done(); }, 0.25f, noteFailures));
  const double doneAt = Engine::Time::GameTime();
  EXPECT_EQ(out.calls, 1);
  for (const char* attempt : {"Attempt: 1/3", "Attempt: 2/3", "Attempt: 3/3"}) {
    EXPECT_TRUE(log.Contains("[GET] Fail to async connect: " + address + ". Error: ")) << attempt;
    EXPECT_EQ(log.Count(attempt), 1u) << attempt;
  }
  EXPECT_TRUE(log.Contains("[GET] Fail to async connect: " + address + ". All attempts."));
  ASSERT_EQ(failedAt.size(), 3u);
  // Failures at 0.5, 3.75 and 7.0 s, for instance, give gaps of 3.25 s and pass. A doubled pause
  // gives at least 6 s, and a missing one falls short of 3 s.
  for (std::size_t i = 1; i < failedAt.size(); ++i) {
    const double gap = failedAt[i] - failedAt[i - 1];
    EXPECT_GE(gap, 3.0) << "a pause of 3 s before attempt " << i + 1;
    EXPECT_LT(gap, 6.0) << "one pause, not two, before attempt " << i + 1;
  }
  EXPECT_LT(doneAt - failedAt.back(), 3.0) << "no pause after the last attempt";
}

// The body arrives as plain text and is not parsed, so parts of it are searched for directly.
TEST_F(TransferHttpTest, GetDeliversTheBodyAsText) {
  Outcome out;
  Start(false, server_.Url("/Config_QM5_Unknown.json"), {}, 1, out);
  ASSERT_TRUE(RunUntil([&] { return out.Done(); }));
  ASSERT_TRUE(out.body);
  EXPECT_NE(out.body->find("\"MinVersion\""), std::string::npos);
  EXPECT_NE(out.body->find(server_.Address()), std::string::npos) << "the server's address is filled in";
}

}  // namespace
