/*
 * Tests the debug adapter client from the bottom up: the text of one request, the cutting of a
 * byte stream into messages, then a whole session with a scripted adapter run as a child process.
 * The session tests share one connection, reached through TheDapConnection, so the order of their
 * steps matters: sequence numbers count on from the start, and events wait until they are fetched.
 */
#include "debugger/dap.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/os.h"

namespace vx {
namespace dap_test {

const std::string kFakeAdapter = std::string(VX_SOURCE_DIR) + "/tests/debugger/fake_adapter.py";

TEST(DapFraming, RequestTextIsExact) {
  // Content-Length counts the body alone, without the header and its blank line. The second
  // request has no arguments, so that member is left out and its body comes to 46 bytes.
  EXPECT_EQ(DapFrameRequest(1, "initialize",
                            R"({"clientID":"vxedit","adapterID":"lldb-dap","linesStartAt1":true,"columnsStartAt1":true,"pathFormat":"path"})"),
            "Content-Length: 170\r\n\r\n"
            R"({"seq":1,"type":"request","command":"initialize","arguments":{"clientID":"vxedit","adapterID":"lldb-dap","linesStartAt1":true,"columnsStartAt1":true,"pathFormat":"path"}})");
  EXPECT_EQ(DapFrameRequest(9, "threads", ""), "Content-Length: 46\r\n\r\n{\"seq\":9,\"type\":\"request\",\"command\":\"threads\"}");
}

TEST(DapFraming, CutsWholeFramesOnly) {
  std::vector<std::string> bodies;
  auto route = [&](std::string_view b) { bodies.emplace_back(b); };
  // The second header block names no length and is skipped; the third shows that case and extra
  // spaces in the header don't matter. Three bodies remain, of 2, 7 and 3 bytes.
  const std::string stream =
      "Content-Length: 2\r\n\r\n{}X-None: 1\r\n\r\nCONTENT-LENGTH:  7\r\n\r\n{\"a\":1}Content-Length: 3\r\n\r\n[1]";
  // Fed one byte at a time, each frame is routed once, when its last byte arrives.
  std::string pending;
  for (char c : stream) {
    pending += c;
    DapCutFrames(pending, route);
  }
  EXPECT_EQ(bodies, (std::vector<std::string>{"{}", "{\"a\":1}", "[1]"}));
  EXPECT_TRUE(pending.empty());
  bodies.clear();
  pending = stream;
  DapCutFrames(pending, route);
  EXPECT_EQ(bodies.size(), 3u);
  // The number doesn't fit in 64 bits. Only its header is dropped, so the two bytes behind it stay
  // pending as the start of a next header.
  pending = "Content-Length: 99999999999999999999\r\n\r\n{}";
  DapCutFrames(pending, route);
  EXPECT_EQ(pending, "{}");  // an absurd length is dropped like a missing one
}

TEST(DapTransport, AgainstAScriptedAdapter) {
  ASSERT_TRUE(StartDebugAdapter(kFakeAdapter)) << TheDapConnection().AdapterErrorText;
  JsonDocument d;
  EXPECT_TRUE(DapRequest("echo", R"({"x":1})", d, 5000));
  EXPECT_EQ(JsonMemberNumber(d, JsonMember(d, JsonMember(d, 0, "body"), "args"), "x"), 1.0);
  EXPECT_EQ(JsonMemberNumber(d, 0, "request_seq"), 1.0);

  EXPECT_TRUE(DapRequest("two", "", d, 5000));
  std::string e;
  // Events are fetched apart from responses and come out in the order in which they were sent.
  ASSERT_TRUE(DapNextEvent(e, 2000));
  EXPECT_NE(e.find("first"), std::string::npos);
  ASSERT_TRUE(DapNextEvent(e, 2000));
  EXPECT_NE(e.find("second"), std::string::npos);

  EXPECT_TRUE(DapRequest("split", "", d, 5000));
  EXPECT_EQ(JsonMemberNumber(d, JsonMember(d, 0, "body"), "split"), 1.0);
  EXPECT_TRUE(DapRequest("odd", "", d, 5000));
  EXPECT_FALSE(DapRequest("nonsense", "", d, 5000));

  // Requests from two threads reach the adapter whole, each answered to its sender.
  bool ok1 = false, ok2 = false;
  // Each thread reads into its own document, as sharing d would be a data race.
  std::thread t1([&] {
    JsonDocument x;
    for (int i = 0; i < 20; ++i) ok1 = DapRequest("echo", R"({"t":1})", x, 5000) && JsonMemberNumber(x, JsonMember(x, JsonMember(x, 0, "body"), "args"), "t") == 1.0;
  });
  std::thread t2([&] {
    JsonDocument x;
    for (int i = 0; i < 20; ++i) ok2 = DapRequest("echo", R"({"t":2})", x, 5000) && JsonMemberNumber(x, JsonMember(x, JsonMember(x, 0, "body"), "args"), "t") == 2.0;
  });
  t1.join();
  t2.join();
  EXPECT_TRUE(ok1 && ok2);

  // When the adapter ends, a waiter returns at once and the session hears of it.
  const int32_t seq = DapSendRequest("quit", "");
  EXPECT_GT(seq, 0);
  std::string response;
  const int64_t start = MonotonicMs();
  EXPECT_FALSE(DapAwaitResponse(seq, response, 5000));
  EXPECT_LT(MonotonicMs() - start, 2000);
  bool sawExit = false;
  // Fetches what is left until a second passes without an event. After the exit, sending fails and
  // returns 0, which is never a valid sequence number.
  while (DapNextEvent(e, 1000))
    if (e.find("adapterExit") != std::string::npos) sawExit = true;
  EXPECT_TRUE(sawExit);
  EXPECT_EQ(DapSendRequest("echo", ""), 0);
  StopDebugAdapter();

  // A restart numbers requests from 1 again and carries nothing over.
  ASSERT_TRUE(StartDebugAdapter(kFakeAdapter));
  EXPECT_TRUE(DapRequest("echo", "{}", d, 5000));
  EXPECT_EQ(JsonMemberNumber(d, 0, "request_seq"), 1.0);
  EXPECT_FALSE(DapNextEvent(e, 50));
  StopDebugAdapter();

  EXPECT_FALSE(StartDebugAdapter("/no/such/adapter"));
  EXPECT_EQ(TheDapConnection().AdapterErrorText.rfind("cannot run the debug adapter: ", 0), 0u);
}

}  // namespace dap_test
}  // namespace vx
