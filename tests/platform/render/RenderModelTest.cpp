/*
 * Checks the state that drawing relies on, without comparing any picture: sharing of materials,
 * camera projection, the life of particles and the lists kept by RenderSystem. Components are
 * added to objects in a World, changed through their fields and read back through getters.
 * Particle time is advanced either by calling Simulate directly or by stepping the world.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

using namespace platform;

TEST(RenderMaterials, InstanceOnFirstAccessSharedUntilThen) {
  World world;
  auto crownMaterial = std::make_shared<Material>("Crown", ShaderKind::LitCutout);
  crownMaterial->SetFloat(Material::kCutout, 0.1f);
  auto& a = world.Create("crownA").AddComponent<MeshRenderer>(nullptr, crownMaterial);
  auto& b = world.Create("crownB").AddComponent<MeshRenderer>(nullptr, crownMaterial);

  // The first call of material() makes the copy and ties it to this renderer, so even a mere read
  // through it would end the sharing. Later calls return the same copy.
  a.material().SetFloat(Material::kCutout, 0.4f);
  EXPECT_TRUE(a.hasOwnMaterial());
  EXPECT_NE(a.sharedMaterial(), crownMaterial) << "sharedMaterial now names the copy";
  EXPECT_EQ(a.sharedMaterial()->name, "Crown (Instance)");
  EXPECT_FLOAT_EQ(crownMaterial->GetFloat(Material::kCutout), 0.1f)
      << "the shared one is unchanged";
  EXPECT_EQ(b.sharedMaterial(), crownMaterial);
  Material* own = &a.material();
  EXPECT_EQ(own, a.sharedMaterial().get()) << "one copy, made once";

  // Drops the renderer's own copy, and with it the cutout of 0.4.
  a.SetSharedMaterial(crownMaterial);  // the see-through crown gets its shared material back
  EXPECT_FALSE(a.hasOwnMaterial());
  EXPECT_FLOAT_EQ(a.sharedMaterial()->GetFloat(Material::kCutout), 0.1f);

  // Both renderers point at this object again, so a change to it needs no further call to reach
  // them.
  crownMaterial->mainTextureScale = {4, 4};
  EXPECT_EQ(b.sharedMaterial()->mainTextureScale, glm::vec2(4, 4)) << "shared changes reach all";
}

TEST(RenderMaterials, NamedSlots) {
  Material m("Squirrel");
  auto skin = std::make_shared<Texture>();
  auto decal = std::make_shared<Texture>();
  m.SetTexture(Material::kMainTex, skin);
  m.SetTexture(Material::kDecalTex, decal);
  EXPECT_EQ(m.mainTexture, skin);
  EXPECT_EQ(m.GetTexture(Material::kDecalTex), decal);
  EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
  // The second argument is what comes back for a name that was never set.
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing", 0.5f), 0.5f);
  m.SetColor(Material::kColor, {1, 0, 0, 1});
  EXPECT_EQ(m.color, glm::vec4(1, 0, 0, 1));
  // The main texture has a field of its own, so the decal is the one entry here.
  ASSERT_EQ(m.textures().size(), 1u);
}

TEST(RenderCamera, WorldToScreenPoint) {
  World world;
  GameObject& go = world.Create("Main Camera");
  go.SetTag("MainCamera");
  go.transform().SetPosition({0, 1, -10});
  auto& camera = go.AddComponent<Camera>();
  camera.fieldOfView = 90.0f;  // at distance d the view is 2d tall
  struct Case {
    glm::vec3 world;
    glm::vec3 screen;
  };
  // At distance 10 the view is 20 tall over 600 pixels, which is 30 pixels per unit. The point
  // (-5, -4, 0) is 5 left and 5 below the centre: 400 - 150 = 250 and 300 - 150 = 150. Screen y
  // grows upwards, and z is the distance along the view direction.
  const Case cases[] = {
      {{0, 1, 0}, {400, 300, 10}},     // straight ahead: the centre
      {{0, 11, 0}, {400, 600, 10}},    // top edge
      {{10, 1, 0}, {700, 300, 10}},    // right edge: x spans aspect x height
      {{-5, -4, 0}, {250, 150, 10}},   // left and down
      {{0, 1, -20}, {400, 300, -10}},  // behind: negative depth
  };
  for (const Case& c : cases) {
    glm::vec3 s = camera.WorldToScreenPoint(c.world, 800, 600);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
  }
  // Turned to look along +x, a point on +x is in the centre.
  go.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  glm::vec3 s = camera.WorldToScreenPoint({10, 1, -10}, 800, 600);
  EXPECT_NEAR(s.x, 400, 1e-3f);
  EXPECT_NEAR(s.z, 10, 1e-3f);
  glm::vec3 origin, dir;
  // The way back: the ray through the middle pixel must run along the view direction, now +x.
  camera.ScreenPointToRay({400, 300}, 800, 600, origin, dir);
  EXPECT_NEAR(dir.x, 1.0f, 1e-5f);
  EXPECT_EQ(Camera::main(world), &camera);
}

TEST(RenderCamera, MainCameraFollowsTagAndSwitching) {
  World world;
  GameObject& lerp = world.Create("LerpCamera");
  auto& flying = lerp.AddComponent<Camera>();
  GameObject& main = world.Create("Main Camera");
  main.SetTag("MainCamera");
  auto& follow = main.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(world), &follow);
  follow.SetEnabled(false);
  // The other camera is still on, but without the tag it does not stand in as main.
  EXPECT_EQ(Camera::main(world), nullptr);
  EXPECT_EQ(RenderSystem::Of(world).cameras(), std::vector<Camera*>{&flying});
}

TEST(RenderParticles, EmitsAtRateFadesAndStops) {
  World world;
  GameObject& go = world.Create("sparks");
  go.transform().SetPosition({5, 0, 0});
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.emissionRate = 50.0f;
  ps.startLifetime = 1.0f;
  ps.startSpeed = 2.0f;
  EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
  // 0.2 s at 50 per second makes 10 particles.
  for (int i = 0; i < 10; ++i)
    ps.Simulate(0.02f);
  EXPECT_EQ(ps.particleCount(), 10u);
  float faintest = 1.0f;
  for (size_t i = 0; i < ps.particleCount(); ++i) {
    float d = glm::length(ps.positions()[i] - glm::vec3(5, 0, 0));
    // A particle starts within shapeRadius and flies at 2 for at most 0.2 s; the last term allows
    // for rounding.
    EXPECT_LE(d, ps.shapeRadius + 2.0f * 0.2f + 1e-4f);
    faintest = std::min(faintest, ps.colors()[i].a);
  }
  EXPECT_NEAR(faintest, 1.0f - 0.18f, 1e-3f) << "the first one is 0.18 s into a 1 s fade";
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  // The ages are now between 0.5 and 0.68 s, short of the lifetime of 1 s. Another 0.6 s takes
  // even the youngest past it.
  ps.Simulate(0.5f);
  EXPECT_GT(ps.particleCount(), 0u) << "stopping lets the live ones finish";
  ps.Simulate(0.6f);
  EXPECT_EQ(ps.particleCount(), 0u);
  ps.maxParticles = 3;
  // Asks for more than maxParticles allows; the surplus is dropped.
  ps.Emit(10);
  EXPECT_EQ(ps.particleCount(), 3u);
}

// Without a window no particle is made, but an emitter that plays once still stops on time,
// which is what game code asks of it.
TEST(RenderParticles, WithoutAWindowOnlyTheEmittersCycleRuns) {
  World world;
  world.SetFramesDrawn(false);
  auto& ps = world.Create("puff").AddComponent<ParticleSystem>();
  ps.loop = false;
  ps.duration = 0.5f;
  // 0.4 s, still within the duration of 0.5 s.
  for (int i = 0; i < 20; ++i)
    world.Step(0.02f);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0u);
  // A direct Emit makes nothing either while no frames are drawn.
  ps.Emit(5);
  EXPECT_EQ(ps.particleCount(), 0u);
  for (int i = 0; i < 10; ++i)
    world.Step(0.02f);
  EXPECT_FALSE(ps.isPlaying()) << "0.6 s of a 0.5 s burst";
}

TEST(RenderLists, ComponentsJoinWhileOn) {
  World world;
  GameObject& go = world.Create("sun");
  auto& light = go.AddComponent<Light>();
  auto& halo = go.AddComponent<Halo>();
  RenderSystem& rs = RenderSystem::Of(world);
  EXPECT_EQ(rs.lights(), std::vector<Light*>{&light});
  EXPECT_EQ(rs.halos(), std::vector<Halo*>{&halo});
  go.SetActive(false);
  EXPECT_TRUE(rs.lights().empty());
  EXPECT_TRUE(rs.halos().empty());
  go.SetActive(true);
  // Back in the list once, not added a second time beside an old entry.
  EXPECT_EQ(rs.halos().size(), 1u);
}
