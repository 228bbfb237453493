// The sample pack's icons show what they name: an icon number that the game
// fixes for a prize, a resource or a gift tier is no other item's picture,
// every number a table names has its picture, and the generals' battle
// skills and the school's sciences have pictures of their own.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "client/Constants.h"
#include "client/model/ArmyModel.h"
#include "client/model/Model.h"
#include "client/utils/DataTable.h"
#include "client/utils/StringFomart.h"
#include "client/view/system/JiHuoMaView.h"

namespace quorvel {
namespace {

std::string packFile(const std::string& path) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/assets/" + path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> regions(const std::string& descriptor) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(packFile(descriptor).c_str())) << descriptor;
  std::set<std::string> names;
  for (auto sub : doc.child("TextureAtlas").children("SubTexture"))
    names.insert(sub.attribute("name").as_string());
  return names;
}

std::string itemIconName(int icon) {
  return "Icon_item_" + utils::StringFomart::intToString(icon, 4) + "_112x112";
}
std::string skillIconName(int icon) {
  return "Icon_skill_" + utils::StringFomart::intToString(icon, 4) + "_112x112";
}

// An item template of the pack with the kind its picture must show.
struct Template {
  std::string name;
  std::string kind;  // equip, gem, skill book, gift pack or item
  int icon;
};

class PackIcons : public ::testing::Test {
 protected:
  PackIcons() : tables(packFile("data/cfg.txt")) {
    const std::pair<const char*, const char*> kinds[] = {
        {"equip", "equip"}, {"gem", "gem"}, {"skill", "skill book"}, {"item", "item"}};
    for (const auto& [table, kind] : kinds) {
      const auto* records = tables.getTable(table);
      if (!records) continue;
      for (const auto& [id, record] : *records) {
        // Of the skill table only the books are items (ids 4001 to 5000).
        const auto tid = std::stoll(id);
        if (std::string(table) == "skill" && (tid < 4001 || tid > 5000)) continue;
        const bool gift = record.get("getItem").asInt() == 4;
        items.push_back({record.get("name").asText(), gift ? "gift pack" : kind,
                         static_cast<int>(record.get("icon").asInt())});
      }
    }
  }

  utils::DataTable tables;
  std::vector<Template> items;
};

TEST_F(PackIcons, TheGamesOwnIconNumbersShowWhatTheGameNamesByThem) {
  ASSERT_GT(items.size(), 10u);
  const struct Case {
    int icon;
    const char* what;
    std::set<std::string> kinds;  // the item kinds that may share it
  } cases[] = {
      {Constants::ItemIcon_Equip, "the wheels' equipment prize", {}},
      {Constants::ItemIcon_Gem, "the wheels' gem prize", {}},
      {Constants::ItemIcon_Repu, "reputation", {}},
      {Constants::ItemIcon_Money, "money", {}},
      {Constants::ItemIcon_Food, "food", {}},
      {Constants::ItemIcon_Iron, "iron", {}},
      {Constants::ItemIcon_ActPoint, "action points", {"item"}},
      {Constants::ItemIcon_General, "a general", {"item"}},
      {Constants::UnknowItemIcon, "the arena's tier award", {"gem"}},
      {view::JiHuoMaView::GiftIcon, "the gift code's gift", {"gift pack"}},
      {3036, "the first cash tier", {"gift pack"}},
      {3011, "the second cash tier", {"gift pack"}},
      {3003, "the third cash tier", {"gift pack"}},
      {3040, "the fourth cash tier", {"gift pack"}},
  };
  const auto pictures = regions("icon/itemicon.xml");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(c.icon < 0 || pictures.count(itemIconName(c.icon))) << itemIconName(c.icon);
    for (const auto& item : items) {
      if (item.icon != c.icon) continue;
      EXPECT_TRUE(c.kinds.count(item.kind))
          << item.name << " (" << item.kind << ") has the icon " << c.icon;
    }
  }
}

TEST_F(PackIcons, EveryItemsIconHasItsPicture) {
  const auto pictures = regions("icon/itemicon.xml");
  for (const auto& item : items)
    EXPECT_TRUE(pictures.count(itemIconName(item.icon))) << item.name << ": " << item.icon;
}

// The skill icons that the game fixes for the three army types.
std::set<int> armyIcons() {
  std::set<int> icons;
  for (int type : {model::ArmyModel::ArmyTypeQiang, model::ArmyModel::ArmyTypeDao,
                   model::ArmyModel::ArmyTypeGong}) {
    auto army = model::Model::make<model::ArmyModel>("army");
    army->set(model::ArmyModel::ArmyType, type);
    icons.insert(army->icon());
  }
  return icons;
}

TEST_F(PackIcons, TheBattleSkillsHavePicturesOfTheirOwn) {
  const auto pictures = regions("icon/skillicon.xml");
  const auto armies = armyIcons();
  const auto* skills = tables.getTable("skill");
  ASSERT_TRUE(skills);
  std::set<int> own;
  size_t battleSkills = 0;
  for (const auto& [id, record] : *skills) {
    const auto tid = std::stoll(id);
    if (tid >= 4001 && tid <= 5000) continue;  // a book: an item, with an item icon
    ++battleSkills;
    const int icon = static_cast<int>(record.get("icon").asInt());
    SCOPED_TRACE(record.get("name").asText());
    EXPECT_TRUE(pictures.count(skillIconName(icon))) << skillIconName(icon);
    EXPECT_FALSE(armies.count(icon)) << "an army type shows the icon " << icon;
    EXPECT_TRUE(own.insert(icon).second) << "another skill shows the icon " << icon;
  }
  EXPECT_GT(battleSkills, 0u);
}

TEST_F(PackIcons, TheSciencesHavePicturesOfTheirOwn) {
  const auto pictures = regions("icon/skillicon.xml");
  std::set<int> taken = armyIcons();  // the skills' and the army types' pictures
  if (const auto* skills = tables.getTable("skill"))
    for (const auto& [id, record] : *skills)
      taken.insert(static_cast<int>(record.get("icon").asInt()));
  const auto* sciences = tables.getTable("science");
  ASSERT_TRUE(sciences);
  EXPECT_EQ(sciences->size(), static_cast<size_t>(Constants::Science_Count));
  std::set<int> own;
  for (const auto& [id, record] : *sciences) {
    const int icon = static_cast<int>(record.get("icon").asInt());
    SCOPED_TRACE(record.get("name").asText());
    EXPECT_TRUE(pictures.count(skillIconName(icon))) << skillIconName(icon);
    EXPECT_FALSE(taken.count(icon)) << "a skill or an army type shows the icon " << icon;
    EXPECT_TRUE(own.insert(icon).second) << "another science shows the icon " << icon;
  }
}

}  // namespace
}  // namespace quorvel
