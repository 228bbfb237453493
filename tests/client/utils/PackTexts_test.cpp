// The sample pack's texts: each key is given once. The text table keeps the
// last of two entries of a key, so a second entry would silently replace the
// text that its first place was written for.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <string>

namespace {

TEST(PackTexts, EveryKeyIsGivenOnceWithAValue) {
  pugi::xml_document doc;
  const std::string file = std::string(QV_SOURCE_DIR) + "/assets/data/texts.xml";
  ASSERT_TRUE(doc.load_file(file.c_str())) << file;
  std::map<std::string, int> lines;  // key -> how many entries name it
  size_t entries = 0;
  for (auto text : doc.document_element().children()) {
    if (text.type() != pugi::node_element) continue;
    ++entries;
    const std::string key = text.attribute("key").as_string();
    EXPECT_FALSE(key.empty()) << "an entry without a key, offset " << text.offset_debug();
    EXPECT_TRUE(text.attribute("value")) << key << " has no value";
    ++lines[key];
  }
  ASSERT_GT(entries, 100u);
  for (const auto& [key, count] : lines)
    EXPECT_EQ(count, 1) << key << " is given " << count << " times";
}

}  // namespace
