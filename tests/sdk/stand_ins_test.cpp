// The outside-service layer: real HTTP against a server on loopback, the shipped host answered from files, the
// stand-ins' settings, their answers on later frames, and the call log's masking.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "core/log_capture.h"
#include "engine/platform/clock.h"
#include "engine/storage/file_io.h"
#include "engine/storage/write_faults.h"
#include "sdk/applovin.h"
#include "sdk/call_log.h"
#include "sdk/http.h"
#include "sdk/later.h"
#include "sdk/settings.h"

namespace tessarel::sdk {
namespace {

/// A one-request HTTP server on 127.0.0.1 that answers with `status` and `body`, and keeps the request line.
class LoopbackServer {
 public:
  LoopbackServer(int status, std::string body) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The address is zeroed, so the port is 0 and the system picks a free one. getsockname below
    // reads back which one it was, and tests running side by side do not clash over a fixed port.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // A server that could not listen would leave the test waiting on accept forever.
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::listen(socket_, 1) != 0) {
      // Keep errno before closing, since close may overwrite it and the exception would then name
      // the wrong cause.
      const int error = errno;
      // The destructor does not run for an object whose constructor throws, so the socket has to
      // be closed here.
      if (socket_ >= 0) ::close(socket_);
      throw std::system_error(error, std::generic_category(), "loopback server");
    }
    port_ = ntohs(address.sin_port);
    // The socket is already listening at this point, so a client may connect before the thread
    // reaches accept: the connection waits in the queue.
    thread_ = std::thread([this, status, body = std::move(body)] { Serve(status, body); });
  }
  ~LoopbackServer() {
    // Joining waits for Serve, and Serve waits for a connection. Each test that makes a server
    // must therefore send it a request, or it will hang here. The socket is closed only once the
    // thread is done with it.
    thread_.join();
    ::close(socket_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::string requestLine;

 private:
  void Serve(int status, const std::string& body) {
    const int client = ::accept(socket_, nullptr, nullptr);
    char buffer[2048] = {};
    // One byte is held back so that the zeroed buffer always ends in a zero, which the search for
    // the line end below needs.
    const auto got = ::recv(client, buffer, sizeof(buffer) - 1, 0);
    // Keeps only the text before the first line break. This happens before the reply goes out, so
    // the line is set by the time the client has its answer.
    requestLine = std::string(buffer, got > 0 ? got : 0).substr(0, std::string(buffer).find("\r\n"));
    // The length and the closing connection tell the client where the body ends. The "X" only
    // fills the place of the reason phrase.
    const std::string reply = "HTTP/1.1 " + std::to_string(status) +
                              " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                              body;
    ::send(client, reply.data(), reply.size(), 0);
    ::close(client);
  }

  int socket_ = -1;
  int port_ = 0;
  std::thread thread_;
};

class StandInsTest : public ::testing::Test {
 protected:
  StandInsTest() {
    // The clock, the settings and the queue of later answers are shared by the whole process, so
    // what an earlier test left in them has to go first.
    Clock().Reset();
    Settings::Reset();
    Later::Clear();
    // The folder is named after the running test, and the served part is a "web" folder inside it.
    // The parent thus gives a test a place just outside the served files.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("sdk-web-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) / "web";
    std::filesystem::remove_all(folder_.parent_path());
    std::filesystem::create_directories(folder_ / "getconfig");
    std::ofstream(folder_ / "getconfig" / "pubvendors") << R"({"is_request_in_eea_or_unknown": true})";
    Http::SetShippedFolder(folder_);
  }
  ~StandInsTest() override { CallLog::Close(); }

  /// Advances frames of 0.1 s (pumping the answers) until `done`, for at most `seconds` of wall time.
  bool PumpUntil(const std::function<bool()>& done, double seconds = 5) {
    // Two clocks are at work: the limit is in wall time, while each round moves the simulated
    // clock by 0.1 s. With at least 2 ms of sleep a round, one wall second covers at most 500
    // rounds, or 50 simulated seconds. The sleep also leaves real requests time to finish.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < until) {
      Clock().Advance(0.1);
      Later::Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  std::optional<HttpResult> Get(const std::string& url) {
    std::optional<HttpResult> result;
    // The ticket must live through the wait, because letting go of it abandons the request. It is
    // declared after result, so it is gone before the variable its callback writes to.
    auto ticket = Http::Get(url, 5, [&](const HttpResult& r) { result = r; });
    PumpUntil([&] { return result.has_value(); });
    return result;
  }

  std::filesystem::path folder_;
  testing::LogCapture log;
};

TEST_F(StandInsTest, RealRequestsReachALoopbackServer) {
  LoopbackServer server(200, "{\"is_request_in_eea_or_unknown\": false}");
  const auto result = Get(server.Url("/getconfig/pubvendors"));
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->ok);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, "{\"is_request_in_eea_or_unknown\": false}");
  EXPECT_EQ(server.requestLine, "GET /getconfig/pubvendors HTTP/1.1");
}

TEST_F(StandInsTest, AServerErrorIsAFailureWithItsStatus) {
  LoopbackServer server(503, "busy");
  // A request that reaches the server still counts as failed when the status says so: there is an
  // answer, but ok is false.
  const auto result = Get(server.Url("/privacy.md"));
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->ok);
  EXPECT_EQ(result->error, "HTTP 503");
}

TEST_F(StandInsTest, TheShippedHostIsAnsweredFromFilesAndNeverOutsideTheirFolder) {
  // The query after the question mark is not part of the file name, so this still finds the file
  // written by the fixture.
  const auto found = Get("https://tessarel.invalid/getconfig/pubvendors?x=1");
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->ok);
  EXPECT_EQ(found->body, R"({"is_request_in_eea_or_unknown": true})");
  // The file really exists one level above the served folder. A 404 for it therefore shows that
  // the path was refused, not that nothing was there.
  std::ofstream(folder_.parent_path() / "secret.txt") << "outside";
  for (const char* path : {"/../secret.txt", "/missing.md", "/"}) {
    const auto refused = Get(std::string("https://tessarel.invalid") + path);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok) << path;
    EXPECT_EQ(refused->error, "HTTP 404") << path;
  }
}

TEST_F(StandInsTest, OfflineAbandonedFailingAndSilentRequests) {
  Settings::SetOnline(false);
  auto offline = Get("https://tessarel.invalid/getconfig/pubvendors");
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->error, "No internet");

  Settings::SetOnline(true);
  bool called = false;
  // The ticket is dropped in the same statement, before the queue is pumped, so the answer is
  // still on its way when the request is abandoned.
  Http::Get("https://tessarel.invalid/getconfig/pubvendors", 5, [&](const HttpResult&) { called = true; }).reset();
  // Waiting for the queue to drain, not for a fixed time, makes sure the silence below means a
  // dropped answer and not a late one.
  PumpUntil([] { return Later::Pending() == 0; });
  EXPECT_FALSE(called) << "an abandoned request's answer is dropped";

  Settings::SetBehaviour("http", {"Connection refused", false, 0});
  auto failing = Get("https://tessarel.invalid/getconfig/pubvendors");
  ASSERT_TRUE(failing);
  EXPECT_EQ(failing->error, "Connection refused");

  Settings::SetBehaviour("http", {std::nullopt, true, 0});
  // The ticket is kept this time, so it is the silent setting that holds the answer back and not
  // an abandoned request.
  auto silent =
      Http::Get("https://tessarel.invalid/getconfig/pubvendors", 5, [&](const HttpResult&) { called = true; });
  // The condition never comes true, so this simply runs frames for 0.05 s of wall time.
  PumpUntil([] { return false; }, 0.05);
  EXPECT_FALSE(called);
}

TEST_F(StandInsTest, AnswersComeOnALaterFrameAfterTheirDelay) {
  std::vector<std::string> heard;
  Later::Post(0, [&] { heard.push_back("now"); });
  Later::Post(0.5, [&] { heard.push_back("later"); });
  // The clock has not moved since the posts, so even the answer with no delay must wait.
  Later::Pump();
  EXPECT_TRUE(heard.empty()) << "never inside the frame of the call";
  Clock().Advance(0.1);
  Later::Pump();
  EXPECT_EQ(heard, std::vector<std::string>{"now"});
  // Together with the frame above this makes 0.6 s, one frame past the 0.5 s delay, so rounding in
  // the sums of 0.1 does not matter.
  for (int i = 0; i < 5; ++i) {
    Clock().Advance(0.1);
    Later::Pump();
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"now", "later"}));
}

TEST_F(StandInsTest, SdkYamlOverridesTheDefaultsKeyByKey) {
  // The first text holds the defaults and the second is laid over it. Maps are merged key by key,
  // so admost ends up with its delay of 2 from the first and its failure from the second.
  Settings::LoadText(
      "online: true\nservices: {admost: {delay: 2}}\nremote: {firebase: {a: 1, b: two}}\n"
      "answers: {consentPlatform: {present: true}}\n",
      "services: {admost: {fail: \"No fill\"}, admost.start: {silent: true}}\nremote: {firebase: {b: [1, 2]}}\n");
  EXPECT_EQ(Settings::For("admost").fail, "No fill");
  EXPECT_EQ(Settings::For("admost").delay, 2) << "the default's delay stays";
  // The dot is part of the name: "admost.start" is an entry of its own, with its own settings.
  // Find gives nothing for a service neither text lists.
  EXPECT_TRUE(Settings::Find("admost.start")->silent);
  EXPECT_FALSE(Settings::Find("facebook"));
  EXPECT_EQ(Settings::Remote("firebase", "a"), "1");
  // Remote values are handed out as text. The list replaces the default "two" and is written as
  // compact JSON.
  EXPECT_EQ(Settings::Remote("firebase", "b"), "[1,2]");
  Settings::SetRemote("admost", "newLevel1", "77");
  EXPECT_EQ(Settings::Remote("admost", "newLevel1"), "77");
  EXPECT_EQ(Settings::Answer("consentPlatform", "present"), "true");

  Settings::LoadText("online: true\n", "online: [broken\n");
  EXPECT_TRUE(Settings::Online()) << "a file that does not read is ignored";
  EXPECT_FALSE(log.entries.empty());
}

TEST_F(StandInsTest, TheCallLogWritesOneLineACallWithSecretsMasked) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "stand-ins-sdk-calls.jsonl";
  // A record made while the log is closed is dropped, which is why two lines are expected below
  // and not three.
  CallLog::Record("analytics", "LogEvent", {{"name", "before"}});  // closed: nothing
  CallLog::Open(path);
  // The secret is masked wherever it occurs: as a whole value, inside a longer text and in a
  // nested list.
  CallLog::AddSecret("tok-123");
  CallLog::Record("adjust", "start", {{"appToken", "tok-123"}, {"list", {"x tok-123 y"}}});
  CallLog::Record("analytics", "LogEvent", {{"name", "level_start"}});
  CallLog::Close();

  std::ifstream file(path);
  std::vector<nlohmann::json> lines;
  // parse throws on anything that is not whole JSON, so a broken line fails the test here.
  for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], nlohmann::json::parse(
                          R"({"service":"adjust","call":"start","args":{"appToken":"***","list":["x *** y"]}})"));
  EXPECT_EQ(lines[1]["args"]["name"], "level_start");
}

// A line the disk refuses or cuts short is reported and ends the record: what is left reads as whole lines, but for a
// cut last one, and nothing is added after it.
TEST_F(StandInsTest, ACallLogWriteThatFailsIsReportedAndEndsTheRecord) {
  // Error lets nothing of the line through, while Short leaves its beginning in the file.
  for (const WriteFault fault : {WriteFault::Error, WriteFault::Short}) {
    SCOPED_TRACE(static_cast<int>(fault));
    const auto path = std::filesystem::path(::testing::TempDir()) / "stand-ins-failing-calls.jsonl";
    CallLog::Open(path);
    CallLog::Record("analytics", "LogEvent", {{"name", "kept"}});
    // Faults are planned by the running number of the write, so the count has to be taken after
    // "kept" is written. The next write, the one for "refused", is then the one that fails.
    WriteFaults::Plan(WriteFaults::Count() + 1, fault);
    CallLog::Record("analytics", "LogEvent", {{"name", "refused"}});
    CallLog::Record("analytics", "LogEvent", {{"name", "after"}});
    EXPECT_FALSE(CallLog::IsOpen());
    EXPECT_TRUE(log.Contains("Cannot write " + path.string()));
    std::ifstream file(path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Takes the text up to and including the first line end. Under Error the file is exactly this
    // long; under Short the cut piece of the second line follows it.
    const std::string first = text.substr(0, text.find('\n') + 1);
    EXPECT_EQ(nlohmann::json::parse(first)["args"]["name"], "kept");
    EXPECT_EQ(text.find("after"), std::string::npos);
    EXPECT_EQ(text.size() == first.size(), fault == WriteFault::Error) << text;
    EXPECT_EQ(text.back() == '\n', fault == WriteFault::Error) << "a cut line has no end";
  }
}

TEST_F(StandInsTest, ABannerDestroyedRightAfterItsShowPaysNothingAndRefreshesNoMore) {
  Applovin& sdk = Applovin::Get();
  std::vector<AdCallback::Kind> seen;
  sdk.Subscribe(AdKind::Banner, [&](const AdCallback& callback) { seen.push_back(callback.kind); });
  sdk.CreateView(AdKind::Banner, "strip");
  ASSERT_TRUE(PumpUntil([&] { return !seen.empty(); }));
  sdk.ShowView(AdKind::Banner, "strip");
  // No frame passes between the show and the destroy, so the answers to the show are still waiting
  // when the banner goes. They must not come through afterwards.
  sdk.DestroyView(AdKind::Banner, "strip");
  // One wall second is enough here because each round of about 2 ms adds 0.1 simulated seconds,
  // which takes the clock beyond the refresh time.
  EXPECT_FALSE(PumpUntil([&] { return seen.size() > 1; }, 1)) << "past the 30 s refresh";
  EXPECT_EQ(seen, std::vector<AdCallback::Kind>{AdCallback::Kind::Loaded});
  EXPECT_TRUE(sdk.OnScreen().views.empty());
}

}  // namespace
}  // namespace tessarel::sdk
