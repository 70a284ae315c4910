/*
 * Builds asset libraries from fixed settings and checks that they come out the same for the same
 * seed, can be searched by name, count themselves correctly, and hold the same images whether
 * these are made at once or later. One library with seed 42 is built before the suite's first test
 * and shared through a static pointer as the reference. Tests that need another seed, thread count
 * or setting build a library of their own and compare it with the shared one. The shared build's
 * log lines are kept beside it, so a test that runs later can still check what was reported.
 */
#include "content/AssetLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace acorn {
namespace {

// Compares exactly, with no tolerance: one coordinate off by a rounding error makes two meshes
// unequal, which is what a same-seed check needs.
bool SameMesh(const platform::MeshData& a, const platform::MeshData& b) {
  return a.positions == b.positions && a.normals == b.normals && a.uvs == b.uvs &&
         a.colors == b.colors && a.indices == b.indices;
}

class AssetLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    AssetSettings settings;
    settings.seed = 42;
    // Build returns a smart pointer; release() hands the object over to the raw static pointer, so
    // TearDownTestSuite has to delete it.
    library_ = AssetLibrary::Build(settings, [](const std::string& line) {
                 log_.push_back(line);
               }).release();
  }
  static void TearDownTestSuite() {
    delete library_;
    library_ = nullptr;
  }
  static AssetLibrary* library_;
  // Holds lines from the shared build alone. Tests that build another library pass no logger or a
  // local one, so the count of one checked further down does not depend on the order of the tests.
  static std::vector<std::string> log_;
};

AssetLibrary* AssetLibraryTest::library_ = nullptr;
std::vector<std::string> AssetLibraryTest::log_;

// Built again on one thread, so the check also covers the painting threads.
TEST_F(AssetLibraryTest, SameSeedGivesIdenticalAssets) {
  AssetSettings settings;
  settings.seed = 42;
  settings.threads = 1;
  auto again = AssetLibrary::Build(settings);
  // The name lists are asserted before the loops because the loops dereference lookups in both
  // libraries. A name that one of them lacks would give a null pointer there.
  ASSERT_EQ(again->MeshNames(), library_->MeshNames());
  ASSERT_EQ(again->TextureNames(), library_->TextureNames());
  ASSERT_EQ(again->SpriteNames(), library_->SpriteNames());
  for (const std::string& name : library_->MeshNames()) {
    EXPECT_TRUE(SameMesh(*again->Mesh(name), *library_->Mesh(name))) << name;
  }
  for (const std::string& name : library_->TextureNames()) {
    EXPECT_EQ(again->Texture(name)->rgba, library_->Texture(name)->rgba) << name;
  }
  for (const std::string& name : library_->SpriteNames()) {
    EXPECT_EQ(again->Sprite(name)->rgba, library_->Sprite(name)->rgba) << name;
  }
  EXPECT_EQ(again->Terrain().heights, library_->Terrain().heights);
}

TEST_F(AssetLibraryTest, AnotherSeedGivesAnotherForest) {
  AssetSettings settings;
  settings.seed = 43;
  auto other = AssetLibrary::Build(settings);
  EXPECT_NE(other->Terrain().heights, library_->Terrain().heights);
  // Names depend on the variant number and not on the seed, so the same name exists in both
  // libraries and only the content differs.
  EXPECT_FALSE(SameMesh(*other->Mesh("tree_0_crown"), *library_->Mesh("tree_0_crown")));
  EXPECT_NE(other->Texture("bark")->rgba, library_->Texture("bark")->rgba);
}

TEST_F(AssetLibraryTest, LooksUpByNameAndRefusesUnknownNames) {
  EXPECT_NE(library_->Mesh("squirrel_body"), nullptr);
  EXPECT_NE(library_->Mesh("terrain"), nullptr);
  EXPECT_NE(library_->Texture("leaves"), nullptr);
  EXPECT_NE(library_->Sprite("hud_health"), nullptr);
  EXPECT_EQ(library_->Mesh("no_such_mesh"), nullptr);
  EXPECT_EQ(library_->Texture("hud_health"), nullptr);  // a sprite is not a texture
  EXPECT_EQ(library_->Sprite(""), nullptr);
  // These lists hold texture names, not images. Each name has to resolve, or a skin would point at
  // nothing.
  for (const auto* list : {&library_->Textures().skinBody, &library_->Textures().skinWings,
                           &library_->Textures().frostBody, &library_->Textures().frostWings}) {
    for (const std::string& name : *list)
      EXPECT_NE(library_->Texture(name), nullptr) << name;
  }
}

TEST_F(AssetLibraryTest, ReportsWhatItBuiltAndHowLong) {
  const AssetStats& stats = library_->Stats();
  EXPECT_EQ(stats.meshCount, library_->MeshNames().size());
  EXPECT_EQ(stats.textureCount, library_->TextureNames().size());
  EXPECT_EQ(stats.spriteCount, library_->SpriteNames().size());
  // Counted again from the meshes themselves, so the reported total is checked against the data
  // and not against another counter.
  size_t triangles = 0;
  for (const std::string& name : library_->MeshNames()) {
    triangles += library_->Mesh(name)->TriangleCount();
  }
  EXPECT_EQ(stats.triangleCount, triangles);
  EXPECT_GT(stats.totalMs, 0.0);
  // The total may be longer than its three parts together, but not shorter. The tiny slack absorbs
  // rounding when the parts are added.
  EXPECT_GE(stats.totalMs, stats.meshMs + stats.textureMs + stats.spriteMs - 1e-6);
  ASSERT_EQ(log_.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the line begins with this text.
  EXPECT_EQ(log_[0].rfind("Assets built in ", 0), 0u) << log_[0];
  EXPECT_NE(log_[0].find(std::to_string(stats.spriteCount) + " sprites"), std::string::npos);
}

// The advice and quest-help pictures wait for their first lookup (the window's pass asks for
// them from the frame loop, a test from any thread): drawn once, as the sprite library draws
// them, and listed from the start.
TEST_F(AssetLibraryTest, PicturesAreDrawnOnceOnTheirFirstLookup) {
  AssetSettings settings;
  settings.seed = 42;
  std::vector<std::string> log;
  auto library = AssetLibrary::Build(settings, [&](const std::string& l) { log.push_back(l); });
  const SpriteLists& lists = library->Sprites();
  ASSERT_EQ(lists.advice.size(), static_cast<size_t>(SpriteLibrary::kAdviceCount));
  // The log line has to name this sum as not drawn yet, while SpriteNames and the sprite count
  // already include these pictures.
  const size_t later = lists.advice.size() + lists.questHelp1.size() + lists.questHelp2.size();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("(" + std::to_string(later) + " not drawn yet)"), std::string::npos)
      << log[0];
  EXPECT_EQ(library->SpriteNames(), library_->SpriteNames());
  EXPECT_EQ(library->Stats().spriteCount, library->SpriteNames().size());

  const std::string& name = lists.questHelp2.back();
  // Each thread writes its own slot, so the two writes do not race, and the slots are read only
  // after join().
  const platform::Image* seen[2] = {};
  std::thread other([&] { seen[1] = library->Sprite(name); });
  seen[0] = library->Sprite(name);
  other.join();
  ASSERT_NE(seen[0], nullptr);
  // Equal pointers, not just equal pixels: both threads must get the one stored image, whichever
  // of them came first.
  EXPECT_EQ(seen[0], seen[1]) << "drawn once";
  EXPECT_EQ(library->Sprite(name), seen[0]);
  // Draws the same picture a second time straight from its job, to show that waiting for the
  // lookup does not change the pixels.
  for (const SpriteJob& job : SpriteLibrary::BuildIconsFirst().pictures) {
    if (job.name != name) continue;
    EXPECT_EQ(job.draw().rgba, seen[0]->rgba);
  }
  EXPECT_EQ(seen[0]->width, SpriteLibrary::kPictureWidth);
}

// Textures left for later are painted one at a time, the same as painted at once.
TEST_F(AssetLibraryTest, TexturesLeftForLaterArePaintedOneAtATime) {
  AssetSettings settings;
  settings.seed = 42;
  settings.picturesLater = true;
  auto library = AssetLibrary::Build(settings);
  const size_t all = library_->TextureNames().size();
  EXPECT_EQ(library->TexturesLeft(), all);
  EXPECT_TRUE(library->TextureNames().empty());
  EXPECT_NE(library->Mesh("terrain"), nullptr) << "the meshes are there from the start";
  ASSERT_TRUE(library->PaintNextTexture());
  EXPECT_EQ(library->TexturesLeft(), all - 1);
  EXPECT_EQ(library->TextureNames().size(), 1u);
  // This has to finish all that is left, not a fixed number. After it the one-at-a-time call
  // reports false, as there is nothing more to paint.
  library->PaintTextures(2);
  EXPECT_EQ(library->TexturesLeft(), 0u);
  EXPECT_FALSE(library->PaintNextTexture());
  ASSERT_EQ(library->TextureNames(), library_->TextureNames());
  for (const std::string& name : library_->TextureNames())
    EXPECT_EQ(library->Texture(name)->rgba, library_->Texture(name)->rgba) << name;
  EXPECT_EQ(library->Stats().textureCount, all);
}

TEST_F(AssetLibraryTest, BuildsTheAskedNumberOfVariants) {
  AssetSettings settings;
  // Variants are numbered from 0, so two trees give tree_0 and tree_1 and no tree_2, and one rock
  // gives rock_0 alone.
  settings.treeVariants = 2;
  settings.rockVariants = 1;
  // The number of samples is per side of the square terrain: 9 by 9 gives the 81 heights expected
  // below.
  settings.terrain.samples = 9;
  auto small = AssetLibrary::Build(settings);
  EXPECT_EQ(small->Trees().size(), 2u);
  EXPECT_NE(small->Mesh("tree_1_crown_low"), nullptr);
  EXPECT_EQ(small->Mesh("tree_2_trunk"), nullptr);
  EXPECT_NE(small->Mesh("rock_0"), nullptr);
  EXPECT_EQ(small->Mesh("rock_1"), nullptr);
  EXPECT_EQ(small->Terrain().heights.size(), 81u);
}

}  // namespace
}  // namespace acorn
