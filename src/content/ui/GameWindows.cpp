#include "content/ui/GameWindows.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/sprites/SpriteLibrary.h"
#include "content/textures/SkinCatalogue.h"
#include "content/ui/WidgetKit.h"
#include "core/LanguageScript.h"
#include "family/NearWifeIcon.h"
#include "platform/core/GameObject.h"
#include "player/JoystickScript.h"
#include "ui/EnemyBar.h"
#include "ui/HitNumbers.h"
#include "ui/KeyBindings.h"
#include "ui/UICanvas.h"
#include "ui/WindowAd.h"
#include "ui/WindowGame.h"
#include "ui/WindowLoading.h"
#include "ui/WindowManager.h"
#include "ui/WindowMenu.h"
#include "ui/WindowQuestHelp.h"
#include "ui/WindowSettings.h"
#include "ui/WindowStore.h"
#include "ui/WorldLabels.h"

namespace acorn {

namespace {

using platform::ui::AnimationClip;
using platform::ui::AnimProperty;
using platform::ui::Color;
using platform::ui::HAlign;
using platform::ui::VAlign;
using Id = platform::ui::WidgetId;
using glm::vec2;

// anchor points
constexpr vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0};
// The y axis runs downwards, 0 at the top and 1 at the bottom. Offsets follow the same axes, so
// widgets held to the right or bottom edge use negative ones to move inwards.
constexpr vec2 kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
constexpr vec2 kBottomLeft{0, 1}, kBottom{0.5f, 1}, kBottomRight{1, 1};

constexpr Color kDim{0.05f, 0.06f, 0.08f, 0.85f};
// FindHome's house markers: one per house of the forest.
constexpr int kHouseMarkers = 5;
constexpr Color kAccent{0.968f, 0.593f, 0.257f, 1.0f};
constexpr Color kInk{0.12f, 0.08f, 0.04f, 1.0f};
// the unchosen settings' choices: their pale face tinted slate
constexpr Color kSlateTint{0.26f, 0.3f, 0.37f, 1.0f};
constexpr float kTitle = 44, kLabel = 30, kSmall = 24;
// the corners of the framed faces, in reference units
constexpr float kCorner = 26, kSmallCorner = 18;
// the trailing fill of a bar: its own colour, paler, so the change it previews reads as part of
// the bar and not as a grey gap
Color Paler(Color c) {
  return {0.55f + 0.45f * c.r, 0.55f + 0.45f * c.g, 0.55f + 0.45f * c.b, 0.75f};
}

// The generators' sprite names, worked out once: the drawings are fixed, so are their names.
const SpriteLists& Sprites() {
  static const SpriteLists lists = SpriteLibrary::Lists();
  return lists;
}

std::vector<std::string> AllSpriteNames(const SpriteLists& s) {
  std::vector<std::string> all;
  for (const auto* list :
       {&s.pick, &s.special, &s.childSpecial, &s.childNeeds, &s.seasons, &s.skins, &s.advice,
        &s.questHelp1, &s.questHelp2, &s.hud, &s.joystick, &s.title, &s.frames}) {
    all.insert(all.end(), list->begin(), list->end());
  }
  return all;
}

// A bar's border alarm: a red glow that pulses over the bar. Its first frame is clear, because
// stopping the alarm puts the border back on that frame.
AnimationClip AlarmPulse(Id target) {
  AnimationClip clip;
  clip.loop = true;
  // Keys are pairs of time and value. The alpha climbs to 0.55 at 0.4 and is back at 0 by 0.8, so
  // the loop restarts without a jump.
  clip.tracks.push_back({target, AnimProperty::ColorA, {{0, 0}, {0.4f, 0.55f}, {0.8f, 0}}});
  return clip;
}

// Pulses a widget's alpha: the quest-help attention.
AnimationClip Pulse(Id target) {
  AnimationClip clip;
  clip.loop = true;
  // The alpha stops at a quarter and never reaches 0, so the button can still be seen at the
  // faintest point of the pulse.
  clip.tracks.push_back({target, AnimProperty::ColorA, {{0, 1}, {0.4f, 0.25f}, {0.8f, 1}}});
  return clip;
}

// Every static label, by its row of the window texts.
using Labels = std::vector<Id>;

class Builder {
 public:
  Builder(platform::GameObject& canvasObject, WindowManager& wm, UICanvas& ui)
      : object_(canvasObject),
        wm_(wm),
        c_(ui.canvas()),
        k_(ui.canvas()),
        ui_(ui),
        labels_(LanguageScript::windowTexts.Rows(), platform::ui::kNoWidget) {}

  void Build() {
    wm_.uiCanvas = &c_;
    BuildHud();
    BuildBlockLayer();
    BuildMenu();
    BuildStore();
    BuildSettings();
    BuildQuestHelp();
    BuildAd();
    BuildLoading();
    BuildChildGrowScreen();
    BuildMateIcon();
    BuildStartupScreen();
    wm_.windowsText = labels_;
    Id hud = wm_.windowGameObj, markers = markers_;
    platform::ui::Canvas* canvas = &c_;
    ui_.beforeDraw.push_back(
        [canvas, hud, markers] { WorldLabels::KeepOffPanels(*canvas, hud, markers); });
    for (Id w : {wm_.windowMenuObj, wm_.windowGameObj, wm_.windowAdObj, wm_.windowStoreObj,
                 wm_.windowLoadingObj, wm_.windowQuestObj, wm_.windowSettingsObj}) {
      c_.SetActive(w, false);
    }
  }

 private:
  // Finds or creates the game object and the component by name and type, so a component that
  // already exists keeps the values set on it. The root widget is new on each call. Its id is
  // written both to the component and to the manager's slot passed as windowObj, and the default
  // background is fully clear.
  template <class T>
  T& Window(const char* name, Id& windowObj, Color background = {0, 0, 0, 0}) {
    platform::GameObject* existing = object_.FindChild(name);
    platform::GameObject& go = existing ? *existing : object_.CreateChild(name);
    T* w = go.GetComponent<T>();
    if (!w) w = &go.AddComponent<T>();
    w->canvas = &c_;
    w->root = k_.Screen(name, c_.Root(), background);
    windowObj = w->root;
    return *w;
  }

  // A framed card: the panels of windows, the HUD's chips.
  Id Card(std::string_view name, Id parent, vec2 anchor, vec2 offset, vec2 size,
          float corner = kCorner, const char* frame = "frame_panel") {
    return k_.Dress(k_.Panel(name, parent, anchor, offset, size), frame, corner);
  }
  // A button on a framed face; the pressed and disabled tints darken the whole face.
  Id FaceButton(std::string_view name, Id parent, const char* frame, vec2 anchor, vec2 offset,
                vec2 size, float corner = kCorner) {
    return k_.Dress(k_.Button(name, parent, {}, anchor, offset, size), frame, corner);
  }
  // The game's name as a drawn logo: warm gold letters in a dark outline over a soft shadow,
  // an oak twig under them. Each layer is the same localised label, so every language gets it.
  void Logo(Id parent, float size, float y) {
    const vec2 box{1500, size * 1.5f};
    auto layer = [&](vec2 offset, Color color) {
      Id id = UiLabel(UiText::GameName, parent, size, kTop, {offset.x, y + offset.y}, box);
      c_.SetColor(id, color);
    };
    layer({size * 0.06f, size * 0.1f}, {0, 0, 0, 0.45f});
    const float o = size * 0.045f;
    for (vec2 d : {vec2{-1, 0}, vec2{1, 0}, vec2{0, -1}, vec2{0, 1}, vec2{-0.7f, -0.7f},
                   vec2{0.7f, -0.7f}, vec2{-0.7f, 0.7f}, vec2{0.7f, 0.7f}}) {
      layer(d * o, {0.24f, 0.12f, 0.04f, 1});
    }
    layer({0, 0}, {1.0f, 0.86f, 0.5f, 1});
    k_.Image("Twig", parent, "title_twig", kTop, {0, y + size * 1.25f}, {size * 4, size});
  }

  Id Label(WindowText row, Id parent, float size, vec2 anchor, vec2 offset, vec2 box,
           HAlign h = HAlign::Center) {
    Id id = k_.Text("Label" + std::to_string(Row(row)), parent, LanguageScript::Window(0, row),
                    size, anchor, offset, box, h);
    Claim(row, id);
    return id;
  }
  // Every window text has one widget: the language change writes row i into entry i only.
  void Claim(WindowText row, Id id) {
    Id& slot = labels_[static_cast<size_t>(Row(row))];
    if (slot != platform::ui::kNoWidget) {
      // The language change keeps writing the first widget; the second shows its first text.
      wm_.LogFailure("Window text " + std::to_string(Row(row)) + " is bound to two widgets");
      return;
    }
    slot = id;
  }

  // A label that code writes from one of our own texts, refreshed at every language change.
  Id UiLabel(UiText row, Id parent, float size, vec2 anchor, vec2 offset, vec2 box,
             HAlign h = HAlign::Center) {
    Id id = k_.Text(std::string("Ui") + std::to_string(static_cast<int>(row)), parent,
                    LanguageScript::Ui(0, row), size, anchor, offset, box, h);
    // The row is captured by value because the function runs at later language changes, long after
    // this call has returned.
    Localise(id, [row](int language) { return LanguageScript::Ui(language, row); });
    return id;
  }
  // The function is kept in the manager's list, so what it captures by reference must live as long
  // as that list is used.
  void Localise(Id widget, std::function<std::string_view(int)> text) {
    wm_.localisedLabels.push_back({widget, std::move(text)});
  }

  // A button whose label is a window text.
  Id LabelledButton(const char* name, WindowText row, Id parent, vec2 anchor, vec2 offset, vec2 box,
                    const char* frame = "frame_wood") {
    Id label = platform::ui::kNoWidget;
    Id b = k_.LabelButton(name, parent, LanguageScript::Window(0, row), kLabel, anchor, offset, box,
                          &label);
    k_.Dress(b, frame, kCorner);
    Claim(row, label);
    return b;
  }

  // A button that says what it does: its icon and its label side by side.
  Id IconLabelButton(const char* name, Id parent, const char* icon, UiText text, vec2 anchor,
                     vec2 offset, vec2 box, const char* frame = "frame_wood") {
    Id b = FaceButton(name, parent, frame, anchor, offset, box);
    k_.Image("Icon", b, icon, kLeft, {8, 0}, {box.y - 16, box.y - 16});
    UiLabel(text, b, kLabel, kRight, {-12, 0}, {box.x - box.y - 8, box.y - 8});
    return b;
  }
  Id CloseButton(Id parent, vec2 anchor, vec2 offset) {
    return IconLabelButton("CloseButton", parent, "hud_close", UiText::Close, anchor, offset,
                           {300, 100});
  }

  // Returns the text and not the row, since callers need the part that changes. The text starts
  // empty. It begins at 64, past the 56 wide icon, and its 236 end exactly at the row's width of
  // 300.
  Id Counter(const char* name, Id parent, const std::string& icon, vec2 offset) {
    Id row = k_.Panel(name, parent, kTopLeft, offset, {300, 64});
    k_.Image("Icon", row, icon, kLeft, {0, 0}, {56, 56});
    return k_.Text("Text", row, "", kLabel, kLeft, {64, 0}, {236, 64}, HAlign::Left);
  }

  void BuildHud() {
    WindowGame& g = Window<WindowGame>("WindowGame", wm_.windowGameObj);
    wm_.windowGame = &g;
    Id root = g.root;
    const SpriteLists& s = Sprites();
    g.specialImages = s.special;
    g.childSpecialImages = s.childSpecial;
    g.pickSprites = s.pick;
    g.childNeedSprites = s.childNeeds;
    for (UI_Bar* bar : {&g.freezeBar, &g.childBarOutside, &g.childBarInside, &g.expBarUI}) {
      bar->canvas = &c_;
      bar->owner = &g;
    }

    // The markers over things in the forest come first, so the bars and buttons are drawn over
    // them: a marker that drifts under a control never hides it. A bare widget over the whole
    // screen: it draws nothing and takes no touches.
    markers_ = c_.Create("WorldMarkers", root);
    wm_.worldMarkers = markers_;
    c_.Stretch(markers_);  // exactly the screen: the markers are placed from its corner

    // the player's bars, top left
    Id stats = k_.Panel("Stats", root, kTopLeft, {24, 24}, {560, 330});
    auto smooth = [&](const char* name, const char* icon, float y, Color front,
                      WindowGame::SmoothBar& bar) {
      k_.Image(std::string(name) + "Icon", stats, icon, kTopLeft, {0, y}, {52, 52});
      WidgetKit::Bar b =
          k_.MakeBar(name, stats, kTopLeft, {64, y + 8}, {420, 36}, front, Paler(front));
      bar.main = b.main;
      bar.anim = b.anim;
      Id border = k_.Image("Border", b.root, {}, kCentre, {0, 0}, {436, 50});
      k_.Dress(border, "frame_fill", 25, {1, 0.2f, 0.2f, 0});
      bar.border = c_.AddAnimation(AlarmPulse(border));
    };
    smooth("HealthBar", "hud_health", 0, {0.85f, 0.2f, 0.2f, 1}, g.health);
    smooth("HungryBar", "hud_hunger", 60, {0.9f, 0.6f, 0.2f, 1}, g.hungry);
    k_.Image("SleepIcon", stats, "hud_sleep", kTopLeft, {0, 120}, {52, 52});
    WidgetKit::Bar sleep = k_.MakeBar("SleepBar", stats, kTopLeft, {64, 128}, {420, 36},
                                      {0.35f, 0.45f, 0.95f, 1}, {0, 0, 0, 0});
    g.sleepBar = sleep.main;
    Id sleepBorder = k_.Image("Border", sleep.root, {}, kCentre, {0, 0}, {436, 50});
    k_.Dress(sleepBorder, "frame_fill", 25, {1, 0.2f, 0.2f, 0});
    g.sleepBorderAnim = c_.AddAnimation(AlarmPulse(sleepBorder));
    auto uiBar = [&](UI_Bar& bar, const char* name, const char* icon, float y, Color front) {
      Id row = k_.Panel(name, stats, kTopLeft, {0, y}, {500, 52});
      k_.Image("Icon", row, icon, kLeft, {0, 0}, {52, 52});
      WidgetKit::Bar b = k_.MakeBar("Bar", row, kLeft, {64, 0}, {420, 30}, front, Paler(front));
      bar.MainBarObject = row;
      bar.mainFillImage = b.main;
      bar.animFillImage = b.anim;
      c_.SetActive(b.anim, false);
      Id border = k_.Image("Border", b.root, {}, kCentre, {0, 0}, {436, 44});
      k_.Dress(border, "frame_fill", 22, {1, 0.2f, 0.2f, 0});
      bar.alarmAnimation = c_.AddAnimation(AlarmPulse(border));
    };
    uiBar(g.expBarUI, "ExpBar", "hud_experience", 180, {0.4f, 0.85f, 0.4f, 1});
    uiBar(g.freezeBar, "FreezeBar", "hud_freeze", 240, {0.6f, 0.85f, 1, 1});
    g.freezeBar.IsEnable(false);
    Id level = k_.Panel("Level", stats, kTopLeft, {500, 170}, {60, 60});
    k_.Image("Icon", level, "hud_level", kCentre, {0, 0}, {60, 60});
    // beside the arrow, not on it: a white figure on the white arrow cannot be read
    Id levelBox = Card("LevelBox", level, kLeft, {66, 0}, {64, 48}, kSmallCorner);
    g.levelText = k_.Text("LevelText", levelBox, "1", kLabel, kCentre, {0, 0}, {64, 48});

    // the fought creature, top centre
    Id enemyPanel = Card("EnemyHealth", root, kTop, {0, 24}, {540, 100});
    wm_.enemyHealthBarObj = enemyPanel;
    k_.Image("Icon", enemyPanel, "hud_aggro", kLeft, {14, 0}, {64, 64});
    wm_.enemyHealthName =
        k_.Text("EnemyName", enemyPanel, "", kLabel, kTopLeft, {90, 6}, {430, 44}, HAlign::Left);
    c_.SetColor(wm_.enemyHealthName, {1.0f, 0.85f, 0.75f, 1});
    // a language changed in the middle of a fight renames the animal at once
    Localise(wm_.enemyHealthName, [](int language) { return EnemyBar::TargetName(language); });
    const Color enemyRed{0.88f, 0.22f, 0.2f, 1};
    WidgetKit::Bar enemy = k_.MakeBar("EnemyBar", enemyPanel, kBottomLeft, {90, -14}, {430, 32},
                                      enemyRed, Paler(enemyRed));
    g.enemy.main = enemy.main;
    g.enemy.anim = enemy.anim;
    c_.SetActive(enemyPanel, false);

    // the quest, top right
    // a compact card: the quest's name, its progress and reward under it, its two buttons in a
    // column on the right
    Id quest = Card("Quest", root, kTopRight, {-24, 24}, {500, 164});
    c_.SetColor(quest, {1, 1, 1, 0.9f});
    g.questPanel = quest;
    c_.SetActive(quest, false);  // shown while a quest runs
    g.questName =
        k_.Text("QuestName", quest, "", kLabel, kTopLeft, {20, 10}, {390, 46}, HAlign::Left);
    c_.SetColor(g.questName, {1.0f, 0.86f, 0.5f, 1});
    g.questProgress =
        k_.Text("QuestProgress", quest, "", kLabel, kTopLeft, {20, 60}, {390, 44}, HAlign::Left);
    g.questReward =
        k_.Text("QuestReward", quest, "", kSmall, kTopLeft, {20, 108}, {390, 44}, HAlign::Left);
    g.questHelpOpen =
        k_.Button("QuestHelpButton", quest, "hud_quest_help", kTopRight, {-10, 8}, {72, 72});
    g.questHelpOpenAnimation = c_.AddAnimation(Pulse(g.questHelpOpen));
    wm_.questCancelButton = k_.Button("QuestCancelButton", quest, "hud_quest_cancel", kBottomRight,
                                      {-10, -8}, {72, 72});

    // the menu button, under the quest
    g.menuButton = k_.Button("MenuButton", root, "hud_menu", kTopRight, {-24, 240}, {100, 100});

    // the action-progress and house panels, centre
    g.actionProgressObj = Card("ActionProgress", root, kCentre, {0, 160}, {440, 100});
    g.actionProgressText =
        k_.Text("Text", g.actionProgressObj, "", kLabel, kTop, {0, 4}, {420, 44});
    WidgetKit::Bar action = k_.MakeBar("Bar", g.actionProgressObj, kBottom, {0, -10}, {400, 28},
                                       {0.95f, 0.8f, 0.3f, 1}, {0, 0, 0, 0});
    g.actionProgressBar = action.main;
    c_.SetActive(g.actionProgressObj, false);
    // The house's two counters hang by their things, each with its icon: the nest's branches
    // over the nest, the stored food over the heap.
    wm_.nestLabel = k_.Panel("NestLabel", markers_, kCentre, {0, 0}, {230, 64});
    g.houseNestPanel = Card("HouseNest", wm_.nestLabel, kCentre, {0, 0}, {230, 64}, 30);
    k_.Image("Icon", g.houseNestPanel, "hud_nest", kLeft, {6, 0}, {56, 56});
    g.houseNestText =
        k_.Text("Text", g.houseNestPanel, "", kLabel, kRight, {-8, 0}, {156, 60}, HAlign::Left);
    c_.SetActive(g.houseNestPanel, false);
    c_.SetActive(wm_.nestLabel, false);
    wm_.homeImage = k_.Image("HomeMarker", markers_, "hud_home_marker", kCentre, {0, 0}, {80, 80});
    c_.SetActive(wm_.homeImage, false);
    // FindHome's markers over every house ahead, smaller than the way-home marker.
    // A bare widget over the whole screen: it draws nothing and takes no touches.
    wm_.homeImagesPanel = c_.Create("HomeImages", markers_);
    c_.Stretch(wm_.homeImagesPanel);
    wm_.homeImages.clear();
    for (int i = 0; i < kHouseMarkers; ++i) {
      platform::ui::WidgetId marker = k_.Image("HomeImage" + std::to_string(i), wm_.homeImagesPanel,
                                               "hud_home_marker", kCentre, {0, 0}, {56, 56});
      c_.SetActive(marker, false);
      wm_.homeImages.push_back(marker);
    }
    c_.SetActive(wm_.homeImagesPanel, false);
    // The billboards' labels: the heap's fill on a dim plate, the mate's heart.
    wm_.foodHeapLabel = Card("FoodHeapLabel", markers_, kCentre, {0, 0}, {230, 64}, 30);
    k_.Image("Icon", wm_.foodHeapLabel, "hud_food_heap", kLeft, {6, 0}, {56, 56});
    wm_.foodHeapLabelText =
        k_.Text("Text", wm_.foodHeapLabel, "", kLabel, kRight, {-8, 0}, {156, 60}, HAlign::Left);
    c_.SetActive(wm_.foodHeapLabel, false);
    wm_.wifeLabel = k_.Image("WifeLabel", markers_, "hud_health", kCentre, {0, 0}, {52, 52});
    c_.SetActive(wm_.wifeLabel, false);

    // the level-up notice and the aggression warning
    g.levelUpPanel = Card("LevelUp", root, kCentre, {0, -180}, {900, 150}, 34, "frame_banner");
    k_.Image("Icon", g.levelUpPanel, "hud_level", kLeft, {28, 0}, {100, 100});
    k_.Image("Star", g.levelUpPanel, "hud_experience", kRight, {-28, 0}, {90, 90});
    g.levelUpText = k_.Text("Text", g.levelUpPanel, "", kLabel, kCentre, {0, 0}, {640, 140});
    c_.SetColor(g.levelUpText, {1.0f, 0.9f, 0.6f, 1});
    AnimationClip levelUp;
    levelUp.tracks.push_back(
        {g.levelUpPanel, AnimProperty::ScaleX, {{0, 0.6f}, {0.3f, 1}, {2.5f, 1}}});
    levelUp.tracks.push_back(
        {g.levelUpPanel, AnimProperty::ScaleY, {{0, 0.6f}, {0.3f, 1}, {2.5f, 1}}});
    g.levelUpAnim = c_.AddAnimation(levelUp);
    c_.SetActive(g.levelUpPanel, false);
    // on a dim plate, so the warning reads over a bright sky as over a dark trunk
    Id aggro = Card("Aggro", root, kTop, {0, 230}, {580, 90}, 30, "frame_banner");
    c_.AddGroup(aggro);
    k_.Image("Icon", aggro, "hud_aggro", kLeft, {0, 0}, {72, 72});
    g.aggroText = Label(WindowText::Attack, aggro, kTitle, kLeft, {92, 0}, {470, 76});
    c_.SetActive(aggro, false);

    // the child: its bars, its need icon and its controls, left
    auto childBar = [&](UI_Bar& bar, const char* name, float y) {
      Id row = k_.Panel(name, root, kLeft, {24, y}, {500, 52});
      // the child's growth, marked by its icon so the bar is not a stray stripe over the scene
      k_.Image("Icon", row, "hud_child_grow", kLeft, {0, 0}, {52, 52});
      const Color violet{0.75f, 0.5f, 0.95f, 1};
      WidgetKit::Bar b = k_.MakeBar("Bar", row, kLeft, {60, 0}, {440, 30}, violet, Paler(violet));
      bar.MainBarObject = row;
      bar.mainFillImage = b.main;
      bar.animFillImage = b.anim;
      c_.SetActive(b.anim, false);
      c_.SetActive(row, false);
    };
    childBar(g.childBarOutside, "ChildBarOutside", -60);
    childBar(g.childBarInside, "ChildBarInside", -10);
    g.childIconBillboard = k_.Panel("ChildIcon", markers_, kCentre, {0, -60}, {90, 90});
    g.childIconImage = k_.Image("Need", g.childIconBillboard, {}, kCentre, {0, 0}, {90, 90});
    c_.SetActive(g.childIconImage, false);
    g.childCallButton =
        k_.Button("ChildCallButton", root, "hud_child_call", kLeft, {24, 60}, {100, 100});
    g.childUncallButton =
        k_.Button("ChildUncallButton", root, "hud_child_uncall", kLeft, {136, 60}, {100, 100});
    g.childEatButton =
        k_.Button("ChildEatButton", root, "hud_child_eat", kLeft, {248, 60}, {100, 100});
    for (Id b : {g.childCallButton, g.childUncallButton, g.childEatButton})
      c_.SetActive(b, false);

    // the touch controls, bottom right
    g.attackButton =
        k_.Button("AttackButton", root, "hud_attack", kBottomRight, {-40, -40}, {200, 200});
    g.jumpButton = k_.Button("JumpButton", root, "hud_jump", kBottomRight, {-260, -40}, {160, 160});
    wm_.eatButton = k_.Button("EatButton", root, "hud_eat", kBottomRight, {-40, -260}, {140, 140});
    wm_.pickButton = k_.Button("PickButton", root, s.pick.empty() ? "" : s.pick[0], kBottomRight,
                               {-200, -260}, {140, 140});
    for (Id b : {wm_.eatButton, wm_.pickButton})
      c_.AddGroup(b);  // faded whole while out of use
    // The icons are round buttons themselves: the button draws its icon, nothing behind it.
    wm_.specialButton = k_.Button("SpecialButton", root, s.special.empty() ? "" : s.special[0],
                                  kBottomRight, {-440, -40}, {160, 160});
    g.curSpecialImage = wm_.specialButton;
    c_.SetActive(wm_.specialButton, false);
    wm_.childSpecialButton =
        k_.Button("ChildSpecialButton", root, s.childSpecial.empty() ? "" : s.childSpecial[0],
                  kBottomRight, {-440, -220}, {130, 130});
    g.curChildSpecialImage = wm_.childSpecialButton;
    c_.SetActive(wm_.childSpecialButton, false);
    BuildJoystick(g, root);
    BuildHitNumbers();
    g.Bind(wm_);
  }

  // The damage figures over a bitten animal, in the markers' layer: big warm digits on a
  // shadow, each slot a group so it fades whole.
  void BuildHitNumbers() {
    platform::GameObject* existing = object_.FindChild("HitNumbers");
    platform::GameObject& go = existing ? *existing : object_.CreateChild("HitNumbers");
    HitNumbers* hits = go.GetComponent<HitNumbers>();
    if (!hits) hits = &go.AddComponent<HitNumbers>();
    hits->windows = &wm_;
    for (int i = 0; i < HitNumbers::kSlots; ++i) {
      Id slot = k_.Panel("HitNumber" + std::to_string(i), markers_, kCentre, {0, 0}, {200, 80});
      c_.AddGroup(slot);
      c_.SetBlocksRaycasts(slot, false);
      Id shadow = k_.Text("Shadow", slot, "", 56, kCentre, {4, 4}, {200, 80});
      c_.SetColor(shadow, {0.2f, 0.02f, 0.0f, 0.8f});
      Id text = k_.Text("Text", slot, "", 56, kCentre, {0, 0}, {200, 80});
      c_.SetColor(text, {1.0f, 0.9f, 0.35f, 1});
      c_.SetActive(slot, false);
      hits->slots[static_cast<size_t>(i)] = slot;
    }
  }

  // The on-screen stick, bottom left: a finger or the mouse on its base steers the squirrel.
  void BuildJoystick(WindowGame& g, Id root) {
    const SpriteLists& s = Sprites();
    // The first sprite is the base and the second the knob; a short list gives an empty name.
    std::string base = s.joystick.size() > 0 ? s.joystick[0] : "";
    std::string knob = s.joystick.size() > 1 ? s.joystick[1] : "";
    Id stick = k_.Image("Joystick", root, base, kBottomLeft, {60, -60}, {300, 300});
    c_.SetRaycastTarget(stick, true);
    Id pointer = k_.Image("Knob", stick, knob, kCentre, {0, 0}, {130, 130});
    // The knob lies over the middle of the base. If it took touches, a press there would land on
    // the knob and not on the base, which is the widget set up to receive them.
    c_.SetRaycastTarget(pointer, false);
    platform::GameObject& go = g.gameObject();
    // The script is placed on the HUD window's own object, and one that is already there is bound
    // to the new widgets instead of being added twice.
    JoystickScript* js = go.GetComponent<JoystickScript>();
    if (!js) js = &go.AddComponent<JoystickScript>();
    js->Bind(c_, stick, pointer);
  }

  void BuildBlockLayer() {
    WindowGame& g = *wm_.windowGame;
    Id layer = k_.Screen("BlockLayer", c_.Root());
    wm_.blockScreen = c_.CreateImage("BlockScreen", layer, {}, {0, 0, 0, 0});
    c_.Stretch(wm_.blockScreen);
    c_.SetActive(wm_.blockScreen, false);
    BuildSleepNight(g.night, layer);
    Id caption = k_.Panel("BlockCaption", layer, kCentre, {0, 0}, {900, 140});
    g.blockScreenText = k_.Text("Text", caption, "", 64, kCentre, {0, 0}, {880, 130});
    c_.SetActive(caption, false);
    g.blockAdviceObj = Card("SleepAdvice", layer, kBottom, {0, -80}, {1400, 160});
    Label(WindowText::SleepAdvice, g.blockAdviceObj, kLabel, kCentre, {0, 0}, {1360, 150});
    c_.SetActive(g.blockAdviceObj, false);
  }

  // The sleep's letters (their parent hung over the sleeper) and the curtain a sleep into the
  // next season closes.
  void BuildSleepNight(SleepNight& night, Id layer) {
    // In the middle of the screen until its anchor hangs it over the sleeper.
    night.letters = k_.Panel("SleepLetters", layer, kCentre, {0, 0}, {80, 80});
    const char* shapes[SleepNight::kLetters] = {"z", "z", "Z"};
    for (int i = 0; i < SleepNight::kLetters; ++i) {
      night.letter[i] = k_.Text(std::string("Letter") + std::to_string(i), night.letters, shapes[i],
                                56, kCentre, {0, 0}, {80, 80});
      c_.SetColor(night.letter[i], {0.92f, 0.95f, 1.0f, 0.0f});
    }
    c_.SetActive(night.letters, false);
    night.curtain = c_.CreateImage("SleepCurtain", layer, {}, {0, 0, 0, 0});
    c_.Stretch(night.curtain);
    c_.SetActive(night.curtain, false);
  }

  void BuildMenu() {
    WindowMenu& m = Window<WindowMenu>("WindowMenu", wm_.windowMenuObj, kDim);
    wm_.windowMenu = &m;
    Id root = m.root;
    const SpriteLists& s = Sprites();
    // The forest picture behind a dimmed panel in the menu scene; over a play scene the forest
    // itself shows through the dim.
    m.backdropObj = k_.Screen("Backdrop", root);
    Id picture = c_.CreateImage("Picture", m.backdropObj, "title_forest");
    c_.Stretch(picture);
    c_.SetRaycastTarget(picture, false);
    Id dim = c_.CreateImage("Dim", m.backdropObj, {}, {0.03f, 0.04f, 0.06f, 0.45f});
    c_.Stretch(dim);
    c_.SetRaycastTarget(dim, false);
    Logo(m.backdropObj, 110, 150);
    m.seasonsImage = s.seasons;
    // as wide as the settings' panel: the widest a window may be at the largest interface size
    Id header = Card("Header", root, kTop, {0, 24}, {1700, 100});
    // the money the store spends, with the store's coin (the acorn stands for the houses' food)
    m.cornAmountText = Counter("Corns", header, "hud_money", {20, 18});
    m.goldCornAmountText = Counter("GoldCorns", header, "hud_gold_corn", {310, 18});
    m.iceCornAmountText = Counter("IceCorns", header, "hud_ice_corn", {600, 18});
    m.levelText = Counter("Level", header, "hud_level", {890, 18});
    // now, then next: the bar fills from the season under way towards the one that follows it
    Id season = k_.Panel("Season", header, kTopRight, {-20, 18}, {480, 64});
    m.curSeasonImage =
        k_.Image("Current", season, s.seasons.empty() ? "" : s.seasons[0], kLeft, {0, 0}, {60, 60});
    WidgetKit::Bar bar = k_.MakeBar("Progress", season, kLeft, {72, 0}, {336, 28},
                                    {0.4f, 0.8f, 0.4f, 1}, {0, 0, 0, 0});
    m.seasonProgressBar = bar.main;
    m.nextSeasonImage = k_.Image("Next", season, s.seasons.size() > 1 ? s.seasons[1] : "", kRight,
                                 {0, 0}, {60, 60});

    // the way into play: big, green, labelled, in the middle
    Id play = FaceButton("PlayButton", root, "frame_leaf", kCentre, {0, -40}, {560, 170}, 34);
    k_.Image("Icon", play, "menu_play", kLeft, {20, 0}, {130, 130});
    m.playLabel = k_.Text("Text", play, LanguageScript::Ui(0, UiText::Play), kTitle * 1.3f, kRight,
                          {-20, 0}, {380, 150});
    Localise(m.playLabel, [&m](int language) { return m.PlayText(language); });
    m.playButton = play;
    Id row = k_.Panel("Buttons", root, kCentre, {0, 170}, {980, 120});
    Id skins = FaceButton("SkinsButton", row, "frame_wood", kLeft, {0, 0}, {340, 110});
    k_.Image("Icon", skins, s.skins.size() > 7 ? s.skins[7] : "", kLeft, {10, 0}, {90, 90});
    Label(WindowText::Skins, skins, kLabel, kRight, {-8, 0}, {230, 100});
    m.skinsButton = skins;
    Id settings = FaceButton("SettingsButton", row, "frame_wood", kLeft, {360, 0}, {340, 110});
    k_.Image("Icon", settings, "menu_settings", kLeft, {10, 0}, {84, 84});
    Id settingsLabel = Label(WindowText::Settings, settings, kLabel, kRight, {-8, 0}, {230, 100});
    (void)settingsLabel;
    m.settingsButton = settings;
    m.achievementsButton =
        k_.Button("AchievementsButton", row, "menu_achievements", kRight, {-130, 0}, {110, 110});
    m.leaderboardButton =
        k_.Button("LeaderboardButton", row, "menu_leaderboard", kRight, {0, 0}, {110, 110});
    // the way out says what it does
    m.quitButton = IconLabelButton("QuitButton", root, "menu_quit", UiText::QuitGame, kBottomRight,
                                   {-24, -24}, {330, 96}, "frame_slate");
    // The publisher's offers have no service behind them in this game: their labels are kept
    // (the language change writes them) but not shown.
    Id offers = k_.Panel("Offers", root, kBottomLeft, {24, -24}, {1500, 200});
    Label(WindowText::RemoveAds, offers, kSmall, kTopLeft, {0, 0}, {360, 60});
    Label(WindowText::RestorePurchases, offers, kSmall, kTopLeft, {370, 0}, {360, 60});
    Label(WindowText::WatchAdvert, offers, kSmall, kTopLeft, {740, 0}, {360, 60});
    Label(WindowText::TreasureBox, offers, kSmall, kTopLeft, {0, 70}, {360, 60});
    Label(WindowText::MoreGames, offers, kSmall, kTopLeft, {370, 70}, {360, 60});
    Label(WindowText::DownloadOffer, offers, kSmall, kTopLeft, {740, 70}, {740, 60});
    m.offersObj = offers;
    c_.SetActive(offers, false);
    m.rewardedAdsPanelObj = Card("RewardedAds", root, kTopLeft, {24, 150}, {620, 200});
    Label(WindowText::RewardForWatching, m.rewardedAdsPanelObj, kLabel, kTop, {0, 8}, {600, 50});
    Id adTextBox = k_.Panel("TextBox", m.rewardedAdsPanelObj, kBottom, {0, -8}, {600, 120});
    m.rewardedAdsText =
        Label(WindowText::RewardEveryHalfHour, adTextBox, kSmall, kCentre, {0, 0}, {600, 120});
    m.errorText = k_.Text("ErrorText", root, "", kSmall, kBottom, {0, -240}, {1400, 80});
    m.Bind();
  }

  void BuildStore() {
    // opaque: the menu under the store does not show through
    WindowStore& st =
        Window<WindowStore>("WindowStore", wm_.windowStoreObj, {0.08f, 0.1f, 0.13f, 1.0f});
    wm_.windowStore = &st;
    Id root = st.root;
    const SpriteLists& s = Sprites();
    st.skinSprites = s.skins;
    if (st.skinNames.empty()) {
      for (const SkinLook& look : SkinLooks())
        st.skinNames.emplace_back(look.name);
    }
    if (st.skinCornPrices.empty()) st.skinCornPrices = {0, 0, 150, 300, 200, 200, 400, 0, 300};
    Id header = Card("Header", root, kTop, {0, 24}, {1100, 100});
    st.cornAmountText = Counter("Corns", header, "hud_money", {20, 18});
    st.goldCornAmountText = Counter("GoldCorns", header, "hud_gold_corn", {380, 18});
    st.iceCornAmountText = Counter("IceCorns", header, "hud_ice_corn", {740, 18});
    Id card = Card("Card", root, kCentre, {0, 40}, {1300, 640});
    st.skinImage =
        k_.Image("Skin", card, s.skins.empty() ? "" : s.skins[0], kLeft, {40, 20}, {440, 440});
    st.skinNameText =
        k_.Text("Name", card, "", kTitle, kTopLeft, {520, 24}, {740, 64}, HAlign::Left);
    c_.SetColor(st.skinNameText, {1.0f, 0.86f, 0.5f, 1});
    // the description on a darker well of its own, under the name
    Id well = Card("DescriptionWell", card, kTopLeft, {504, 92}, {772, 316}, kSmallCorner);
    c_.SetColor(well, {0.55f, 0.55f, 0.6f, 0.9f});
    st.skinDescription = k_.Text("Description", card, "", kLabel, kTopLeft, {520, 100}, {740, 300},
                                 HAlign::Left, VAlign::Top);
    st.inStockObj = Card("InStock", card, kTopLeft, {40, 20}, {300, 60}, 20, "frame_amber");
    c_.SetColor(Label(WindowText::Owned, st.inStockObj, kLabel, kCentre, {0, 0}, {290, 56}), kInk);
    // the buy button names the skin and both of its prices: money, and corns from the houses
    st.skinCornBuyButton =
        FaceButton("BuyButton", card, "frame_amber", kBottomRight, {-40, -40}, {480, 150});
    st.buyNameText = k_.Text("Name", st.skinCornBuyButton, "", kLabel, kTop, {0, 6}, {460, 56});
    k_.Image("MoneyIcon", st.skinCornBuyButton, "hud_money", kBottomLeft, {24, -12}, {64, 64});
    st.buyMoneyText = k_.Text("Price", st.skinCornBuyButton, "500", kTitle, kBottomLeft, {92, -10},
                              {140, 70}, HAlign::Left);
    k_.Image("CornIcon", st.skinCornBuyButton, "hud_corn", kBottomLeft, {250, -12}, {64, 64});
    st.buyCornText = k_.Text("CornPrice", st.skinCornBuyButton, "0", kTitle, kBottomLeft,
                             {318, -10}, {140, 70}, HAlign::Left);
    st.skinSelectButton = LabelledButton("SelectButton", WindowText::Select, card, kBottomRight,
                                         {-40, -40}, {480, 150}, "frame_amber");
    st.skinSelectLabel = labels_[Row(WindowText::Select)];
    // worn: a green face with a tick, so "selected" reads at a glance
    st.selectFrame = "frame_amber";
    st.selectedFrame = "frame_leaf";
    st.selectedMark = k_.Image("Check", st.skinSelectButton, "hud_check", kLeft, {24, 0}, {84, 84});
    c_.SetActive(st.selectedMark, false);
    // dark ink on the light orange buttons
    for (Id t : {st.buyNameText, st.buyMoneyText, st.buyCornText, st.skinSelectLabel})
      c_.SetColor(t, kInk);
    st.tipText = k_.Text("Tip", card, "", kSmall, kBottomLeft, {520, -40}, {240, 110});
    st.prevButton = k_.Button("PrevButton", root, "arrow_previous", kLeft, {40, 40}, {130, 130});
    st.nextButton = k_.Button("NextButton", root, "arrow_next", kRight, {-40, 40}, {130, 130});
    st.addMoneyButton =
        FaceButton("AddMoneyButton", root, "frame_leaf", kBottomLeft, {40, -40}, {420, 120});
    k_.Image("Icon", st.addMoneyButton, "hud_money", kLeft, {14, 0}, {90, 90});
    UiLabel(UiText::EarnMoney, st.addMoneyButton, kLabel, kRight, {-10, 0}, {300, 110});
    st.backButton = FaceButton("BackButton", root, "frame_wood", kTopRight, {-40, 24}, {260, 100});
    k_.Image("Icon", st.backButton, "menu_back", kLeft, {6, 0}, {88, 88});
    UiLabel(UiText::Back, st.backButton, kLabel, kRight, {-8, 0}, {160, 90});
    // Not enough money: a modal panel over a dimmed store, so nothing behind it can be pressed.
    st.TipPanel = k_.Screen("TipPanel", root, {0, 0, 0, 0.6f});
    Id frame = k_.Panel("Frame", st.TipPanel, kCentre, {0, 0}, {760, 380});
    Id tip = Card("Panel", frame, kCentre, {0, 0}, {760, 380}, 34, "frame_banner");
    UiLabel(UiText::NotEnoughMoney, tip, kTitle, kTop, {0, 20}, {700, 70});
    k_.Image("Icon", tip, "hud_money", kCentre, {-110, 0}, {100, 100});
    k_.Text("Need", tip, "< 500", kTitle, kCentre, {90, 0}, {260, 100});
    st.tipCloseButton = CloseButton(tip, kBottom, {0, -16});
    st.Bind();
  }

  void BuildSettings() {
    WindowSettings& se = Window<WindowSettings>("WindowSettings", wm_.windowSettingsObj, kDim);
    wm_.windowSettings = &se;
    se.canvasScaler = &c_;
    // the choices wear a pale face: the state's colour tints it, orange chosen, slate not
    se.releasedColor = kSlateTint;
    Id root = se.root;
    Id panel = Card("Panel", root, kCentre, {0, 0}, {1700, 960}, 34);
    // the menu's settings button holds the window text; the title shows the same row again
    Id title = k_.Text("Title", panel, LanguageScript::Window(0, WindowText::Settings), kTitle,
                       kTop, {0, 20}, {800, 70});
    Localise(title,
             [](int language) { return LanguageScript::Window(language, WindowText::Settings); });
    // the left column: the settings
    Id left = k_.Panel("Settings", panel, kTopLeft, {40, 110}, {1000, 820});
    Label(WindowText::Language, left, kLabel, kTopLeft, {0, 0}, {960, 50}, HAlign::Left);
    const char* names[] = {"中文", "Русский", "English"};
    static_assert(std::size(names) == LanguageScript::kLanguageCount);
    for (int i = 0; i < LanguageScript::kLanguageCount; ++i) {
      se.languageButtons.push_back(
          k_.Dress(k_.LabelButton("Language" + std::to_string(i), left, names[i], kLabel, kTopLeft,
                                  {i * 320.0f, 56}, {300, 84}, nullptr),
                   "frame_pale", kSmallCorner, kSlateTint));
    }
    k_.Image("GraphicsIcon", left, "settings_graphics", kTopLeft, {0, 172}, {56, 56});
    UiLabel(UiText::Graphics, left, kLabel, kTopLeft, {70, 170}, {300, 60}, HAlign::Left);
    const UiText levels[] = {UiText::GraphicsHigh, UiText::GraphicsMedium, UiText::GraphicsLow};
    static_assert(std::size(levels) == WindowSettings::kGraphicLevels);
    for (int i = 0; i < WindowSettings::kGraphicLevels; ++i) {
      Id label = platform::ui::kNoWidget;
      se.graphicButtons.push_back(k_.Dress(
          k_.LabelButton("Graphic" + std::to_string(i), left, LanguageScript::Ui(0, levels[i]),
                         kLabel, kTopLeft, {380 + i * 200.0f, 160}, {190, 80}, &label),
          "frame_pale", kSmallCorner, kSlateTint));
      UiText row = levels[i];
      Localise(label, [row](int language) { return LanguageScript::Ui(language, row); });
    }
    k_.Image("ViewIcon", left, "settings_view", kTopLeft, {0, 262}, {56, 56});
    UiLabel(UiText::ViewDistance, left, kLabel, kTopLeft, {70, 260}, {900, 60}, HAlign::Left);
    se.viewDistanceSlider = k_.Slider("ViewDistance", left, kTopLeft, {80, 330}, {700, 40});
    Label(WindowText::InterfaceSize, left, kLabel, kTopLeft, {0, 400}, {960, 50}, HAlign::Left);
    se.uiScaleSlider = k_.Slider("UIScale", left, kTopLeft, {80, 460}, {700, 40});
    Label(WindowText::Volume, left, kLabel, kTopLeft, {0, 530}, {960, 50}, HAlign::Left);
    se.soundSlider = k_.Slider("Sound", left, kTopLeft, {80, 590}, {700, 40});
    // beside the privacy button (which the services put under the sliders)
    Id fpsLabel = platform::ui::kNoWidget;
    se.fpsButton =
        k_.Dress(k_.LabelButton("FpsButton", left, LanguageScript::Ui(0, UiText::ShowFps), kLabel,
                                kTopLeft, {600, 680}, {360, 84}, &fpsLabel),
                 "frame_pale", kSmallCorner, kSlateTint);
    Localise(fpsLabel, [](int language) { return LanguageScript::Ui(language, UiText::ShowFps); });
    // the right column: the keys (or the pad's buttons)
    // a legend: each action's icon beside its key on a key cap
    Id keys = Card("Keys", panel, kTopRight, {-30, 110}, {580, 820}, kCorner);
    c_.SetColor(keys, {1, 1, 1, 0.55f});
    UiLabel(UiText::Controls, keys, kLabel, kTopLeft, {24, 10}, {440, 50}, HAlign::Left);
    float y = 70;
    // a cap as wide as the longer name of its key and pad button: a letter on a square cap,
    // the arrows on a long one
    auto capWidth = [](std::string_view name) {
      float letters = 0;
      for (char ch : name)
        letters += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1.0f : 0.0f;
      return std::clamp(40.0f + 26.0f * letters, 72.0f, 450.0f);
    };
    auto keyRow = [&](const char* icon, std::string_view key, std::string_view pad) {
      k_.Image("Icon", keys, icon, kTopLeft, {24, y}, {60, 60});
      const float width = std::max(capWidth(key), capWidth(pad));
      Id cap = Card("KeyCap", keys, kTopLeft, {100, y + 2}, {width, 56}, 14, "frame_slate");
      Id text = k_.Text("Key", cap, key, kSmall, kCentre, {0, -2}, {width - 8, 50});
      y += 74;
      return text;
    };
    for (const KeyBinding& b : kKeyBindings)
      se.keyLabels.push_back(keyRow(b.icon, b.keyLabel, b.padLabel ? b.padLabel : ""));
    se.keysText = keyRow("joystick_base", kMoveKeysLabel, kMovePadLabel);
    Id back = k_.Button("BackButton", panel, "menu_back", kTopRight, {-20, 20}, {90, 90});
    se.BindButton(back, "BackClose", [&se] { se.BackClose(); });
    se.Bind();
  }

  void BuildQuestHelp() {
    WindowQuestHelp& q = Window<WindowQuestHelp>("WindowQuestHelp", wm_.windowQuestObj, kDim);
    wm_.windowQuest = &q;
    const SpriteLists& s = Sprites();
    q.questHelpSprites1 = s.questHelp1;
    q.questHelpSprites2 = s.questHelp2;
    Id panel = Card("Panel", q.root, kCentre, {0, 0}, {1600, 900}, 34);
    Label(WindowText::QuestHelp, panel, kTitle, kTop, {0, 20}, {900, 70});
    q.helpImage1 = k_.Image("Picture1", panel, {}, kTopLeft, {120, 120}, {640, 480});
    q.helpImage2 = k_.Image("Picture2", panel, {}, kTopRight, {-120, 120}, {640, 480});
    q.questHelpDescription = k_.Text("Description", panel, "", kLabel, kBottom, {0, -30},
                                     {1500, 250}, HAlign::Left, VAlign::Top);
    q.backButton = k_.Button("BackButton", panel, "hud_close", kTopRight, {-20, 20}, {90, 90});
    q.Bind();
  }

  // The break: the countdown under the title, the skip for corns on the left, the advert offer
  // on the right, the menu and the way out below.
  void BuildAd() {
    WindowAd& a = Window<WindowAd>("WindowAd", wm_.windowAdObj, kDim);
    wm_.windowAd = &a;
    Id panel = Card("Panel", a.root, kCentre, {0, 0}, {1500, 900}, 34);
    Label(WindowText::ContinueWait, panel, kTitle, kTop, {0, 30}, {1400, 70});
    Id clock = Card("Countdown", panel, kTop, {0, 110}, {360, 110});
    a.adTime = k_.Text("Time", clock, "", 80, kCentre, {0, 0}, {340, 100});
    Label(WindowText::OrDoOneOf, panel, kLabel, kTop, {0, 240}, {1400, 60});
    Id skip = Card("Skip", panel, kTopLeft, {100, 320}, {560, 340});
    a.buyPassButton = FaceButton("BuyPassButton", skip, "frame_amber", kTop, {0, 20}, {360, 140});
    k_.Image("Icon", a.buyPassButton, "hud_corn", kLeft, {20, 0}, {100, 100});
    k_.Text("Price", a.buyPassButton, "30", kTitle, kRight, {-30, 0}, {200, 120});
    Id points = k_.Panel("Points", skip, kBottom, {0, -30}, {360, 80});
    k_.Image("Icon", points, "hud_corn", kLeft, {0, 0}, {70, 70});
    a.adPoints = k_.Text("Text", points, "0", kTitle, kLeft, {84, 0}, {270, 80}, HAlign::Left);
    Id watch = Card("Watch", panel, kTopRight, {-100, 320}, {560, 340});
    a.watchAdButton = LabelledButton("WatchButton", WindowText::AdvertFullViewing, watch, kTop,
                                     {0, 20}, {520, 140}, "frame_amber");
    a.watchAdNote =
        Label(WindowText::NoSkipForAdvert, watch, kSmall, kBottom, {0, -20}, {520, 150});
    Label(WindowText::Or, panel, kLabel, kTop, {0, 460}, {200, 60});
    // The phone build's reward and banner captions: this build has no such offers, so they
    // stay hidden, but they follow the language like every label.
    Id offers = k_.Panel("Offers", panel, kBottom, {0, -170}, {1400, 60});
    Label(WindowText::Plus20, offers, kSmall, kLeft, {0, 0}, {200, 60});
    Label(WindowText::Plus100, offers, kSmall, kLeft, {220, 0}, {200, 60});
    Label(WindowText::Banner, offers, kSmall, kLeft, {440, 0}, {200, 60});
    Label(WindowText::OrOffer, offers, kSmall, kLeft, {660, 0}, {200, 60});
    Label(WindowText::AdvertFullViewingOffer, offers, kSmall, kLeft, {880, 0}, {500, 60});
    c_.SetActive(offers, false);
    a.menuButton = k_.Button("MenuButton", panel, "hud_menu", kBottom, {-330, -40}, {110, 110});
    a.quitButton = IconLabelButton("QuitButton", panel, "menu_quit", UiText::QuitGame, kBottom,
                                   {80, -40}, {420, 110});
    a.Bind();
  }

  void BuildLoading() {
    WindowLoading& l = Window<WindowLoading>("WindowLoading", wm_.windowLoadingObj);
    wm_.windowLoading = &l;
    const SpriteLists& s = Sprites();
    l.adviceSprites = s.advice;
    for (int i = 0; i < kAdviceCount; ++i)
      l.adviceQueue.push_back(static_cast<Advice>(i));
    l.loadingScreen = k_.Screen("LoadingScreen", l.root, {0.08f, 0.1f, 0.12f, 1});
    l.curAdviceImage =
        k_.Image("AdvicePicture", l.loadingScreen, {}, kCentre, {0, -160}, {640, 480});
    l.curAdviceText = k_.Text("AdviceText", l.loadingScreen, "", kLabel, kCentre, {0, 260},
                              {1600, 260}, HAlign::Center, VAlign::Top);
    l.progressPanelObj = k_.Panel("Progress", l.root, kBottom, {0, -60}, {800, 40});
    WidgetKit::Bar bar =
        k_.MakeBar("Bar", l.progressPanelObj, kCentre, {0, 0}, {800, 30}, kAccent, {0, 0, 0, 0});
    AnimationClip fill;
    fill.loop = true;
    fill.tracks.push_back({bar.main, AnimProperty::FillAmount, {{0, 0}, {1.5f, 1}}});
    l._animation = c_.AddAnimation(fill);
    l.resumeButtonObj =
        FaceButton("ResumeButton", l.root, "frame_leaf", kBottomRight, {-60, -40}, {420, 130});
    k_.Image("Icon", l.resumeButtonObj, "menu_play", kLeft, {12, 0}, {106, 106});
    UiLabel(UiText::Resume, l.resumeButtonObj, kLabel, kRight, {-10, 0}, {280, 110});
    c_.SetActive(l.resumeButtonObj, false);
    l.Bind();
  }

  // What the player sees while the game starts: the forest picture, the game's name and the
  // start-up loading bar, over everything; the window manager hides it once the menu loads.
  void BuildStartupScreen() {
    Id screen = k_.Screen("StartupScreen", c_.Root(), {0.03f, 0.04f, 0.06f, 1});
    Id picture = c_.CreateImage("Picture", screen, "title_forest");
    c_.Stretch(picture);
    Logo(screen, 120, 160);
    Id label = UiLabel(UiText::Loading, screen, kLabel, kBottom, {0, -130}, {800, 50});
    (void)label;
    WidgetKit::Bar bar =
        k_.MakeBar("Bar", screen, kBottom, {0, -80}, {900, 34}, kAccent, {0, 0, 0, 0});
    wm_.startupScreen = screen;
    wm_.startupBar = bar.main;
  }

  void BuildChildGrowScreen() {
    WindowGame& g = *wm_.windowGame;
    g.childGrowScreenBlock = k_.Screen("ChildGrowScreen", g.root, kDim);
    Label(WindowText::ChildGrownUp, g.childGrowScreenBlock, kTitle, kCentre, {0, -40}, {1500, 400});
    g.childGrowCloseButton = CloseButton(g.childGrowScreenBlock, kCentre, {0, 260});
    c_.SetActive(g.childGrowScreenBlock, false);
    g.BindButton(g.childGrowCloseButton, "ChildReleaseEnd", [&g] { g.ChildReleaseEnd(); });
  }

  // The pointer to the nearest wild mate, on the HUD; its component finds the mates.
  void BuildMateIcon() {
    Id icon = k_.Image("NearWifeIcon", markers_, "hud_mate_marker", kCentre, {0, 0}, {96, 96});
    c_.SetActive(icon, false);
    object_.CreateChild("NearWifeIcon").AddComponent<NearWifeIcon>().img = icon;
  }

  platform::GameObject& object_;
  WindowManager& wm_;
  platform::ui::Canvas& c_;
  WidgetKit k_;
  UICanvas& ui_;
  Labels labels_;
  Id markers_ = platform::ui::kNoWidget;  // the HUD's layer of markers over the forest
};

}  // namespace

// Expects a canvas object that may already carry a UICanvas or WorldLabels and adds whichever is
// missing. Both arguments must outlive the build, as the windows and the labels keep referring to
// them.
void BuildGameWindows(platform::GameObject& canvasObject, WindowManager& windowManager) {
  UICanvas* ui = canvasObject.GetComponent<UICanvas>();
  if (!ui) ui = &canvasObject.AddComponent<UICanvas>();
  // Comes before the Builder, whose images refer to these sprites by name.
  ui->RegisterSprites(AllSpriteNames(Sprites()));
  Builder(canvasObject, windowManager, *ui).Build();
  // Added after the build, when the manager already holds the label widgets, and only if the
  // object has none yet.
  if (!canvasObject.GetComponent<WorldLabels>())
    canvasObject.AddComponent<WorldLabels>().windows = &windowManager;
}

}  // namespace acorn
