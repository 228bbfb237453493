/*
 * Checks the server list parser on small inline XML, with no network and no controller involved.
 * One test compares an app version with an entry's version limit. The other parses one document
 * once per remembered host and checks which entries are kept, in document order, and which of them
 * is current. The current entry is an index into the entries kept, not into the XML's children,
 * and is -1 when nothing selects one.
 */
#include "client/controller/ServerListDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

using quorvel::controller::ServerListDocument;

namespace {

TEST(ServerListDocument, VersionLtdComparesThreeWholeNumberParts) {
  struct Case {
    const char* app;
    const char* ltd;
    bool offered;
  } cases[] = {
      {"1.10.0", "1.9.0", true},  // numbers, not texts
      {"1.8.5", "1.9.0", false},     {"1.9.0", "1.9.0", true},
      {"1.0.35", "", true},  // no limit: one empty part, read as 0
      {"0.0.1", "", true},           {"1.0.35", "1.0.36", false},
      {"1.0.35", "1.0.35.9", true},  // a fourth part is never compared
      {"1.0", "1.0.1", true},        // a part one side lacks decides nothing
      {"2", "1.9.9", true},          {"1..5", "1.0.6", false},  // an empty part is 0
      {"1.2.3", "1.x.9", false},  // a part that is no number decides nothing
      {"1.0.35", "01.00.035", true}, {"99999999999999999999999.0.0", "1.0.0", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ServerListDocument::versionLtd(c.app, c.ltd), c.offered) << c.app << " vs " << c.ltd;
}

std::vector<std::string> names(const ServerListDocument& d) {
  std::vector<std::string> out;
  for (const auto& e : d.entries) out.push_back(e.name);
  return out;
}

TEST(ServerListDocument, ReadsTheEntriesThisVersionMaySeeAndPicksTheCurrentOne) {
  // The reads below pass version 1.0.35, so the entry limited to 9.0.0 is dropped although it is
  // marked as a default, and Other is dropped for its element name. That leaves a, b, c and d at
  // indexes 0 to 3.
  const char* xml = R"(<list updateURL="http://u/" noticeURL="http://n/">
      <Server name="a" host="h1" port="7001" status="2" type="3" defaulthost="true"/>
      <Other name="skipped"/>
      <ServerTest name="b" oldName="old-b" host="h2" port="x"/>
      <Server name="new" versionLtd="9.0.0" defaulthost="true"/>
      <Server name="c" oldName="" defaulthost="TRUE"/>
      <Server name="d" oldName="old-b" defaulthost="true" port="99999999999"/>
    </list>)";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml));
  struct Case {
    std::optional<std::string> lastHost;
    std::string current;
  } cases[] = {
      {std::nullopt, "d"},                  // the later of two defaults
      {"a", "a"},          {"old-b", "d"},  // a former name counts; the later of two matches
      {"c", "c"},          {"new", "d"},    // a hidden entry is never current
      {"nobody", "d"},
  };
  for (const auto& c : cases) {
    auto d = ServerListDocument::read(doc.document_element(), "1.0.35", c.lastHost);
    EXPECT_EQ(names(d), (std::vector<std::string>{"a", "b", "c", "d"}));
    // This has to stop the test on -1: cast to size_t, it would index far outside the entries.
    ASSERT_GE(d.current, 0);
    EXPECT_EQ(d.entries[static_cast<size_t>(d.current)].name, c.current)
        << c.lastHost.value_or("-");
    EXPECT_EQ(d.updateURL, "http://u/");
    EXPECT_EQ(d.noticeURL, "http://n/");
  }
  auto d = ServerListDocument::read(doc.document_element(), "1.0.35", std::nullopt);
  EXPECT_EQ(d.entries[0].port, 7001);
  EXPECT_EQ(d.entries[0].status, 2);
  EXPECT_EQ(d.entries[0].type, 3);
  // The port "x" is no number and reads as 0. Further down, 99999999999 is too large for an int
  // and is held at 2147483647.
  EXPECT_EQ(d.entries[1].port, 0);
  EXPECT_EQ(d.entries[1].oldName, "old-b");
  // An empty oldName counts as none at all, and "TRUE" in capitals does not make a default.
  EXPECT_EQ(d.entries[2].oldName, std::nullopt);
  EXPECT_FALSE(d.entries[2].isDefault);
  EXPECT_EQ(d.entries[3].port, 2147483647);

  pugi::xml_document none;
  ASSERT_TRUE(none.load_string("<list><Server name='x'/></list>"));
  EXPECT_EQ(ServerListDocument::read(none.document_element(), "1.0.35", std::nullopt).current, -1);
}

}  // namespace
