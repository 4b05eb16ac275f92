/*
 * Checks the client side of the server calls without a network. RecordingTransport hooks itself in
 * as the custom transport and holds each request with its two callbacks, so a test can look at the
 * posted address and fields or play the server by calling a callback itself. The answer then
 * travels into the response handler that the API call returned, where the tests read the result,
 * the exception and the error code. Settings have to be stored before a call, because a call with
 * a missing setting fails and reaches no transport.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "server/CryptSHA.h"
#include "server/DalSettings.h"
#include "server/ServerApi.h"
#include "server/Transport.h"
#include "support/EngineFixture.h"

namespace {

using namespace Dal;
using Orvane::Core::ErrorCode;
using Orvane::Core::FormValues;
using Orvane::Core::Language;

// A transport that keeps every task and lets the test answer it.
class RecordingTransport {
 public:
  // Both callbacks are kept beside the task, so the test decides when a request is answered and
  // can even answer it twice. A request left alone stays open.
  struct Sent {
    Transport::DataTransportTask task;
    Transport::SuccessCallback success;
    Transport::FailCallback fail;
  };

  // The hook captures this, so the object has to stay at its address and outlive the calls made
  // through it. A copy would record nothing, since the hook would still fill the first object.
  RecordingTransport() {
    Settings::SetUseCustomTransport(true);
    Transport::WebController::ExternalRequestToServer() = [this](const Transport::DataTransportTask& task,
                                                               Transport::SuccessCallback success,
                                                               Transport::FailCallback fail) {
      sent.push_back({task, std::move(success), std::move(fail)});
    };
  }
  std::vector<Sent> sent;
};

class ServerClientTest : public Testing::EngineFixture {
 protected:
  void Configure() {
    Settings::SetWebHost("http://127.0.0.1:9/");
    Settings::SetMyStore(::Store::GooglePlay);
    Settings::SetMyGameType(121);
    Settings::SetMyLanguage(Language::English);
    Settings::SetDeviceId("device-1");
    Settings::SetNewsKit(4242);
  }
  // A member of the fixture, so each test starts with an empty list and its hook in place before
  // the test body runs.
  RecordingTransport transport_;
};

// Id lists are joined with commas, so {3, 7} is posted as "3,7". The routes differ in which
// settings they add: the news calls send no store, GetGames sends the news kit but no game, and
// the dictionary catalogue sends no field at all.
TEST_F(ServerClientTest, EachCallPostsItsFieldsInOrderToItsRoute) {
  Configure();
  struct Case {
    const char* name;
    // Wrapped in a function so that the request goes out inside the loop, after the list was
    // cleared, and not while the table is built.
    std::function<void()> call;
    const char* route;
    FormValues fields;
  };
  const Case cases[] = {
      {"GetGamesInfo(3,7)", [] { Api::GameApi::GetGamesInfo({3, 7}); }, "api/Game/Get/Info",
       {{"games", "3,7"}, {"store", "2"}, {"game", "121"}, {"lang", "1"}}},
      {"GetNews(5)", [] { Api::NewsApi::GetNews(5); }, "api/News/Get/Alone",
       {{"newsId", "5"}, {"game", "121"}, {"lang", "1"}}},
      {"GetGameBaseInfo", [] { Api::GameApi::GetGameBaseInfo(); }, "api/Game/Get/BaseInfo",
       {{"store", "2"}, {"game", "121"}}},
      {"EnterGame", [] { Api::GameApi::EnterGame(); }, "api/Game/Enter",
       {{"uid", "device-1"}, {"store", "2"}, {"game", "121"}}},
      {"GetGames", [] { Api::GameApi::GetGames(); }, "api/Game/Get/User", {{"newsKit", "4242"}, {"store", "2"}}},
      {"GetNewsAll", [] { Api::NewsApi::GetNewsAll({1, 2}); }, "api/News/Get/All",
       {{"news", "1,2"}, {"game", "121"}, {"lang", "1"}}},
      {"GetDictonaryCatalogs", [] { Api::CatalogApi::GetDictonaryCatalogs(); }, "api/Catalogs/Dictonary", {}},
      {"ItemOperation", [] { Core::BaseServerApi::ItemOperation<Orvane::Core::Response>(
                                  17, "api/x", Orvane::Core::Param::Store); },
       "api/x", {{"itemId", "17"}, {"store", "2"}}},
  };
  for (const Case& c : cases) {
    // Without this the earlier cases would stay in the list and index 0 would be the first case's
    // request each time.
    transport_.sent.clear();
    c.call();
    // An assert and not an expect, because the next lines index sent[0] and must not run on an
    // empty list.
    ASSERT_EQ(transport_.sent.size(), 1u) << c.name;
    EXPECT_EQ(transport_.sent[0].task.Address, std::string("http://127.0.0.1:9/") + c.route) << c.name;
    EXPECT_EQ(transport_.sent[0].task.Parameters, c.fields) << c.name;
  }
}

// The cases build on each other and cannot be reordered: each prepare adds the setting that the
// previous case missed, and it stays set. With only the host stored, the store is the next thing
// found missing; with host and Amazon stored, it is the game.
TEST_F(ServerClientTest, UnsetSettingsFailTheCallBeforeAnythingIsSent) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    // Returns the handler's exception straight after the call, so the failure has to be there
    // already when the API function returns. No callback or frame is involved.
    std::function<std::optional<std::string>()> call;
    const char* message;
  };
  // The call changes along with the setting under test. GetGameBaseInfo sends only store and game,
  // so the language check needs GetNews, and the device id check needs EnterGame, which in turn
  // gets by without a language.
  const Case cases[] = {
      {"no web host", [] {}, [] { return Api::GameApi::GetGameBaseInfo()->Exception(); },
       "WebHost in DAL is NULL or Empty"},
      {"no store", [] { Settings::SetWebHost("http://127.0.0.1:9/"); },
       [] { return Api::GameApi::GetGameBaseInfo()->Exception(); }, "No store in DAL (Possible not yet init)"},
      {"no game", [] { Settings::SetMyStore(::Store::Amazon); },
       [] { return Api::GameApi::GetGameBaseInfo()->Exception(); }, "No game in DAL (Possible not yet init)"},
      {"no language", [] { Settings::SetMyGameType(121); }, [] { return Api::NewsApi::GetNews(1)->Exception(); },
       "No language in DAL (Possible not yet init)"},
      {"no device id", [] {}, [] { return Api::GameApi::EnterGame()->Exception(); }, "No DeviceId in DAL"},
  };
  for (const Case& c : cases) {
    c.prepare();
    const auto failure = c.call();
    ASSERT_TRUE(failure.has_value()) << c.name;
    EXPECT_EQ(*failure, c.message) << c.name;
    // The list is not cleared in this loop, so the check also covers the cases before it.
    EXPECT_TRUE(transport_.sent.empty()) << c.name;
  }
}

TEST_F(ServerClientTest, SettingsRefuseBlankValuesAndReportUnsetNewsKit) {
  // Turns a thrown DalError into its text. An action that throws nothing gives "(no failure)",
  // which matches none of the expected messages and so shows up readably in the test output.
  auto failureOf = [](const std::function<void()>& action) -> std::string {
    try {
      action();
    } catch (const DalError& e) {
      return e.what();
    }
    return "(no failure)";
  };
  // A space and a tab count as blank, so text made of whitespace is refused like an empty one.
  EXPECT_EQ(failureOf([] { Settings::SetDeviceId(" \t"); }), "Not correct value for DeviceId");
  EXPECT_EQ(failureOf([] { Settings::SetWebHost(""); }), "Value (from set) WebHost DAL is NULL or Empty");
  // The refused value above was not stored, so the getter still finds no id and throws.
  EXPECT_EQ(failureOf([] { Settings::DeviceId(); }), "No DeviceId in DAL");
  // The news kit is the exception among these settings: reading it unset gives 0 instead of
  // throwing, and HasNewsKit tells that nothing was stored.
  EXPECT_FALSE(Settings::HasNewsKit());
  EXPECT_EQ(Settings::NewsKit(), 0);
  Settings::SetWebHost("http://127.0.0.1:1/");
  EXPECT_EQ(Settings::WebHost(), "http://127.0.0.1:1/");
}

// Separates two things that are easy to mix up. An answer that can be read gives a result even
// when it carries an error code, so 6110 ends as NOT_CORRECT_PARAMS with a result. An answer that
// cannot be read gives an exception and NOT_CORRECT_DATA, with no result.
TEST_F(ServerClientTest, AnswersAreReadIntoTheRecordOrFailTheHandler) {
  Configure();
  struct Case {
    const char* name;
    std::string body;
    bool failed;
    ErrorCode error;
  };
  // Member names match in any letter case, but values are not bent to fit: 2.5 is not cut to 2,
  // and 18446744073709551615, which is above the signed 64-bit maximum of 9223372036854775807, is
  // refused instead of wrapping to a negative id.
  const Case cases[] = {
      {"only error 0", R"({"error":0})", false, ErrorCode::NOT_ERROR},
      {"error code from the server", R"({"error":6110})", false, ErrorCode::NOT_CORRECT_PARAMS},
      {"lower-case members", R"({"ERROR":0,"shortname":"x","news":[{"newsid":2,"priority":1}]})", false,
       ErrorCode::NOT_ERROR},
      {"not JSON", "<html>Bad gateway</html>", true, ErrorCode::NOT_CORRECT_DATA},
      {"JSON but not an object", "[1,2]", true, ErrorCode::NOT_CORRECT_DATA},
      {"a member of the wrong type", R"({"error":0,"News":"many"})", true, ErrorCode::NOT_CORRECT_DATA},
      {"an integer member holding a fraction", R"({"error":0,"News":[{"NewsId":2.5}]})", true,
       ErrorCode::NOT_CORRECT_DATA},
      {"an integer member beyond 64 bits signed", R"({"error":0,"News":[{"NewsId":18446744073709551615}]})", true,
       ErrorCode::NOT_CORRECT_DATA},
      {"empty body", "", true, ErrorCode::NOT_CORRECT_DATA},
  };
  for (const Case& c : cases) {
    transport_.sent.clear();
    auto handler = Api::GameApi::GetGameBaseInfo();
    int results = 0;
    int failures = 0;
    // Both callbacks are registered before the answer is given, because a handler that is already
    // complete does not call late subscribers.
    handler->Subscribe([&](const Orvane::Core::GameInfoResponse&) { ++results; });
    handler->Catch([&](const std::string&) { ++failures; });
    ASSERT_EQ(transport_.sent.size(), 1u);
    // The answer is read and the subscribers are called inside this call, so the checks below need
    // no frame in between.
    transport_.sent[0].success(c.body);
    EXPECT_EQ(handler->Exception().has_value(), c.failed) << c.name;
    EXPECT_EQ(handler->Result().has_value(), !c.failed) << c.name;
    EXPECT_EQ(results, c.failed ? 0 : 1) << c.name;
    EXPECT_EQ(failures, c.failed ? 1 : 0) << c.name;
    EXPECT_EQ(handler->Error(), c.error) << c.name;
    if (c.failed) {
      // Searching with rfind from position 0 can only match at the start, so 0 means the message
      // begins with this prefix. The prefix holds the expected type and the raw body; what follows
      // it is the parser's own wording and is left unchecked.
      EXPECT_EQ(handler->Exception()->rfind("Ошибка при попытке распарсить ответ сервера. Ожидался: "
                                            "Orvane::Core::GameInfoResponse Получен: " + c.body + ". Сообщение: ", 0),
                0u)
          << *handler->Exception();
    }
  }
}

// A list missing from the answer stays absent and does not become an empty list, so callers have
// to test the optional before they read it.
TEST_F(ServerClientTest, AnswerWithOnlyErrorLeavesListsAndSettingsAbsent) {
  Configure();
  auto handler = Api::GameApi::GetGameBaseInfo();
  transport_.sent.at(0).success(R"({"error":0})");
  ASSERT_TRUE(handler->Result());
  const auto& r = *handler->Result();
  EXPECT_TRUE(r.NoError());
  EXPECT_FALSE(r.News.has_value());
  EXPECT_FALSE(r.OurGames.has_value());
  EXPECT_FALSE(r.Settings.has_value());

  auto lowered = Api::GameApi::GetGameBaseInfo();
  // This is the second request of the test and the list was not cleared, hence index 1. The odd
  // letter case sits on nested members here, so matching has to work below the top level too.
  transport_.sent.at(1).success(R"({"error":0,"news":[{"NEWSID":2,"Priority":7}],"settings":{"SHORT_NAME":"k"}})");
  ASSERT_TRUE(lowered->Result());
  ASSERT_TRUE(lowered->Result()->News);
  EXPECT_EQ(lowered->Result()->News->at(0).NewsId, 2);
  EXPECT_EQ(lowered->Result()->News->at(0).Priority, 7);
  EXPECT_EQ(lowered->Result()->Settings->ShortName, "k");
}

TEST_F(ServerClientTest, TransportFailureCompletesOnceAndLaterSubscribersAreNotCalled) {
  Configure();
  auto handler = Api::GameApi::GetGameBaseInfo();
  // The transport's text becomes the exception unchanged, and the error code is the same
  // NOT_CORRECT_DATA that an unreadable answer gives.
  transport_.sent.at(0).fail("connection refused");
  transport_.sent.at(0).success(R"({"error":0})");  // a late answer changes nothing
  ASSERT_TRUE(handler->Exception());
  EXPECT_EQ(*handler->Exception(), "connection refused");
  EXPECT_FALSE(handler->Result());
  EXPECT_EQ(handler->Error(), ErrorCode::NOT_CORRECT_DATA);
  // A Catch added after completion stays silent, so code that gets a handler late has to look at
  // Exception() itself.
  bool called = false;
  handler->Catch([&](const std::string&) { called = true; });
  EXPECT_FALSE(called);
}

// Has no behaviour of its own; it is there because routines are started on a component.
class Host : public Engine::Component {};

TEST_F(ServerClientTest, WaitUntilCompleteEndsInTheFrameOfTheFailure) {
  Configure();
  auto handler = Api::GameApi::GetGameBaseInfo();
  auto& host = Engine::GameObject::Create("host").AddComponent<Host>();
  bool ended = false;
  // The handler and the flag are passed as parameters, not captured. A coroutine copies its
  // parameters into its own frame, while captures live in the lambda object, which is a temporary
  // here and gone before the routine resumes.
  host.StartRoutine([](Core::ResponseHandler<Orvane::Core::GameInfoResponse>::Ptr h, bool* done) -> Engine::Routine {
    co_await h->WaitUntilComplete();
    *done = true;
  }(handler, &ended));
  // Unanswered, the routine has to keep waiting, which shows that the end seen below comes from
  // the answer and not from time passing.
  Frames(3);
  EXPECT_FALSE(ended);
  transport_.sent.at(0).success("not json");
  Frames(1);
  EXPECT_TRUE(ended);
}

// Neither handler is answered here: they are finished when handed out, one with an empty result
// without an error, the other with both an error code and a text.
TEST_F(ServerClientTest, PrebuiltHandlers) {
  auto empty = Core::ResponseHandler<Orvane::Core::GameInfoResponse>::GetEmptyVistaHandler();
  ASSERT_TRUE(empty->Result());
  EXPECT_TRUE(empty->Result()->NoError());
  auto bad = Core::ResponseHandler<Orvane::Core::GameInfoResponse>::NotCorrectParams();
  EXPECT_EQ(bad->Error(), ErrorCode::NOT_CORRECT_PARAMS);
  EXPECT_EQ(bad->Exception().value_or(""), "not correct params");
}

TEST(CryptShaTest, HashOfUtf8TextInLowerCaseHex) {
  EXPECT_EQ(Orvane::Crypt::CryptSHA::GenerateHash("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // The hash runs over the UTF-8 bytes, so these six Cyrillic letters go in as twelve bytes. Any
  // other encoding of the same text would give a different digest.
  EXPECT_EQ(Orvane::Crypt::CryptSHA::GenerateHash("Привет"),
            "dd679c0b9fd408a04148aa7d30c9df393f67b7227f65693fffe0ed6d0f0ade59");
}

}  // namespace
