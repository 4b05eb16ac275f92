// The web client over real HTTP against korvex-devserver on 127.0.0.1.
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PictureFiles.h"
#include "platform/web/WebClient.h"
#include "support/DevServerProcess.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using Engine::Web::FormFields;
using Engine::Web::Outcome;
using Engine::Web::RequestHandle;
using Engine::Web::RequestOptions;
using Engine::Web::Response;
using Engine::Web::UrlEncode;
using Engine::Web::WebClient;
using Testing::DevServerProcess;

// Pumps completions as the frame loop would until `done` holds or `limit` passes.
bool PumpUntil(WebClient& client, const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    client.PumpCompletions();
    std::this_thread::sleep_for(2ms);
  }
  return done();
}

Response Finish(WebClient& client, RequestHandle& handle) {
  EXPECT_TRUE(PumpUntil(client, [&] { return handle.Done(); })) << "request did not complete";
  return handle.Result();
}

class WebClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = new Testing::TempDir("korvex-web");
    std::filesystem::copy(std::filesystem::path(KORVEX_CONTENT_DIR) / "DevServer", data_->Path(),
                          std::filesystem::copy_options::recursive);
    Testing::WriteFile(*data_ / "pictures/small.png", WebTests::MakePng(40, 30));
    Testing::WriteFile(*data_ / "pictures/huge.png", WebTests::FakePngHeader(5000, 5000));
    Testing::WriteFile(*data_ / "pictures/page.png", "<html>a page, not a picture</html>");
    DevServerProcess::Options options;
    options.dataDir = data_->Path();
    server_ = new DevServerProcess(options);
  }
  static void TearDownTestSuite() {
    delete server_;
    delete data_;
  }
  void SetUp() override { server_->Control({{"reset", "1"}}); }

  static std::string Url(std::string_view path) { return server_->Url(path); }
  // The requests the server got for `path`.
  static std::vector<nlohmann::json> RequestsTo(std::string_view path) {
    std::vector<nlohmann::json> out;
    for (auto& entry : server_->Requests())
      if (entry["path"] == path) out.push_back(entry);
    return out;
  }

  static DevServerProcess* server_;
  static Testing::TempDir* data_;
  WebClient client_;
};

DevServerProcess* WebClientTest::server_ = nullptr;
Testing::TempDir* WebClientTest::data_ = nullptr;

TEST_F(WebClientTest, GetsTheConfigurationFileAndAsksForCompression) {
  auto handle = client_.Get(Url("/korvex/Config_QM5_Unknown.json"));
  const Response r = Finish(client_, handle);
  ASSERT_EQ(r.outcome, Outcome::Success) << r.error;
  EXPECT_EQ(r.httpCode, 200);
  EXPECT_TRUE(r.error.empty());
  const auto config = nlohmann::json::parse(r.body);
  EXPECT_EQ(config["AspHost1"], server_->Address() + "/");
  EXPECT_EQ(config["MinVersion"], "1.0.0");
  const auto seen = RequestsTo("/korvex/Config_QM5_Unknown.json");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]["method"], "GET");
  EXPECT_NE(seen[0]["acceptEncoding"].get<std::string>().find("gzip"), std::string::npos);
}

TEST_F(WebClientTest, PostsFormFieldsInTheCallersOrder) {
  const FormFields fields = {{"games", "3,7"}, {"store", "2"}, {"game", "121"}, {"lang", "1"},
                             {"note", "a b&c=d/\xc3\xa9+%"}, {"empty", ""}, {"store", "again"}};
  auto handle = client_.PostForm(Url("/api/Game/Get/Info"), fields);
  const Response r = Finish(client_, handle);
  ASSERT_EQ(r.outcome, Outcome::Success) << r.error;
  EXPECT_EQ(nlohmann::json::parse(r.body)["error"], 0);

  const auto seen = RequestsTo("/api/Game/Get/Info");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]["method"], "POST");
  EXPECT_EQ(seen[0]["contentType"], "application/x-www-form-urlencoded");
  FormFields received;
  for (const auto& pair : seen[0]["fields"]) received.emplace_back(pair[0], pair[1]);
  EXPECT_EQ(received, fields);
}

TEST_F(WebClientTest, DecodesCompressedAnswers) {
  const struct {
    const char* encoding;
    Outcome outcome;
  } cases[] = {{"gzip", Outcome::Success}, {"deflate", Outcome::Success}, {"broken", Outcome::DataProcessingError}};
  auto plain = client_.Get(Url("/Config_QM5_Unknown.json"));
  const std::string expected = Finish(client_, plain).body;
  ASSERT_FALSE(expected.empty());
  for (const auto& c : cases) {
    server_->Control({{"encoding", c.encoding}});
    auto handle = client_.Get(Url("/Config_QM5_Unknown.json"));
    const Response r = Finish(client_, handle);
    EXPECT_EQ(r.outcome, c.outcome) << c.encoding << ": " << r.error;
    if (c.outcome == Outcome::Success) {
      EXPECT_EQ(r.body, expected) << c.encoding;
    } else {
      EXPECT_NE(r.error.find("decompress"), std::string::npos) << r.error;
    }
  }
}

TEST_F(WebClientTest, ServerThatIsDownIsAConnectionError) {
  DevServerProcess gone;
  const std::string url = gone.Url("/api/Game/Enter");
  gone.Stop();
  auto handle = client_.PostForm(url, {{"uid", "x"}});
  const Response r = Finish(client_, handle);
  EXPECT_EQ(r.outcome, Outcome::ConnectionError);
  EXPECT_EQ(r.httpCode, 0);
  EXPECT_FALSE(r.error.empty());
}

TEST_F(WebClientTest, ServerDownForAWhileThenBackAnswersAgain) {
  server_->Control({{"down_ms", "700"}});
  auto during = client_.Get(Url("/Config_QM5_Unknown.json"));
  EXPECT_EQ(Finish(client_, during).outcome, Outcome::ConnectionError);

  Response after;
  ASSERT_TRUE(PumpUntil(client_, [&] {
    auto retry = client_.Get(Url("/Config_QM5_Unknown.json"));
    PumpUntil(client_, [&] { return retry.Done(); });
    after = retry.Result();
    return after.outcome == Outcome::Success;
  }, 10s)) << after.error;
}

TEST_F(WebClientTest, SlowServerEndsWithTheTotalTimeOut) {
  server_->Control({{"delay_ms", "3000"}});
  RequestOptions options;
  options.totalTimeout = 300ms;
  auto handle = client_.PostForm(Url("/api/Game/Enter"), {{"uid", "x"}}, {}, options);
  const Response r = Finish(client_, handle);
  EXPECT_EQ(r.outcome, Outcome::ConnectionError);
  EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

TEST_F(WebClientTest, GarbageIsDeliveredAsItCameBecauseJudgingItIsTheCallersJob) {
  server_->Control({{"garbage", "1"}});
  auto handle = client_.PostForm(Url("/api/Game/Get/BaseInfo"), {{"store", "1"}, {"game", "121"}});
  const Response r = Finish(client_, handle);
  EXPECT_EQ(r.outcome, Outcome::Success);
  EXPECT_FALSE(r.body.empty());
  EXPECT_FALSE(nlohmann::json::accept(r.body));
}

TEST_F(WebClientTest, HttpErrorStatusIsAProtocolErrorWithItsBody) {
  const struct {
    const char* status;  // forced by the server, "" for none
    const char* path;
    long code;
    const char* body;
  } cases[] = {
      {"500", "/api/Game/Enter", 500, "forced status 500"},
      {"503", "/Config_QM5_Unknown.json", 503, "forced status 503"},
      {"", "/Config_QM5_NoSuchStore.json", 404, "no such file"},
      {"", "/api/No/Such/Route", 404, "\"error\":3"},
  };
  for (const auto& c : cases) {
    server_->Control({{"status", c.status}});
    auto handle = client_.PostForm(Url(c.path), {{"uid", "x"}});
    if (std::string_view(c.path).find(".json") != std::string_view::npos) handle = client_.Get(Url(c.path));
    const Response r = Finish(client_, handle);
    EXPECT_EQ(r.outcome, Outcome::ProtocolError) << c.path;
    EXPECT_EQ(r.httpCode, c.code) << c.path;
    EXPECT_NE(r.body.find(c.body), std::string::npos) << c.path << ": " << r.body;
    EXPECT_NE(r.error.find(std::to_string(c.code)), std::string::npos) << r.error;
  }
}

TEST_F(WebClientTest, ByteCapStopsLargeAnswers) {
  const struct {
    const char* path;
    Outcome outcome;
  } cases[] = {
      {"/__bytes/1000", Outcome::Success},                       // exactly the cap
      {"/__bytes/100000", Outcome::DataProcessingError},         // size announced up front
      {"/__bytes/100000?chunked=1", Outcome::DataProcessingError},  // size unknown until it arrives
      {"/__bytes/1001?chunked=1", Outcome::DataProcessingError},
  };
  RequestOptions options;
  options.maxBytes = 1000;
  for (const auto& c : cases) {
    auto handle = client_.Get(Url(c.path), {}, options);
    const Response r = Finish(client_, handle);
    EXPECT_EQ(r.outcome, c.outcome) << c.path << ": " << r.error;
    if (c.outcome == Outcome::Success) {
      EXPECT_EQ(r.body, std::string(1000, 'x'));
    } else {
      EXPECT_TRUE(r.body.empty());
      EXPECT_NE(r.error.find("larger than 1000 bytes"), std::string::npos) << r.error;
    }
  }
}

TEST_F(WebClientTest, RedirectsFollowTheSameAddressRule) {
  const struct {
    std::string path;
    Outcome outcome;
    const char* expect;  // body on success, part of the error otherwise
  } cases[] = {
      {"/__redirect?to=" + UrlEncode("/__bytes/5"), Outcome::Success, "xxxxx"},
      {"/__redirect?to=" + UrlEncode(Url("/__bytes/3")), Outcome::Success, "xxx"},
      {"/__redirect_chain/3", Outcome::Success, "end"},
      {"/__redirect_chain/4", Outcome::ConnectionError, "more than 3 redirects"},
      {"/__redirect?to=" + UrlEncode("http://example.com/"), Outcome::ConnectionError, "redirect refused"},
      {"/__redirect?to=" + UrlEncode("http://10.0.0.1:8766/"), Outcome::ConnectionError, "redirect refused"},
      {"/__redirect?to=" + UrlEncode("ftp://127.0.0.1/"), Outcome::ConnectionError, "redirect refused"},
      {"/__redirect?to=" + UrlEncode("file:///etc/passwd"), Outcome::ConnectionError, "redirect refused"},
  };
  for (const auto& c : cases) {
    auto handle = client_.Get(Url(c.path));
    const Response r = Finish(client_, handle);
    EXPECT_EQ(r.outcome, c.outcome) << c.path << ": " << r.error;
    EXPECT_NE((c.outcome == Outcome::Success ? r.body : r.error).find(c.expect), std::string::npos)
        << c.path << ": " << r.body << r.error;
  }
}

TEST_F(WebClientTest, ARedirectWithoutATargetIsAFailedAttempt) {
  for (const char* status : {"301", "302", "307", "300", "304"}) {
    server_->Control({{"status", status}});
    auto handle = client_.Get(Url("/Config_QM5_Unknown.json"));
    const Response r = Finish(client_, handle);
    EXPECT_EQ(r.outcome, Outcome::ConnectionError) << status << ": " << r.body;
    EXPECT_NE(r.error.find("without a target"), std::string::npos) << status << ": " << r.error;
  }
}

TEST_F(WebClientTest, RedirectOfAPostKeepsOrDropsTheFormLikeABrowser) {
  const struct {
    const char* status;
    const char* method;
    bool keepsFields;
  } cases[] = {{"302", "GET", false}, {"303", "GET", false}, {"307", "POST", true}, {"308", "POST", true}};
  for (const auto& c : cases) {
    server_->Control({{"clear_requests", "1"}});
    const std::string path = std::string("/__redirect?status=") + c.status + "&to=" + UrlEncode("/api/Game/Enter");
    auto handle = client_.PostForm(Url(path), {{"uid", "x"}, {"store", "1"}, {"game", "121"}});
    Finish(client_, handle);
    const auto seen = RequestsTo("/api/Game/Enter");
    ASSERT_EQ(seen.size(), 1u) << c.status;
    EXPECT_EQ(seen[0]["method"], c.method) << c.status;
    EXPECT_EQ(seen[0]["fields"].size(), c.keepsFields ? 3u : 0u) << c.status;
  }
}

TEST_F(WebClientTest, RefusedAddressesNeverLeaveTheMachine) {
  for (const char* url : {"http://example.com/Config_QM5_Unknown.json", "ftp://127.0.0.1/", "file:///etc/passwd",
                          "not a url"}) {
    auto handle = client_.Get(url);
    const Response r = Finish(client_, handle);
    EXPECT_EQ(r.outcome, Outcome::ConnectionError) << url;
    EXPECT_NE(r.error.find("address refused"), std::string::npos) << url << ": " << r.error;
  }
}

TEST_F(WebClientTest, DownloadsAndDecodesPictures) {
  auto handle = client_.GetPicture(Url("/pictures/small.png"));
  const Response r = Finish(client_, handle);
  ASSERT_EQ(r.outcome, Outcome::Success) << r.error;
  ASSERT_TRUE(r.picture);
  EXPECT_EQ(r.picture->width, 40);
  EXPECT_EQ(r.picture->height, 30);
  EXPECT_EQ(r.picture->rgba.size(), 40u * 30u * 4u);
}

TEST_F(WebClientTest, RefusesPicturesThatAreOversizedOrNotPictures) {
  Engine::Web::PictureLimits limits;
  limits.maxBytes = 4096;
  const struct {
    const char* path;
    Engine::Web::PictureLimits limits;
    const char* reason;
  } cases[] = {
      {"/pictures/huge.png", {}, "dimensions 5000x5000"},
      {"/pictures/page.png", {}, "neither PNG nor JPEG"},
      {"/pictures/news_1.png", limits, "larger than 4096 bytes"},  // 13 KB file
  };
  for (const auto& c : cases) {
    auto handle = client_.GetPicture(Url(c.path), {}, c.limits);
    const Response r = Finish(client_, handle);
    EXPECT_EQ(r.outcome, Outcome::DataProcessingError) << c.path;
    EXPECT_FALSE(r.picture) << c.path;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.path << ": " << r.error;
  }
}

// Completion is delivered only by PumpCompletions, on the thread that calls it, once per request.
TEST_F(WebClientTest, ManyRequestsCompleteOnceEachOnTheMainThread) {
  constexpr int kCount = 24;
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> calls(kCount, 0);
  std::atomic<int> offThread{0};
  std::vector<RequestHandle> handles;
  for (int i = 0; i < kCount; ++i) {
    auto done = [&, i](const Response& r) {
      if (std::this_thread::get_id() != mainThread) ++offThread;
      if (r.outcome == Outcome::Success && r.body == std::string(static_cast<std::size_t>(i + 1), 'x')) ++calls[i];
    };
    handles.push_back(client_.Get(Url("/__bytes/" + std::to_string(i + 1)), done));
  }
  EXPECT_EQ(client_.Pending(), static_cast<std::size_t>(kCount));
  ASSERT_TRUE(PumpUntil(client_, [&] { return client_.Pending() == 0; }));
  EXPECT_EQ(offThread, 0);
  EXPECT_EQ(calls, std::vector<int>(kCount, 1));
  for (int i = 0; i < 3; ++i) client_.PumpCompletions();
  EXPECT_EQ(calls, std::vector<int>(kCount, 1));
}

TEST_F(WebClientTest, CancelledRequestNeverCallsBack) {
  const struct {
    const char* name;
    std::function<void(RequestHandle&)> drop;
  } cases[] = {
      {"Cancel", [](RequestHandle& h) { h.Cancel(); }},
      {"destroyed", [](RequestHandle& h) { RequestHandle gone = std::move(h); }},
      {"assigned over", [](RequestHandle& h) { h = RequestHandle(); }},
  };
  server_->Control({{"delay_ms", "200"}});
  for (const auto& c : cases) {
    server_->Control({{"clear_requests", "1"}});
    auto owner = std::make_shared<int>(0);
    std::weak_ptr<int> watch = owner;
    bool called = false;
    auto handle = client_.Get(Url("/__bytes/4"), [&called, owner](const Response&) { called = true; });
    owner.reset();
    // Wait until the server has the request, so it is truly in flight when dropped.
    ASSERT_TRUE(PumpUntil(client_, [&] { return !RequestsTo("/__bytes/4").empty(); })) << c.name;
    c.drop(handle);
    EXPECT_TRUE(watch.expired()) << c.name << ": the callback's captures outlive the cancel";
    EXPECT_EQ(client_.Pending(), 0u) << c.name;
    // Give the delayed answer time to arrive and be pumped, if it were ever going to be.
    auto probe = client_.Get(Url("/__bytes/1"));
    Finish(client_, probe);
    EXPECT_FALSE(called) << c.name;
    EXPECT_FALSE(handle.Done()) << c.name;
  }
}

TEST_F(WebClientTest, DestroyingTheClientWithRequestsInFlightIsSafe) {
  server_->Control({{"delay_ms", "5000"}});
  std::vector<RequestHandle> handles;  // outlive the client on purpose
  int called = 0;
  {
    WebClient client;
    for (int i = 0; i < 4; ++i)
      handles.push_back(client.PostForm(Url("/api/Game/Enter"), {{"uid", "x"}}, [&called](const Response&) { ++called; }));
    ASSERT_TRUE(PumpUntil(client, [&] { return RequestsTo("/api/Game/Enter").size() == 4; }));
  }
  EXPECT_EQ(called, 0);
  for (auto& handle : handles) {
    EXPECT_FALSE(handle.Done());
    handle.Cancel();
  }
}

}  // namespace
