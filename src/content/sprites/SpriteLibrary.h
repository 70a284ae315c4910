#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace acorn {

// The names of the sprites each window's list holds, in the order the window indexes them.
struct SpriteLists {
  std::vector<std::string> pick;          // 2: carrying nothing (pick), carrying (drop)
  std::vector<std::string> special;       // 8, by special button state: enter home, exit home,
                                          // sleep, family, drink, child, feed child, dig snow
  std::vector<std::string> childSpecial;  // 2, by child special state: eat, drink
  std::vector<std::string> childNeeds;    // 8, by child need: acorn, berry, mushroom, mouse,
                                          // snake, badger, sleep, drink
  std::vector<std::string> seasons;       // 2: summer, winter
  std::vector<std::string> skins;         // 9, by skin index
  std::vector<std::string> advice;        // 17, by loading advice
  std::vector<std::string> questHelp1;    // 23, by quest help id: the first picture
  std::vector<std::string> questHelp2;    // 23, the second picture
  std::vector<std::string> hud;           // the HUD's bar and button icons
  std::vector<std::string> joystick;      // 2: base, knob
  std::vector<std::string> title;         // 2: the forest behind the start-up screen and menu,
                                          // the twig under the game's name
  std::vector<std::string> frames;        // the nine-slice faces of buttons, panels and bars
};

// A sprite not drawn yet: its name and the drawing that makes it.
struct SpriteJob {
  std::string name;
  std::function<platform::Image()> draw;
};

struct SpriteSet {
  std::vector<platform::Image> images;  // every sprite drawn, each once under a unique name
  SpriteLists lists;
  // Not drawn yet: the icons, buttons and title (Plan), the advice and quest-help pictures
  // (Plan and BuildIconsFirst).
  std::vector<SpriteJob> icons;
  std::vector<SpriteJob> pictures;
};

// Draws all of the game's icons and pictures, on up to `threads` threads. The drawings are
// fixed, so the result is the same on every run and for any number of threads.
class SpriteLibrary {
 public:
  static constexpr int kIconSize = 64;
  static constexpr int kSkinSize = 256;  // sharp at the size the store shows a skin
  // The advice and quest-help pictures, drawn at the size the windows show them on a 1080p
  // screen so they stay sharp.
  static constexpr int kPictureWidth = 640;
  static constexpr int kPictureHeight = 480;
  static constexpr int kJoystickSize = 128;
  static constexpr int kAdviceCount = 17;
  static constexpr int kQuestHelpCount = 23;
  // The nine-slice faces: square, their corners a third of the side (the bars' a half).
  static constexpr int kFrameSize = 96;
  static constexpr float kFrameCorner = 1.0f / 3.0f;
  static constexpr float kCapsuleCorner = 0.5f;

  static SpriteSet Build(int threads = 1);
  // Draws the icons, buttons and the title now and leaves the advice and quest-help pictures
  // (most of the work and of the memory: 640×480 each, a loading screen or the quest help
  // shows one or two at a time) as jobs to draw when first shown.
  static SpriteSet BuildIconsFirst(int threads = 1);
  // Draws nothing: every sprite as a job.
  static SpriteSet Plan();
  // The names alone, without drawing anything.
  static SpriteLists Lists();
};

}  // namespace acorn
