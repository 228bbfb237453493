/*
 * Exercises a key-to-text lookup built either from an asset store or from a parsed XML document.
 * Building from the store consumes the document named in the call, while building from a document
 * reads the entries directly. A lookup that finds no text returns the marker ERR_TEXT_KEY instead
 * of failing.
 */
#include "client/utils/TextTable.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <stdexcept>

#include "client/utils/MemoryAssetSource.h"
#include "client/utils/StringFomart.h"

using quorvel::testing::MemoryAssetSource;
using quorvel::utils::StringFomart;
using quorvel::utils::TextTable;

TEST(TextTable, ReadsTheSampleTextsAndRemovesTheDocument) {
  MemoryAssetSource store;
  store.loadFolder(quorvel::testing::sampleDataFolder());
  TextTable texts("texts", store);
  EXPECT_FALSE(store.hasXML("texts"));
  struct Case {
    const char* key;
    const char* text;
  } cases[] = {
      {"ExitGameTip", "确定要退出游戏吗？"},
      {"HelpContent", "欢迎来到三国。\n建造城池，招募武将。\n征战天下！"},  // "/r" is a line break
      {"UnkonwErr", "未知错误，请稍后再试"},                                // the later entry wins
      {"EmptyText", "ERR_TEXT_KEY"},
      {"NoSuchKey", "ERR_TEXT_KEY"},
      {"", "ERR_TEXT_KEY"},
  };
  for (const auto& c : cases) EXPECT_EQ(texts.getText(c.key), c.text) << c.key;
  EXPECT_EQ(StringFomart::formatString(texts.getText("Res_NotEnoughGold"), 30),
            "元宝不足，还需要30元宝");
}

TEST(TextTable, ElementNamesDoNotMatterAndOnlySlashRBreaks) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<root><a key='k1' value='x/ry'/><b key='k2' value='/r/r'/><c key='k3' value='a/nb\\rc'/>"
      "<d value='no key'/><e key='k4'/></root>"));
  TextTable texts(doc);
  EXPECT_EQ(texts.getText("k1"), "x\ny");
  EXPECT_EQ(texts.getText("k2"), "\n\n");
  // The doubled backslash in the literal is one character in the XML, so the value holds "/n" and
  // "\r" and neither is the "/r" that breaks a line.
  EXPECT_EQ(texts.getText("k3"), "a/nb\\rc");
  EXPECT_EQ(texts.getText("k4"), "ERR_TEXT_KEY");
  // The entry without a key is not counted, but k4, which has a key and no value, is.
  EXPECT_EQ(texts.size(), 4u);
}

TEST(TextTable, MissingAssetIsAnError) {
  MemoryAssetSource store;
  EXPECT_THROW(TextTable("texts", store), std::runtime_error);
}
