/*
 * Checks the follow camera and the touch stick in a small world built from code instead of a
 * loaded scene. The first fixture hangs a camera target behind the squirrel; its tests either call
 * a single camera pass directly or step the whole world with Frames. Stepping makes the camera
 * chase its target, so a test that needs a fixed view sets the target to null or does not step
 * after posing the camera. The second fixture feeds made-up touch points to the stick and reads
 * the outcome from the squirrel's PlayerMove.
 */
#include <glm/geometric.hpp>

#include "platform/render/RenderSystem.h"
#include "player/BillBoardSprite.h"
#include "player/CameraView.h"
#include "player/JoystickScript.h"
#include "player/LerpCamera.h"
#include "player/PlayerTestWorld.h"
#include "world/HouseRoom.h"

namespace acorn::testing {
namespace {

class OrbitCameraTest : public PlayerTestWorld {
 protected:
  void SetUp() override {
    PlayerTestWorld::SetUp();
    Place({0, 0, 0});
    // 0.9 m up and 2.2 m back in the squirrel's own axes. Being a child, the target turns and
    // moves with the squirrel at once, and the camera has to catch up with it.
    target = &Mark(*squirrel, "CameraTarget", {0, 0.9f, -2.2f});
    cameraObject = &world->Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<platform::Camera>();
    camera = &cameraObject->AddComponent<OrbitCamera>();
    camera->target = target;
    camera->player = script;
    // One step with the wiring complete, so each test starts with a camera that has already moved.
    // A test that needs an exact pose has to set it after this.
    Frames(1);
  }

  // The sphere has a radius of 2, so a crown centred 12 m ahead has its near surface at 10 m. The
  // tests need both parts: the collider for rays to meet, the renderer to be hidden or given a
  // material of its own.
  platform::GameObject& Crown(const glm::vec3& at) {
    platform::GameObject& crown = world->Create("Crown");
    crown.SetLayer(platform::layers::kCrowns);
    crown.transform().SetPosition(at);
    crown.AddComponent<platform::SphereCollider>(2.0f);
    crown.AddComponent<platform::MeshRenderer>().SetSharedMaterial(shared);
    return crown;
  }

  platform::GameObject* target = nullptr;
  platform::GameObject* cameraObject = nullptr;
  OrbitCamera* camera = nullptr;
  // Shared by the crowns of a test, so a change meant for one crown shows up here if it leaks.
  platform::MaterialRef shared = std::make_shared<platform::Material>("leaves");
};

TEST_F(OrbitCameraTest, ClosesThirtyPercentOfTheWayEachStep) {
  glm::vec3 goal = target->transform().position();
  // The world is not stepped, so the target stays still and each call leaves 0.7 of the gap: 10,
  // 7, 4.9, 3.43.
  cameraObject->transform().SetPosition(goal + glm::vec3(10, 0, 0));
  for (float left : {7.0f, 4.9f, 3.43f}) {
    camera->CameraClip();
    EXPECT_NEAR(glm::length(cameraObject->transform().position() - goal), left, 1e-4f);
  }
}

TEST_F(OrbitCameraTest, StopsJustInFrontOfATrunkBetweenItAndThePlayer) {
  Trunk({0, 0, -1.2f}, 0.3f);
  Frames(1);
  // 0.7 to the power of 200 is practically nothing, so what is measured below is the resting
  // place.
  for (int i = 0; i < 200; ++i)
    camera->CameraClip();
  // The trunk's near face is 0.9 m behind the squirrel; the camera stays 0.3 m on this side.
  glm::vec3 p = cameraObject->transform().position();
  glm::vec3 c = center->transform().position();
  glm::vec3 toTarget = glm::normalize(target->transform().position() - c);
  // Stretches the direction until it reaches 0.9 m back in z, where the bark begins (foot at -1.2,
  // radius 0.3). toTarget.z is negative, hence the minus. This works because the squirrel stands
  // at z = 0 and the line runs along x = 0, where the round trunk is nearest.
  glm::vec3 hit = c + toTarget * (0.9f / -toTarget.z);
  // The 0.3 m runs along the target's level forward, not along the sloping line, so the camera
  // rests at z = -0.6 at the height where the line meets the bark.
  glm::vec3 expected = hit + target->transform().forward() * 0.3f;
  EXPECT_NEAR(glm::length(p - expected), 0.0f, 1e-3f);
}

// Whatever pulls the camera in (a target inside the body after a sharp turn, a trunk right
// behind the squirrel), it keeps its distance from the squirrel's middle by rising over it.
TEST_F(OrbitCameraTest, NeverComesIntoTheSquirrel) {
  struct Case {
    const char* what;
    glm::vec3 targetAt;
    float trunkBehind;  // 0: none
  };
  for (Case c : {Case{"target in the body", {0, 0.25f, -0.1f}, 0.0f},
                 Case{"trunk close behind", {0, 0.9f, -2.2f}, 0.45f}}) {
    SCOPED_TRACE(c.what);
    target->transform().SetLocalPosition(c.targetAt);
    platform::GameObject* trunk = nullptr;
    // Setting the foot back by the radius as well puts the near face, not the axis, 0.45 m behind
    // the squirrel: -0.45 - 0.3 = -0.75.
    if (c.trunkBehind > 0.0f) trunk = &Trunk({0, 0, -c.trunkBehind - 0.3f}, 0.3f);
    Frames(1);
    // Set after the frame, because that step moves the camera too.
    cameraObject->transform().SetPosition(target->transform().position() + glm::vec3(0, 0, -3));
    glm::vec3 middle = center->transform().position();
    for (int i = 0; i < 200; ++i) {
      camera->CameraClip();
      // Checked on each step and not just at rest, since the camera could otherwise pass through
      // the body on its way in.
      EXPECT_GE(glm::length(cameraObject->transform().position() - middle), 0.6f - 1e-4f)
          << "step " << i;
    }
    // Distance alone could also be kept by hanging back; this asks that the camera really went up.
    EXPECT_GT(cameraObject->transform().position().y, middle.y + 0.3f);
    if (trunk) world->Destroy(*trunk);
    Frames(1);
  }
}

// A crown round the camera and the squirrel keeps its leaves: only those in a capsule from the
// camera to the squirrel are not drawn (both seasons), so the squirrel shows among leaves. The
// capsule follows the camera, and no longer reaches a crown the camera has left.
TEST_F(OrbitCameraTest, OnlyTheLeavesBetweenTheCameraAndTheSquirrelAreCleared) {
  seasons->curSeason = Season::WINTER;
  camera->treeMaterial = shared;
  // A marker value: if the clearing worked by thinning the whole crown, 0.25 would have changed.
  shared->SetFloat(platform::Material::kCutout, 0.25f);
  glm::vec3 eye = target->transform().position();
  cameraObject->transform().SetPosition(eye);
  platform::GameObject& crown = Crown(eye + glm::vec3(0, 0.5f, 0));  // the camera inside it
  Frames(2);
  auto& leaves = *crown.GetComponent<platform::MeshRenderer>();
  auto& lens = *cameraObject->GetComponent<platform::Camera>();
  // The capsule is read back from the shared material below, so clearing must not give the crown a
  // copy of its own.
  EXPECT_FALSE(leaves.hasOwnMaterial());
  EXPECT_FLOAT_EQ(shared->GetFloat(platform::Material::kCutout), 0.25f) << "the crown stays";
  EXPECT_FALSE(CameraView::CrownCleared(crown));
  glm::vec3 now = cameraObject->transform().position();
  glm::vec3 middle = center->transform().position();
  EXPECT_TRUE(CameraView::InsideClearing(*shared, now));
  EXPECT_TRUE(CameraView::InsideClearing(*shared, middle));
  EXPECT_TRUE(CameraView::LeavesCleared(crown, now, middle));
  EXPECT_FALSE(CameraView::InsideClearing(*shared, now + glm::vec3(2.5f, 0, 0)))
      << "leaves beside the camera stay";
  EXPECT_FALSE(CameraView::InsideClearing(*shared, middle + glm::vec3(0, 0, 1.2f)))
      << "leaves beyond the squirrel stay";
  // The camera still sits inside the crown's collider, so full sight here depends on cleared
  // leaves not counting as a cover.
  EXPECT_FLOAT_EQ(CameraView::PlayerVisible(*world, lens, *script), 1.0f);

  // The squirrel runs on: the capsule goes with the camera and its target.
  Place({6, 0, 6});
  // The squirrel jumped about 8.5 m (6 in x and 6 in z). Sixty steps at 30 % each close
  // practically all of it, so the 5 m asked below leaves ample room.
  Frames(60);
  now = cameraObject->transform().position();
  middle = center->transform().position();
  EXPECT_GT(glm::length(now - eye), 5.0f);
  EXPECT_TRUE(CameraView::InsideClearing(*shared, now));
  EXPECT_TRUE(CameraView::InsideClearing(*shared, middle));
  EXPECT_FALSE(CameraView::InsideClearing(*shared, eye)) << "the old place is not cleared";
  // Brings the same crown to the camera's new place, to show that the moved capsule clears leaves
  // there as well.
  crown.transform().SetPosition(now + glm::vec3(0, 0.5f, 0));
  Frames(2);
  EXPECT_FLOAT_EQ(CameraView::PlayerVisible(*world, lens, *script), 1.0f);
}

// Inside a hollow its own crown, which hangs over the room's walls, is left out; a crown of the
// forest stays; out of the house the hollow's crown is back.
TEST_F(OrbitCameraTest, TheHollowsOwnCrownIsLeftOutOnlyWhileTheSquirrelIsInside) {
  platform::GameObject& hollow = world->Create("House");
  // The origin lies 0.5 m below the ground, so a floor of 0.5 puts the room's floor at y = 0.
  // Adding 0.5 to home then stands the squirrel on it, at the room's axis.
  const glm::vec3 home(0, -0.5f, 20);
  hollow.transform().SetPosition(home);
  pm->house = &hollow.AddComponent<House>();
  auto& room = hollow.AddComponent<HouseRoom>();
  room.radius = 1.4f, room.outside = 1.8f, room.floor = 0.5f, room.top = 3.0f;
  platform::GameObject& own = hollow.CreateChild("HollowCrown");
  own.SetLayer(platform::layers::kCrowns);
  auto& ownLeaves = own.AddComponent<platform::MeshRenderer>();
  ownLeaves.SetSharedMaterial(shared);
  auto& forestLeaves = *Crown({8, 6, 0}).GetComponent<platform::MeshRenderer>();
  // In and out twice, so that the crown must also hide again after it has come back.
  for (bool inside : {true, false, true, false}) {
    SCOPED_TRACE(inside ? "inside" : "outside");
    Place(inside ? home + glm::vec3(0, 0.5f, 0) : glm::vec3(0.0f));
    pm->insideHouse = inside;
    Frames(2);
    // The flag is set by hand; had the two frames changed it, the checks below would be testing
    // the wrong case.
    ASSERT_EQ(pm->insideHouse, inside);
    EXPECT_EQ(ownLeaves.enabled(), !inside);
    EXPECT_TRUE(forestLeaves.enabled());
  }
}

// The share of the squirrel the camera shows: all of it in the open, none from inside a trunk or
// an uncleared crown (rays that start inside a shape miss it), none when it is behind the view.
TEST_F(OrbitCameraTest, TheVisibleShareSeesThroughNothingSolidAndFromInsideNothing) {
  camera->target = nullptr;  // hold the camera where each case puts it
  auto& lens = *cameraObject->GetComponent<platform::Camera>();
  glm::vec3 middle = center->transform().position();
  glm::vec3 eye = middle + glm::vec3(0, 0.8f, -2.0f);
  // Poses the camera, steps once and measures. The two points must differ, since the view
  // direction is their difference.
  auto look = [&](glm::vec3 from, glm::vec3 at) {
    cameraObject->transform().SetPositionAndRotation(from, platform::LookRotation(at - from));
    Frames(1);
    return CameraView::PlayerVisible(*world, lens, *script);
  };
  EXPECT_FLOAT_EQ(look(eye, middle), 1.0f);
  // The aim is 10 m behind the squirrel while the eye is 2 m behind it, so the view points along
  // -z with the squirrel at its back.
  EXPECT_FLOAT_EQ(look(eye, middle + glm::vec3(0, 0, -10)), 0.0f) << "looking away";
  // Taking away eye.y puts the foot on the ground right under the eye; at 12 m high and 0.4 m in
  // radius the trunk encloses it.
  platform::GameObject& trunk = Trunk(eye - glm::vec3(0, eye.y, 0), 0.4f);
  Frames(1);
  EXPECT_FLOAT_EQ(look(eye, middle), 0.0f) << "inside a trunk";
  world->Destroy(trunk);
  Frames(1);
  platform::GameObject& between = Trunk(middle + glm::vec3(0, -middle.y, -1.0f), 0.4f);
  Frames(1);
  // Below half instead of zero, because a trunk 0.8 m wide may leave the edges of the body in
  // sight.
  EXPECT_LT(look(eye, middle), 0.5f) << "behind a trunk";
  world->Destroy(between);
  Frames(1);
  // The squirrel's middle is 2.15 m from the eye (0.8 down, 2 along), just past the crown's 2 m
  // radius, so the line to it has to cross the leaves' surface.
  Crown(eye);  // left as it is drawn: the camera does not run
  Frames(1);
  EXPECT_FLOAT_EQ(look(eye, middle), 0.0f) << "inside leaves";
}

TEST_F(OrbitCameraTest, TurnsTowardTheTargetsRotation) {
  target->transform().SetLocalRotation(platform::AngleAxis(90.0f, {0, 1, 0}));
  cameraObject->transform().SetRotation(glm::quat(1, 0, 0, 0));
  camera->FixedUpdate();
  // glm::angle gives the size of a turn about whatever axis. It equals the yaw here because the
  // camera started unrotated and the target is turned about y alone. A 30 % step of 90 degrees
  // would be 27, inside the band below.
  float yaw = glm::degrees(glm::angle(cameraObject->transform().rotation()));
  EXPECT_GT(yaw, 20.0f);
  EXPECT_LT(yaw, 40.0f);
}

TEST_F(OrbitCameraTest, CrownsAheadTurnSeeThroughAndGetTheirMaterialBack) {
  camera->target = nullptr;  // hold the camera still
  cameraObject->transform().SetPositionAndRotation({0, 10, 0}, glm::quat(1, 0, 0, 0));
  platform::GameObject& near = Crown({0, 10, 12});  // surface 10 ahead
  platform::GameObject& far = Crown({0, 10, 42});   // surface 40 ahead
  Frames(1);
  camera->SeeThroughPass();
  auto& nearRenderer = *near.GetComponent<platform::MeshRenderer>();
  auto& farRenderer = *far.GetComponent<platform::MeshRenderer>();
  ASSERT_TRUE(nearRenderer.hasOwnMaterial());
  // 1 - 10/60 would be 0.83, so the near crown shows the upper limit of 0.4, while the far one at
  // 40 m stays below it with 0.33. On that line the limit stops mattering at 36 m.
  EXPECT_FLOAT_EQ(nearRenderer.material().GetFloat(platform::Material::kCutout), 0.4f);
  EXPECT_NEAR(farRenderer.material().GetFloat(platform::Material::kCutout), 1.0f - 40.0f / 60.0f,
              1e-3f);
  EXPECT_EQ(camera->lastHitted.size(), 2u);
  // Getting the fallback of -1 back means the value was never set on the shared material.
  EXPECT_EQ(shared->GetFloat(platform::Material::kCutout, -1.0f), -1.0f);  // shared untouched

  camera->treeMaterial = shared;
  // Turned round, the camera has no crown ahead, so this pass has to hand back what the first one
  // took and empty its list.
  cameraObject->transform().SetRotation(platform::AngleAxis(180.0f, {0, 1, 0}));
  camera->SeeThroughPass();
  EXPECT_FALSE(nearRenderer.hasOwnMaterial());
  EXPECT_EQ(nearRenderer.sharedMaterial(), shared);
  EXPECT_TRUE(camera->lastHitted.empty());
}

TEST_F(OrbitCameraTest, ACrownAroundTheCameraIsCaughtFromTheFarEnd) {
  camera->target = nullptr;
  cameraObject->transform().SetPositionAndRotation({0, 10, 0}, glm::quat(1, 0, 0, 0));
  // The centre is 0.5 m ahead, so the camera is inside the sphere, where a ray starting at it
  // meets nothing. The surface ahead, at 2.5 m, is found by casting back from the far end.
  platform::GameObject& around = Crown({0, 10, 0.5f});
  Frames(1);
  camera->SeeThroughPass();
  EXPECT_FLOAT_EQ(around.GetComponent<platform::MeshRenderer>()->material().GetFloat(
                      platform::Material::kCutout),
                  0.4f);
}

TEST_F(OrbitCameraTest, TheHomeMarkerShowsOnlyWhileTheHouseIsAhead) {
  platform::GameObject& hollow = world->Create("House");
  hollow.transform().SetPosition({0, 1, 10});
  pm->house = &hollow.AddComponent<House>();
  // No frame is stepped after this, so the view stays along +z; the cases differ in the squirrel's
  // heading and the inside flag.
  cameraObject->transform().SetPositionAndRotation({0, 1, -2}, glm::quat(1, 0, 0, 0));
  struct Case {
    const char* name;
    float yaw;
    bool inside;
    bool shown;
  };
  // 80 and 90 degrees bracket the limit: at 90 the house is exactly to the side and no longer
  // counts as ahead.
  const Case cases[] = {{"facing it", 0.0f, false, true},
                        {"at 80 degrees", 80.0f, false, true},
                        {"at 90 degrees", 90.0f, false, false},
                        {"facing away", 180.0f, false, false},
                        {"inside it", 0.0f, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    squirrel->transform().SetRotation(platform::AngleAxis(c.yaw, {0, 1, 0}));
    pm->insideHouse = c.inside;
    camera->HomeMarker();
    EXPECT_EQ(camera->homeMarkerShown, c.shown);
  }
  const platform::Screen& screen = platform::RenderSystem::Of(*world).screen;
  squirrel->transform().SetRotation(glm::quat(1, 0, 0, 0));
  // The last case left the flag set, which would keep the marker hidden.
  pm->insideHouse = false;
  camera->HomeMarker();
  // Camera and house both have x = 0, so the marker belongs on the screen's middle column, give or
  // take a pixel.
  EXPECT_NEAR(camera->homeMarkerPosition.x, screen.width * 0.5f, 1.0f);
}

TEST_F(OrbitCameraTest, ABillboardFollowsItsObjectAndFacesAwayFromTheCamera) {
  camera->target = nullptr;
  cameraObject->transform().SetPosition({0, 0, -5});
  platform::GameObject& marker = world->Create("WifeBillboard");
  auto& board = marker.AddComponent<BillBoardSprite>();
  board.targetObj = squirrel;
  board.offset = {0, 1, 0};
  Frames(1);
  EXPECT_EQ(marker.transform().position(), squirrel->transform().position() + glm::vec3(0, 1, 0));
  // From the camera at z = -5 to the marker 1 m above the squirrel, roughly (0, 1, 5) before
  // scaling. The board's forward must run along the view, not back at the lens.
  glm::vec3 away = glm::normalize(marker.transform().position() - glm::vec3(0, 0, -5));
  EXPECT_NEAR(glm::dot(marker.transform().forward(), away), 1.0f, 1e-4f);
}

TEST_F(OrbitCameraTest, TheFlyByCameraTravelsItsPathAndGivesTheViewBack) {
  platform::GameObject& flyer = world->Create("LerpCamera");
  auto& lens = flyer.AddComponent<platform::Camera>();
  auto& lerp = flyer.AddComponent<LerpCamera>();
  lerp.startPos = &world->Create("Start");
  lerp.endPos = &world->Create("End");
  lerp.endPos->transform().SetPosition({30, 0, 0});
  lerp.lookAtObj = squirrel;
  float alpha = 1.0f;
  lerp.fadeInterface = [&alpha](float a) { alpha = a; };
  Frames(1);
  lerp.Play();
  EXPECT_TRUE(lerp.isActive);
  EXPECT_FLOAT_EQ(alpha, 0.0f);
  EXPECT_TRUE(lens.enabled());
  EXPECT_FALSE(cameraObject->GetComponent<platform::Camera>()->enabled());
  // 4 s at 0.02 s a step is 200 frames. The flight must be over by then, with curLerp held at 1
  // instead of running past it.
  Frames(static_cast<int>(4.0f / kStep));
  EXPECT_FLOAT_EQ(lerp.curLerp, 1.0f);
  EXPECT_NEAR(flyer.transform().position().x, 30.0f, 1e-3f);
  // Play works as a switch: called while the flight is still active, it ends it and turns the main
  // camera on again.
  lerp.Play();
  EXPECT_FALSE(lerp.isActive);
  EXPECT_FLOAT_EQ(alpha, 1.0f);
  EXPECT_TRUE(cameraObject->GetComponent<platform::Camera>()->enabled());
}

class JoystickTest : public PlayerTestWorld {
 protected:
  void SetUp() override {
    PlayerTestWorld::SetUp();
    stick = &world->Create("Joystick").AddComponent<JoystickScript>();
    stick->basePosition = {200, 200};
    stick->R = 100;
    stick->T = 100;
    // The stick writes its direction into this PlayerMove, which is where the tests read it.
    stick->player = move;
  }
  platform::ui::PointerEvent At(float x, float y) {
    platform::ui::PointerEvent e;
    e.position = {x, y};
    return e;
  }
  JoystickScript* stick = nullptr;
};

TEST_F(JoystickTest, DeflectionAtTheEdgesAndBeyond) {
  struct Case {
    const char* name;
    glm::vec2 touch;
    glm::vec2 dir;
  };
  // Up and down are scaled by 1.15 and then held to 1: 100 up gives 1.15, cut to 1, and 50 up
  // gives 0.575. Sideways has no such factor, so 50 across gives 0.5, as the next test shows.
  const Case cases[] = {
      {"right edge", {300, 200}, {1, 0}},
      {"left edge", {100, 200}, {-1, 0}},
      {"top edge: 1.15 clamped", {200, 300}, {0, 1}},
      {"bottom edge", {200, 100}, {0, -1}},
      {"far outside is held at the rim", {600, 200}, {1, 0}},
      {"half way up reaches 0.575", {200, 250}, {0, 0.575f}},
      {"centre", {200, 200}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // There is no release between cases, so each touch must fully replace the last direction; the
    // centre case would show a leftover.
    stick->PointerDown(At(c.touch.x, c.touch.y));
    EXPECT_NEAR(move->joystickDir.x, c.dir.x, 1e-5f);
    EXPECT_NEAR(move->joystickDir.y, c.dir.y, 1e-5f);
    EXPECT_TRUE(stick->isReadyToDrag);
    // The knob is held to the rim as well: a touch 400 out is kept at 100.
    EXPECT_LE(glm::length(stick->pointerPosition), 100.0f + 1e-3f);
  }
}

TEST_F(JoystickTest, SmallDragsAreIgnoredAndReleaseStops) {
  stick->PointerDown(At(250, 200));
  // Set by hand to the offset the touch just gave, as the reference the next drag is compared
  // with.
  stick->prevDirection = {50, 0};
  // A move of about 0.14 in all. Had it been accepted, the direction would read 0.501.
  stick->OnDrag(At(250.1f, 200.1f));  // tremor
  EXPECT_FLOAT_EQ(move->joystickDir.x, 0.5f);
  EXPECT_FLOAT_EQ(stick->pointerPosition.x, 50.1f);  // the knob still follows the finger
  stick->OnDrag(At(280, 200));
  EXPECT_FLOAT_EQ(move->joystickDir.x, 0.8f);
  stick->PointerUp(At(280, 200));
  EXPECT_EQ(move->joystickDir, glm::vec2(0.0f));
  EXPECT_EQ(stick->pointerPosition, glm::vec2(0.0f));
  // With a touch in progress this would be a full push to the right.
  stick->OnDrag(At(300, 200));  // no touch started: nothing
  EXPECT_EQ(move->joystickDir, glm::vec2(0.0f));
}

}  // namespace
}  // namespace acorn::testing
