/*
 * Builds whole sets of generated game content and checks them against each other and against the
 * rules of the forest. The first fixture prepares three contents once for its suite, two from one
 * seed and one from the next seed, and its cases compare them mesh by mesh, texture by texture and
 * sound by sound. A parameterised suite prepares its own content per seed and measures the forest
 * plan against the terrain heights. The last case needs no generated content: it puts four trees
 * in a small world and checks which mesh each one shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/ChosenValues.h"
#include "content/ForestDetail.h"
#include "content/GameContent.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"

namespace acorn {
namespace {

// Floats are compared exactly, without a tolerance: the same seed runs the same arithmetic, so
// even a tiny difference means the run was not repeatable.
bool SameSpot(const ForestSpot& a, const ForestSpot& b) {
  return a.position == b.position && a.yaw == b.yaw && a.scale == b.scale && a.variant == b.variant;
}

// Order counts as well as content: spots are matched by index, so the same trees listed in another
// order make a different plan.
bool SamePlan(const ForestPlan& a, const ForestPlan& b) {
  auto sameSpots = [](const std::vector<ForestSpot>& x, const std::vector<ForestSpot>& y) {
    // The sizes must match first, since the loop indexes both lists by the length of one.
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
      if (!SameSpot(x[i], y[i])) return false;
    return true;
  };
  if (a.ponds.size() != b.ponds.size()) return false;
  for (size_t i = 0; i < a.ponds.size(); ++i)
    if (a.ponds[i].centre != b.ponds[i].centre || a.ponds[i].radius != b.ponds[i].radius)
      return false;
  return sameSpots(a.houses, b.houses) && sameSpots(a.trees, b.trees) &&
         sameSpots(a.rocks, b.rocks) && a.playerStart == b.playerStart;
}

// Drops the height, so that distances are measured along the ground. The result's y holds the
// world's z, which is why later calls pass start.y where a z is wanted.
glm::vec2 Flat(const glm::vec3& p) {
  return {p.x, p.z};
}

// Two runs' worth of content from the forest's seed, and one from another seed: made once for
// all cases, since each takes a noticeable fraction of a second.
class GameContentTest : public ::testing::Test {
 protected:
  // Runs once before the first case of the suite, not before each case, so what it makes has to
  // live in static members.
  static void SetUpTestSuite() {
    first_ = Make(chosen::kForestSeed);
    second_ = Make(chosen::kForestSeed);
    // A neighbouring seed: a change of one must already be enough to give another forest.
    other_ = Make(chosen::kForestSeed + 1);
  }
  // Frees the contents when the suite ends; otherwise the static pointers would hold them until
  // the program exits.
  static void TearDownTestSuite() {
    first_.reset();
    second_.reset();
    other_.reset();
  }
  // Makes the content in one go. The log lives only until the return, so it serves the Prepare
  // call and nothing after it.
  static std::unique_ptr<GameContent> Make(uint32_t seed) {
    auto content = std::make_unique<GameContent>(seed);
    platform::Log log;
    content->Prepare(log);
    return content;
  }

  // Static because the test framework builds a new fixture object for each case, and members of
  // the object would be lost between them.
  static std::unique_ptr<GameContent> first_, second_, other_;
};
std::unique_ptr<GameContent> GameContentTest::first_;
std::unique_ptr<GameContent> GameContentTest::second_;
std::unique_ptr<GameContent> GameContentTest::other_;

TEST_F(GameContentTest, TheSameSeedGivesTheSameForestMeshesTexturesAndSounds) {
  EXPECT_TRUE(SamePlan(first_->plan(), second_->plan()));
  // The snow terrain and the water disc are added by their constants, so that the loop compares
  // them along with the library's own meshes.
  std::vector<std::string> meshes = first_->library().MeshNames();
  meshes.push_back(kSnowTerrainMesh);
  meshes.push_back(kWaterDiscMesh);
  for (const std::string& name : meshes) {
    SCOPED_TRACE(name);
    platform::MeshRef a = first_->Mesh(name), b = second_->Mesh(name);
    // An assertion that stops the case, since a null reference would be dereferenced on the next
    // line.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->data->positions, b->data->positions);
    EXPECT_EQ(a->data->indices, b->data->indices);
    EXPECT_EQ(a->data->colors, b->data->colors);
    EXPECT_EQ(a->data->uvs, b->data->uvs);
  }
  std::vector<std::string> textures = first_->library().TextureNames();
  textures.push_back(kSnowyLeavesTexture);
  for (const std::string& name : textures) {
    SCOPED_TRACE(name);
    platform::TextureRef a = first_->Texture(name), b = second_->Texture(name);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->image->rgba, b->image->rgba);
  }
  // Stops here on a difference in size, because the loop reads both lists with one index.
  ASSERT_EQ(first_->effects().size(), second_->effects().size());
  for (size_t i = 0; i < first_->effects().size(); ++i)
    EXPECT_EQ(first_->effects()[i]->samples, second_->effects()[i]->samples) << i;
  ASSERT_EQ(first_->seasonTracks().size(), 2u);
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(first_->seasonTracks()[i]->samples, second_->seasonTracks()[i]->samples) << i;
}

// As a window's start-up makes it: the start part before the first frame, then the rest a
// piece at a time between frames. The share done only grows, to 1, and the content is the
// same as made at once.
TEST_F(GameContentTest, MadeInPiecesItIsTheSameContentAsMadeAtOnce) {
  GameContent pieces(chosen::kForestSeed);
  platform::Log log;
  std::vector<std::string> lines;
  // The sink copies each line into a string, since a string_view does not own its text. The lines
  // are counted at the end of the case.
  log.AddSink([&](std::string_view line) { lines.emplace_back(line); });
  // With 0.0 as the second argument a call does a single piece, which the exact count of calls
  // further down relies on.
  EXPECT_EQ(pieces.PrepareSome(log, 0.0), 0.0f) << "the first piece is the start part";
  ASSERT_TRUE(pieces.started());
  EXPECT_FALSE(pieces.prepared());
  EXPECT_TRUE(SamePlan(pieces.plan(), first_->plan()));
  EXPECT_TRUE(pieces.effects().empty());
  EXPECT_TRUE(pieces.seasonTracks().empty());
  EXPECT_EQ(pieces.Mesh("terrain"), nullptr) << "not shared before the last piece";
  // Counted before the title sprite is drawn, so this number still includes it; the expected
  // number of calls therefore uses icons - 1.
  const size_t icons = pieces.library().IconsLeft();
  EXPECT_GT(icons, 50u);
  // A sprite asked for before its piece is drawn at once, and its piece is skipped.
  const std::string title = pieces.library().Sprites().title.at(0);
  ASSERT_NE(pieces.library().Sprite(title), nullptr);
  EXPECT_EQ(pieces.library().Sprite(title)->rgba, first_->library().Sprite(title)->rgba);

  float share = 0.0f;
  int calls = 0;
  // The limit of 500 calls ends the loop if the content never reports itself prepared, so the case
  // fails instead of hanging.
  while (!pieces.prepared() && calls < 500) {
    const float next = pieces.PrepareSome(log, 0.0);
    // Strictly greater: each piece must move the share on, so a call that did nothing would fail
    // here.
    EXPECT_GT(next, share);
    share = next;
    ++calls;
  }
  ASSERT_TRUE(pieces.prepared());
  EXPECT_EQ(share, 1.0f);
  // The start call was made before the counter, so it is not in the sum. With 20 textures and 60
  // icons, for example, the sum is 20 + 59 + 2 season tracks + 1 for the effects + 1 for the
  // sharing = 83 calls.
  EXPECT_EQ(calls, static_cast<int>(first_->library().TextureNames().size() + icons - 1) + 2 + 2)
      << "a piece per texture, icon not yet drawn and season track, one the effects and one "
         "the sharing";
  for (const std::string& name : first_->library().SpriteNames()) {
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix. Sprites with these two prefixes are left out of the comparison.
    if (name.rfind("advice_", 0) == 0 || name.rfind("quest_help_", 0) == 0) continue;
    ASSERT_NE(pieces.library().Sprite(name), nullptr) << name;
    EXPECT_EQ(pieces.library().Sprite(name)->rgba, first_->library().Sprite(name)->rgba) << name;
  }
  ASSERT_EQ(pieces.effects().size(), first_->effects().size());
  for (size_t i = 0; i < pieces.effects().size(); ++i)
    EXPECT_EQ(pieces.effects()[i]->samples, first_->effects()[i]->samples) << i;
  // A call after the end must still answer 1. It comes before the log lines are counted, so
  // finishing a second time would show up there as a second summary line.
  EXPECT_EQ(pieces.PrepareSome(log, 0.0), 1.0f);

  for (const char* name : {"terrain", "tree_0_crown_snow", "squirrel_body"}) {
    ASSERT_TRUE(pieces.Mesh(name)) << name;
    EXPECT_EQ(pieces.Mesh(name)->data->colors, first_->Mesh(name)->data->colors) << name;
  }
  std::vector<std::string> textures = first_->library().TextureNames();
  textures.push_back(kSnowyLeavesTexture);
  // The extra one stands for the snowy leaves, appended to the list by hand just above.
  ASSERT_EQ(pieces.library().TextureNames().size() + 1, textures.size());
  for (const std::string& name : textures) {
    ASSERT_TRUE(pieces.Texture(name)) << name;
    EXPECT_EQ(pieces.Texture(name)->image->rgba, first_->Texture(name)->image->rgba) << name;
  }
  ASSERT_EQ(pieces.seasonTracks().size(), 2u);
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(pieces.seasonTracks()[i]->samples, first_->seasonTracks()[i]->samples) << i;
  // Matches just the beginning of the line, so whatever follows it may differ from run to run.
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.rfind("Game content made in ", 0) == 0; }),
      1);
  EXPECT_GT(pieces.prepareMs(), 0.0);
}

TEST_F(GameContentTest, AnotherSeedGrowsAnotherForest) {
  EXPECT_FALSE(SamePlan(first_->plan(), other_->plan()));
  // The terrain is checked apart from the plan, so a seed that moved the trees but left the hills
  // alone would fail.
  EXPECT_NE(first_->Mesh("terrain")->data->positions, other_->Mesh("terrain")->data->positions);
}

TEST_F(GameContentTest, LookupsShareOneObjectPerNameAndRefuseUnknownNames) {
  // Compares the references, not the mesh data: two lookups of one name must lead to the same
  // object, not to equal copies.
  EXPECT_EQ(first_->Mesh("nest"), first_->Mesh("nest"));
  EXPECT_EQ(first_->Texture("bark"), first_->Texture("bark"));
  EXPECT_EQ(first_->Mesh("no such mesh"), nullptr);
  EXPECT_EQ(first_->Texture("no such texture"), nullptr);
  EXPECT_GT(first_->prepareMs(), 0.0);
}

TEST_F(GameContentTest, WinterCoversTheGroundAndTheLeavesWithSnow) {
  const auto& summer = first_->Mesh("terrain")->data->colors;
  const auto& winter = first_->Mesh(kSnowTerrainMesh)->data->colors;
  ASSERT_EQ(summer.size(), winter.size());
  EXPECT_EQ(first_->Mesh("terrain")->data->positions,
            first_->Mesh(kSnowTerrainMesh)->data->positions)
      << "the snow lies on the same hills";
  // Looks at every 97th vertex as a sample. The sums run from 0 to 3 for colours within 0 to 1, so
  // snow must average above 0.8 a channel and summer ground below 0.6.
  for (size_t i = 0; i < winter.size(); i += 97) {
    EXPECT_GT(winter[i].r + winter[i].g + winter[i].b, 2.4f);
    EXPECT_LT(summer[i].r + summer[i].g + summer[i].b, 1.8f);
  }
  const platform::Image& leaves = *first_->Texture("leaves")->image;
  const platform::Image& snowy = *first_->Texture(kSnowyLeavesTexture)->image;
  ASSERT_EQ(leaves.rgba.size(), snowy.rgba.size());
  double green = 0, white = 0;
  // Four bytes a pixel. Alpha must match exactly, while red, green and blue are added up over the
  // whole image to compare brightness.
  for (size_t i = 0; i < leaves.rgba.size(); i += 4) {
    EXPECT_EQ(leaves.rgba[i + 3], snowy.rgba[i + 3]) << "the same leaf shapes";
    green += leaves.rgba[i] + leaves.rgba[i + 1] + leaves.rgba[i + 2];
    white += snowy.rgba[i] + snowy.rgba[i + 1] + snowy.rgba[i + 2];
  }
  // Compares totals, not pixels: if summer leaves average 60 a channel, the snowy ones must
  // average above 90.
  EXPECT_GT(white, green * 1.5);

  for (size_t i = 0; i < first_->library().Trees().size(); ++i) {
    for (std::string part : {"_crown", "_crown_low"}) {
      // For i = 0 this gives "tree_0_crown" and then "tree_0_crown_low"; the winter mesh has the
      // same name with kSnowSuffix added.
      std::string name = "tree_" + std::to_string(i) + part;
      SCOPED_TRACE(name);
      platform::MeshRef snowy = first_->Mesh(name + kSnowSuffix);
      ASSERT_TRUE(snowy);
      EXPECT_EQ(snowy->data->positions, first_->Mesh(name)->data->positions);
      // Without this an empty colour list would let the loop below pass without checking a single
      // vertex.
      ASSERT_EQ(snowy->data->colors.size(), snowy->data->positions.size());
      for (const glm::vec4& c : snowy->data->colors)
        EXPECT_GT(c.r + c.g + c.b, 2.1f);
    }
  }
}

// The rules the wood is laid out by, on the forest's own seed and on a few others.
class ForestPlanRules : public ::testing::TestWithParam<uint32_t> {};

TEST_P(ForestPlanRules, HousesTreesAndRocksKeepTheirDistances) {
  auto content = std::make_unique<GameContent>(GetParam());
  platform::Log log;
  content->Prepare(log);
  const ForestPlan& plan = content->plan();
  const TerrainHeights& ground = content->library().Terrain();
  // Distance from the middle of the ground to its edge: n columns have n - 1 gaps. With 5 columns
  // 2 apart it is 4 * 2 * 0.5 = 4. It is used for x and z alike.
  float half = (ground.columns - 1) * ground.spacing * 0.5f;

  // Stops the case on a wrong count, as houses.front() is read further down.
  ASSERT_EQ(plan.houses.size(), 5u);
  EXPECT_GE(plan.trees.size(), 150u);
  EXPECT_LE(plan.trees.size(), 200u);
  EXPECT_GE(plan.rocks.size(), 20u);
  EXPECT_EQ(plan.ponds.size(), ground.ponds.size());

  // A spot may sink into the ground by up to sinkAtMost but hardly float: on ground at height 3
  // with 0.5 allowed, y must lie between 2.5 and 3.01. It must also lie inside the terrain's
  // edges.
  auto onGround = [&](const ForestSpot& s, float sinkAtMost) {
    float h = ground.HeightAt(s.position.x, s.position.z);
    EXPECT_LE(s.position.y, h + 0.01f);
    EXPECT_GE(s.position.y, h - sinkAtMost);
    EXPECT_LT(std::abs(s.position.x), half);
    EXPECT_LT(std::abs(s.position.z), half);
  };
  for (size_t i = 0; i < plan.houses.size(); ++i) {
    onGround(plan.houses[i], 0.5f);
    // Stopping j below i visits each pair once and never measures a house against itself.
    for (size_t j = 0; j < i; ++j)
      EXPECT_GT(glm::distance(Flat(plan.houses[i].position), Flat(plan.houses[j].position)), 25.0f);
  }
  for (size_t i = 0; i < plan.trees.size(); ++i) {
    const ForestSpot& tree = plan.trees[i];
    onGround(tree, 0.5f);
    // The variant is an index into the library's trees, so it must stay within that list.
    EXPECT_GE(tree.variant, 0);
    EXPECT_LT(tree.variant, static_cast<int>(content->library().Trees().size()));
    for (const ForestSpot& house : plan.houses)
      EXPECT_GE(glm::distance(Flat(tree.position), Flat(house.position)), chosen::kHouseClearing);
    for (const PondHollow& pond : ground.ponds)
      EXPECT_GT(glm::distance(Flat(tree.position), pond.centre), pond.radius);
    // Each pair once again; with 200 trees that makes 200 * 199 / 2 = 19900 distances.
    for (size_t j = 0; j < i; ++j)
      EXPECT_GE(glm::distance(Flat(tree.position), Flat(plan.trees[j].position)),
                chosen::kTreeSpacing);
  }
  for (const ForestSpot& rock : plan.rocks)
    onGround(rock, 0.5f);
  for (const PondWater& water : plan.ponds)
    EXPECT_GT(water.centre.y, ground.HeightAt(water.centre.x, water.centre.z));

  glm::vec2 start = Flat(plan.playerStart);
  EXPECT_LT(glm::length(start), 45.0f) << "the squirrel wakes in the middle of the wood";
  EXPECT_LT(glm::distance(start, Flat(plan.houses.front().position)), 12.0f);
  EXPECT_NEAR(plan.playerStart.y, ground.HeightAt(start.x, start.y), 0.2f);
  for (const PondHollow& pond : ground.ponds)
    EXPECT_GT(glm::distance(start, pond.centre), pond.radius);

  // Items may lie where the squirrel wakes, never in a trunk, a rock, a house or a pond.
  EXPECT_TRUE(plan.IsOpenGround(start.x, start.y, 1.0f));
  // Pointers keep the braced list from copying the three vectors.
  for (const std::vector<ForestSpot>* spots : {&plan.trees, &plan.rocks, &plan.houses}) {
    for (const ForestSpot& s : *spots) {
      EXPECT_GT(s.footprint, 0.2f);
      EXPECT_FALSE(plan.IsOpenGround(s.position.x, s.position.z, 0.0f));
      // The point lies 0.3 beyond the footprint but asks for 0.5 of room. With a footprint of 1 it
      // is 1.3 from the centre, short of the 1.5 needed, so it must be refused.
      EXPECT_FALSE(plan.IsOpenGround(s.position.x + s.footprint + 0.3f, s.position.z, 0.5f));
    }
  }
  for (const PondWater& water : plan.ponds)
    EXPECT_FALSE(plan.IsOpenGround(water.centre.x, water.centre.z, 0.0f));
}

// Without this the parameterised case would have no seeds to run with. Each value added costs one
// more full preparation.
INSTANTIATE_TEST_SUITE_P(Seeds, ForestPlanRules,
                         ::testing::Values(chosen::kForestSeed, 1u, 2u, 99u, 123456u));

TEST(ForestDetail, NearTreesShowEveryLimbFarTreesTheCoarseMeshAndTheBiasMovesTheLine) {
  platform::World world;
  // These two meshes stay empty, as the case only asks which object a renderer points to.
  auto full = std::make_shared<platform::Mesh>();
  auto low = std::make_shared<platform::Mesh>();
  auto& detail = world.Create("Trees").AddComponent<ForestDetail>();
  detail.detailDistance = 40.0f;
  std::vector<platform::MeshRenderer*> renderers;
  // Distances from the eye, which sits at the origin: two of them lie one unit either side of the
  // line at 40.
  for (float x : {10.0f, 39.0f, 41.0f, 70.0f}) {
    platform::GameObject& tree = world.Create("Tree");
    tree.transform().SetPosition({x, 0.0f, 0.0f});
    auto& r = tree.AddComponent<platform::MeshRenderer>(nullptr, nullptr);
    detail.Add(r, full, low);
    renderers.push_back(&r);
  }
  struct Case {
    float bias;
    std::vector<bool> detailed;
  };
  // The line lies at 40 times the bias: 2 moves it to 80, past every tree, and 0.5 to 20, short of
  // the one at 39. A bias of 0 must act like 1. The rows run on the same component, so trees have
  // to switch in both directions.
  for (const Case& c :
       {Case{1.0f, {true, true, false, false}}, Case{2.0f, {true, true, true, true}},
        Case{0.5f, {true, false, false, false}}, Case{0.0f, {true, true, false, false}}}) {
    SCOPED_TRACE(c.bias);
    detail.Refresh(glm::vec3(0.0f), c.bias);
    for (size_t i = 0; i < renderers.size(); ++i)
      EXPECT_EQ(renderers[i]->mesh == full, c.detailed[i]) << i;
  }
}

}  // namespace
}  // namespace acorn
