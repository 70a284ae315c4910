/*
 * Plays the real "Main" scene and checks that the HUD and the squirrel act on each other. A test
 * presses a registered control, sends key, pad, mouse or pointer input, or changes a player stat,
 * then lets frames run and reads the widgets and the player's state. HudLinkTest brings the game
 * to a squirrel standing on the ground before a test body starts, and PadPlayTest reuses that
 * start for the game pad. Meals, naps and bar animations take game time, so their results are read
 * only after RunUntil has seen them end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "WindowsFixture.h"
#include "app/GameInput.h"
#include "core/LanguageScript.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "player/JoystickScript.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "ui/KeyBindings.h"
#include "ui/WindowSettings.h"
#include "world/House.h"
#include "world/ItemScript.h"

namespace acorn::testing {

namespace {

// The real game in play in "Main": the HUD's controls against the squirrel of that scene.
class HudLinkTest : public WindowsFixture {
 protected:
  // The order matters: the base fixture first, then play from the menu, then closing the loading
  // window, and only then the squirrel. The space key test calls this again for each of its cases,
  // so it has to work on a fixture that has already been set up.
  void SetUp() override {
    WindowsFixture::SetUp();
    PlayFromMenu();
    ASSERT_TRUE(Press("WindowLoading.BackClose"));
    // move() dereferences playerMove, so both references are checked before the wait below uses
    // it.
    ASSERT_TRUE(player().playerScript && player().playerMove);
    // Let it land on the ground it starts above.
    ASSERT_TRUE(RunUntil([&] { return move().hitGround; }, 5));
    Frames(10);
  }
  WindowGame& hud() { return *wm().windowGame; }
  // Looked up through player() on each call, so after a scene load it yields the new squirrel. A
  // reference kept from before the load does not follow.
  PlayerScript& squirrel() { return *player().playerScript; }
  PlayerMove& move() { return *player().playerMove; }
  glm::vec3 Position() { return player().squirrel->transform().position(); }
  float Fill(platform::ui::WidgetId w) { return canvas().FillAmount(w); }
  // Tests the condition before each frame, so one that already holds costs no frame. The limit is
  // counted as 60 frames a second: 5 seconds allow 300 frames. The check after the loop covers the
  // state left by the last frame.
  bool RunUntil(const std::function<bool()>& done, float seconds = 20) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // A berry within the squirrel's reach, as its reach zone would report it.
  ItemScript& BerryInReach(int quality) {
    platform::GameObject& o = world->Create("TestBerry");
    o.transform().SetPosition(Position());
    ItemScript& item = o.AddComponent<ItemScript>();
    item.isFood = true;
    item.quality = quality;
    // The berry is entered in both lists by hand, because the tests want it within reach at once
    // and wait for no contact. Food belongs in items as well as in foods: eating and picking up
    // are both expected to work on it.
    squirrel().items.emplace_back(&o);
    squirrel().foods.emplace_back(&o);
    // The lists were changed directly, so the buttons have to be brought up to date here.
    squirrel().UpdateButtons();
    return item;
  }
};

TEST_F(HudLinkTest, TheEatAndPickButtonsFollowWhatIsWithinReach) {
  EXPECT_FALSE(Pressable("WindowGame.EatButton")) << "nothing to eat at the start";
  EXPECT_FALSE(Pressable("WindowGame.PickButton"));
  BerryInReach(10);
  EXPECT_TRUE(Pressable("WindowGame.EatButton"));
  EXPECT_TRUE(Pressable("WindowGame.PickButton"));
}

TEST_F(HudLinkTest, TheEatButtonFeedsTheSquirrelAndShowsTheMealOnTheBars) {
  // Hunger and health both start at 40 so that one berry of quality 20 shows on both bars: 40 + 20
  // = 60, a fill of 0.6.
  player().curHungry = 40;
  player().curHealth = 40;
  BerryInReach(20);
  ASSERT_TRUE(Press("WindowGame.EatButton"));
  EXPECT_EQ(player().curHungry, 60);
  EXPECT_TRUE(canvas().ActiveSelf(hud().actionProgressObj)) << "the meal's progress panel";
  // The expected text is row 0 in language 0, so this holds only while the game runs in that
  // language.
  EXPECT_EQ(canvas().Text(hud().actionProgressText), LanguageScript::dynamicTexts(0, 0));
  ASSERT_TRUE(RunUntil([&] { return !player().actionPause; }, 5));
  EXPECT_FALSE(canvas().ActiveSelf(hud().actionProgressObj)) << "hidden when the meal ends";
  // The bars run to their new value over several frames. The fill is compared once the smoother is
  // gone, since before that it can stand anywhere on the way.
  ASSERT_TRUE(RunUntil([&] { return !hud().hungry.smoother; }, 5));
  EXPECT_FLOAT_EQ(Fill(hud().hungry.main), 0.6f);
  EXPECT_FLOAT_EQ(Fill(hud().health.main), 0.6f);
  EXPECT_FALSE(Pressable("WindowGame.EatButton")) << "the berry is gone";
}

TEST_F(HudLinkTest, ThePickButtonCarriesAndPutsDownWithItsIcon) {
  BerryInReach(10);
  ASSERT_TRUE(Press("WindowGame.PickButton"));
  // The same button picks up and puts down, and its icon follows: sprite 1 while something is
  // carried, sprite 0 otherwise.
  EXPECT_TRUE(squirrel().picked);
  EXPECT_EQ(canvas().SpriteName(canvas().Sprite(wm().pickButton)), hud().pickSprites.at(1));
  ASSERT_TRUE(Press("WindowGame.PickButton"));
  EXPECT_FALSE(squirrel().picked);
  EXPECT_EQ(canvas().SpriteName(canvas().Sprite(wm().pickButton)), hud().pickSprites.at(0));
}

TEST_F(HudLinkTest, TheJumpControlLiftsTheSquirrelOnceEvenWithTheJumpKey) {
  float before = Position().y;
  ASSERT_TRUE(Press("WindowGame.JumpButton"));
  EXPECT_TRUE(move().jumping);
  float lifted = Position().y - before;
  EXPECT_GT(lifted, 0.0f);
  // The second half needs a squirrel back on the ground, as the first jump must be over before
  // another can begin.
  ASSERT_TRUE(RunUntil([&] { return !move().jumping && move().hitGround; }, 5));
  // Pressed twice before a physics step has carried the first: one jump.
  before = Position().y;
  // Both calls go straight to the method with no frame between them, so no physics step can run in
  // between. Speed and position after the first call are kept and must be unchanged after the
  // second.
  move().JumpButton();
  float once = move()._vertSpeed;
  glm::vec3 afterOne = Position();
  move().JumpButton();
  EXPECT_EQ(Position(), afterOne) << "a second call before a physics step adds no lift";
  EXPECT_FLOAT_EQ(move()._vertSpeed, once);
}

TEST_F(HudLinkTest, TheSpaceKeyJumpsOnlyThroughAUsableJumpControl) {
  // Space is the HUD's jump control and nothing else: asleep, dead or under the open menu the
  // squirrel stays on the ground, also once play resumes.
  struct Case {
    const char* name;
    std::function<void()> before;  // puts the game in the state
    std::function<void()> after;   // what the player does next
    bool jumps;
  };
  // The damage is ten more than the current health, so it kills whatever health the scene starts
  // with. The lambdas capture the fixture and look the player up when they run, so they act on the
  // game set up for their own case.
  const Case cases[] = {
      {"in play", [] {}, [] {}, true},
      {"asleep", [&] { player().sleeping = true; }, [&] { player().sleeping = false; }, false},
      {"dead", [&] { squirrel().Damage(player().curHealth + 10, false); }, [] {}, false},
      {"under the menu", [&] { ASSERT_TRUE(Press("WindowGame.MenuButton")); },
       [&] { ASSERT_TRUE(Press("WindowMenu.BackClose")); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each case, so that a death or an open menu does not carry over into the next
    // one.
    SetUp();
    float ground = Position().y;
    c.before();
    GameInput keys(*world);
    // The key goes down and up again before the state is lifted. A jump that shows up later would
    // therefore be a remembered press, which the cases after the first forbid.
    keys.OnKey(platform::Key::Space, true);
    Frames(1);
    keys.OnKey(platform::Key::Space, false);
    c.after();
    // The highest point is kept rather than the last one, because a jump may already be over after
    // 30 frames. The margin of 0.2 keeps small movements on the ground from counting as a jump.
    float highest = ground;
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      highest = std::max(highest, Position().y);
    }
    EXPECT_EQ(highest > ground + 0.2f, c.jumps) << "rose " << highest - ground;
  }
}

TEST_F(HudLinkTest, TheAttackControlHoldsAndReleasesTheBite) {
  // Taken from the registry so that down and up can be sent separately, with frames in between
  // while the button is held.
  const platform::ControlRegistry::Control* c = world->controls().Find("WindowGame.AttackPressed");
  ASSERT_TRUE(c && c->pressable());
  squirrel().attackCooldown = player().attackInterval;  // rested since the last bite
  c->down();
  EXPECT_TRUE(squirrel().attackButtonPressed);
  Frames(3);
  EXPECT_TRUE(player().actionPause) << "the held button bites";
  c->up();
  EXPECT_FALSE(squirrel().attackButtonPressed);
}

TEST_F(HudLinkTest, TheSpecialButtonRunsTheActionOfItsState) {
  struct Case {
    SpecialButtonState state;
    std::function<bool()> happened;
  };
  const Case cases[] = {
      {SpecialButtonState::DRINK, [&] { return !player().thirsty && player().actionPause; }},
      {SpecialButtonState::SLEEP, [&] { return player().sleeping && hud().blockScreenOn; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToInt(c.state));
    // The action of the previous case must be over first. Otherwise its pause or blocked screen
    // could satisfy the check of the next case.
    ASSERT_TRUE(RunUntil([&] { return !player().actionPause && !hud().blockScreenOn; }, 20));
    // Drinking is recognised by the thirst being cleared, so there has to be a thirst to clear.
    player().thirsty = true;
    wm().ShowSpecialButton(c.state);
    ASSERT_TRUE(Press("WindowGame.SpecialButton"));
    EXPECT_TRUE(c.happened());
    EXPECT_FALSE(canvas().ActiveSelf(wm().specialButton)) << "the action hides the button";
  }
}

TEST_F(HudLinkTest, StatChangesRefreshTheirBars) {
  player().curHealth = 80;
  // 80 - 30 = 50, which is a fill of 0.5. Both fills have to meet there once the smoother has
  // ended.
  squirrel().Damage(30, false);
  ASSERT_TRUE(RunUntil([&] { return !hud().health.smoother; }, 3));
  EXPECT_FLOAT_EQ(Fill(hud().health.main), 0.5f);
  EXPECT_NEAR(Fill(hud().health.anim), 0.5f, 1e-5f);

  // one hunger tick and one sleep tick of the body-state routine
  player().curHungry = 30;
  // A cooldown set to its full interval makes the next tick due. One BodyStateTick then takes a
  // single point from each stat: hunger goes from 30 to 29 and sleep from 70 to 69. The sleep bar
  // is read at once, the hunger bar only after its smoother has ended.
  squirrel().hungryIncCooldown = player().hungryIncInterval;
  player().curSleep = 70;
  squirrel().sleepIncCooldown = player().sleepIncInterval;
  squirrel().BodyStateTick();
  EXPECT_FLOAT_EQ(Fill(hud().sleepBar), 0.69f);
  ASSERT_TRUE(RunUntil([&] { return !hud().hungry.smoother; }, 3));
  EXPECT_FLOAT_EQ(Fill(hud().hungry.main), 0.29f);
}

TEST_F(HudLinkTest, ALevelGainShowsTheNoticeAndTheNewLevel) {
  // Exactly the experience the current level asks for, so one level is gained. The limit is read
  // again for the second gain below, as it may differ at the new level.
  player().ExpGain(player().maxExp);
  EXPECT_EQ(player().level, 2);
  EXPECT_TRUE(canvas().ActiveSelf(hud().levelUpPanel));
  EXPECT_EQ(canvas().Text(hud().levelText), "2");
  EXPECT_NE(canvas().Text(hud().levelUpText).find('2'), std::string::npos);
  // The notice has to go away by itself before the second part, or the check for its absence would
  // see the one from this gain.
  ASSERT_TRUE(RunUntil([&] { return !canvas().ActiveSelf(hud().levelUpPanel); }, 10));

  hud().Hide();
  player().ExpGain(player().maxExp);
  EXPECT_FALSE(canvas().ActiveSelf(hud().levelUpPanel)) << "no notice while the HUD is away";
  EXPECT_EQ(canvas().Text(hud().levelText), "3") << "the level display is always kept";
}

TEST_F(HudLinkTest, SleepingBlocksTheScreenUntilTheSquirrelWakes) {
  squirrel().SleepButton();
  EXPECT_TRUE(player().sleeping);
  EXPECT_TRUE(hud().blockScreenOn);
  EXPECT_EQ(hud().pauseType, ActionPauseType::SLEEP);
  EXPECT_TRUE(canvas().ActiveSelf(hud().blockAdviceObj)) << "asleep outside a house";
  // Nothing wakes the squirrel here: the sleep has to end by itself and take the blocked screen
  // with it.
  ASSERT_TRUE(RunUntil([&] { return !hud().blockScreenOn; }, 10));
  EXPECT_FALSE(player().sleeping);
  EXPECT_FALSE(canvas().ActiveSelf(wm().blockScreen));
}

TEST_F(HudLinkTest, DeathBlocksTheScreenAndTheSquirrelComesBack) {
  // These maxima fix the numbers checked after the revival: half of 110 health is 55, and a third
  // of 100 hunger is 33 with the fraction dropped.
  player().maxHealth = 110;
  player().maxHungry = 100;
  // Moved away from the start point first, so that standing there at the end can only come from
  // the revival.
  player().squirrel->transform().SetPosition(Position() + glm::vec3(4, 0, 0));
  squirrel().Damage(1000, true);
  EXPECT_TRUE(player().isDead);
  EXPECT_TRUE(hud().blockScreenOn);
  EXPECT_EQ(hud().pauseType, ActionPauseType::DIE);
  EXPECT_EQ(canvas().Text(hud().blockScreenText), LanguageScript::dynamicTexts(0, 5));
  ASSERT_TRUE(RunUntil([&] { return !hud().blockScreenOn; }, 10));
  EXPECT_FALSE(player().isDead);
  EXPECT_FALSE(player().sleeping);
  EXPECT_EQ(player().curHealth, 55);
  EXPECT_EQ(player().curHungry, 33);
  // back at the start point (the fade-out's frames let it settle a little)
  EXPECT_NEAR(Position().x, player().playerStartPos.x, 0.1f);
  EXPECT_NEAR(Position().z, player().playerStartPos.z, 0.1f);
}

TEST_F(HudLinkTest, AFingerOnTheStickMovesTheSquirrel) {
  JoystickScript* stick = hud().gameObject().GetComponent<JoystickScript>();
  ASSERT_TRUE(stick);
  platform::ui::WidgetId base = canvas().FindByName("Joystick", hud().root);
  ASSERT_NE(base, platform::ui::kNoWidget);
  platform::ui::Rect r = canvas().ScreenRect(base);
  glm::vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  glm::vec3 before = Position();
  // straight up the screen, to the rim
  canvas().PointerDown(platform::ui::kMousePointer, centre - glm::vec2(0, r.h * 0.5f));
  // The canvas counts y downwards while the stick counts it upwards, so a touch above the centre
  // gives a positive y. Half the height of the base is the full deflection, hence a length of 1.
  EXPECT_FLOAT_EQ(move().joystickDir.x, 0.0f);
  EXPECT_FLOAT_EQ(move().joystickDir.y, 1.0f) << "up the screen is forward";
  Frames(60);
  glm::vec3 walked = Position() - before;
  // Height is left out, so a slope or a drop does not count as walking.
  walked.y = 0.0f;
  EXPECT_GT(glm::length(walked), 1.0f);
  EXPECT_GT(glm::dot(walked, player().squirrel->transform().forward()), 0.0f);
  canvas().PointerUp(platform::ui::kMousePointer, centre - glm::vec2(0, r.h * 0.5f));
  EXPECT_EQ(move().joystickDir, glm::vec2(0.0f));
}

TEST_F(HudLinkTest, ANewSceneLinksItsOwnSquirrel) {
  // Kept only to compare addresses. It is not dereferenced once the scene has been loaded anew.
  PlayerScript* old = &squirrel();
  LoadScene("Main");
  Frames(3);
  ASSERT_TRUE(player().playerScript);
  EXPECT_NE(player().playerScript.get(), old);
  // Looked up after the load, and its action must lead to the squirrel of the new scene rather
  // than to the one it was first linked with.
  const platform::ControlRegistry::Control* c = world->controls().Find("WindowGame.AttackPressed");
  ASSERT_TRUE(c);
  c->down();
  EXPECT_TRUE(squirrel().attackButtonPressed) << "the control reaches the new squirrel";
  c->up();
}

TEST_F(HudLinkTest, TheHomeMarkerShowsWhileTheHouseLiesAheadOutside) {
  ASSERT_FALSE(player().houses.empty());
  House& home = *player().houses[0];
  player().house = &home;
  glm::vec3 toHome = home.transform().position() - Position();
  // Flattened so that the body turns level towards the house and does not tilt.
  toHome.y = 0.0f;
  platform::Transform& body = player().squirrel->transform();
  body.SetRotation(platform::LookRotation(glm::normalize(toHome)));
  Frames(2);
  EXPECT_TRUE(canvas().ActiveSelf(wm().homeImage)) << "facing the house";
  body.SetRotation(platform::LookRotation(-glm::normalize(toHome)));
  Frames(2);
  EXPECT_FALSE(canvas().ActiveSelf(wm().homeImage)) << "facing away";
  // Turned back to the house, so that being inside is the only reason left for the marker to be
  // hidden.
  body.SetRotation(platform::LookRotation(glm::normalize(toHome)));
  squirrel().curTargetHouse = &home;  // inside is in the room: the flag follows the body
  squirrel().EnterHouseButton();
  Frames(2);
  EXPECT_FALSE(canvas().ActiveSelf(wm().homeImage)) << "inside a house";
}

TEST_F(HudLinkTest, TheHousePanelShowsInsideAHouseAndGoesOnLeaving) {
  ASSERT_FALSE(player().houses.empty());
  squirrel().curTargetHouse = player().houses[0];
  squirrel().EnterHouseButton();
  EXPECT_TRUE(player().insideHouse);
  EXPECT_TRUE(canvas().ActiveSelf(hud().houseNestPanel));
  // Puts the button into its exit state by hand, so the test does not depend on what else would
  // offer it.
  wm().ShowSpecialButton(SpecialButtonState::EXIT_HOME);
  ASSERT_TRUE(Press("WindowGame.SpecialButton"));
  EXPECT_FALSE(player().insideHouse);
  EXPECT_FALSE(canvas().ActiveSelf(hud().houseNestPanel));
  EXPECT_FALSE(canvas().ActiveSelf(wm().specialButton));
}

TEST_F(HudLinkTest, TheMouseReachesTheStickThroughTheEngineInput) {
  platform::ui::WidgetId base = canvas().FindByName("Joystick", hud().root);
  ASSERT_NE(base, platform::ui::kNoWidget);
  platform::ui::Rect r = canvas().ScreenRect(base);
  float height = canvas().ScreenSize().y;
  // The window reports the mouse with y up from the bottom; right of the centre, at the rim.
  glm::vec2 rim{r.x + r.w, height - (r.y + r.h * 0.5f)};
  platform::Input& input = platform::Input::Of(*world);
  input.PointerDown(platform::ui::kMousePointer, rim);
  // Input sent through the engine is looked at after a frame has run, unlike the direct canvas
  // calls of the finger test, whose effect is read at once.
  Frames(1);
  EXPECT_NEAR(move().joystickDir.x, 1.0f, 1e-4f);
  EXPECT_NEAR(move().joystickDir.y, 0.0f, 1e-4f);
  input.PointerUp(platform::ui::kMousePointer, rim);
  Frames(1);
  EXPECT_EQ(move().joystickDir, glm::vec2(0.0f));
}

}  // namespace

}  // namespace acorn::testing

namespace acorn::testing {

namespace {

// Adds nothing to the start-up and helpers it inherits; the type only gives the pad its own suite.
class PadPlayTest : public HudLinkTest {};

// A game pad plays like the keys: its buttons press the HUD's controls (the attack held while
// the button is), its left stick walks, and the settings' legend names the pad's buttons while
// one is connected.
TEST_F(PadPlayTest, PadButtonsPressTheControlsAndTheStickWalks) {
  GameInput pad(*world);
  squirrel().attackCooldown = player().attackInterval;
  pad.OnPadButton(platform::PadButton::X, true);
  EXPECT_TRUE(squirrel().attackButtonPressed);
  pad.OnPadButton(platform::PadButton::X, false);
  EXPECT_FALSE(squirrel().attackButtonPressed);

  glm::vec3 start = Position();
  // The stick is reported once and then stays silent for 60 frames, so its last position has to
  // stay in force until a new one arrives. The report of zero is what stops the walk.
  pad.OnPadStick(0.0f, 1.0f);
  Frames(60);
  pad.OnPadStick(0.0f, 0.0f);
  EXPECT_GT(glm::length(Position() - start), 1.0f) << "the stick walks the squirrel";
  EXPECT_EQ(platform::Input::Of(*world).GetAxisRaw("Vertical"), 0.0f) << "let go, it stops";

  WindowSettings& settings = *wm().windowSettings;
  pad.OnPadsConnected(1);
  Frames(1);
  // The loops below pair labels and bindings by index, so equal sizes are required before the
  // first access.
  ASSERT_EQ(settings.keyLabels.size(), kKeyBindings.size());
  for (size_t i = 0; i < kKeyBindings.size(); ++i)
    EXPECT_EQ(canvas().Text(settings.keyLabels[i]), kKeyBindings[i].padLabel);
  // With no pad left the legend has to return to the key names, so the switch is checked in both
  // directions.
  pad.OnPadsConnected(0);
  Frames(1);
  for (size_t i = 0; i < kKeyBindings.size(); ++i)
    EXPECT_EQ(canvas().Text(settings.keyLabels[i]), kKeyBindings[i].keyLabel);
}

}  // namespace

}  // namespace acorn::testing
