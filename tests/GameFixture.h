#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/SoundManager.h"
#include "platform/core/Controls.h"
#include "platform/core/World.h"
#include "ui/WindowManager.h"

namespace acorn::testing {

// The real game booted in-process, without a data folder: frames of 1/60 s stepped by hand.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = (std::filesystem::path(ACORN_BINARY_DIR) / "test-data" / "fixture" /
               (std::string(info->test_suite_name()) + "." + info->name() + "-" +
                std::to_string(getpid())))
                  .string() +
              "/";
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Boot();
  }

  // Starts the game (again) on the same data folder, as a new run of the program would.
  void Boot() {
    world.reset();
    Managers::Clear();
    logLines.clear();
    world = std::make_unique<platform::World>();
    world->log().AddSink([this](std::string_view line) { logLines.emplace_back(line); });
    world->SetPersistentDataPath(dataDir);
    world->prefs().Open(dataDir, [this](const std::string& l) { world->log().Write(l); });
    RegisterGameScenes(*world, runLanguage);
    world->LoadScene(0);
  }

  // Ends the run through the normal quit path and starts a new one.
  void Restart() {
    world->Quit();
    Boot();
  }

  bool Logged(const std::string& line) const {
    return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
  }

  // The folder carries the process id because the window tests run the same tests a second
  // time, in parallel, under a virtual display; a passed test's folder is removed, a failed
  // one's kept to look at.
  void TearDown() override {
    world.reset();
    Managers::Clear();
    if (!HasFailure()) {
      std::error_code ignored;
      std::filesystem::remove_all(dataDir, ignored);
    }
  }

  int runLanguage = -1;  // the --language of the run, -1 for none

  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      world->Step(1.0f / 60.0f);
  }

  // Runs frames until the named scene is active (at most 10 s).
  bool RunUntilScene(const std::string& name) {
    for (int i = 0; i < 600; ++i) {
      if (world->activeScene().name() == name) return true;
      Frames(1);
    }
    return world->activeScene().name() == name;
  }

  void LoadScene(const std::string& name) {
    RunUntilScene("Menu");
    world->LoadSceneAsync(name);
    ASSERT_TRUE(RunUntilScene(name));
    Frames(1);
  }

  // Plays into the forest as a player does: the menu's play control, then the loading
  // screen's resume control once it is usable. Until then the HUD's controls are covered.
  bool PlayIntoForest() {
    if (!RunUntilScene("Menu")) return false;
    Frames(2);
    if (!PressWhenUsable("WindowMenu.BackClose")) return false;
    if (!RunUntilScene("Main")) return false;
    return PressWhenUsable("WindowLoading.BackClose");
  }

  // Presses a control as soon as it can be pressed (at most 10 s of frames).
  bool PressWhenUsable(const std::string& name) {
    for (int i = 0; i < 600; ++i) {
      const platform::ControlRegistry::Control* c = world->controls().Find(name);
      if (c && c->pressable()) {
        c->down();
        c->up();
        Frames(1);
        return true;
      }
      Frames(1);
    }
    return false;
  }

  // Gives the sound manager one short clip per effect, named after its index.
  void GiveSoundsClips() {
    SoundManager& sound = *Managers::soundManager;
    sound.clips.clear();
    sound.volumes.assign(kSoundCount, 1.0f);
    for (int i = 0; i < kSoundCount; ++i) {
      auto clip = std::make_shared<platform::AudioClip>();
      clip->name = std::to_string(i);
      clip->samples.assign(480, 0.1f);
      sound.clips.push_back(clip);
    }
  }

  int PlayedCount(SoundIndex index) const {
    int n = 0;
    for (const auto& r : world->audio().record())
      n += r.clip == std::to_string(ToInt(index));
    return n;
  }

  PlayerManager& player() { return *Managers::playerManager; }

  std::string dataDir;
  std::unique_ptr<platform::World> world;
  std::vector<std::string> logLines;
};

}  // namespace acorn::testing
