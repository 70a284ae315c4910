/*
 * Connects the quest spawner with the game's windows in both directions and copies the spawner's
 * HUD state to the widgets. Bind gives the spawner its questions about the windows, and gives the
 * windows their access to the current quest. After that the spawner calls hudChanged, which runs
 * Mirror. The game and quest help windows must already be set on the manager when Bind runs,
 * because their callbacks are installed only if they exist then.
 */
#include "ui/QuestHud.h"

#include <optional>

#include "platform/ui/Canvas.h"
#include "quests/QuestSpawner.h"
#include "ui/WindowGame.h"
#include "ui/WindowManager.h"
#include "ui/WindowQuestHelp.h"
#include "ui/WindowSettings.h"

namespace acorn {

void QuestHud::Bind(QuestSpawner& spawner, WindowManager& windows) {
  spawner_ = &spawner;
  windows_ = &windows;
  // The callbacks capture these references instead of the parameters and test them at each call,
  // so they can outlast the objects they point to.
  platform::Ref<WindowManager> w(&windows);
  platform::Ref<QuestSpawner> s(&spawner);
  platform::Ref<QuestHud> self(this);
  spawner.links.blockScreenOn = [w] { return w && w->windowGame && w->windowGame->blockScreenOn; };
  spawner.links.hudActive = [w] { return w && w->Shown(w->windowGameObj); };
  spawner.links.curLanguage = [w] {
    return w && w->windowSettings ? w->windowSettings->curLanguage : 0;
  };
  spawner.links.hudChanged = [self] {
    if (self) self->Mirror();
  };
  if (WindowGame* game = windows.windowGame.get()) {
    // The quest is fetched anew at each call, so the window follows the spawner from one quest to
    // the next without binding again.
    game->currentQuest = [s]() -> std::optional<WindowGame::QuestView> {
      IQuest* quest = s ? s->curQuest() : nullptr;
      if (!quest) return std::nullopt;
      return WindowGame::QuestView{quest->helpImageId(), quest->curQuestProgress(),
                                   quest->neededQuestProgress()};
    };
    game->cancelQuest = [s] {
      if (s) s->QuestCancelButton();
    };
  }
  if (WindowQuestHelp* help = windows.windowQuest.get()) {
    help->currentHelpImageId = [s] {
      IQuest* quest = s ? s->curQuest() : nullptr;
      // -1 stands for no current quest.
      return quest ? quest->helpImageId() : -1;
    };
  }
  // Changes made before hudChanged was linked were not mirrored, so the present state is copied
  // once here.
  Mirror();
}

namespace {

// The shown string remembers the last text written here, not what the widget holds now. A text put
// there by other code therefore stays until the quest's own text differs from the remembered one.
void WriteIfChanged(platform::ui::Canvas& canvas, platform::ui::WidgetId widget,
                    const std::string& text, std::string& shown) {
  if (text == shown) return;
  shown = text;
  canvas.SetText(widget, text);
}

}  // namespace

void QuestHud::Mirror() {
  QuestSpawner* s = spawner_.get();
  WindowManager* w = windows_.get();
  WindowGame* game = w ? w->windowGame.get() : nullptr;
  platform::ui::Canvas* canvas = w ? w->uiCanvas : nullptr;
  if (!s || !game || !canvas) return;
  const QuestSpawner::Hud& hud = s->hud;
  // Only what changed: the HUD rewrites the texts itself when the language changes.
  WriteIfChanged(*canvas, game->questProgress, hud.progress, shownProgress_);
  WriteIfChanged(*canvas, game->questName, hud.name, shownName_);
  WriteIfChanged(*canvas, game->questReward, hud.reward, shownReward_);
  canvas->SetActive(game->questReward, hud.rewardVisible);
  // the quest panel shows while a quest runs (the HUD checks again every frame)
  canvas->SetActive(game->questPanel, s->curQuest() != nullptr);
  canvas->SetInteractable(game->questHelpOpen, hud.helpOpenInteractable);
  canvas->SetInteractable(w->questCancelButton, hud.cancelInteractable);
  // Acts only when the state flips, so repeated calls of Mirror do not call Play on an animation
  // already started.
  if (hud.helpOpenAnimationPlaying != animationShown_) {
    animationShown_ = hud.helpOpenAnimationPlaying;
    if (animationShown_) {
      canvas->Play(game->questHelpOpenAnimation);
    } else {
      // Puts the animation at its first frame before stopping it, so the widget does not stay in a
      // pose from the middle.
      canvas->Sample(game->questHelpOpenAnimation, 0.0f);
      canvas->Stop(game->questHelpOpenAnimation);
    }
  }
  MirrorHouseMarkers(*canvas, *w, hud);
}

// FindHome's markers: marker i over house i while it lies ahead, at its screen point.
void QuestHud::MirrorHouseMarkers(platform::ui::Canvas& canvas, const WindowManager& w,
                                  const QuestSpawner::Hud& hud) {
  if (w.homeImagesPanel == platform::ui::kNoWidget) return;
  canvas.SetActive(w.homeImagesPanel, hud.homeImagesVisible);
  float scale = canvas.ScaleFactor();
  float height = canvas.ScreenSize().y;
  for (size_t i = 0; i < w.homeImages.size(); ++i) {
    // The two lists may differ in length. With five marker widgets and three entries, markers 3
    // and 4 fail the index test and are switched off without reading past the end.
    bool on = i < hud.homeImages.size() && hud.homeImages[i].enabled;
    canvas.SetActive(w.homeImages[i], on);
    if (!on) continue;
    // The quest counts y up from the bottom of the screen, the canvas down from the top.
    glm::vec2 pixel{hud.homeImages[i].position.x, height - hud.homeImages[i].position.y};
    // With both anchors at the top-left corner, the position is measured from there.
    canvas.SetAnchors(w.homeImages[i], {0.0f, 0.0f}, {0.0f, 0.0f});
    // Turns screen pixels into canvas units. On a screen 1080 high, a quest y of 300 becomes 780
    // from the top, and a scale of 2 makes that 390. A scale of 0 leaves the pixels undivided.
    canvas.SetPosition(w.homeImages[i], scale > 0.0f ? pixel / scale : pixel);
  }
}

}  // namespace acorn
