// Costs of the widget layer on a HUD-sized canvas: a frame where three bars move, an idle frame,
// and re-texting every label after a language switch.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"

namespace {

using namespace platform::ui;

// Label texts of HUD length in both languages; index i is the same label.
const std::array<const char*, 16> kChinese = {"健康",
                                              "饥饿",
                                              "睡眠",
                                              "经验",
                                              "等级 12",
                                              "寒冷",
                                              "找到你的家：沿着河向北走，寻找一棵有树洞的老橡树。",
                                              "3/10",
                                              "奖励：150 经验",
                                              "你太饿了！快去找些浆果或蘑菇吃。",
                                              "在巢里睡觉可以恢复体力。",
                                              "狼",
                                              "攻击",
                                              "跳跃",
                                              "你的孩子长大了，它要离开家去寻找自己的森林了。",
                                              "菜单"};
// Must stay in step with kChinese, because SetLanguage uses one index for both. An entry left out
// of either initialiser would become a null pointer at the end of that array.
const std::array<const char*, 16> kRussian = {
    "Здоровье",
    "Голод",
    "Сон",
    "Опыт",
    "Уровень 12",
    "Холод",
    "Найдите дом: идите вдоль реки на север и ищите старый дуб с дуплом.",
    "3/10",
    "Награда: 150 опыта",
    "Вы очень голодны! Найдите ягоды или грибы.",
    "Сон в гнезде восстанавливает силы.",
    "Волк",
    "Атака",
    "Прыжок",
    "Ваш бельчонок вырос и уходит из дома искать свой собственный лес.",
    "Меню"};

// A canvas filled with bars, buttons and labels, laid out once on construction. The font comes in
// as a raw pointer and stays owned by the caller.
struct Hud {
  Canvas canvas;
  std::vector<WidgetId> fills;
  std::vector<WidgetId> labels;

  explicit Hud(Font* font) : canvas(font) {
    canvas.SetReferenceResolution(1920, 1080);
    canvas.SetScreenSize(1280, 720);
    WidgetId root = canvas.Create("HUD", canvas.Root());
    canvas.Stretch(root);
    // Bars are 50 units apart and 36 high, which leaves a gap of 14; the last one sits at y = 390.
    for (int i = 0; i < 8; ++i) {  // 8 bars of 3 widgets
      WidgetId bar = canvas.CreateImage("Bar" + std::to_string(i), root, "bar_back");
      canvas.SetAnchors(bar, {0, 0}, {0, 0});
      canvas.SetPivot(bar, {0, 0});
      canvas.SetPosition(bar, {40, 40.0f + 50 * i});
      canvas.SetSize(bar, {400, 36});
      WidgetId trail = canvas.CreateImage("Trail", bar, "bar_fill", {1, 1, 1, 0.5f});
      canvas.Stretch(trail);
      canvas.SetFill(trail, FillMethod::Horizontal);
      WidgetId fill = canvas.CreateImage("Fill", bar, "bar_fill", {0.9f, 0.2f, 0.2f, 1});
      canvas.Stretch(fill);
      canvas.SetFill(fill, FillMethod::Horizontal);
      // Only the front fill is kept, not the trail behind it, so fills[i] is the moving part of
      // bar i.
      fills.push_back(fill);
    }
    for (int i = 0; i < 12; ++i) {  // 12 buttons with an icon each
      WidgetId button = canvas.CreateButton("Button" + std::to_string(i), root, "button");
      canvas.SetAnchors(button, {1, 1}, {1, 1});
      // Six buttons to a row: i % 6 picks the column and the integer division i / 6 the row.
      // Button 7 is column 1, row 1, at (-230, -230).
      canvas.SetPosition(button, {-100.0f - 130 * (i % 6), -100.0f - 130 * (i / 6)});
      canvas.SetSize(button, {110, 110});
      WidgetId icon = canvas.CreateImage("Icon", button, "icon");
      canvas.Stretch(icon);
      // The icon covers its whole button, so it is taken out of raycasting to leave hits there to
      // the button.
      canvas.SetRaycastTarget(icon, false);
    }
    for (size_t i = 0; i < kChinese.size(); ++i) {  // 16 labels
      WidgetId label = canvas.CreateText("Label" + std::to_string(i), root, kChinese[i], 28);
      canvas.SetAnchors(label, {0.5f, 0}, {0.5f, 0});
      canvas.SetPosition(label, {0, 60.0f + 60 * static_cast<float>(i)});
      canvas.SetSize(label, {600, 90});
      // Pushed in array order, so labels[i] shows text i of either language.
      labels.push_back(label);
    }
    // Does the first full update here, so a benchmark's loop does not pay for building the HUD.
    canvas.Update();
  }
  // 0 picks Chinese and any other value Russian. This only sets the texts; the caller runs Update
  // afterwards.
  void SetLanguage(int language) {
    for (size_t i = 0; i < labels.size(); ++i) {
      canvas.SetText(labels[i], language == 0 ? kChinese[i] : kRussian[i]);
    }
  }
};

// Opened on the first call and kept until the program ends, so the benchmarks that use it share
// one font and whatever it has cached.
Font* GameFont() {
  static std::unique_ptr<Font> font = Font::OpenGameFont();
  return font.get();
}

void BM_HudFrameThreeBarsChange(benchmark::State& state) {
  Hud hud(GameFont());
  hud.SetLanguage(1);
  // Settles the Russian texts before timing, so the loop measures the bars alone.
  hud.canvas.Update();
  float t = 0;
  for (auto _ : state) {
    t += 0.01f;
    // Starts the ramp again after about a hundred frames, keeping the fill amounts between 0 and
    // 1.
    if (t > 1) t = 0;
    hud.canvas.SetFillAmount(hud.fills[0], t);
    // The three bars move differently: at t = 0.25 they are set to 0.25, 0.75 and 0.125.
    hud.canvas.SetFillAmount(hud.fills[3], 1 - t);
    hud.canvas.SetFillAmount(hud.fills[6], t * 0.5f);
    benchmark::DoNotOptimize(hud.canvas.Update());
  }
  state.counters["widgets"] = static_cast<double>(hud.canvas.WidgetCount());
  state.counters["quads"] = static_cast<double>(hud.canvas.DrawList().size());
}
BENCHMARK(BM_HudFrameThreeBarsChange)->Unit(benchmark::kMicrosecond);

// Nothing is changed between updates, so this is the base cost to subtract from the other frame
// times.
void BM_HudIdleFrame(benchmark::State& state) {
  Hud hud(GameFont());
  for (auto _ : state)
    benchmark::DoNotOptimize(hud.canvas.Update());
}
BENCHMARK(BM_HudIdleFrame)->Unit(benchmark::kNanosecond);

// Glyph metrics of both languages are cached after the first switch.
void BM_HudLanguageSwitch(benchmark::State& state) {
  Hud hud(GameFont());
  // Leaves the HUD in Russian, so the first timed pass, which sets language 0, is a real change.
  hud.SetLanguage(1);
  hud.canvas.Update();
  int language = 0;
  for (auto _ : state) {
    hud.SetLanguage(language);
    benchmark::DoNotOptimize(hud.canvas.Update());
    // Alternates so that every pass changes texts; only "3/10" is the same in both languages.
    language = 1 - language;
  }
}
BENCHMARK(BM_HudLanguageSwitch)->Unit(benchmark::kMicrosecond);

// The first switch of a run: a freshly opened font has no glyph metrics cached yet.
void BM_HudLanguageSwitchColdFont(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Font> font = Font::OpenGameFont();
    // The constructor already lays out the Chinese labels while timing is paused, so the timed
    // part is the change to Russian on this new font.
    auto hud = std::make_unique<Hud>(font.get());
    state.ResumeTiming();
    hud->SetLanguage(1);
    benchmark::DoNotOptimize(hud->canvas.Update());
    state.PauseTiming();
    // The HUD goes before the font because its canvas was built on that font's raw pointer.
    hud.reset();
    font.reset();
    state.ResumeTiming();
  }
}
// A fixed count bounds the run: the library would otherwise choose it from timed work alone,
// ignoring the font opened in each paused section.
BENCHMARK(BM_HudLanguageSwitchColdFont)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
