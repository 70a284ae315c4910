/*
 * Runs the HUD of the play: it fills bars, shows warnings and darkens the screen for pauses such
 * as a sleep or a death. Values come from the managers and from optional callbacks, and go out to
 * canvas widgets; clicks travel the other way, to a callback or as broadcast events. Timed effects
 * are coroutines. A pause goes through BlockScreen, BlockScreenOn and BlockScreenOff, which share
 * pauseType and blockScreenOn; when an ad cuts in, Open starts the last part. Canvas and widget
 * ids must be set before Bind, or no control is bound.
 */
#include "ui/WindowGame.h"

#include "services/AdEventUtils.h"
#include "ui/SaveNotice.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/GameEvent.h"
#include "core/LanguageScript.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/SoundManager.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/WidgetControls.h"
#include "ui/EnemyBar.h"
#include "ui/HudAnchor.h"
#include "ui/WindowAd.h"
#include "ui/WindowManager.h"
#include "ui/WindowMenu.h"
#include "ui/WindowQuestHelp.h"
#include "world/House.h"
#include "world/SeasonManager.h"

namespace acorn {

namespace {

constexpr float kSmootherStep = 0.01f;
constexpr float kSmootherSpeed = 50.0f;
constexpr float kFadeStep = 0.01f;
constexpr float kFadePerSecond = 1.0f;  // 0.01 of alpha each 0.01 s
// A death is seen before the screen goes dark: the squirrel's fall onto its side (0.8 s) plays
// under a clear block screen, which holds the controls already.
constexpr float kDeathFallSeconds = 1.0f;
constexpr float kAggroStep = 0.05f;
constexpr glm::vec2 kNightCaption{0.0f, 210.0f};
// A light red: pure red on the dim plate reads as dark.
constexpr platform::ui::Color kAggroRed{1.0f, 0.36f, 0.3f, 1.0f};

// The casts come before the division, so 30 of 120 gives 0.25 and not the 0 of an integer
// division. A maximum of zero counts as an empty bar.
float Ratio(int cur, int max) {
  return max != 0 ? static_cast<float>(cur) / static_cast<float>(max) : 0.0f;
}

PlayerManager* ThePlayer() {
  return Managers::playerManager.get();
}

WindowManager* Windows() {
  return Managers::windowManager.get();
}

void Sound(bool play) {
  if (SoundManager* sound = Managers::soundManager.get()) sound->MainSound(play);
}

}  // namespace

// ---------------------------------------------------------------- set-up

void WindowGame::Bind(WindowManager& windows) {
  // The bars draw through the window's canvas and need their owner before the first update, so
  // they are wired ahead of the buttons.
  for (UI_Bar* bar : {&freezeBar, &childBarOutside, &childBarInside, &expBarUI}) {
    bar->canvas = canvas;
    bar->owner = this;
  }
  auto bind = [this](platform::ui::WidgetId w, const char* op, std::function<void()> f) {
    BindButton(w, op, std::move(f));
  };
  WindowManager* wm = &windows;
  bind(jumpButton, "JumpButton", [this] { JumpButton(); });
  // These buttons belong to the window manager, not to this window, so their ids are read from it
  // here; the click still lands in this window's methods.
  if (wm) {
    bind(wm->eatButton, "EatButton", [this] { EatButton(); });
    bind(wm->pickButton, "PickButton", [this] { PickButton(); });
    bind(wm->specialButton, "SpecialButton", [this] { SpecialButton(); });
    bind(wm->childSpecialButton, "ChildSpecialButton", [this] { ChildSpecialButton(); });
    bind(wm->questCancelButton, "QuestCancelButton", [this] { QuestCancelButton(); });
  }
  bind(menuButton, "MenuButton", [this] { MenuButton(); });
  bind(questHelpOpen, "QuestHelpOpen", [this] { QuestHelpOpen(); });
  bind(childCallButton, "ChildCallButton", [this] { ChildCallButton(); });
  bind(childUncallButton, "ChildUncallButton", [this] { ChildUncallButton(); });
  bind(childEatButton, "ChildEatButton", [this] { ChildEatButton(); });
  bind(childGrowCloseButton, "ChildReleaseEnd", [this] { ChildReleaseEnd(); });
  if (!canvas || !canvas->Valid(attackButton)) return;
  // The attack is held, not clicked: the player keeps attacking while the finger stays down.
  canvas->SetPointerListeners(
      attackButton,
      [this](const platform::ui::PointerEvent&) {
        // The held state is reported before the attack itself, so the player code already knows
        // the button is down when the action arrives. The release listener below only clears that
        // state.
        AttackPressed(true);
        AttackButton();
      },
      nullptr, [this](const platform::ui::PointerEvent&) { AttackPressed(false); });
  // Pointer listeners do not go through BindButton, so the control has to be registered for the
  // scripts by hand, with its full name.
  platform::ui::AddWidgetControl(world().controls(), "WindowGame.AttackPressed", *canvas,
                                 attackButton, true);
}

// ---------------------------------------------------------------- window protocol

void WindowGame::Open(IWindow* callback_window) {
  StoreCallback(callback_window);
  Show();
  platform::RenderSystem::Of(world()).screen.orientation =
      platform::Screen::Orientation::LandscapeLeft;
  // A block screen that is still on means the window was left in the middle of a pause, as
  // HandToAd does. Opening again then finishes the pause: the waiting routine is stopped and
  // BlockScreenOff does the respawn or wake-up and the fade.
  if (blockScreenOn) {
    if (blockRoutine_) StopRoutine(blockRoutine_);
    blockRoutine_ = StartRoutine(BlockScreenOff());
  }
  // The refresh must follow Show: most of these updates return early, or skip their animation,
  // while the window is hidden, so changes made in that time appear only now.
  HealthBarUpdate();
  HungryBarUpdate();
  SleepBarUpdate();
  EXPBarUpdate();
  LevelBarUpdate();
  FreezeBarUpdate(0.0f, true);
  Sound(true);
}

void WindowGame::BackClose() {
  // The callback window receives this one as its own callback, so it can lead back here. Without a
  // callback the window just hides.
  if (callbackWindow) callbackWindow->Open(this);
  StopAnimations();
  Hide();
}

// ---------------------------------------------------------------- bars

void WindowGame::BorderAlarm(platform::ui::AnimationId border, float ratio) {
  // A ratio at the threshold already counts as an alarm. The clip is started only when it is not
  // playing, so repeated updates do not restart it.
  if (!canvas) return;
  if (ratio <= percentBorderAlarm) {
    if (!canvas->IsPlaying(border)) canvas->Play(border);
    return;
  }
  // The first frame is put back before the stop; otherwise the border would stay at whatever point
  // of the blink it had reached.
  canvas->Sample(border, 0.0f);
  canvas->Stop(border);
}

void WindowGame::StartSmoother(SmoothBar& bar, float end) {
  // Two smoothers on one bar would overwrite each other's fills, so the old one goes first. The
  // new start is read from the front fill, so an interrupted run continues from where the front
  // stands.
  if (bar.smoother) StopRoutine(bar.smoother);
  float start = canvas ? canvas->FillAmount(bar.main) : 0.0f;
  bar.smoother = StartRoutine(Smoother(&bar, start, end, kSmootherSpeed));
}

// Animates two fills of one bar, the front (main) and the trailing one (anim), so the size of a
// change stays visible for a moment. The bar is held by pointer across the waits and must outlive
// the routine. The canvas is used unchecked: callers make sure of it first.
platform::Routine WindowGame::Smoother(SmoothBar* bar, float start, float end, float speed) {
  platform::ui::Canvas* c = canvas;
  if (end > start) {
    // The trailing fill shows the target at once; the front catches up in `speed` steps.
    float trailing = end, front = start;
    float increment = (trailing - front) / speed;
    c->SetFillAmount(bar->anim, trailing);
    c->SetFillAmount(bar->main, front);
    // From 0.5 to 0.8 at speed 50 the increment is 0.006. The test looks one step ahead so the
    // front never passes the target, and the assignment after the loop lands on it exactly
    // whatever rounding has left.
    while (trailing >= front + increment) {
      front += increment;
      c->SetFillAmount(bar->main, front);
      co_await platform::Wait::Seconds(kSmootherStep);
    }
    c->SetFillAmount(bar->main, trailing);
    co_return;
  }
  if (end < start) {
    // The front drops at once; the trailing fill drains to it in 50 steps.
    float front = end, trailing = start;
    float decrement = (trailing - front) / 50.0f;
    c->SetFillAmount(bar->main, front);
    c->SetFillAmount(bar->anim, trailing);
    // Mirrors the rising case: from 0.8 to 0.5 the front stands at 0.5 at once and the trailing
    // fill loses 0.006 per wait.
    while (front <= trailing - decrement) {
      trailing -= decrement;
      c->SetFillAmount(bar->anim, trailing);
      co_await platform::Wait::Seconds(kSmootherStep);
    }
    c->SetFillAmount(bar->anim, front);
    co_return;
  }
  // With start and end equal there is nothing to animate, but the trailing fill may still be
  // elsewhere from a stopped run, so both are set.
  c->SetFillAmount(bar->main, end);
  c->SetFillAmount(bar->anim, end);
}

void WindowGame::HealthBarUpdate() {
  PlayerManager* pm = ThePlayer();
  if (!pm) return;
  float r = Ratio(pm->curHealth, pm->maxHealth);
  // The alarm follows the value even while the window is hidden; only the smooth fill needs it
  // shown.
  BorderAlarm(health.border, r);
  if (!IsShown()) return;
  StartSmoother(health, r);
}

void WindowGame::HungryBarUpdate() {
  PlayerManager* pm = ThePlayer();
  if (!pm) return;
  float r = Ratio(pm->curHungry, pm->maxHungry);
  BorderAlarm(hungry.border, r);
  if (!IsShown()) return;
  StartSmoother(hungry, r);
}

void WindowGame::SleepBarUpdate() {
  PlayerManager* pm = ThePlayer();
  if (!pm) return;
  float r = Ratio(pm->curSleep, pm->maxSleep);
  BorderAlarm(sleepBorderAnim, r);
  if (canvas) canvas->SetFillAmount(sleepBar, r);
}

void WindowGame::EnemyBarUpdate() {
  // The ratio comes from a callback that may be unset or may return nothing, for instance when no
  // creature has a value to show; the bar then keeps its fills.
  if (!enemyHealthRatio || !canvas) return;
  std::optional<float> ratio = enemyHealthRatio();
  if (!ratio) return;
  // A creature's health never rises smoothly.
  if (canvas->FillAmount(enemy.main) < *ratio) canvas->SetFillAmount(enemy.main, *ratio);
  if (!IsShown()) return;
  StartSmoother(enemy, *ratio);
}

void WindowGame::EXPBarUpdate() {
  PlayerManager* pm = ThePlayer();
  if (!IsShown() || !pm || !canvas) return;
  float f = canvas->FillAmount(expBarUI.mainFillImage);
  float e = Ratio(pm->curExp, pm->maxExp);
  // A full bar left from before is emptied first, so the new share is measured from zero and is
  // not mistaken for a gained level.
  if (f >= 1.0f) {
    canvas->SetFillAmount(expBarUI.mainFillImage, 0.0f);
    canvas->SetFillAmount(expBarUI.animFillImage, 0.0f);
    f = 0.0f;
  }
  if (e < f) {
    // A level was gained: run to full, empty, then run to the new share.
    UI_Bar* bar = &expBarUI;
    platform::ui::Canvas* c = canvas;
    // At a fill of 0.8 and a new share of 0.1 the bar runs to 1.0, the callback empties both
    // fills, and a second run goes from 0 to 0.1. The second run must start inside the callback,
    // or it would replace the first before the bar was full.
    bar->SetValueSlowlyBackground(
        1.0f,
        [bar, c, e](const std::any&) {
          c->SetFillAmount(bar->mainFillImage, 0.0f);
          c->SetFillAmount(bar->animFillImage, 0.0f);
          bar->SetValueSlowlyBackground(e, nullptr, {}, 0.7f);
        },
        {}, 0.7f);
    return;
  }
  expBarUI.SetValueSlowlyBackground(e, nullptr, {}, 1.5f);
}

void WindowGame::LevelBarUpdate() {
  if (PlayerManager* pm = ThePlayer()) SetText(levelText, std::to_string(pm->level));
}

// Neither argument is read; the values come from freezeStats. The bar is switched on only in
// winter and only when that callback is set.
void WindowGame::FreezeBarUpdate(float, bool) {
  if (!IsShown()) return;
  SeasonManager* sm = Managers::seasonManager.get();
  if (!sm || sm->curSeason != Season::WINTER || !freezeStats) {
    freezeBar.IsEnable(false);
    return;
  }
  auto [cur, max] = freezeStats();
  freezeBar.IsEnable(true);
  freezeBar.SetValueInstant(max != 0.0f ? cur / max : 0.0f);
  freezeBar.UpdateAlarmAnimation(cur, 0.0f);
}

void WindowGame::LevelUp() {
  PlayerManager* pm = ThePlayer();
  if (!IsShown() || !pm || !canvas) return;
  SetText(levelUpText, LanguageScript::FormatNumber(
                           LanguageScript::Dynamic(Language(), DynamicText::LevelUp), pm->level));
  ShowObject(levelUpPanel, true);
  // Rewinding before Play makes a second level-up during the clip start again from its first
  // frame.
  canvas->Sample(levelUpAnim, 0.0f);
  canvas->Play(levelUpAnim);
  StartRoutine(LevelUpWatch());
}

platform::Routine WindowGame::LevelUpWatch() {
  // Waits one frame before the first test, so the clip has begun to run before it is asked whether
  // it still plays. The panel goes when the clip ends or when StopAnimations cuts it short.
  do {
    co_await platform::Wait::NextFrame();
  } while (canvas->IsPlaying(levelUpAnim));
  ShowObject(levelUpPanel, false);
}

// ---------------------------------------------------------------- child

void WindowGame::ChildBarUpdate(bool needSatisfied) {
  // Moves the child's progress bar, by stage: stage 1 uses the inside bar, stage 2 the inside or
  // the outside one depending on where the player is, and other stages change nothing. A fill
  // above the new share means that the progress has started over.
  if (!childState) return;
  std::optional<ChildView> child = childState();
  PlayerManager* pm = ThePlayer();
  if (!child || !canvas) return;
  float needed = child->neededStageProgressValue;
  float p = needed != 0.0f ? child->curStageProgressValue / needed : 0.0f;
  platform::ui::Canvas* c = canvas;
  if (child->childStage == 1) {
    childBarInside.IsEnable(true);
    ShowObject(childIconImage, false);
    UI_Bar* bar = &childBarInside;
    // With the fill at 0.9 and a new share of 0.2, the bar first runs to full. The callback then
    // empties it and calls this method again, which finds 0 below 0.2 and takes the other branch,
    // so the repeat ends after one round.
    if (c->FillAmount(bar->mainFillImage) > p) {
      bar->SetValueSlowlyBackground(
          1.0f,
          [this, bar, c, needSatisfied](const std::any&) {
            c->SetFillAmount(bar->mainFillImage, 0.0f);
            ChildBarUpdate(needSatisfied);
          },
          {}, 2.0f);
    } else {
      bar->SetValueSlowlyBackground(
          p,
          [this, bar](const std::any&) {
            // In stage 1 the bar goes away once it has arrived, and the need icon, hidden during
            // the run, takes its place.
            bar->IsEnable(false);
            ChildNeedUpdate();
          },
          {}, 2.0f);
    }
    return;
  }
  if (child->childStage != 2) return;
  if (pm && pm->insideHouse) {
    childBarInside.IsEnable(true);
    if (c->FillAmount(childBarInside.mainFillImage) > p) {
      childBarInside.SetValueInstant(1.0f);
      ChildNeedUpdate();
      return;
    }
    ShowObject(childIconImage, false);
    childBarInside.SetValueSlowlyBackground(
        p, [this](const std::any&) { ChildNeedUpdate(); }, {}, 2.0f);
    return;
  }
  bool above = c->FillAmount(childBarOutside.mainFillImage) > p;
  // A disabled outside bar is not animated, but it still takes a higher share at once so that it
  // is right when it is next enabled. A lower share leaves it untouched.
  if (!childBarOutside.IsEnable()) {
    if (!above) childBarOutside.SetValueInstant(p);
    return;
  }
  if (above) return;
  childBarOutside.SetValueSlowly(
      p, [this](const std::any&) { ChildNeedUpdate(); }, {}, 1.0f);
}

void WindowGame::ChildNeedUpdate() {
  if (!childState || !canvas) return;
  std::optional<ChildView> child = childState();
  if (!child || !child->hasNeeds || child->curNeed == ChildNeed::NONE) return;
  auto need = static_cast<size_t>(child->curNeed);
  // The need is the index into the sprite list. A need beyond the list keeps the sprite the icon
  // already has, and the icon is still shown.
  if (need < childNeedSprites.size()) canvas->SetSprite(childIconImage, childNeedSprites[need]);
  ShowObject(childIconImage, true);
}

void WindowGame::ChildRelease() {
  // The sleeping flag is set while the grown-child screen is up and is cleared by ChildReleaseEnd,
  // which the screen's close button calls. The two must stay paired, or the player remains marked
  // as asleep.
  if (PlayerManager* pm = ThePlayer()) pm->sleeping = true;
  ShowObject(childGrowScreenBlock, true);
}

void WindowGame::ChildReleaseEnd() {
  ShowObject(childGrowScreenBlock, false);
  if (PlayerManager* pm = ThePlayer()) pm->sleeping = false;
}

// ---------------------------------------------------------------- aggression warning

void WindowGame::Aggro() {
  // Despite its name, curAggroText holds the running routine, not a text. A new warning stops the
  // old one and begins again from clear.
  if (curAggroText) StopRoutine(curAggroText);
  curAggroText = StartRoutine(AggroRoutine());
}

// The warning's plate fades with its words, so no empty plate stands on the screen.
void WindowGame::SetAggroAlpha(float alpha) {
  platform::ui::Color color = kAggroRed;
  color.a = alpha;
  canvas->SetColor(aggroText, color);
  canvas->SetGroupAlpha(canvas->Parent(aggroText), alpha);
}

platform::Routine WindowGame::AggroRoutine() {
  platform::ui::Canvas* c = canvas;
  if (!c) co_return;
  ShowObject(c->Parent(aggroText), true);
  float alpha = 0.0f;
  SetAggroAlpha(alpha);
  // Twenty steps of 0.05 with a wait of 0.05 s each make a fade of about one second, longer when
  // frames are slow. Rounding can leave alpha slightly off 1, so the exact value is set after the
  // loop.
  while (alpha < 1.0f) {
    alpha += kAggroStep;
    SetAggroAlpha(alpha);
    co_await platform::Wait::Seconds(kAggroStep);
  }
  SetAggroAlpha(1.0f);
  // Whole seconds only: an interval of 2.9 is cut to 2 and holds the warning for two waits.
  for (int s = 0; s < static_cast<int>(aggroTextInterval); ++s)
    co_await platform::Wait::Seconds(1.0f);
  while (alpha > 0.0f) {
    alpha -= kAggroStep;
    SetAggroAlpha(alpha);
    co_await platform::Wait::Seconds(kAggroStep);
  }
  ShowObject(c->Parent(aggroText), false);
  SetAggroAlpha(0.0f);
}

// ---------------------------------------------------------------- block screen

void WindowGame::SetBlockAlpha(float a) {
  WindowManager* wm = Windows();
  if (!wm || !canvas) return;
  // The colour is read back first so that only the alpha changes and the screen's tint survives
  // the fade.
  platform::ui::Color c = canvas->GetColor(wm->blockScreen);
  c.a = a;
  canvas->SetColor(wm->blockScreen, c);
}

float WindowGame::BlockAlpha() const {
  WindowManager* wm = Windows();
  return wm && canvas ? canvas->GetColor(wm->blockScreen).a : 0.0f;
}

void WindowGame::BlockScreen(ActionPauseType type, bool fastBlock) {
  // Both fields are set before any routine starts, because BlockScreenOn, NightRoutine and
  // SleepIntoNextSeason read them to decide what to do.
  pauseType = type;
  blockScreenOn = true;
  platform::ui::WidgetId captionPanel = canvas ? canvas->Parent(blockScreenText) : blockScreenText;
  // A fast block shows no caption and no night scene. Otherwise the caption follows the pause
  // type, and a type without a row of its own leaves the earlier text in place.
  if (fastBlock) {
    ShowObject(captionPanel, false);
  } else {
    ShowObject(captionPanel, true);
    std::optional<DynamicText> row;
    switch (type) {
      case ActionPauseType::SLEEP:
        row = DynamicText::Sleeping;
        break;
      case ActionPauseType::TAKE_WIFE:
        row = DynamicText::Home;
        break;
      case ActionPauseType::TAKE_CHILD:
        row = DynamicText::HavingChildren;
        break;
      case ActionPauseType::DIE:
        row = DynamicText::Dying;
        break;
      default:
        break;
    }
    if (row) SetText(blockScreenText, LanguageScript::Dynamic(Language(), *row));
    PlayerManager* pm = ThePlayer();
    // The advice appears only for a sleep outside a house.
    if (type == ActionPauseType::SLEEP && pm && !pm->insideHouse) ShowObject(blockAdviceObj, true);
  }
  bool sleepNight = type == ActionPauseType::SLEEP && !fastBlock;
  if (WindowManager* wm = Windows(); wm && canvas) {
    // Dress and Show run for other pauses too, with false, so that the look of an earlier sleep is
    // taken off the shared screen.
    SleepNight::Dress(*canvas, wm->blockScreen, sleepNight);
    night.Show(*canvas, sleepNight);
    // Over a sleep the caption stands below the sleeper, not on it.
    canvas->SetPosition(captionPanel, sleepNight ? kNightCaption : glm::vec2(0.0f));
  }
  // Only one routine may drive the alpha. A fade-out still running from the last pause would pull
  // against the new fade-in and could clear blockScreenOn in the middle of it.
  if (blockRoutine_) StopRoutine(blockRoutine_);
  blockRoutine_ = StartRoutine(BlockScreenOn(fastBlock));
  if (sleepNight) StartRoutine(NightRoutine());
}

// The letters rise over the sleeper for as long as the sleep's screen is up.
platform::Routine WindowGame::NightRoutine() {
  double start = world().clock().time;
  // No handle is kept for this routine; it ends by itself once the pause is over or becomes
  // another type. The time is counted from its own start, so the letters begin at zero for each
  // sleep.
  while (blockScreenOn && pauseType == ActionPauseType::SLEEP && canvas) {
    night.Rise(*canvas, static_cast<float>(world().clock().time - start));
    co_await platform::Wait::NextFrame();
  }
}

bool WindowGame::SleepIntoNextSeason() const {
  PlayerManager* pm = ThePlayer();
  // A missing seasonDue callback means no. A true result also proves that the player manager
  // exists, which BlockScreenOff relies on when it uses it unchecked.
  return seasonDue && seasonDue() && pauseType == ActionPauseType::SLEEP && pm && pm->insideHouse;
}

// The block screen held at full: a sleep into the next season spends its last second closing
// the night's curtain, so the loading screen comes out of black as it always has.
platform::Routine WindowGame::HoldBlockScreen() {
  constexpr float kHold = 3.0f, kCurtain = 1.0f;
  if (!SleepIntoNextSeason() || !canvas) {
    co_await platform::Wait::Seconds(kHold);
    co_return;
  }
  // Two seconds of plain hold and one of curtain keep the total at the same three seconds as other
  // pauses.
  co_await platform::Wait::Seconds(kHold - kCurtain);
  double start = world().clock().time;
  for (float a = 0.0f; a < 1.0f;) {
    co_await platform::Wait::Seconds(kFadeStep);
    a = std::min(1.0f, static_cast<float>(world().clock().time - start) / kCurtain);
    night.SetCurtain(*canvas, a);
  }
}

platform::Routine WindowGame::BlockScreenOn(bool fastBlock) {
  WindowManager* wm = Windows();
  if (wm) ShowObject(wm->blockScreen, true);
  if (fastBlock) {
    SetBlockAlpha(1.0f);
    // A break that was due when the game closed comes after the loading screen, never under
    // it: the player first sees the forest load, then the break.
    while (wm && wm->Shown(wm->windowLoadingObj))
      co_await platform::Wait::NextFrame();
  } else {
    // The alpha follows the time gone by, not the count of waits: a wait lasts at least a
    // frame, so at 25 frames a second a step per wait stretched the one-second fade to four.
    SetBlockAlpha(0.0f);
    if (pauseType == ActionPauseType::DIE) co_await platform::Wait::Seconds(kDeathFallSeconds);
    // The clock is read after the wait for the fall, so the fade starts at zero. At 0.04 s a
    // frame, alpha goes 0.04, 0.08 and so on, reaching 1 after about 25 waits.
    double start = world().clock().time;
    for (float a = 0.0f; a < 1.0f;) {
      co_await platform::Wait::Seconds(kFadeStep);
      a = std::min(1.0f, static_cast<float>(world().clock().time - start) * kFadePerSecond);
      SetBlockAlpha(a);
    }
    co_await HoldBlockScreen();
  }
  PlayerManager* pm = ThePlayer();
  // Without the callback a default AdView stands in, and its fields decide the branches below.
  AdView ad = adState ? adState() : AdView{};
  bool deathAds = pm && pm->level >= pm->levelToDeathAds;
  bool sleep = pauseType == ActionPauseType::SLEEP;
  bool die = pauseType == ActionPauseType::DIE;
  // A sleep goes this way at any level; a death only from levelToDeathAds on and with death ads
  // enabled. An ad needs both adEnable and adPause, otherwise the pause simply ends through
  // BlockScreenOff.
  if (sleep || (die && deathAds && ad.isDeadAdEnabled)) {
    if (ad.adEnable && ad.adPause) {
      HandToAd();
      // blockScreenOn stays true here on purpose of the hand-over: this routine does not clear the
      // pause itself, it leaves that to Open, which starts BlockScreenOff when the window returns.
      while (adState && adState().adPause)
        co_await platform::Wait::NextFrame();
      co_return;
    }
    if (ad.adEnable || sleep) {
      co_await BlockScreenOff();
      co_return;
    }
  }
  // Reached by a death that could have had an ad by level but has death ads switched off; the
  // callback is told before the screen clears.
  if (die && deathAds && !ad.isDeadAdEnabled && deathWithoutAd) deathWithoutAd();
  co_await BlockScreenOff();
}

void WindowGame::HandToAd() {
  // Animations stop and the ad window opens before this one hides. The layer is only deactivated,
  // its alpha stays, so BlockScreenOff can later show it again as dark as it was and fade from
  // there.
  StopAnimations();
  WindowManager* wm = Windows();
  if (wm && wm->windowAd) wm->windowAd->Open(this);
  Sound(false);
  Hide();
  HideBlockLayer();
  if (adLoad) adLoad();
}

// Ends a pause: changes to the world are made while the screen still covers them, then the screen
// fades, and the sleeping flag and blockScreenOn are cleared last.
platform::Routine WindowGame::BlockScreenOff() {
  WindowManager* wm = Windows();
  PlayerManager* pm = ThePlayer();
  SeasonManager* sm = Managers::seasonManager.get();
  bool sleepOrDie = pauseType == ActionPauseType::SLEEP || pauseType == ActionPauseType::DIE;
  // A new season loads another scene, so there is no fade here. The flags and the layer are
  // cleared before the load, because nothing after it in this routine would do so.
  if (SleepIntoNextSeason()) {
    pm->sleeping = false;
    if (pm->house && refreshHouseState) refreshHouseState();
    if (cameraToOrbit) cameraToOrbit();
    HideBlockLayer();
    blockScreenOn = false;
    if (sm) sm->LoadSeasonScene(true);
    co_return;
  }
  if (wm) ShowObject(wm->blockScreen, true);
  ShowObject(canvas ? canvas->Parent(blockScreenText) : blockScreenText, false);
  if (sleepOrDie && pm && pm->house && refreshHouseState) refreshHouseState();
  // Runs before the fade so that the player is already back in place when the view clears. It
  // applies to any pause type as long as health is gone or isDead is set.
  if (pm && (pm->curHealth <= 0 || pm->isDead) && respawn) respawn();
  // When a child was taken into a house without a nest, the special button is disabled and hidden
  // before the house is refreshed.
  if (pauseType == ActionPauseType::TAKE_CHILD && pm && pm->house && !pm->house->haveNest) {
    if (wm) {
      wm->specialButtonState = SpecialButtonState::DISABLE;
      wm->HideSpecialButton();
    }
    if (refreshHouseState) refreshHouseState();
  }
  if (cameraToOrbit) cameraToOrbit();
  // The fade starts from the alpha actually on screen, since the fade-in may have been cut short.
  // From 0.6, a quarter of a second later it is 0.35; from 0 the loop is skipped.
  float from = BlockAlpha();
  double start = world().clock().time;
  for (float a = from; a > 0.0f;) {
    co_await platform::Wait::Seconds(kFadeStep);
    a = std::max(0.0f, from - static_cast<float>(world().clock().time - start) * kFadePerSecond);
    SetBlockAlpha(a);
  }
  if (sleepOrDie && pm) pm->sleeping = false;
  HideBlockLayer();
  blockScreenOn = false;
}

// The caption and the advice belong to the black screen: wherever it goes, they go with it
// (a sleep into the next season or a hand-over to the ad window must not leave them on screen).
void WindowGame::HideBlockLayer() {
  if (WindowManager* wm = Windows()) ShowObject(wm->blockScreen, false);
  if (canvas) night.Show(*canvas, false);
  ShowObject(canvas ? canvas->Parent(blockScreenText) : blockScreenText, false);
  ShowObject(blockAdviceObj, false);
}

// The quest panel shows while a quest runs and hides between quests.
void WindowGame::Update() {
  if (!IsShown()) return;
  // The callback has to be tested before it is called; without it the panel counts as having no
  // quest. The canvas is touched only when the state differs from what is shown.
  bool running = currentQuest && currentQuest().has_value();
  if (running != ShownObject(questPanel)) ShowObject(questPanel, running);
  ToastSaveFailure();
}

// A save that fails in play is told at once, not only the next time the menu opens; once per
// failure, again after a save went through.
void WindowGame::ToastSaveFailure() {
  const bool failing = SaveNotice::SaveFailing(world());
  if (failing && !saveFailureToasted_)
    AdEventUtils::Notify(world(), std::string(SaveNotice::Text(Language())), std::nullopt, 4.0f);
  // Remembering the last state makes this fire on the change only: three failing frames give one
  // notice, and a good one in between allows the next.
  saveFailureToasted_ = failing;
}

// ---------------------------------------------------------------- animations and language

void WindowGame::StopAnimation(platform::ui::AnimationId anim, bool toEnd) {
  if (!canvas || !canvas->IsPlaying(anim)) return;
  // The final pose is applied before the stop: the end for a clip that should look finished, the
  // start for one that should leave no trace. A clip that is not playing is left as it is.
  canvas->Sample(anim, toEnd ? canvas->AnimationLength(anim) : 0.0f);
  canvas->Stop(anim);
}

void WindowGame::StopAnimations() {
  StopAnimation(health.border, false);
  StopAnimation(hungry.border, false);
  StopAnimation(sleepBorderAnim, false);
  StopAnimation(questHelpOpenAnimation, false);
  StopAnimation(levelUpAnim, true);
  ShowObject(levelUpPanel, false);
  if (canvas) ShowObject(canvas->Parent(aggroText), false);
}

void WindowGame::OnLanguageChange() {
  if (!currentQuest) return;
  std::optional<QuestView> q = currentQuest();
  if (!q) return;
  SetText(questProgress, Fraction(q->curProgress, q->neededProgress));
  // The progress is written in any case; the name only when the id lies inside the table, since it
  // is used as a row number.
  if (q->helpImageId >= 0 && q->helpImageId < LanguageScript::questNames.Rows()) {
    SetText(questName, LanguageScript::questNames(Language(), q->helpImageId));
  }
}

void WindowGame::SetSpecialImage(SpecialButtonState state) {
  // A negative state would turn into a very large unsigned number, so the one upper check also
  // keeps it out.
  auto i = static_cast<size_t>(state);
  if (canvas && i < specialImages.size()) canvas->SetSprite(curSpecialImage, specialImages[i]);
}

void WindowGame::SetChildSpecialImage(ChildSpecialButtonState state) {
  int i = ToInt(state);
  if (canvas && i >= 0 && i < static_cast<int>(childSpecialImages.size())) {
    canvas->SetSprite(curChildSpecialImage, childSpecialImages[static_cast<size_t>(i)]);
  }
}

// ---------------------------------------------------------------- widgets the player drives

void WindowGame::ShowActionProgress(ActionPauseType type) {
  std::optional<DynamicText> row;
  if (type == ActionPauseType::EAT) row = DynamicText::Eating;
  if (type == ActionPauseType::DRINKING) row = DynamicText::Drinking;
  if (type == ActionPauseType::DIGGING) row = DynamicText::Digging;
  // Only eating, drinking and digging have a progress bar; another type leaves the panel as it
  // was. The fill is reset so that the last action's end is not seen.
  if (!row) return;
  ShowObject(actionProgressObj, true);
  if (canvas) canvas->SetFillAmount(actionProgressBar, 0.0f);
  SetText(actionProgressText, LanguageScript::Dynamic(Language(), *row));
}

void WindowGame::SetActionProgress(float share) {
  if (canvas) canvas->SetFillAmount(actionProgressBar, share);
}

void WindowGame::HideActionProgress() {
  ShowObject(actionProgressObj, false);
}

void WindowGame::ShowHousePanel(bool shown) {
  ShowObject(houseNestPanel, shown);
}

void WindowGame::SetPickSprite(bool carrying) {
  size_t i = carrying ? 1 : 0;
  WindowManager* wm = Windows();
  // Sprite 1 is for carrying, 0 for empty hands; a list too short for the index keeps the present
  // image.
  if (wm && canvas && i < pickSprites.size()) canvas->SetSprite(wm->pickButton, pickSprites[i]);
}

void WindowGame::SetActionButtons(bool eatUsable, bool pickUsable) {
  WindowManager* wm = Windows();
  if (!wm || !canvas) return;
  canvas->SetInteractable(wm->eatButton, eatUsable);
  canvas->SetInteractable(wm->pickButton, pickUsable);
  // Out of use they step back, smaller and fainter, so they stay findable without weighing on
  // the view.
  for (auto [button, usable] :
       {std::pair{wm->eatButton, eatUsable}, {wm->pickButton, pickUsable}}) {
    const float size = usable ? 1.0f : kRestingButtonScale;
    canvas->SetScale(button, {size, size});
    canvas->SetGroupAlpha(button, usable ? 1.0f : kRestingButtonAlpha);
  }
}

void WindowGame::HideChildEatButton() {
  ShowObject(childEatButton, false);
}

void WindowGame::ShowChildEatButton() {
  ShowObject(childEatButton, true);
}

void WindowGame::SetHomeMarker(bool shown, glm::vec2 screenPoint) {
  WindowManager* wm = Windows();
  if (!wm || !canvas) return;
  ShowObject(wm->homeImage, shown);
  if (!shown) return;
  // The camera counts y up from the bottom, the canvas down from the top.
  glm::vec2 pixel{screenPoint.x, canvas->ScreenSize().y - screenPoint.y};
  float scale = canvas->ScaleFactor();
  // The position is counted from the anchor, so the anchor is moved to the canvas origin before it
  // is set.
  canvas->SetAnchors(wm->homeImage, {0.0f, 0.0f}, {0.0f, 0.0f});
  canvas->SetPosition(wm->homeImage, scale > 0.0f ? pixel / scale : pixel);
}

// ---------------------------------------------------------------- controls

void WindowGame::Player(const char* action) {
  if (playerAction) playerAction(action);
}

void WindowGame::AttackButton() {
  Player("AttackButton");
}

void WindowGame::AttackPressed(bool isPressed) {
  if (attackHeld) attackHeld(isPressed);
}

void WindowGame::EatButton() {
  Player("EatButton");
}

void WindowGame::PickButton() {
  Player("PickButton");
}

void WindowGame::JumpButton() {
  Player("JumpButton");
}

// One button serves several actions; the state in the window manager picks which one. A state
// without a case, such as DISABLE, does nothing.
void WindowGame::SpecialButton() {
  WindowManager* wm = Windows();
  if (!wm) return;
  switch (wm->specialButtonState) {
    case SpecialButtonState::ENTER_HOME:
      Player("EnterHouseButton");
      break;
    case SpecialButtonState::EXIT_HOME:
      Player("ExitHouseButton");
      break;
    case SpecialButtonState::SLEEP:
      Player("SleepButton");
      break;
    case SpecialButtonState::FAMILY_CREATE:
      Player("FamilyCreateButton");
      break;
    case SpecialButtonState::DRINK:
      Player("DrinkingButton");
      break;
    case SpecialButtonState::CHILD_CREATE:
      Player("ChildCreateButton");
      break;
    case SpecialButtonState::SNOW_HEAP:
      Player("SnowHeapButton");
      break;
    case SpecialButtonState::CHILD_EAT:
      // Only this case switches the button off here, after the event has gone out, so one feeding
      // takes one click.
      world().messenger().Broadcast(GameEvent::CHILD_EAT_BUTTON);
      wm->HideSpecialButton();
      wm->specialButtonState = SpecialButtonState::DISABLE;
      break;
  }
}

void WindowGame::MenuButton() {
  Sound(false);
  ClickSound();
  StopAnimations();
  WindowManager* wm = Windows();
  // The menu gets this window as its callback, and its return through Open turns the main sound on
  // again. Running clips are stopped before the window hides.
  if (wm && wm->windowMenu) wm->windowMenu->Open(this);
  Hide();
}

void WindowGame::QuestHelpOpen() {
  Sound(false);
  ClickSound();
  StopAnimations();
  WindowManager* wm = Windows();
  // Unlike the menu, the quest help opens with this window still shown.
  if (wm && wm->windowQuest) wm->windowQuest->Open(this);
}

void WindowGame::QuestCancelButton() {
  WindowManager* wm = Windows();
  // The button is disabled before the callback runs, so a second click cannot cancel again in the
  // meantime.
  if (wm && canvas) canvas->SetInteractable(wm->questCancelButton, false);
  SetText(questProgress, "");
  if (cancelQuest) cancelQuest();
}

void WindowGame::ExpButton() {
  if (PlayerManager* pm = ThePlayer()) pm->ExpGain(100);
}

void WindowGame::ChildCallButton() {
  world().messenger().Broadcast(GameEvent::CHILD_CALL_BUTTON);
}

void WindowGame::ChildEatButton() {
  world().messenger().Broadcast(GameEvent::CHILD_EAT_BUTTON);
}

void WindowGame::ChildSpecialButton() {
  world().messenger().Broadcast(GameEvent::CHILD_SPECIAL_BUTTON);
}

void WindowGame::ChildUncallButton() {
  world().messenger().Broadcast(GameEvent::CHILD_UNCALL_BUTTON);
}

void WindowGame::ChildProgressButton(float value) {
  if (addChildProgress) addChildProgress(value);
}

void WindowGame::SeasonProgressButton(float value) {
  if (SeasonManager* sm = Managers::seasonManager.get()) sm->curSeason_Cooldown_Mins += value;
}

void WindowGame::SleepProgressButton(int value) {
  PlayerManager* pm = ThePlayer();
  if (!pm) return;
  // The result stays between 0 and maxSleep: 90 plus 20 with a maximum of 100 gives 100. The clamp
  // needs a maximum that is not negative.
  pm->curSleep = std::clamp(pm->curSleep + value, 0, pm->maxSleep);
  SleepBarUpdate();
}

// ---------------------------------------------------------------- what the play asks of the HUD

void WindowGame::ShowEnemyBar(AIid kind) {
  EnemyBar::Show(kind);
}

void WindowGame::HideEnemyBar() {
  EnemyBar::Hide();
}

bool WindowGame::EnemyBarShown() const {
  return EnemyBar::Shown();
}

bool WindowGame::HousePanelShown() const {
  return canvas && canvas->ActiveSelf(houseNestPanel);
}

void WindowGame::SetHouseNestText(const std::string& text) {
  if (canvas) canvas->SetText(houseNestText, text);
}

const std::string* WindowGame::HouseNestText() const {
  // Null means that there is no such widget, which differs from an empty text. The pointer leads
  // to the canvas's own string, not to a copy.
  if (!canvas || !canvas->Valid(houseNestText)) return nullptr;
  return &canvas->Text(houseNestText);
}

platform::ui::WidgetId WindowGame::ChildWidgetId(ChildWidget widget) const {
  switch (widget) {
    case ChildWidget::Icon:
      return childIconImage;
    case ChildWidget::IconBillboard:
      return childIconBillboard;
    case ChildWidget::CallButton:
      return childCallButton;
    case ChildWidget::UncallButton:
      return childUncallButton;
    case ChildWidget::EatButton:
      return childEatButton;
  }
  // A value outside the list gives the id for no widget, which ShowChildWidget passes on like any
  // other.
  return platform::ui::kNoWidget;
}

void WindowGame::ShowChildWidget(ChildWidget widget, bool shown) {
  ShowObject(ChildWidgetId(widget), shown);
}

bool WindowGame::ChildIconKnown() const {
  return canvas && canvas->Valid(childIconImage);
}

bool WindowGame::ChildBarEnabled(ChildBar bar) const {
  return bar == ChildBar::Inside ? childBarInside.IsEnable() : childBarOutside.IsEnable();
}

void WindowGame::EnableChildBar(ChildBar bar, bool enabled) {
  (bar == ChildBar::Inside ? childBarInside : childBarOutside).IsEnable(enabled);
}

void WindowGame::SetChildBarFills(float ratio, bool andInsideAnim) {
  if (!canvas) return;
  // Both bars get the same ratio, so moving in or out of the house shows the same progress. The
  // trailing fill is optional and is checked before use.
  canvas->SetFillAmount(childBarOutside.mainFillImage, ratio);
  canvas->SetFillAmount(childBarInside.mainFillImage, ratio);
  if (andInsideAnim && canvas->Valid(childBarInside.animFillImage))
    canvas->SetFillAmount(childBarInside.animFillImage, ratio);
}

void WindowGame::ResetChildBars(float ratio) {
  if (!canvas) return;
  for (UI_Bar* bar : {&childBarOutside, &childBarInside}) {
    canvas->SetFillAmount(bar->mainFillImage, ratio);
    if (canvas->Valid(bar->animFillImage)) {
      // The fills are set before the bars are disabled, so the next enabling starts from this
      // ratio and not from an old one. The trailing fill and both icon widgets are hidden as well.
      canvas->SetFillAmount(bar->animFillImage, ratio);
      canvas->SetActive(bar->animFillImage, false);
    }
    bar->IsEnable(false);
  }
  canvas->SetActive(childIconImage, false);
  canvas->SetActive(childIconBillboard, false);
}

void WindowGame::AnchorChildWidgets(platform::GameObject* barAnchor,
                                    platform::GameObject* iconAnchor) {
  // Either object may be null or lack a HudAnchor; that one is then skipped and the other is still
  // linked.
  if (HudAnchor* a = barAnchor ? barAnchor->GetComponent<HudAnchor>() : nullptr)
    a->widget = childBarInside.MainBarObject;
  if (HudAnchor* a = iconAnchor ? iconAnchor->GetComponent<HudAnchor>() : nullptr)
    a->widget = childIconBillboard;
}

}  // namespace acorn
