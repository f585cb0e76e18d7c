// The section document: numeric reads, malformed bytes, and the errors that name the section,
// the item and the key.
#include <bson/bson.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelTestScene.h"
#include "level/SectionDataError.h"
#include "level/SectionDocument.h"
#include "level/SectionItemReader.h"
#include "level/SectionPlacement.h"
#include "level/SectionResource.h"
#include "support/NestedDocuments.h"

namespace {

// Owns a bson document built in a test and exposes its bytes.
struct Doc {
  bson_t b;
  Doc() { bson_init(&b); }
  ~Doc() { bson_destroy(&b); }
  // Copies the bytes, so the result stays valid after the Doc is destroyed.
  std::vector<std::uint8_t> bytes() const { return {bson_get_data(&b), bson_get_data(&b) + b.len}; }
  SectionItemReader reader() {
    SectionItemReader r;
    // The length is handed over here, so append every key before asking for a reader.
    r.Init(bson_get_data(&b), b.len);
    return r;
  }
};

// Runs one read and returns the key its SectionDataError names. A read that succeeds gives a text
// no test expects, so a missing fault fails the comparison, and other exceptions pass through to
// the test framework.
std::string FaultKey(const std::function<void()>& read) {
  try {
    read();
  } catch (const SectionDataError& e) {
    return e.key();
  }
  return "<no fault>";
}

TEST(SectionItemReader, NumbersAreInterchangeable) {
  Doc d;
  bson_append_double(&d.b, "d", -1, 2.75);
  bson_append_double(&d.b, "neg", -1, -2.75);
  bson_append_int32(&d.b, "i32", -1, -7);
  bson_append_int64(&d.b, "i64", -1, 400000000LL);
  // 2 to the 40th fits in 64 bits but not in 32, and so does the 1e12 below, which reaches the
  // same limit from a double.
  bson_append_int64(&d.b, "big", -1, 1LL << 40);
  bson_append_double(&d.b, "huge", -1, 1e12);
  SectionItemReader r = d.reader();
  EXPECT_DOUBLE_EQ(r.ReadDouble("d"), 2.75);
  EXPECT_EQ(r.ReadInt("d"), 2);  // truncated
  // Conversion cuts toward zero; rounding down would give -3.
  EXPECT_EQ(r.ReadInt("neg"), -2);
  EXPECT_DOUBLE_EQ(r.ReadDouble("i32"), -7.0);
  EXPECT_EQ(r.ReadInt("i32"), -7);
  EXPECT_EQ(r.ReadInt("i64"), 400000000);
  EXPECT_DOUBLE_EQ(r.ReadDouble("i64"), 4e8);
  EXPECT_FLOAT_EQ(r.ReadFloat("d"), 2.75f);
  // Out of the 32-bit range is a fault, not a silent wrap.
  EXPECT_EQ(FaultKey([&] { r.ReadInt("big"); }), "big");
  EXPECT_EQ(FaultKey([&] { r.ReadInt("huge"); }), "huge");
  EXPECT_EQ(FaultKey([&] { r.ReadInt("missing"); }), "missing");
  // The Try form answers a missing key with an empty optional where ReadInt raises.
  EXPECT_FALSE(r.TryReadInt("missing").has_value());
}

TEST(SectionItemReader, OtherTypesAndBadValuesRaise) {
  Doc d;
  bson_append_utf8(&d.b, "s", -1, "text", -1);
  // A bool is neither a number nor a string here, so both ReadInt and ReadString must refuse it.
  bson_append_bool(&d.b, "b", -1, true);
  bson_append_double(&d.b, "nan", -1, std::numeric_limits<double>::quiet_NaN());
  bson_append_double(&d.b, "inf", -1, std::numeric_limits<double>::infinity());
  // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is no continuation byte, so the text is invalid
  // after its first letter.
  const char bad[] = {'a', static_cast<char>(0xC3), static_cast<char>(0x28), 0};
  // The explicit length of 3 leaves the closing zero out of the string.
  bson_append_utf8(&d.b, "badutf8", -1, bad, 3);
  SectionItemReader r = d.reader();
  EXPECT_EQ(FaultKey([&] { r.ReadDouble("s"); }), "s");
  EXPECT_EQ(FaultKey([&] { r.ReadInt("b"); }), "b");
  EXPECT_EQ(FaultKey([&] { r.ReadDouble("nan"); }), "nan");
  EXPECT_EQ(FaultKey([&] { r.ReadDouble("inf"); }), "inf");
  EXPECT_EQ(FaultKey([&] { r.ReadString("badutf8"); }), "badutf8");
  EXPECT_EQ(FaultKey([&] { r.ReadString("b"); }), "b");
  EXPECT_EQ(r.ReadString("s"), "text");
}

TEST(SectionDocument, MalformedBytesAreFaultsNotCrashes) {
  Doc d;
  bson_append_double(&d.b, "width", -1, 4.0);
  bson_append_int32(&d.b, "length", -1, 0);
  std::vector<std::uint8_t> good = d.bytes();
  // The unbroken bytes must be accepted first; otherwise the damaged copies below could be refused
  // for some unrelated reason.
  ASSERT_NO_THROW(SectionDocument{good});

  // No bytes at all, fewer than the 4-byte length header, and a document that lacks its last byte.
  std::vector<std::vector<std::uint8_t>> bad = {
      {}, {5, 0, 0}, std::vector<std::uint8_t>(good.begin(), good.end() - 1),  // truncated
  };
  auto wrongLength = good;
  // BSON starts with its total size as a little-endian 32-bit number, so byte 0 is the low byte.
  // This document is 32 bytes long and now claims 36.
  wrongLength[0] = static_cast<std::uint8_t>(wrongLength[0] + 4);  // header claims more than there is
  bad.push_back(wrongLength);
  auto badTerminator = good;
  // A BSON document must end in a zero byte.
  badTerminator.back() = 7;
  bad.push_back(badTerminator);
  auto badInnerType = good;
  // Byte 4 is the first one after the length header and holds the type of the first element,
  // "width".
  badInnerType[4] = 0x20;  // an element type that does not exist
  bad.push_back(badInnerType);
  for (size_t i = 0; i < bad.size(); ++i) {
    EXPECT_THROW(SectionDocument{bad[i]}, SectionDataError) << "case " << i;
  }
  // A default span has a null data pointer as well as size zero, unlike a vector's bytes.
  EXPECT_THROW(SectionDocument(std::span<const std::uint8_t>()), SectionDataError);
}

TEST(SectionDocument, WidthAndLengthAcceptEveryNumberType) {
  Doc d;
  bson_append_int64(&d.b, "width", -1, 9);
  bson_append_double(&d.b, "length", -1, 0.9);
  std::vector<std::uint8_t> bytes = d.bytes();
  SectionDocument doc(bytes);
  EXPECT_FLOAT_EQ(doc.width(), 9.0f);
  // A length of 0.9 is cut to 0, the same conversion ReadInt makes.
  EXPECT_EQ(doc.length(), 0);
}

class SectionPlacementTest : public ::testing::Test {
 protected:
  leveltest::LevelScene scene;
  std::vector<LevelItem*> items;
};

TEST_F(SectionPlacementTest, LengthZeroPlacesNothingButHasItsWidth) {
  auto bytes = scene.Section("Empty", {{"width", 6.5}, {"items", nlohmann::json::array()}});
  auto result = SectionPlacement::Place(bytes, "Empty", {10, -1}, items);
  EXPECT_TRUE(result.ok);
  EXPECT_FLOAT_EQ(result.width, 6.5f);
  EXPECT_EQ(result.spawned, 0);
  // An empty section succeeds without taking anything from the pool.
  EXPECT_EQ(scene.pool().inUseCount(), 0);
}

TEST_F(SectionPlacementTest, ItemsArePlacedAtOffsetInDocumentOrder) {
  auto bytes = scene.Section("Two", {{"width", 8},
                                     {"items",
                                      {{{"prefab", "Ground"}, {"x", 1.5}, {"y", 0.25}},
                                       {{"prefab", "Plain"}, {"x", 3}, {"y", 3}},
                                       {{"prefab", "Item"}, {"x", 2}, {"y", 1}}}}});
  auto result = SectionPlacement::Place(bytes, "Two", {10, -1}, items);
  ASSERT_TRUE(result.ok);
  // spawned counts every object placed, while items receives only those with a LevelItem, so the
  // two numbers may differ.
  EXPECT_EQ(result.spawned, 3);
  ASSERT_EQ(items.size(), 2u);  // the Plain instance has no LevelItem
  // Offset (10, -1) plus (1.5, 0.25).
  EXPECT_EQ(items[0]->transform().position(), engine::Vec2(11.5f, -0.75f));
  // The third entry, since Plain is passed over: (10, -1) plus (2, 1).
  EXPECT_EQ(items[1]->transform().position(), engine::Vec2(12.0f, 0.0f));
  EXPECT_EQ(scene.pool().inUseCount(), 3);
}

// bson_t is over-aligned, which std::function's signature would drop; pass it wrapped.
struct Root {
  bson_t* b;
};

// Builds an item document by hand, to break it in ways the exporter never would.
std::vector<std::uint8_t> HandSection(const std::function<void(Root)>& fill) {
  bson_t root;
  bson_init(&root);
  fill(Root{&root});
  // The copy must be made before bson_destroy frees the buffer it reads from.
  std::vector<std::uint8_t> bytes(bson_get_data(&root), bson_get_data(&root) + root.len);
  bson_destroy(&root);
  return bytes;
}

// Appends one item under its index written as text, "0", "1" and so on, which is the key the error
// messages quote. With withX false the x is left out entirely, giving a missing key and not a
// zero.
void AppendItem(bson_t* root, const char* key, const char* prefab, bool withX = true, double x = 1.0) {
  bson_t item;
  // Opens the item inside root, which must not be appended to again until the matching end call
  // closes it.
  bson_append_document_begin(root, key, -1, &item);
  bson_append_utf8(&item, "prefab", -1, prefab, -1);
  bson_append_int32(&item, "id", -1, 1);
  bson_append_int32(&item, "parent", -1, -1);
  if (withX) bson_append_double(&item, "x", -1, x);
  bson_append_double(&item, "y", -1, 0.0);
  bson_append_document_end(root, &item);
}

TEST_F(SectionPlacementTest, FaultsNameSectionItemAndKeyAndStopThePlacement) {
  // A hand-made document: "width" (none when unset), "length", items "0", "1", … (a template,
  // whether it has an x, the x), and whatever `more` appends after them.
  struct Item {
    const char* prefab;
    bool withX = true;
    // A double, so that a case can hold -3.5e38, which is past the largest float of about 3.4e38.
    double x = 1.0;
  };
  struct Case {
    const char* what;
    // Unset leaves the key out of the document; a double can also carry 1e300.
    std::optional<double> width;
    int length;
    std::vector<Item> items;
    // Part of a log line, matched by substring, so a case may add the reason after the key.
    std::string expectKey;
    // How many items are spawned before the fault stops the placement.
    int placedBefore;
    std::function<void(Root)> more = {};
  };
  // The expected counts show when a fault is found. A missing or oversized width and too deep
  // nesting are caught before the first item, leaving 0 even though Ground comes first. Faults
  // within an item, or an index the length promises but the document lacks, appear during the
  // walk, after one Ground is placed. So a length of 2147483647 ends at the absent item "1"
  // instead of counting on.
  const std::vector<Case> cases = {
      {"unknown template", 4, 3, {{"Ground"}, {"NoSuchTemplate"}, {"Ground"}}, "key '1.prefab'", 1},
      {"missing x", 4, 2, {{"Ground"}, {"Item", false}}, "key '1.x'", 1},
      {"length larger than the items", 4, 5, {{"Ground"}}, "key '1'", 1},
      {"no width", std::nullopt, 1, {{"Ground"}}, "key 'width'", 0},
      // Hostile documents: refused by name before anything recurses, overflows or loops.
      {"ten thousand nested documents",
       4,
       2,
       {{"Ground"}},
       "key '1': documents nested more than 8 deep",
       0,
       [](Root root) {
         const std::vector<std::uint8_t> deep = testsupport::NestedEmptyDocuments(10000);
         bson_t inner;
         // inner is only a view of deep's bytes, so deep must live until the append below has
         // copied them.
         ASSERT_TRUE(bson_init_static(&inner, deep.data(), deep.size()));
         bson_append_document(root.b, "1", -1, &inner);
       }},
      {"x beyond the float range", 4, 2, {{"Ground"}, {"Item", true, -3.5e38}}, "key '1.x'", 1},
      {"width of 1e300", 1e300, 1, {{"Ground"}}, "key 'width'", 0},
      {"a template the pool list does not hold (a screen)",
       4,
       2,
       {{"Ground"}, {"Panel"}},
       "'Panel' is not a pooled level template",
       1},
      {"length of 2147483647 with one item", 4, 2147483647, {{"Ground"}}, "key '1'", 1},
  };
  auto document = [](const Case& c) {
    return HandSection([&c](Root root) {
      bson_t* r = root.b;
      if (c.width) bson_append_double(r, "width", -1, *c.width);
      bson_append_int32(r, "length", -1, c.length);
      for (size_t i = 0; i < c.items.size(); ++i)
        AppendItem(r, std::to_string(i).c_str(), c.items[i].prefab, c.items[i].withX, c.items[i].x);
      if (c.more) c.more(root);
    });
  };
  // A template that exists but is no level template: the game must not place it.
  scene.UnpooledTemplate("Panel", R"({"layer": 5, "components": [{"type": "CountingItem"}]})");
  for (const Case& c : cases) {
    // Log lines of the case before would otherwise satisfy the checks of this one, as all cases
    // use the section name "Broken".
    engine::Log::ClearCaptured();
    items.clear();
    auto bytes = document(c);
    auto result = SectionPlacement::Place(bytes, "Broken", {0, -1}, items);
    EXPECT_FALSE(result.ok) << c.what;
    // A fault stops the placement but does not undo it: items placed earlier stay spawned.
    EXPECT_EQ(result.spawned, c.placedBefore) << c.what;
    EXPECT_TRUE(leveltest::LevelScene::Logged("LevelData/Broken")) << c.what << "\n"
                                                                   << leveltest::LevelScene::LogText();
    EXPECT_TRUE(leveltest::LevelScene::Logged(c.expectKey)) << c.what << "\n" << leveltest::LevelScene::LogText();
    // A half-loaded object is not left in the scene.
    EXPECT_EQ(scene.pool().inUseCount(), static_cast<int>(items.size()) + 0) << c.what;
    // Those leftovers go back before the next case, whose in-use count would otherwise include
    // them. The list is filled first so that the despawning does not walk the pool's own records
    // while changing them.
    std::vector<engine::GameObject*> spawned;
    scene.pool().SpawnedObjects(spawned);
    for (auto* go : spawned) scene.pool().Despawn(go);
  }
}

TEST_F(SectionPlacementTest, SortingOrdersComeFromTheDocumentOrStayAsInTheTemplate) {
  // The empty key in sortingOrder stands for the item's own object, and "Shadow" for its child of
  // that name. The second item gives no orders at all.
  auto bytes = scene.Section(
      "Sorted",
      {{"width", 4},
       {"items", {{{"prefab", "Sprite"}, {"sortingOrder", {{"", 7}, {"Shadow", 9}}}}, {{"prefab", "Sprite"}}}}});
  ASSERT_TRUE(SectionPlacement::Place(bytes, "Sorted", {0, -1}, items).ok);
  ASSERT_EQ(items.size(), 2u);
  auto orders = [](LevelItem* item) {
    std::vector<engine::SpriteRenderer*> r;
    item->gameObject().GetComponentsInChildren(r, true);
    std::vector<int> out;
    for (auto* sr : r) out.push_back(sr->sortingOrder());
    return out;
  };
  EXPECT_EQ(orders(items[0]), (std::vector<int>{7, 9}));
  // The values written in the Sprite template, untouched by the orders given to the first
  // instance.
  EXPECT_EQ(orders(items[1]), (std::vector<int>{1, 2}));

  // A document whose item has no "srLayer" but "srLayer" + its own object's name.
  auto named = HandSection([](Root root) {
    bson_t* r = root.b;
    bson_append_double(r, "width", -1, 4);
    bson_append_int32(r, "length", -1, 1);
    bson_t item;
    bson_append_document_begin(r, "0", -1, &item);
    bson_append_utf8(&item, "prefab", -1, "Sprite", -1);
    bson_append_int32(&item, "id", -1, 1);
    bson_append_int32(&item, "parent", -1, -1);
    bson_append_double(&item, "x", -1, 0);
    bson_append_double(&item, "y", -1, 0);
    // The key is "srLayer" followed directly by the object's name, here that of the Sprite
    // template.
    bson_append_int32(&item, "srLayerSprite", -1, 42);
    bson_append_document_end(r, &item);
  });
  items.clear();
  ASSERT_TRUE(SectionPlacement::Place(named, "Named", {0, -1}, items).ok);
  ASSERT_EQ(items.size(), 1u);
  // The item's own renderer takes 42; Shadow has no key in the document and keeps the template's
  // 2.
  EXPECT_EQ(orders(items[0]), (std::vector<int>{42, 2}));
}

// A run checks its sections when it loads them: a sound one is then placed without checking it
// again, a faulty one is left to be reported where it is placed, once, as before.
TEST_F(SectionPlacementTest, PreparedSectionsGiveTheirItemCountAndFaultsWaitForThePlacement) {
  const SectionResource good{"Three", scene.Section("Three", {{"width", 6},
                                                              {"items",
                                                               {{{"prefab", "Ground"}, {"x", 0}, {"y", 0}},
                                                                {{"prefab", "Item"}, {"x", 1}, {"y", 0}},
                                                                {{"prefab", "Item"}, {"x", 2}, {"y", 0}}}}})};
  // Drops whatever the scene logged so far, so the check for an empty log further down covers just
  // Prepare and the sound placement.
  engine::Log::ClearCaptured();
  EXPECT_EQ(SectionPlacement::Prepare(good), 3);
  // The mark is set on a const resource, so preparing a section leaves its constness intact for
  // the caller.
  EXPECT_TRUE(good.validated);
  auto result = SectionPlacement::Place(good, {0, -1}, items);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.spawned, 3);

  const SectionResource deep{"Deep", HandSection([](Root root) {
                               bson_t* r = root.b;
                               bson_append_double(r, "width", -1, 4);
                               bson_append_int32(r, "length", -1, 1);
                               // A hundred levels are enough here, well past the limit of 8 that
                               // the log line below names.
                               const std::vector<std::uint8_t> nested = testsupport::NestedEmptyDocuments(100);
                               bson_t inner;
                               ASSERT_TRUE(bson_init_static(&inner, nested.data(), nested.size()));
                               bson_append_document(r, "0", -1, &inner);
                             })};
  // A section without any bytes, the other way to be faulty.
  const SectionResource missing{"Missing", {}};
  for (const SectionResource* faulty : {&deep, &missing}) {
    // A faulty section counts as 0 items and stays unmarked, so Place still checks it and does not
    // rely on an earlier result.
    EXPECT_EQ(SectionPlacement::Prepare(*faulty), 0) << faulty->name;
    EXPECT_FALSE(faulty->validated) << faulty->name;
  }
  // Prepare must stay silent about both faulty sections; if it logged too, the same fault would be
  // reported twice.
  EXPECT_TRUE(engine::Log::Captured().empty()) << leveltest::LevelScene::LogText();
  items.clear();
  // The fault shows up only now, in the result and in the log, under the section's name.
  EXPECT_FALSE(SectionPlacement::Place(deep, {0, -1}, items).ok);
  EXPECT_TRUE(leveltest::LevelScene::Logged("LevelData/Deep")) << leveltest::LevelScene::LogText();
  EXPECT_TRUE(leveltest::LevelScene::Logged("nested more than 8 deep")) << leveltest::LevelScene::LogText();
}

}  // namespace
