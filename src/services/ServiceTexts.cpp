/*
 * Holds the services' texts in three languages and looks them up by language number and position.
 * The tables are constant and each row carries one text in all three languages; the public
 * functions check the index and leave the choice of language to Pick. The returned views point at
 * string literals, so callers may keep them for the whole run.
 */
#include "services/ServiceTexts.h"

#include <array>

namespace acorn {

namespace {

// One text in each language. The field order is the order of the strings in the tables below, and
// Pick maps the language numbers to it.
struct Row {
  std::string_view zh, ru, en;
};

// Rows stand in the order of ServiceText, whose Count sets the size. A surplus row does not
// compile, but a missing one does: the rows after the gap move up and the last ends up empty. A
// new text therefore needs its enum value and its row at the same position.
constexpr std::array<Row, static_cast<size_t>(ServiceText::Count)> kTexts = {{
    {"感谢您玩《橡果谷》！", "Спасибо, что играете в «Жёлудевую лощину»!",
     "Thank you for playing Acorn Hollow!"},
    {"这段休息由游戏本身为您呈现。感谢您的支持！",
     "Этот перерыв вам дарит сама игра. Спасибо за вашу поддержку!",
     "This break is brought to you by the game itself. Thank you for your support!"},
    {"{0} 秒后获得奖励", "Награда через {0} с", "Reward in {0} s"},
    {"{0} 秒后关闭", "Закроется через {0} с", "Closes in {0} s"},
    {"找不到网页浏览器", "Веб-браузер не найден", "No web browser found"},
    {"成就", "Достижения", "Achievements"},
    {"排行榜", "Таблицы рекордов", "Leaderboards"},
    {"已解锁", "Получено", "Unlocked"},
    {"未解锁", "Не получено", "Locked"},
    {"隐私政策", "Политика конфиденциальности", "Privacy policy"},
    {"客服", "Служба поддержки", "Customer service"},
    {"更多游戏", "Больше игр", "More games"},
    {"清除数据", "Очистить данные", "Clean data"},
    {"还没有成绩", "Пока нет результата", "No score yet"},
    {"点击打开宝箱！", "Нажимайте, чтобы открыть сундук!", "Tap to open the treasure box!"},
    {"数据已清除", "Данные очищены", "Package data cleaned"},
    {"收集的食物", "Собранная еда", "Food gathered"},
    {"经验", "Опыт", "Experience"},
    {"隐私与数据", "Конфиденциальность и данные", "Privacy and your data"},
    {"《橡果谷》只把您的游戏进度、设置和游戏统计保存在本设备的数据文件夹中，不会发送到任何地方，"
     "也不会与任何人共享。完整的隐私政策可通过菜单中的“隐私政策”按钮打开。点击“同意”即表示接受。",
     "«Жёлудевая лощина» хранит ваш прогресс, настройки и игровую статистику только в папке "
     "данных на этом устройстве. Ничего никуда не отправляется и никому не передаётся. Полную "
     "политику конфиденциальности открывает кнопка «Политика конфиденциальности» в меню. "
     "Нажмите «Принимаю», чтобы согласиться.",
     "Acorn Hollow keeps your progress, your settings and your play statistics only in its data "
     "folder on this device. Nothing is sent anywhere or shared with anyone. The full privacy "
     "policy opens from the menu's Privacy policy button. Press Agree to accept."},
    {"同意", "Принимаю", "Agree"},
}};

// Indexed by the event's number, in step with the descriptions below and with the ids in
// ServiceHub::AchievementId: row 2 is the golden acorn in all three.
constexpr std::array<Row, 13> kAchievementNames = {{
    {"初次飞行", "Первый полёт", "First flight"},
    {"平稳着陆", "Мягкая посадка", "Soft landing"},
    {"金橡果", "Золотой жёлудь", "Golden acorn"},
    {"组建家庭", "Семья", "A family"},
    {"猎手", "Охотник", "Hunter"},
    {"温暖的家", "Дом, милый дом", "Home sweet home"},
    {"成长", "Взросление", "Growing up"},
    {"第一餐", "Первая трапеза", "First meal"},
    {"探险家", "Исследователь", "Explorer"},
    {"冰橡果", "Ледяной жёлудь", "Ice acorn"},
    {"挖掘者", "Копатель", "Digger"},
    {"骄傲的父母", "Гордый родитель", "Proud parent"},
    {"熬过冬天", "Переживший зиму", "Winter survivor"},
}};

constexpr std::array<Row, 13> kAchievementDescriptions = {{
    {"张开翅膀滑翔", "Расправьте крылья и планируйте", "Open your wings and glide"},
    {"滑翔后安全落地", "Приземлитесь после полёта", "Land after a glide"},
    {"找到一颗金橡果", "Найдите золотой жёлудь", "Find a golden acorn"},
    {"找到伴侣", "Найдите себе пару", "Take a mate"},
    {"打败一只动物", "Победите зверя", "Defeat an animal"},
    {"走进一个树洞", "Войдите в дупло", "Enter a tree hollow"},
    {"升一级", "Поднимите уровень", "Gain a level"},
    {"吃点东西", "Поешьте", "Eat something"},
    {"探索一片区域", "Исследуйте местность", "Explore a region"},
    {"找到一颗冰橡果", "Найдите ледяной жёлудь", "Find an ice acorn"},
    {"挖开一个雪堆", "Раскопайте сугроб", "Dig through a snow heap"},
    {"帮助孩子成长", "Помогите детёнышу расти", "Help your child grow"},
    {"度过一个冬天", "Переживите зиму", "Live through a winter"},
}};

// Any number other than 1 or 2 falls back to Chinese, so an unknown language still yields a text.
std::string_view Pick(const Row& r, int language) {
  switch (language) {
    case 1:
      return r.ru;
    case 2:
      return r.en;
    default:
      return r.zh;
  }
}

}  // namespace

std::string_view ServiceTextOf(int language, ServiceText text) {
  // The cast to an unsigned type turns a negative value into a huge one, so the single upper bound
  // check covers both ends. Outside the table the result is an empty view.
  auto i = static_cast<size_t>(text);
  return i < kTexts.size() ? Pick(kTexts[i], language) : std::string_view();
}

std::string_view AchievementName(int language, int event) {
  // Here the index is a plain int, so both ends are checked before the cast.
  if (event < 0 || event >= static_cast<int>(kAchievementNames.size())) return {};
  return Pick(kAchievementNames[static_cast<size_t>(event)], language);
}

std::string_view AchievementDescription(int language, int event) {
  if (event < 0 || event >= static_cast<int>(kAchievementDescriptions.size())) return {};
  return Pick(kAchievementDescriptions[static_cast<size_t>(event)], language);
}

}  // namespace acorn
