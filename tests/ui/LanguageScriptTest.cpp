/*
 * Checks the game's text tables in Chinese, Russian and English: their sizes, selected exact
 * texts, the encoding and script of every entry, the links between tables, number formatting and
 * language codes. The tables differ in type by their row count, so AllTables wraps them in one
 * common view, and most tests walk it by table, row and language. DecodeUtf8 turns bytes into code
 * points, which the small character tests then sort by script. Rows are addressed by number
 * throughout, so inserting or moving a row in a table means changing the numbers here too.
 */
#include "core/LanguageScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace acorn {
namespace {

constexpr int kZh = LanguageScript::kChinese;
constexpr int kRu = LanguageScript::kRussian;
constexpr int kEn = LanguageScript::kEnglish;
// The loops over languages run through this list, so a further language is checked only once it
// stands here.
constexpr int kAll[] = {kZh, kRu, kEn};

// Hides the row count that is part of a table's type, so that tables of different sizes fit into
// one vector. The name also serves as the key for Lookup and for the exceptions some tests make.
struct TableView {
  std::string_view name;
  int rows;
  std::function<std::string_view(int, int)> text;
};

template <std::size_t N>
TableView View(std::string_view name, const LanguageTable<N>& table) {
  // The lambda keeps a reference to the table, so the table must outlive the view. The ones passed
  // in here are static members of LanguageScript.
  return {name, table.Rows(), [&table](int language, int row) { return table(language, row); }};
}

// The order must match the sizes listed in the row count test, which compares the two by index. A
// new table needs an entry in both places.
std::vector<TableView> AllTables() {
  return {View("windowTexts", LanguageScript::windowTexts),
          View("dynamicTexts", LanguageScript::dynamicTexts),
          View("questNames", LanguageScript::questNames),
          View("questDescriptions", LanguageScript::questDescriptions),
          View("adviceTexts", LanguageScript::adviceTexts),
          View("skinDescriptions", LanguageScript::skinDescriptions),
          View("uiTexts", LanguageScript::uiTexts),
          View("skinTitles", LanguageScript::skinTitles)};
}

std::string_view Lookup(std::string_view table, int language, int row) {
  for (const TableView& view : AllTables()) {
    if (view.name == table) return view.text(language, row);
  }
  // An unknown name marks the test as failed but lets it go on, so the remaining cases are still
  // reported.
  ADD_FAILURE() << "no table " << table;
  return {};
}

// Strict UTF-8 decoding: rejects stray continuation bytes, truncated sequences, overlong forms,
// surrogates and code points above U+10FFFF.
std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string out;
  // There is no step in the loop header: i moves on by the length of each sequence at the end of
  // the body.
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t point = 0;
    // The smallest code point that needs a sequence of this length. Anything below it was written
    // with more bytes than necessary.
    char32_t smallest = 0;
    // The leading one bits of the first byte give the length, and the mask keeps the bits that
    // belong to the code point. For 0xE6, 0xE6 & 0xF0 is 0xE0, so three bytes follow this pattern
    // and 0x06 is kept. A continuation byte in this place fits no branch and ends in the refusal
    // below.
    if (lead < 0x80) {
      length = 1, point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, point = lead & 0x07, smallest = 0x10000;
    } else {
      return std::nullopt;
    }
    // Has to come before the inner loop, which reads text[i + k] without a check of its own. A
    // lone 0xC3 at the end asks for two bytes where one is left.
    if (i + length > text.size()) return std::nullopt;
    for (int k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      // Each further byte adds six bits. For the bytes D0 91, 0x10 becomes 0x400 after the shift,
      // and 0x11 makes it 0x411, the letter Б.
      point = (point << 6) | (next & 0x3F);
    }
    // C0 AF decodes to 0x2F, which is below 0x80 and so overlong. F4 90 80 80 decodes to 0x110000,
    // one past the last code point.
    if (point < smallest || point > 0x10FFFF) return std::nullopt;
    // ED A0 80 decodes to 0xD800, the first surrogate. Its length is right, so only this range
    // check catches it.
    if (point >= 0xD800 && point <= 0xDFFF) return std::nullopt;
    out.push_back(point);
    i += length;
  }
  return out;
}

bool IsCyrillic(char32_t c) {
  return c >= 0x0400 && c <= 0x04FF;
}
// The main block of ideographs only. Chinese punctuation such as U+3002 lies outside it and does
// not count as a Chinese sign.
bool IsIdeograph(char32_t c) {
  return c >= 0x4E00 && c <= 0x9FFF;
}
bool IsWidePunctuation(char32_t c) {
  return c == U'\u201c' || c == U'\u201d' || c == U'\u2018' || c == U'\u2019' || c == U'\u2026';
}

TEST(Utf8CheckTest, RefusesMalformedSequences) {
  EXPECT_TRUE(DecodeUtf8("Белка 松鼠").has_value());
  // One sample for each reason to refuse, in this order: stray continuation byte, truncated
  // sequence, overlong form, surrogate, code point out of range.
  for (std::string_view bad : {"\x80", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    EXPECT_FALSE(DecodeUtf8(bad).has_value()) << "accepted a malformed sequence";
  }
}

TEST(LanguageScriptTest, EveryTableHasThreeLanguagesAndItsRowCount) {
  struct Size {
    std::string_view table;
    int rows;
  };
  const Size sizes[] = {{"windowTexts", 29},       {"dynamicTexts", 14}, {"questNames", 23},
                        {"questDescriptions", 23}, {"adviceTexts", 17},  {"skinDescriptions", 9},
                        {"uiTexts", 22},           {"skinTitles", 9}};
  const std::vector<TableView> tables = AllTables();
  // Stops the test when the counts differ, because the loop indexes both lists with the same i.
  ASSERT_EQ(tables.size(), std::size(sizes));
  for (std::size_t i = 0; i < tables.size(); ++i) {
    EXPECT_EQ(tables[i].name, sizes[i].table);
    EXPECT_EQ(tables[i].rows, sizes[i].rows) << sizes[i].table;
  }
  EXPECT_EQ(LanguageScript::kLanguageCount, 3);
  EXPECT_EQ(LanguageScript::windowTexts.Languages(), 3);
}

TEST(LanguageScriptTest, FixedTextsAreKeptByteForByte) {
  struct Case {
    std::string_view table;
    int language;
    int row;
    std::string_view expected;
  };
  // Spaces and punctuation count here. Rows 12 and 25 of windowTexts differ in Chinese by nothing
  // but a trailing space, so an editor that trims or tidies these strings would break the
  // comparison.
  const Case cases[] = {
      {"windowTexts", kZh, 0, "每半小时可获得奖励广告"},
      {"windowTexts", kRu, 0, "Награда за просмотр рекламы доступна каждые пол часа"},
      {"windowTexts", kZh, 8, "继续游戏，请等待 "},
      {"windowTexts", kRu, 8, "Для продолжения игры ждите"},
      {"windowTexts", kZh, 12, "广告（完整查看） "},
      {"windowTexts", kZh, 25, "广告（完整查看）"},
      {"windowTexts", kRu, 17, "В НАЛИЧИИ"},
      {"windowTexts", kZh, 9, "或者执行以下操作之一:"},
      {"windowTexts", kRu, 27,
       "Ваш ребенок наконец вырос и стал готов вести самостоятельную жизнь. Он поблагодарил вас "
       "за всю заботу что вы ему оказали, и отправился в свое собственное путешествие."},
      {"dynamicTexts", kZh, 0, "吃"},
      {"dynamicTexts", kRu, 5, "Умирает"},
      {"dynamicTexts", kRu, 10, "Барсук"},
      {"dynamicTexts", kZh, 11, "你已达到{0}级！\n（健康和伤害增加）"},
      {"dynamicTexts", kRu, 13, "Копает"},
      {"questNames", kZh, 0, "寻找家"},
      {"questNames", kRu, 4, "Охота: Белка"},
      {"questNames", kZh, 18, "子女 III"},
      {"questNames", kRu, 22, "Ледяной желудь"},
      {"questDescriptions", kRu, 8,
       "Квест «Золотой желудь». Золотые желуди разбросаны по самым укромным уголкам мира. Если "
       "вы найдете все 30 золотых желудей, то вы получите золотой СКИН В ПОДАРОК!"},
      {"questDescriptions", kZh, 8,
       "任务 \"金色橡果\"。金色橡果散落在世界上最隐蔽的角落。如果你找到所有的30个金色橡果，你将免"
       "费获得一个金色皮肤！"},
      {"questDescriptions", kZh, 22,
       "任务 \"冰橡果\"。冰橡果散落在世界上最隐蔽的角落。如果你找到所有的20个冰橡果，你将免费获得"
       "一个“西伯利亚松鼠”的皮肤！"},
      {"questDescriptions", kRu, 22,
       "Квест «Ледяной желудь». Ледяные желуди разбросаны по самым укромным уголкам мира. Если вы "
       "найдете все 20 ледяных желудей, то вы получите СКИН «Сибирская белка» В ПОДАРОК!"},
      {"adviceTexts", kZh, 2,
       "食物可以存储在房子里。房子有最大容量限制。你可以拥有多个家，并且所有房子中的食物总量显示在"
       "菜单标题中。通过这些积分，你可以跳过广告，也可以购买皮肤。存储的食物可以随时食用。"},
      {"adviceTexts", kRu, 2,
       "Хранить еду можно в дупле (в доме). Дом обладает максимальной вместимостью. У вас может "
       "быть больше одного дома, а совокупное количество еды во всех домах отображается в "
       "заголовке меню, за эти очки можно пропускать рекламу, а также покупать скины. Кроме того, "
       "хранящуюся еду можно есть, если вам некогда искать ее в лесу."},
      {"skinDescriptions", kRu, 2,
       "Прекрасный скин для тех, кто любит природу. Станьте хранителем леса! *Увеличивает "
       "количество еды и веток в лесу. "},
      {"skinDescriptions", kRu, 4,
       "Станьте прекрасной розовой белкой и принесите счастье и любовь в этот лес! *Животные "
       "перестают быть агрессивными. "},
      {"skinDescriptions", kZh, 5, "风暴即将来临... 而你就是风暴！*增加奔跑速度。"},
      {"skinDescriptions", kRu, 5, "Надвигается буря… И это ВЫ! *Увеличивает скорость бега."},
      {"skinDescriptions", kRu, 6,
       "Вы – грозный противник, волкам лучше не стоять у вас на пути. Этот скин можно получить "
       "за убийство волка. *Увеличивает здоровье и урон."},
      // The store text of the Siberian skin starts its name with a Latin "C"; it is kept as is.
      {"skinDescriptions", kRu, 8,
       "Эта суровая \x43ибирская белка слишком устойчива к холоду, чтобы погибнуть зимой. "
       "*Увеличивает сопротивление холоду в два раза"},
      {"skinDescriptions", kZh, 7, "你是世界上最普通的松鼠。"},
      // our English, where a caller depends on its shape
      {"dynamicTexts", kEn, 11, "You reached level {0}!\n(health and damage increased)"},
      {"windowTexts", kEn, 18, "Settings"},
      {"dynamicTexts", kEn, 2, "Sleeping"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lookup(c.table, c.language, c.row), c.expected)
        << c.table << "[" << c.language << ", " << c.row << "]";
  }
}

TEST(LanguageScriptTest, EveryTextIsNonEmptyValidUtf8InItsOwnScript) {
  for (const TableView& table : AllTables()) {
    for (int row = 0; row < table.rows; ++row) {
      for (int language : kAll) {
        const std::string_view text = table.text(language, row);
        // Names the table, language and row for every check in this scope, which would otherwise
        // not show where a failure arose.
        SCOPED_TRACE(std::string(table.name) + "[" + std::to_string(language) + ", " +
                     std::to_string(row) + "]");
        ASSERT_FALSE(text.empty());
        const std::optional<std::u32string> points = DecodeUtf8(text);
        // Must stop the test on failure, since the loop below dereferences the optional.
        ASSERT_TRUE(points.has_value()) << "not valid UTF-8";
        for (char32_t c : *points) {
          // Each of these checks bites in one language only and passes in the others. Latin
          // letters, digits and plain punctuation are allowed everywhere.
          EXPECT_FALSE(language == kZh && IsCyrillic(c)) << "Russian letter in a Chinese text";
          EXPECT_FALSE(language == kRu && IsIdeograph(c)) << "Chinese sign in a Russian text";
          EXPECT_FALSE(language == kEn && (IsIdeograph(c) || IsCyrillic(c)))
              << "Chinese or Russian in an English text";
          // the game's font draws these at the width of a Chinese sign: gaps in English
          EXPECT_FALSE(language == kEn && IsWidePunctuation(c))
              << "wide quote or ellipsis in an English text";
        }
      }
    }
  }
}

TEST(LanguageScriptTest, OnlyTheMarkedTextsEndWithASpace) {
  struct Marked {
    std::string_view table;
    int language;
    int row;
  };
  // The complete list of texts with a trailing space. It is compared in both directions: a listed
  // text that loses its space fails, and so does an unlisted one that gains one.
  const Marked marked[] = {{"windowTexts", kZh, 8},
                           {"windowTexts", kZh, 12},
                           {"skinDescriptions", kRu, 2},
                           {"skinDescriptions", kRu, 4}};
  auto isMarked = [&](std::string_view table, int language, int row) {
    for (const Marked& m : marked) {
      if (m.table == table && m.language == language && m.row == row) return true;
    }
    return false;
  };
  for (const TableView& table : AllTables()) {
    for (int row = 0; row < table.rows; ++row) {
      for (int language : kAll) {
        const std::string_view text = table.text(language, row);
        // front() and back() require a text with at least one character, which every table entry
        // must have.
        EXPECT_NE(text.front(), ' ') << table.name << "[" << language << ", " << row << "]";
        EXPECT_EQ(text.back() == ' ', isMarked(table.name, language, row))
            << table.name << "[" << language << ", " << row << "]";
      }
    }
  }
}

TEST(LanguageScriptTest, QuestHelpOpensWithTheQuestTitle) {
  // Names and descriptions are tied by row number alone, so both tables must keep the same quest
  // in the same row.
  for (int row = 0; row < LanguageScript::questNames.Rows(); ++row) {
    // Each language has its own form of opening: straight quotes and a full-width stop without a
    // space in Chinese, angle quotes with a stop and a space in Russian, straight quotes with a
    // stop and a space in English. Renaming a quest therefore means changing its description too.
    const std::string zhHead =
        "任务 \"" + std::string(LanguageScript::questNames(kZh, row)) + "\"。";
    const std::string ruHead =
        "Квест «" + std::string(LanguageScript::questNames(kRu, row)) + "». ";
    const std::string enHead =
        "Quest \"" + std::string(LanguageScript::questNames(kEn, row)) + "\". ";
    const std::string_view en = LanguageScript::questDescriptions(kEn, row);
    EXPECT_TRUE(en.starts_with(enHead)) << "row " << row << ": " << en;
    const std::string_view zh = LanguageScript::questDescriptions(kZh, row);
    const std::string_view ru = LanguageScript::questDescriptions(kRu, row);
    EXPECT_TRUE(zh.starts_with(zhHead)) << "row " << row << ": " << zh;
    EXPECT_TRUE(ru.starts_with(ruHead)) << "row " << row << ": " << ru;
    // A longer text than the opening alone means that some guidance follows it.
    EXPECT_GT(zh.size(), zhHead.size()) << "row " << row << " has no guidance";
    EXPECT_GT(ru.size(), ruHead.size()) << "row " << row << " has no guidance";
  }
}

TEST(LanguageScriptTest, GoldenAcornAdviceRepeatsTheQuestHelp) {
  // The advice and the quest help are two separate entries that must read the same, so an edit to
  // one has to be repeated in the other. The Chinese and Russian quest texts are also pinned in
  // the byte-for-byte test.
  const int goldAcornAdvice = 4;
  const int goldCornQuest = 8;
  for (int language : kAll) {
    EXPECT_EQ(LanguageScript::adviceTexts(language, goldAcornAdvice),
              LanguageScript::questDescriptions(language, goldCornQuest));
  }
}

TEST(LanguageScriptTest, OnlyTheLevelUpMessageHasAPlaceholder) {
  for (const TableView& table : AllTables()) {
    for (int row = 0; row < table.rows; ++row) {
      for (int language : kAll) {
        // Row 11 is the text that gets the level filled in. The comparison works both ways: the
        // placeholder must be there in all three languages and must not appear in any other row.
        const bool levelUp = table.name == "dynamicTexts" && row == 11;
        EXPECT_EQ(table.text(language, row).find("{0}") != std::string_view::npos, levelUp)
            << table.name << "[" << language << ", " << row << "]";
      }
    }
  }
}

TEST(LanguageScriptTest, FormatNumberFillsThePlaceholder) {
  struct Case {
    std::string_view format;
    int value;
    std::string_view expected;
  };
  // Besides the two level messages, these fix the rules: every {0} is replaced, a minus sign is
  // kept, a text without a placeholder comes back unchanged, and {1} or an unclosed {0 is left as
  // it stands.
  const Case cases[] = {
      {LanguageScript::dynamicTexts(kRu, 11), 12,
       "Вы достигли 12 Уровня!\n(здоровье и урон увеличены)"},
      {LanguageScript::dynamicTexts(kZh, 11), 7, "你已达到7级！\n（健康和伤害增加）"},
      {"no placeholder", 5, "no placeholder"},
      {"{0}/{0}", 3, "3/3"},
      {"{0}", -40, "-40"},
      {"{0}{0}", 100, "100100"},
      {"{1} {0", 9, "{1} {0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageScript::FormatNumber(c.format, c.value), c.expected) << c.format;
  }
}

TEST(LanguageScriptTest, EveryRowReadsDifferentlyInEachLanguage) {
  // A language switch must change every label; only the bare numbers of the advert rewards
  // read the same in both languages.
  for (const TableView& table : AllTables()) {
    for (int row = 0; row < table.rows; ++row) {
      // These two rows must be equal in all three pairings, not merely may be, so adding a word to
      // one of them in a single language fails as well.
      const bool number = table.name == "windowTexts" && (row == 5 || row == 6);
      EXPECT_EQ(table.text(kZh, row) == table.text(kRu, row), number)
          << table.name << " row " << row;
      EXPECT_EQ(table.text(kEn, row) == table.text(kRu, row), number)
          << table.name << " row " << row;
      EXPECT_EQ(table.text(kEn, row) == table.text(kZh, row), number)
          << table.name << " row " << row;
    }
  }
}

TEST(LanguageScriptTest, ShortNamesMapToTheirLanguages) {
  // Only the exact lower-case codes are known. Case counts, so "EN" gives -1 just as the unknown
  // "de" does.
  const std::pair<std::string_view, int> cases[] = {{"zh", kZh}, {"ru", kRu}, {"en", kEn},
                                                    {"EN", -1},  {"de", -1},  {"", -1}};
  for (auto [code, language] : cases)
    EXPECT_EQ(LanguageScript::LanguageOfCode(code), language) << code;
}

}  // namespace
}  // namespace acorn
