/*
 * Converts layout XML into a tree of nodes, sorting each attribute into one of several maps by its
 * name and by the type a property table gives it. Plain typed values, skin functions, compound
 * names and state functions end up in different places, and some raw texts are kept as well. The
 * table can be passed to a call or set once as a static default. A fake table with a few names
 * stands behind the tests, so the expected results follow from its entries.
 */
#include "client/utils/XMLUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <pugixml.hpp>

#include "platform/runtime/Trace.h"

using namespace quorvel::utils;

namespace {
// A builder's property table for the tests: a few properties of each type,
// one named text format and a filter parser that echoes its text.
struct FakeProperties : LayoutPropertyTable {
  std::optional<std::string> propertyType(std::string_view name) const override {
    // The transparent comparator lets find() take the string_view directly, without building a
    // string for the lookup.
    static const std::map<std::string, std::string, std::less<>> types = {
        {"x", "Number"},
        {"width", "Number"},
        {"visible", "Boolean"},
        {"isToggle", "Boolean"},
        {"text", "String"},
        {"labelFactory", "Function"},
        {"defaultSkin", "DisplayObject"},
        {"source", "DisplayObject"},
        {"data", "Object"},
    };
    auto it = types.find(name);
    if (it == types.end()) return std::nullopt;
    return it->second;
  }
  // An empty result means that no format has this name, and the conversion has to cope with it.
  std::any textFormat(const std::string& name) const override {
    if (name == "绿-24") return std::string("format:green24");
    return {};
  }
  std::any nativeFilter(const std::string& text) const override { return "filter:" + text; }
};

LayoutNode convert(const char* xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml));
  // The document is destroyed on return, so the node handed back must not depend on it.
  return XMLUtil::xmlToObject(doc.document_element(), FakeProperties());
}
}  // namespace

TEST(XMLUtil, TypedPropertiesGoToAttrs) {
  LayoutNode n = convert(
      "<Button x='12.5px' width='abc' visible='True' text='确定' labelFactory='null' "
      "unknown='1' data='x' isToggle='true'/>");
  EXPECT_EQ(n.nodename, "Button");
  EXPECT_EQ(n.attrs.at("x"), Value(12.5));  // leading numeric part
  // Text without a leading number still yields an entry, holding NaN, so the attribute is not
  // silently lost.
  EXPECT_TRUE(std::isnan(n.attrs.at("width").asNumber(0)));
  // The comparison is case-sensitive: "True" is not "true" and gives false.
  EXPECT_EQ(n.attrs.at("visible"), Value(false));  // exactly "true"
  EXPECT_EQ(n.attrs.at("text"), Value("确定"));
  // For a function property the text "null" is stored as a null value. The entry has to exist,
  // since its absence would mean that the attribute was dropped.
  ASSERT_TRUE(n.attrs.count("labelFactory"));
  EXPECT_TRUE(n.attrs.at("labelFactory").isNull());
  EXPECT_EQ(n.attrs.at("isToggle"), Value(true));
  EXPECT_FALSE(n.attrs.count("unknown"));
  EXPECT_FALSE(n.attrs.count("data"));  // a type the rules do not convert
  EXPECT_TRUE(n.extraData.empty());
}

TEST(XMLUtil, ToggleOnRadioAndCheckAndOtherFunctionsAreDropped) {
  // These two elements refuse isToggle whatever its value, though Button accepts it. The factory
  // goes too, because a function name other than "null" cannot be converted.
  for (const char* xml : {"<Radio isToggle='true' labelFactory='makeLabel'/>",
                          "<Check isToggle='false' labelFactory='makeLabel'/>"}) {
    LayoutNode n = convert(xml);
    EXPECT_TRUE(n.attrs.empty()) << xml;
  }
}

TEST(XMLUtil, SkinsAndTheirGridsInEitherOrder) {
  struct Case {
    const char* xml;
    // The same two attributes give different functions depending on their order, because
    // attributes are handled as they come and a later grid changes the entry that the skin has
    // already made.
    LayoutSkinFunction fn;
    Value grid;
  } cases[] = {
      // The grid after the skin turns it into a skin image with the grid.
      {"<ImageLoader source='bg' sourceScale9='1,2,3,4'/>", LayoutSkinFunction::SkinImage,
       Value("1,2,3,4")},
      // The grid before it: an image loader keeps its skin-texture function.
      {"<ImageLoader sourceScale9='1,2,3,4' source='bg'/>", LayoutSkinFunction::SkinTexture,
       Value("1,2,3,4")},
      {"<ImageLoader source='bg'/>", LayoutSkinFunction::SkinTexture, Value()},
      {"<Button source='bg'/>", LayoutSkinFunction::SkinImage, Value()},
  };
  for (const auto& c : cases) {
    LayoutNode n = convert(c.xml);
    ASSERT_TRUE(n.func.count("source")) << c.xml;
    EXPECT_EQ(n.func.at("source").func, c.fn) << c.xml;
    // There are two arguments even without a grid: the skin's name first, then the grid or null.
    ASSERT_EQ(n.func.at("source").args.size(), 2u);
    EXPECT_EQ(n.func.at("source").args[0], Value("bg")) << c.xml;
    EXPECT_EQ(n.func.at("source").args[1], c.grid) << c.xml;
    EXPECT_EQ(n.extraData.at("source"), "bg");
  }
  // "Scale9" at the very start is no grid: looked up as a property, unknown, dropped.
  LayoutNode n = convert("<Button Scale9x='1'/>");
  EXPECT_TRUE(n.extraData.empty());
}

TEST(XMLUtil, CompoundAttributesAndStateFunctions) {
  LayoutNode n = convert(
      "<Label label_textFormat='绿-24' title_textFormat='none' glow_nativeFilter='blur:4' "
      "icon_gap='3' a_b_c='dropped' _lead='x' stateToSkinFunction='skinFn'/>");
  // One attribute produces two entries: a format that is found also switches on embedFonts for the
  // same part.
  ASSERT_EQ(n.attrs2.at("label").size(), 2u);
  EXPECT_EQ(n.attrs2.at("label")[0].key, "textFormat");
  EXPECT_EQ(std::any_cast<std::string>(n.attrs2.at("label")[0].value), "format:green24");
  EXPECT_EQ(n.attrs2.at("label")[1].key, "embedFonts");
  EXPECT_TRUE(std::any_cast<bool>(n.attrs2.at("label")[1].value));
  ASSERT_EQ(n.attrs2.at("title").size(), 1u);  // no such format: no embedFonts
  EXPECT_FALSE(n.attrs2.at("title")[0].value.has_value());
  EXPECT_EQ(std::any_cast<std::string>(n.attrs2.at("glow")[0].value), "filter:blur:4");
  // A suffix without special handling leaves an empty list under the part's name, while the raw
  // text goes to extraData under the full name.
  EXPECT_TRUE(n.attrs2.at("icon").empty());
  EXPECT_EQ(n.extraData.at("icon_gap"), "3");
  // A compound name has one underscore with text on both sides. Three parts, or an empty first
  // part as in _lead, are dropped.
  EXPECT_FALSE(n.extraData.count("a_b_c"));
  EXPECT_FALSE(n.attrs2.count("a"));
  EXPECT_FALSE(n.extraData.count("_lead"));
  // The function's name is stored twice, once in imm and once in extraData.
  EXPECT_EQ(n.imm.at("stateToSkinFunction"), "skinFn");
  EXPECT_EQ(n.extraData.at("stateToSkinFunction"), "skinFn");
}

TEST(XMLUtil, ChildrenInDocumentOrderWithBoundedDepth) {
  LayoutNode n = convert("<Panel><Button text='a'/><Label text='b'><Image/></Label></Panel>");
  ASSERT_EQ(n.children.size(), 2u);
  EXPECT_EQ(n.children[0].nodename, "Button");
  EXPECT_EQ(n.children[1].nodename, "Label");
  ASSERT_EQ(n.children[1].children.size(), 1u);
  EXPECT_EQ(n.children[1].children[0].nodename, "Image");

  std::string deep;
  // The nesting is meant to exceed the limit, so that the conversion has to stop by itself and
  // leave a trace.
  for (int i = 0; i < 200; ++i) deep += "<P>";
  for (int i = 0; i < 200; ++i) deep += "</P>";
  platform::runtime::TraceCapture traces;
  LayoutNode d = convert(deep.c_str());
  // Counting starts at 1 for the root, so the limit includes it.
  int depth = 1;
  for (const LayoutNode* p = &d; !p->children.empty(); p = &p->children[0]) ++depth;
  EXPECT_EQ(depth, XMLUtil::kMaxDepth);
  EXPECT_TRUE(traces.contains("nested deeper"));
}

TEST(XMLUtil, TheDefaultTableMustBeSet) {
  pugi::xml_document doc;
  doc.load_string("<Button x='1'/>");
  // The default table is static and outlives a test, so it is cleared first to make the throw
  // certain and again at the end to leave nothing for later tests.
  XMLUtil::setPropertyTable(nullptr);
  EXPECT_THROW(XMLUtil::xmlToObject(doc.document_element()), std::logic_error);
  XMLUtil::setPropertyTable(std::make_shared<FakeProperties>());
  EXPECT_EQ(XMLUtil::xmlToObject(doc.document_element()).attrs.at("x"), Value(1));
  XMLUtil::setPropertyTable(nullptr);
}
