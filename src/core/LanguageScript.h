#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/services/Log.h"

namespace acorn {

// One localised table: every row exists once per language, looked up as table(language, row).
// Rows have no keys; a row's meaning is its position, fixed by the code that reads it.
template <std::size_t RowCount>
struct LanguageTable {
  static constexpr int kLanguages = 3;

  std::array<std::array<std::string_view, RowCount>, kLanguages> texts;

  static constexpr int Languages() { return kLanguages; }
  static constexpr int Rows() { return static_cast<int>(RowCount); }

  // A language or row out of range is a mistake in the calling code, never in the player's data:
  // it is reported, and the widget shows no text rather than another row's.
  constexpr std::string_view operator()(int language, int row) const {
    if (language < 0 || language >= kLanguages || row < 0 || row >= Rows()) {
      platform::Log::FailureEverywhere("LanguageScript: no text at language " +
                                       std::to_string(language) + ", row " + std::to_string(row));
      return {};
    }
    return texts[static_cast<std::size_t>(language)][static_cast<std::size_t>(row)];
  }
};

// Every text the game shows in places chosen by code, in Chinese (language 0), Russian
// (language 1) and English (language 2). The tables are constant data: built at compile time, never
// changed at run time. Callers read them with the current language of the settings window at the
// moment they write a widget, so a language change shows the next time that widget is written.
// Rows of LanguageScript::uiTexts.
enum class UiText : int {
  Graphics,
  ViewDistance,
  GraphicsHigh,
  GraphicsMedium,
  GraphicsLow,
  Play,
  Continue,
  EarnMoney,
  Back,
  NotEnoughMoney,
  Achievements,
  Leaderboards,
  Quit,
  Controls,
  Move,
  Close,
  Resume,
  Loading,
  ShowFps,
  Selected,
  GameName,  // the game's own name, as the window's title and the title screens show it
  QuitGame,
  Count
};
inline constexpr std::size_t kUiTextRows = static_cast<std::size_t>(UiText::Count);

// Rows of LanguageScript::windowTexts: the static labels of the windows, in the order the
// language change writes them.
enum class WindowText : int {
  RewardEveryHalfHour,
  RemoveAds,
  RestorePurchases,
  Skins,
  RewardForWatching,
  Plus20,
  Plus100,
  Banner,
  ContinueWait,
  OrDoOneOf,
  Or,
  OrOffer,
  AdvertFullViewingOffer,
  WatchAdvert,
  TreasureBox,
  MoreGames,
  Select,
  Owned,
  Settings,
  Language,
  InterfaceSize,
  Volume,
  QuestHelp,
  Attack,
  SleepAdvice,
  AdvertFullViewing,
  NoSkipForAdvert,
  ChildGrownUp,
  DownloadOffer,
};

// Rows of LanguageScript::dynamicTexts: the texts code picks while playing.
enum class DynamicText : int {
  Eating,
  Drinking,
  Sleeping,
  Home,
  HavingChildren,
  Dying,
  EnemyMouse,  // the enemy names follow in AIid order
  EnemySnake,
  EnemySquirrel,
  EnemyWolf,
  EnemyBadger,
  LevelUp,
  RewardEveryHalfHour,
  Digging,
};

constexpr int Row(WindowText row) {
  return static_cast<int>(row);
}
constexpr int Row(DynamicText row) {
  return static_cast<int>(row);
}

class LanguageScript {
 public:
  static constexpr int kChinese = 0;
  static constexpr int kRussian = 1;
  static constexpr int kEnglish = 2;
  static constexpr int kLanguageCount = 3;
  // The short names of the command line and the state dump, by language index.
  static constexpr std::array<std::string_view, 3> kCodes{"zh", "ru", "en"};
  // The language of a short name, or -1.
  static int LanguageOfCode(std::string_view code);

  static const LanguageTable<29> windowTexts;        // static labels of all windows
  static const LanguageTable<14> dynamicTexts;       // action panel, block screen, enemy names...
  static const LanguageTable<23> questNames;         // row = quest's help image id
  static const LanguageTable<23> questDescriptions;  // row = quest's help image id
  static const LanguageTable<17> adviceTexts;        // row = loading-screen advice
  static const LanguageTable<9> skinDescriptions;    // row = skin index
  // Our own labels beyond the six tables above: written by code into the windows and refreshed
  // at every language change (rows: UiText).
  static const LanguageTable<kUiTextRows> uiTexts;
  static const LanguageTable<9> skinTitles;  // the skin's name shown in the store, by skin index

  static std::string_view Ui(int language, UiText row) {
    return uiTexts(language, static_cast<int>(row));
  }
  static std::string_view Window(int language, WindowText row) {
    return windowTexts(language, Row(row));
  }
  static std::string_view Dynamic(int language, DynamicText row) {
    return dynamicTexts(language, Row(row));
  }

  // Fills every "{0}" of a text with the decimal value, e.g. the level in the level-up message.
  static std::string FormatNumber(std::string_view format, int value);
};

// Every row has its name, and no name points past its table.
static_assert(Row(WindowText::DownloadOffer) + 1 ==
              std::remove_cvref_t<decltype(LanguageScript::windowTexts)>::Rows());
static_assert(Row(DynamicText::Digging) + 1 ==
              std::remove_cvref_t<decltype(LanguageScript::dynamicTexts)>::Rows());

}  // namespace acorn
