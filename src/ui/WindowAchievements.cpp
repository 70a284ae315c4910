/*
 * Fills two list windows, achievements and leaderboards, from the local service. Both work alike:
 * Open keeps the caller, shows the window and writes all its texts, and BackClose hands control
 * back to that caller. The texts are read only in UpdateState, so a change in the service or the
 * language shows after the next call to it. Without a service the lists still fill, with
 * everything locked and no scores.
 */
#include "ui/WindowAchievements.h"

#include "core/GameTypes.h"
#include "services/ServiceHub.h"
#include "services/ServiceTexts.h"

namespace acorn {

namespace {

constexpr platform::ui::Color kEarned{0.55f, 0.9f, 0.45f, 1.0f};
constexpr platform::ui::Color kNotYet{0.6f, 0.62f, 0.66f, 1.0f};

}  // namespace

void WindowAchievements::Bind() {
  BindButton(backButton, "BackClose", [this] { BackClose(); });
}

void WindowAchievements::Open(IWindow* callback_window) {
  StoreCallback(callback_window);
  Show();
  UpdateState();
}

void WindowAchievements::BackClose() {
  ClickSound();
  Hide();
  if (callbackWindow) callbackWindow->Open(this);
  // Forgotten once used, so a second close does not open the caller again.
  callbackWindow = nullptr;
}

void WindowAchievements::UpdateState() {
  const int lang = Language();
  SetText(titleText, ServiceTextOf(lang, ServiceText::AchievementsTitle));
  int earned = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    // The row index is the event's number, so the rows must be built in the order of
    // AchievementsEvent.
    auto event = static_cast<AchievementsEvent>(static_cast<int>(i));
    bool have = service && service->Unlocked(ServiceHub::AchievementId(event));
    // The bool adds 1 or 0, giving a count such as "3/10" below.
    earned += have;
    SetText(rows[i].name, AchievementName(lang, static_cast<int>(i)));
    SetText(rows[i].description, AchievementDescription(lang, static_cast<int>(i)));
    SetText(rows[i].state, ServiceTextOf(lang, have ? ServiceText::Unlocked : ServiceText::Locked));
    if (canvas) {
      canvas->SetColor(rows[i].state, have ? kEarned : kNotYet);
      canvas->SetColor(rows[i].name, have ? platform::ui::Color{} : kNotYet);
    }
  }
  SetText(countText, std::to_string(earned) + "/" + std::to_string(rows.size()));
}

void WindowLeaderboards::Bind() {
  BindButton(backButton, "BackClose", [this] { BackClose(); });
}

void WindowLeaderboards::Open(IWindow* callback_window) {
  StoreCallback(callback_window);
  Show();
  UpdateState();
}

void WindowLeaderboards::BackClose() {
  ClickSound();
  Hide();
  if (callbackWindow) callbackWindow->Open(this);
  callbackWindow = nullptr;
}

void WindowLeaderboards::UpdateState() {
  const int lang = Language();
  SetText(titleText, ServiceTextOf(lang, ServiceText::LeaderboardsTitle));
  const ServiceText names[] = {ServiceText::LeaderboardCorns, ServiceText::LeaderboardExperience};
  for (size_t i = 0; i < boards.size(); ++i) {
    // There are only two names; the index is held at 1 so that a further board can't read past the
    // array.
    SetText(boards[i].name, ServiceTextOf(lang, names[i < 2 ? i : 1]));
    // Without a service the iterator is an empty placeholder; the test below checks the service
    // first and so never compares it.
    auto it = service ? service->best.find(boards[i].id) : decltype(service->best.end()){};
    bool have = service && it != service->best.end();
    SetText(boards[i].score, have ? std::to_string(it->second)
                                  : std::string(ServiceTextOf(lang, ServiceText::NoScoreYet)));
  }
}

}  // namespace acorn
