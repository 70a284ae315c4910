/*
 * Joins the outside services to the game and builds their widgets on the shared canvas. The hub is
 * opened first, then its package, analytics and achievements are handed to the scripts and windows
 * that use them. After that a short-lived builder makes one screen or group of widgets per call,
 * gives the components their widget ids and collects the labels that follow the language. Those
 * labels go to the hub at the end, once the builder's calls have been made.
 */
#include "content/ServicesSetup.h"

#include <memory>
#include <string>

#include "content/ChosenValues.h"
#include "content/ui/WidgetKit.h"
#include "core/LanguageScript.h"
#include "core/PlayerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "services/AchievementsTracker.h"
#include "services/AdScript.h"
#include "services/AnalyticsScript.h"
#include "services/Btn3.h"
#include "services/Button3.h"
#include "services/DG_FPS.h"
#include "services/GPScript.h"
#include "services/PublisherPanel.h"
#include "services/ServiceHub.h"
#include "services/ServiceTexts.h"
#include "services/ShowAD.h"
#include "services/TreasureBox.h"
#include "ui/SponsorScreen.h"
#include "ui/UICanvas.h"
#include "ui/WindowAchievements.h"
#include "ui/WindowAd.h"
#include "ui/WindowManager.h"
#include "ui/WindowMenu.h"
#include "ui/WindowSettings.h"
#include "ui/WindowStore.h"

namespace acorn {

namespace {

using platform::ui::Color;
using platform::ui::HAlign;
using Id = platform::ui::WidgetId;
using glm::vec2;

// Anchors are fractions of the parent, with y growing downwards: {0.5, 1} is the middle of the
// bottom edge. Offsets keep the same directions, so a control at the top right with {-20, 16} lies
// 20 in from the right edge and 16 down, and bottom controls use a negative y to rise from the
// edge.
constexpr vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0};
constexpr vec2 kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
constexpr vec2 kBottomLeft{0, 1}, kBottom{0.5f, 1};
constexpr Color kDim{0.05f, 0.06f, 0.08f, 0.85f};
constexpr Color kPanel{0.12f, 0.14f, 0.18f, 0.97f};
constexpr Color kAccent{0.968f, 0.593f, 0.257f, 1.0f};

void TuneAds(AdScript& ads) {
  ads.spawnInterval = chosen::kAdSpawnInterval;
  ads.blockInterval = chosen::kAdBlockInterval;
}

// Lives for the length of BuildServices, while the components it makes stay behind. They and their
// callbacks therefore hold the address of the canvas or of a component, not of the builder.
class ServiceBuilder {
 public:
  ServiceBuilder(platform::GameObject& canvasObject, UICanvas& ui, WindowManager& wm,
                 ServiceHub& hub)
      : object_(canvasObject), c_(ui.canvas()), k_(ui.canvas()), wm_(wm), hub_(hub) {}

  // The frame-rate label, bottom left over everything; the settings' switch hides it. Small,
  // grey and half see-through: a figure for whoever wants it, not part of the picture.
  void FpsLabel(AnalyticsScript& stats) {
    Id label =
        k_.Text("FpsLabel", c_.Root(), "", 20, kBottomLeft, {10, -6}, {160, 30}, HAlign::Left);
    c_.SetColor(label, {0.82f, 0.84f, 0.86f, 0.55f});
    auto& fps = object_.CreateChild("DG_FPS").AddComponent<DG_FPS>();
    fps.canvas = &c_;
    fps.fps_text = label;
    stats.fpsScript = &fps;
  }

  // The publisher's buttons, down the menu's left side. The panel is also the publisher's
  // three links: its privacy, customer-service and more-games buttons are the links' controls.
  void PublisherPanel() {
    if (!wm_.windowMenu) return;
    platform::GameObject& panelObject = object_.CreateChild("APKManager");
    auto& apk = panelObject.AddComponent<APKManager>();
    auto& links = panelObject.AddComponent<Button3>();
    apk.canvas = &c_;
    apk.package = hub_.package;
    apk.links = &links;
    apk.panel = k_.Panel("PublisherPanel", wm_.windowMenu->root, kLeft, {24, 40}, {380, 330});
    // Three lists in step: entry i gives the field that receives the button, its text and its
    // name. A new button needs an entry in each, a higher loop count and a taller panel: at 82
    // apart and 70 high the fourth starts at 246 and ends at 316, inside the panel's 330.
    Id* buttons[] = {&apk.privacy, &apk.service, &apk.more, &apk.clean};
    const ServiceText texts[] = {ServiceText::Privacy, ServiceText::Service, ServiceText::MoreGames,
                                 ServiceText::CleanData};
    const char* names[] = {"Privacy", "Service", "More", "Clean"};
    for (int i = 0; i < 4; ++i) {
      Id label = platform::ui::kNoWidget;
      *buttons[i] = k_.LabelButton(names[i], apk.panel, ServiceTextOf(0, texts[i]), 23, kTopLeft,
                                   {0, i * 82.0f}, {380, 70}, &label);
      k_.Dress(*buttons[i], "frame_slate", 18);
      // The button is built with the text of language 0; recording the label with its text lets it
      // be rewritten when the language changes.
      labels_.push_back({label, texts[i]});
    }
    links.canvas = &c_;
    links.package = hub_.package;
    // The same three widgets serve both components, while the clean-data button belongs to the
    // panel's component alone. The ids are copied before either Bind, so that both find them in
    // place.
    links.kefu = apk.service;
    links.yinsi = apk.privacy;
    links.More = apk.more;
    links.Bind();
    apk.Bind();
  }

  // The settings' privacy button and the consent panel it shows: a modal over everything but
  // the sponsor screen, which says what the game keeps and where.
  void ConsentPanel() {
    // Button and panel belong together: with no settings window to hold the button, neither is
    // made.
    if (!wm_.windowSettings) return;
    auto& b = object_.CreateChild("Btn3").AddComponent<Btn3>();
    b.canvas = &c_;
    b.askBeforePlay = hub_.settings.askConsent;
    if (wm_.windowMenu) b.askOnShowOf = wm_.windowMenu->root;
    Id column = c_.Find("Panel/Settings", wm_.windowSettings->root);
    Id label = platform::ui::kNoWidget;
    // Falls back to the settings window itself when its column is not found, so the button still
    // exists, at the same offset from a different parent.
    b.yinsi = k_.LabelButton("PrivacyButton", c_.Valid(column) ? column : wm_.windowSettings->root,
                             ServiceTextOf(0, ServiceText::ConsentTitle), 30, kTopLeft, {0, 680},
                             {560, 84}, &label);
    k_.Dress(b.yinsi, "frame_wood", 18);
    labels_.push_back({label, ServiceText::ConsentTitle});
    b.agree = k_.Screen("ConsentPanel", c_.Root(), {0, 0, 0, 0.7f});
    Id panel = k_.Panel("Panel", b.agree, kCentre, {0, 0}, {1200, 620}, kPanel);
    k_.Image("Icon", panel, "hud_gold_corn", kTopLeft, {30, 24}, {80, 80});
    Id title = k_.Text("Title", panel, ServiceTextOf(0, ServiceText::ConsentTitle), 44, kTop,
                       {0, 30}, {900, 70});
    labels_.push_back({title, ServiceText::ConsentTitle});
    Id body = k_.Text("Body", panel, ServiceTextOf(0, ServiceText::ConsentBody), 32, kTop, {0, 130},
                      {1080, 380}, HAlign::Left, platform::ui::VAlign::Top);
    labels_.push_back({body, ServiceText::ConsentBody});
    Id agreeLabel = platform::ui::kNoWidget;
    b.agreeButton =
        k_.LabelButton("AgreeButton", panel, ServiceTextOf(0, ServiceText::ConsentAgree), 40,
                       kBottom, {0, -40}, {420, 110}, &agreeLabel, kAccent);
    c_.SetColor(agreeLabel, {0.12f, 0.08f, 0.04f, 1.0f});
    labels_.push_back({agreeLabel, ServiceText::ConsentAgree});
    b.closeButton = k_.Button("CloseButton", panel, "hud_close", kTopRight, {-20, 16}, {90, 90});
    b.Bind();
    // Hidden once it is bound, so it stays out of sight until something shows it; the other
    // screens built here end the same way.
    c_.SetActive(b.agree, false);
  }

  void Achievements() {
    auto& w = object_.CreateChild("WindowAchievements").AddComponent<WindowAchievements>();
    w.canvas = &c_;
    w.service = hub_.achievements;
    w.root = k_.Screen("WindowAchievements", c_.Root(), kDim);
    Id panel = k_.Panel("Panel", w.root, kCentre, {0, 0}, {1500, 960}, kPanel);
    k_.Image("Icon", panel, "hud_gold_corn", kTopLeft, {30, 20}, {80, 80});
    w.titleText = k_.Text("Title", panel, "", 44, kTop, {0, 24}, {900, 70});
    w.countText = k_.Text("Count", panel, "", 30, kTopLeft, {120, 34}, {200, 50}, HAlign::Left);
    for (int i = 0; i < 13; ++i) {
      // Thirteen rows, 62 apart and 56 high, from 120 down: the last starts at 120 + 12 * 62 = 864
      // and ends at 920, inside the panel's 960. Their texts start blank, as do the title and the
      // count.
      Id row = k_.Panel("Row" + std::to_string(i), panel, kTopLeft, {40, 120 + i * 62.0f},
                        {1420, 56}, {0.18f, 0.2f, 0.25f, 0.9f});
      WindowAchievements::Row r;
      r.name = k_.Text("Name", row, "", 28, kLeft, {16, 0}, {400, 52}, HAlign::Left);
      r.description = k_.Text("Description", row, "", 24, kLeft, {430, 0}, {720, 52}, HAlign::Left);
      r.state =
          k_.Text("State", row, "", 26, kRight, {-16, 0}, {240, 52}, platform::ui::HAlign::Right);
      w.rows.push_back(r);
    }
    w.backButton = k_.Button("BackButton", panel, "hud_close", kTopRight, {-20, 16}, {90, 90});
    w.Bind();
    c_.SetActive(w.root, false);
    // The service opens the window through this callback, which holds a plain reference: the
    // window has to live as long as the service may call it.
    hub_.achievements->onShowAchievements = [&w] { w.Open(nullptr); };
  }

  void Leaderboards(const WindowMenu& menu) {
    auto& w = object_.CreateChild("WindowLeaderboards").AddComponent<WindowLeaderboards>();
    w.canvas = &c_;
    w.service = hub_.achievements;
    w.root = k_.Screen("WindowLeaderboards", c_.Root(), kDim);
    Id panel = k_.Panel("Panel", w.root, kCentre, {0, 0}, {1100, 520}, kPanel);
    k_.Image("Icon", panel, "hud_experience", kTopLeft, {30, 20}, {80, 80});
    w.titleText = k_.Text("Title", panel, "", 44, kTop, {0, 24}, {800, 70});
    // The ids come from the menu, so the menu and this window speak of the same leaderboards. Ids
    // and icons share the index: corn first, experience second, with rows at 150 and 280 from the
    // panel's top.
    const std::string ids[] = {menu.cornLeaderboardId, menu.expLeaderboardId};
    const char* icons[] = {"hud_corn", "hud_experience"};
    for (int i = 0; i < 2; ++i) {
      Id row = k_.Panel("Board" + std::to_string(i), panel, kTopLeft, {60, 150 + i * 130.0f},
                        {980, 110}, {0.18f, 0.2f, 0.25f, 0.9f});
      k_.Image("Icon", row, icons[i], kLeft, {16, 0}, {80, 80});
      WindowLeaderboards::Board b;
      b.id = ids[i];
      b.name = k_.Text("Name", row, "", 32, kLeft, {120, 0}, {500, 100}, HAlign::Left);
      b.score = k_.Text("Score", row, "", 44, kRight, {-24, 0}, {340, 100}, HAlign::Right);
      w.boards.push_back(b);
    }
    w.backButton = k_.Button("BackButton", panel, "hud_close", kTopRight, {-20, 16}, {90, 90});
    w.Bind();
    c_.SetActive(w.root, false);
    hub_.achievements->onShowLeaderboards = [&w] { w.Open(nullptr); };
  }

  // The treasure box's panel with its tapping game, in the middle of the screen.
  void TreasureBoxPanel(TreasureBox& box) {
    auto& game = object_.CreateChild("TreasureBoxManager").AddComponent<TreasureBoxManager>();
    game.canvas = &c_;
    game.MaxValue = chosen::kTreasureBoxMaxValue;
    game.panel = k_.Panel("TreasureBoxPanel", c_.Root(), kCentre, {0, 0}, {760, 440}, kPanel);
    Id caption = k_.Text("Caption", game.panel, ServiceTextOf(0, ServiceText::TreasureBoxTap), 32,
                         kTop, {0, 20}, {720, 60});
    labels_.push_back({caption, ServiceText::TreasureBoxTap});
    game.tapButton =
        k_.Button("Tap", game.panel, "hud_gold_corn", kCentre, {0, 0}, {180, 180}, kAccent);
    game.BoxSlider = k_.Slider("Slider", game.panel, kBottom, {0, -40}, {620, 40});
    game.Bind();
    box.canvas = &c_;
    // The box and the tapping game hold the same panel id, so showing or hiding it through either
    // acts on one widget.
    box.boxPanel = game.panel;
    c_.SetActive(game.panel, false);
  }

  // Over everything: the sponsor screen of the package's adverts and its toasts.
  void Sponsor() {
    auto& s = object_.CreateChild("SponsorScreen").AddComponent<SponsorScreen>();
    s.canvas = &c_;
    s.package = hub_.package;
    s.root = k_.Screen("SponsorScreen", c_.Root(), {0.06f, 0.09f, 0.07f, 1.0f});
    // the game's logo: the squirrel with a golden acorn and the name beneath
    Id logo = k_.Panel("Logo", s.root, kCentre, {-420, -60}, {560, 620}, {0.1f, 0.16f, 0.11f, 1});
    k_.Image("Squirrel", logo, "skin_classic", kTop, {0, 30}, {420, 420});
    k_.Image("Acorn", logo, "hud_gold_corn", kTopRight, {-30, 320}, {150, 150});
    Id name = k_.Text("Name", logo, LanguageScript::Ui(0, UiText::GameName), 56, kBottom, {0, -40},
                      {540, 90});
    // The name and the close label come from the game's own texts, not the service texts. They go
    // on the window manager's list, each with a function that gives the words for a language, and
    // not into labels_.
    wm_.localisedLabels.push_back(
        {name, [](int language) { return LanguageScript::Ui(language, UiText::GameName); }});
    Id panel = k_.Panel("ThankYou", s.root, kCentre, {330, -60}, {820, 620}, kPanel);
    s.title = k_.Text("Title", panel, "", 44, kTop, {0, 40}, {760, 140});
    s.thanks = k_.Text("Thanks", panel, "", 32, kCentre, {0, 0}, {740, 220});
    s.countdown = k_.Text("Countdown", panel, "", 40, kBottom, {0, -60}, {760, 80});
    c_.SetColor(s.countdown, kAccent);
    // the close control says what it does: it closes the screen (a video closed early pays nothing)
    s.closeButton = k_.Button("CloseButton", s.root, {}, kTopRight, {-30, 30}, {300, 100},
                              {0.2f, 0.24f, 0.3f, 0.95f});
    k_.Image("Icon", s.closeButton, "hud_close", kLeft, {8, 0}, {84, 84});
    Id close = k_.Text("Label", s.closeButton, LanguageScript::Ui(0, UiText::Close), 30, kRight,
                       {-12, 0}, {200, 92});
    wm_.localisedLabels.push_back(
        {close, [](int language) { return LanguageScript::Ui(language, UiText::Close); }});
    s.Bind();
    c_.SetActive(s.root, false);
    // A sibling of the sponsor screen, not its child, so a toast can show while the screen is
    // hidden; hence the separate switch-off below.
    s.toastPanel = k_.Panel("Toast", c_.Root(), kTop, {0, 40}, {900, 90}, {0.1f, 0.1f, 0.1f, 0.9f});
    s.toastText = k_.Text("Text", s.toastPanel, "", 32, kCentre, {0, 0}, {880, 84});
    c_.SetActive(s.toastPanel, false);
  }

  // The break window shows an interstitial each time it comes up.
  void BreakInterstitial() {
    auto& ad = object_.CreateChild("ShowAD2").AddComponent<ShowAD2>();
    ad.canvas = &c_;
    ad.watched = wm_.windowAdObj;
  }

  // The labels written in the language of the moment, refreshed by the hub's text watcher.
  struct Localised {
    Id label;
    ServiceText text;
  };
  std::vector<Localised> labels_;

 private:
  platform::GameObject& object_;
  platform::ui::Canvas& c_;
  WidgetKit k_;
  WindowManager& wm_;
  ServiceHub& hub_;
};

}  // namespace

void BuildServices(platform::GameObject& managers, platform::GameObject& canvas,
                   PlayerManager& player, WindowManager& windows) {
  platform::GameObject& hubObject = managers.CreateChild("ServiceHub");
  ServiceHub& hub = hubObject.AddComponent<ServiceHub>();
  // Opened before the lines below take its package, analytics and achievements; the package is
  // used at once for the treasure-box callback.
  hub.Open(managers.world());
  hubObject.AddComponent<AutoTester>();
  hubObject.AddComponent<AchievementsTracker>();
  auto& box = hubObject.AddComponent<TreasureBox>();
  box.boxEnabled = chosen::kTreasureBoxEnabled;
  box.boxFirstTime = chosen::kTreasureBoxFirstTime;
  box.boxRepeatTime = chosen::kTreasureBoxRepeatTime;
  box.adEnabled = chosen::kTimedInterstitialsEnabled;
  box.adFirstTime = chosen::kTimedInterstitialFirstTime;
  box.adRepeatTime = chosen::kTimedInterstitialRepeatTime;
  // The package may call after the box is gone, so the callback keeps a checked reference and does
  // nothing in that case.
  platform::Ref<TreasureBox> boxRef(&box);
  hub.package->onTreasureBox = [boxRef] {
    if (boxRef) boxRef->ShowBoxHanler();
  };

  platform::GameObject& playerObject = player.gameObject();
  player.adScript = &playerObject.AddComponent<AdScript>();
  TuneAds(*player.adScript);
  player.analyticsScript = &playerObject.AddComponent<AnalyticsScript>();
  player.analyticsScript->service = hub.analytics;
  // The sign-in script, the store and the break window may each be absent; a missing one is passed
  // over and the rest are still connected.
  if (player.gpScript) player.gpScript->service = hub.achievements;
  if (windows.windowStore) windows.windowStore->adService = hub.package;
  if (windows.windowAd) windows.windowAd->adService = hub.package;

  UICanvas* ui = canvas.GetComponent<UICanvas>();
  // Without a canvas the services above stay connected; what is left out is the widgets, the hub's
  // label list and its canvas.
  if (!ui) return;
  ServiceBuilder b(canvas, *ui, windows, hub);
  b.FpsLabel(*player.analyticsScript);
  b.PublisherPanel();
  b.ConsentPanel();
  b.Achievements();
  if (windows.windowMenu) b.Leaderboards(*windows.windowMenu);
  b.TreasureBoxPanel(box);
  b.BreakInterstitial();
  // The last of the builder's calls, so its screen and toast come after the others among the
  // root's children.
  b.Sponsor();
  // Copied after the last builder call: a label recorded later would not reach the hub and would
  // stay in language 0. The hub keeps the text as a number, hence the cast.
  for (const auto& l : b.labels_)
    hub.localised.push_back({l.label, static_cast<int>(l.text)});
  hub.canvas = &ui->canvas();
}

}  // namespace acorn
