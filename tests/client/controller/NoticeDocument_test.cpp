/*
 * Checks how a notice is picked out of an XML document and whether it should be shown again. The
 * first test parses small documents and reads the text, open type and version chosen for one app
 * id; the second skips the XML, fills in a notice by hand and compares it with a stored version.
 */
#include "client/controller/NoticeDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <pugixml.hpp>
#include <string>

using quorvel::controller::NoticeDocument;

namespace {

// The id may be one entry of a comma-separated appIds list, as in the first case's
// "x,com.quorvel.client".
const char* const kApp = "com.quorvel.client";

TEST(NoticeDocument, TheFirstElementNamingTheAppWinsElseTheLastDefault) {
  struct Case {
    const char* xml;
    const char* text;
    // With nothing chosen this stays "once", while a chosen element without the attribute gives an
    // empty string.
    const char* openType;
    const char* version;
  } cases[] = {
      {R"(<n version="3"><default opentype="once">all</default><a appIds="x,com.quorvel.client" opentype="every">ours</a></n>)",
       "ours", "every", "3"},
      {R"(<n version="3"><a appIds="com.quorvel.client" opentype="every">ours</a><default opentype="once">all</default></n>)",
       "ours", "every", "3"},
      {R"(<n><default opentype="every">one</default><default opentype="x">two</default></n>)",
       "two", "x", ""},
      {R"(<n><a appIds="com.other">theirs</a></n>)", "", "once", ""},
      {R"(<n><a appIds="com.quorvel.client">first</a><b appIds="com.quorvel.client">second</b></n>)",
       "first", "", ""},
      {R"(<n><default><![CDATA[<font color="#ff0000">red</font>]]></default></n>)",
       R"(<font color="#ff0000">red</font>)", "", ""},
  };
  for (const auto& c : cases) {
    pugi::xml_document doc;
    // A document that fails to parse ends the whole test here, whereas a failed expectation below
    // lets the later cases run.
    ASSERT_TRUE(doc.load_string(c.xml)) << c.xml;
    auto n = NoticeDocument::read(doc.document_element(), kApp);
    EXPECT_EQ(n.text, c.text) << c.xml;
    EXPECT_EQ(n.openType, c.openType) << c.xml;
    EXPECT_EQ(n.version, c.version) << c.xml;
  }
}

TEST(NoticeDocument, DueWhenEveryOrNewerByNumber) {
  struct Case {
    // No value means no version was stored: version "0" is then not due but "1" is. Stored text
    // that is no number, like "abc", makes even "5" not due under "once".
    std::optional<std::string> stored;
    std::string version;
    const char* openType;
    bool due;
  } cases[] = {
      {"3", "3", "once", false},
      {"3", "3", "every", true},
      {"3", "4", "once", true},
      {"3", "4", "", true},
      {"10", "9", "once", false},  // numbers, not texts
      {std::nullopt, "", "once", false},
      {std::nullopt, "0", "once", false},
      {std::nullopt, "abc", "once", false},
      {std::nullopt, "abc", "every", true},
      {std::nullopt, "1", "once", true},
      {"abc", "5", "once", false},
      {"", "2.5", "once", true},
      // Too long to have been stored: new each time, number or not.
      {"9", std::string(NoticeDocument::MaxStoredVersionBytes, '1'), "once", true},
      {"9", std::string(NoticeDocument::MaxStoredVersionBytes, '0'), "once", false},
      {"9", std::string(NoticeDocument::MaxStoredVersionBytes + 1, '0'), "once", true},
      {"9", "v" + std::string(NoticeDocument::MaxStoredVersionBytes, '1'), "once", true},
  };
  for (const auto& c : cases) {
    NoticeDocument n;
    // Only these two fields are set, as the due check is tested without any notice text.
    n.version = c.version;
    n.openType = c.openType;
    EXPECT_EQ(NoticeDocument::isDue(c.stored, n), c.due)
        << c.stored.value_or("(none)") << " vs " << c.version << " " << c.openType;
  }
}

}  // namespace
