// The stand-in's web server: plain names of its folder are served, and no
// request reaches anything else.
#include "peer/WebFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <asio/buffers_iterator.hpp>
#include <asio/connect.hpp>
#include <asio/read.hpp>
#include <asio/streambuf.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace {

namespace fs = std::filesystem;

// Sets up a folder with one file that may be served and three that may not: a dot file, one in a
// subfolder and one beside the folder. Each of those three holds a word of its own, by which a
// leaked body would be recognised in an answer.
class WebFilesTest : public ::testing::Test {
 protected:
  WebFilesTest() {
    platform::runtime::setTraceToStderr(false);
    folder = fs::temp_directory_path() / ("webfiles-" + std::to_string(::getpid()));
    fs::create_directories(folder / "sub");
    // The unnamed stream is destroyed at the end of its statement, which writes out and closes the
    // file before any request can ask for it.
    std::ofstream(folder / "notice.xml") << "<notice/>";
    std::ofstream(folder / ".hidden") << "secret";
    std::ofstream(folder / "sub" / "inner.xml") << "inner";
    std::ofstream(folder.parent_path() / "outside.xml") << "outside";
  }
  ~WebFilesTest() override {
    fs::remove_all(folder);
    fs::remove(folder.parent_path() / "outside.xml");
    platform::runtime::setTraceToStderr(true);
  }

  // The whole answer to one request line, read until the server ends the connection.
  std::string get(const peer::WebFiles& web, const std::string& requestLine) {
    asio::ip::tcp::socket socket(runtime.io());
    // The blocking connect and write need no turn of the loop, as the kernel takes the connection
    // and the bytes; the loop runs only in run_for below.
    socket.connect({asio::ip::address_v4::loopback(), static_cast<unsigned short>(web.port())});
    const std::string request = requestLine + "\r\nHost: 127.0.0.1\r\n\r\n";
    asio::write(socket, asio::buffer(request));
    asio::streambuf in;
    bool done = false;
    // Without a completion condition the read goes on until an error, and the server closing the
    // connection is one. The code is therefore ignored, and the bytes that came before it stay in
    // the buffer.
    asio::async_read(socket, in, [&](const asio::error_code&, size_t) { done = true; });
    // At most 2000 turns of 5 ms, about ten seconds, so a connection left open cannot hang the
    // test.
    for (int i = 0; i < 2000 && !done; ++i) runtime.io().run_for(std::chrono::milliseconds(5));
    return {asio::buffers_begin(in.data()), asio::buffers_end(in.data())};
  }

  platform::runtime::Runtime runtime;
  fs::path folder;
};

TEST_F(WebFilesTest, ServesOnlyPlainNamesOfItsFolder) {
  peer::WebFiles web(folder);
  const std::string answer = get(web, "GET /notice.xml HTTP/1.1");
  EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
  EXPECT_TRUE(answer.ends_with("\r\n\r\n<notice/>")) << answer;

  // Whatever the reason, the answer is the same 404: a missing file, a way out of the folder in
  // plain or percent-encoded form, a query, another method, or a line without a path.
  for (const char* line :
       {"GET /missing.xml HTTP/1.1", "GET /../outside.xml HTTP/1.1",
        "GET /..%2Foutside.xml HTTP/1.1", "GET /sub/inner.xml HTTP/1.1", "GET /.hidden HTTP/1.1",
        "GET / HTTP/1.1", "GET /notice.xml?v=2 HTTP/1.1", "POST /notice.xml HTTP/1.1", "GET"}) {
    SCOPED_TRACE(line);
    const std::string refused = get(web, line);
    EXPECT_EQ(refused.rfind("HTTP/1.1 404", 0), 0u) << refused;
    EXPECT_EQ(refused.find("outside"), std::string::npos);
    EXPECT_EQ(refused.find("inner"), std::string::npos);
    EXPECT_EQ(refused.find("secret"), std::string::npos);
  }
}

TEST_F(WebFilesTest, ARequestHeadPastTheBoundEndsItsConnectionUnanswered) {
  peer::WebFiles web(folder);
  // The padding alone is as long as the bound, so with the request line before it the head is
  // certain to exceed it.
  const std::string answer = get(web, "GET /notice.xml HTTP/1.1\r\nX-Long: " +
                                          std::string(peer::WebFiles::MaxRequestBytes, 'a'));
  EXPECT_EQ(answer, "");
  // The server still answers the next one.
  EXPECT_EQ(get(web, "GET /notice.xml HTTP/1.1").rfind("HTTP/1.1 200", 0), 0u);
}

}  // namespace
