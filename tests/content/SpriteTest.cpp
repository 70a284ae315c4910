/*
 * Builds the sprite set once for the suite, then checks its name lists against its pictures. Find
 * links the two: the lists hold only names, so a name counts as good when a picture carries it.
 * Other tests pin the list order, require the HUD icons, and read the RGBA bytes to show that
 * pictures are visibly drawn and not copies of one another. The tests share the set through a
 * static pointer and only read it.
 */
#include "content/sprites/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/textures/SkinCatalogue.h"

namespace acorn {
namespace {

class SpriteLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { set_ = new SpriteSet(SpriteLibrary::Build()); }
  static void TearDownTestSuite() {
    delete set_;
    set_ = nullptr;
  }
  // Returns the first picture with this name, or null when there is none. The pointer reaches into
  // set_->images, so it is valid only until the suite is torn down.
  static const platform::Image* Find(const std::string& name) {
    for (const platform::Image& image : set_->images) {
      if (image.name == name) return &image;
    }
    return nullptr;
  }
  static SpriteSet* set_;
};

SpriteSet* SpriteLibraryTest::set_ = nullptr;

TEST_F(SpriteLibraryTest, EveryWindowListIsCompleteAndResolves) {
  const SpriteLists& l = set_->lists;
  // Pairs a pointer to each list, which avoids a copy, with the size it must have. The key only
  // labels failures.
  const std::map<std::string, std::pair<const std::vector<std::string>*, size_t>> lists = {
      {"pick", {&l.pick, 2}},
      {"special", {&l.special, 8}},
      {"childSpecial", {&l.childSpecial, 2}},
      {"childNeeds", {&l.childNeeds, 8}},
      {"seasons", {&l.seasons, 2}},
      {"skins", {&l.skins, static_cast<size_t>(kSkinCount)}},
      {"advice", {&l.advice, static_cast<size_t>(SpriteLibrary::kAdviceCount)}},
      {"questHelp1", {&l.questHelp1, static_cast<size_t>(SpriteLibrary::kQuestHelpCount)}},
      {"questHelp2", {&l.questHelp2, static_cast<size_t>(SpriteLibrary::kQuestHelpCount)}},
      {"joystick", {&l.joystick, 2}},
  };
  for (const auto& [listName, entry] : lists) {
    SCOPED_TRACE(listName);
    // Checked apart from the names, because a list that lost an entry would still resolve in full.
    EXPECT_EQ(entry.first->size(), entry.second);
    for (const std::string& name : *entry.first)
      EXPECT_NE(Find(name), nullptr) << name;
  }
  for (const std::string& name : l.hud)
    EXPECT_NE(Find(name), nullptr) << name;
}

// Sampled positions are enough to catch a shift: a name inserted at the front of special would
// fail the checks at 0, 3 and 7 together.
TEST_F(SpriteLibraryTest, ListsKeepTheGameOrder) {
  const SpriteLists& l = set_->lists;
  EXPECT_EQ(l.pick[0], "pick_pick");
  EXPECT_EQ(l.pick[1], "pick_drop");
  EXPECT_EQ(l.special[0], "special_enter_home");
  EXPECT_EQ(l.special[3], "special_family_create");
  EXPECT_EQ(l.special[7], "special_snow_heap");
  EXPECT_EQ(l.childSpecial[1], "child_special_drink");
  EXPECT_EQ(l.childNeeds[0], "child_need_acorn");
  EXPECT_EQ(l.childNeeds[5], "child_need_badger");
  EXPECT_EQ(l.childNeeds[7], "child_need_drink");
  EXPECT_EQ(l.seasons[1], "season_winter");
  EXPECT_EQ(l.advice[9], "advice_mroom_bad");
  EXPECT_EQ(l.advice[16], "advice_digg");
  EXPECT_EQ(l.questHelp1[22], "quest_help_22_a");
  EXPECT_EQ(l.questHelp2[0], "quest_help_00_b");
  for (int skin = 0; skin < kSkinCount; ++skin) {
    EXPECT_EQ(l.skins[skin], "skin_" + std::string(SkinLooks()[skin].id));
  }
}

TEST_F(SpriteLibraryTest, HudHasEveryControlIcon) {
  std::set<std::string> hud(set_->lists.hud.begin(), set_->lists.hud.end());
  for (const char* name :
       {"hud_health", "hud_hunger", "hud_sleep", "hud_experience", "hud_freeze", "hud_money",
        "hud_corn", "hud_attack", "hud_jump", "hud_eat", "hud_menu", "hud_quest_help",
        "hud_quest_cancel", "hud_child_call", "hud_child_uncall", "hud_child_eat"}) {
    EXPECT_EQ(hud.count(name), 1u) << name;
  }
}

TEST_F(SpriteLibraryTest, NamesAreUniqueAndEveryPictureShowsSomething) {
  std::set<std::string> names;
  for (const platform::Image& image : set_->images) {
    SCOPED_TRACE(image.name);
    EXPECT_TRUE(names.insert(image.name).second) << "duplicate";
    ASSERT_FALSE(image.Empty());
    // Four bytes per pixel; this also keeps the reads up to i + 3 below inside the buffer.
    ASSERT_EQ(image.rgba.size(), static_cast<size_t>(image.width) * image.height * 4);
    std::set<uint32_t> colours;
    size_t visible = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
      // Colour stored under zero alpha is invisible, so it counts neither as coverage nor as
      // variety.
      if (image.rgba[i + 3] == 0) continue;
      ++visible;
      colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    }
    // More than a twentieth of the pixels must show: a 64 by 64 picture has 4096, and 4096 / 20 is
    // 204, so it needs 205.
    EXPECT_GT(visible, image.rgba.size() / 4 / 20);
    EXPECT_GT(colours.size(), 1u);  // more than a flat patch
  }
}

uint64_t Fingerprint(const std::vector<uint8_t>& bytes) {  // FNV-1a
  uint64_t hash = 1469598103934665603ull;
  for (uint8_t b : bytes)
    hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

TEST_F(SpriteLibraryTest, PicturesDifferFromEachOther) {
  // No two advice, quest-help, skin, need or special pictures are the same drawing.
  std::set<uint64_t> seen;
  const SpriteLists& l = set_->lists;
  // One set spans all six lists, so a skin picture that repeats an advice picture fails too. Only
  // pixel bytes are hashed, so a copy under another name is still caught.
  for (const auto* list :
       {&l.advice, &l.questHelp1, &l.questHelp2, &l.skins, &l.childNeeds, &l.special}) {
    for (const std::string& name : *list) {
      EXPECT_TRUE(seen.insert(Fingerprint(Find(name)->rgba)).second) << name;
    }
  }
}

}  // namespace
}  // namespace acorn
