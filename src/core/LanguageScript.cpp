/*
 * Holds the game's words in Chinese, Russian and English and gives them out by number. One
 * template turns the private row tables round at compile time into the public tables of
 * LanguageScript, so a lookup at run time is two array indexes, with no parsing and no allocation.
 * LanguageOfCode supplies a language index from a code, the caller's row number picks the text,
 * and FormatNumber fills in a text that has a {0}. Row numbers are the link between these texts
 * and the rest of the game, so a row's position matters as much as its words.
 */
#include "core/LanguageScript.h"

#include <string>

namespace acorn {

namespace {

// The texts are written row by row, Chinese, then Russian, then English, so a translator reads
// all three at once; ByLanguage() turns them into the [language, row] layout the game looks them
// up in.
//
// Adding a text: append a row to its table (and raise the table's size here and in the header)
// as {"中文", "Русский", "English"}. Every row needs all three; a row left without one of them
// compiles, but LanguageScriptTest names it (every text of every language must be non-empty).
// English is our own: plain, short enough for the same box as the Russian, no markup.
struct TextRow {
  // Rows fill these three fields by position, and all three have the same type, so swapped
  // languages compile without complaint. A missing comma is just as quiet, because adjacent
  // literals join: {"设置" "Настройки", "Settings"} would put both of the first two words here, the
  // English one into russian, and leave english empty. A change of the field order has to be
  // matched in every row of every table below.
  std::string_view chinese;
  std::string_view russian;
  // A long text is split over several literals that the compiler joins with nothing between them,
  // so the space between two words must stand inside one of the pieces, as in "your " followed by
  // "mate ". The Chinese texts are split in mid-sentence without a space, and adding one there
  // would show on screen. The views point at literals, which live as long as the program, so no
  // one has to own or free the characters.
  std::string_view english;
};

// RowCount is taken from the argument, so the result always has as many rows as the table passed
// in. LanguageTable<28> and LanguageTable<29> are different types, so a size raised here but not
// in the header, or the other way round, fails to compile. Too many rows for the stated size fail
// as well. Too few do not: the rows left over at the end are filled with empty views.
template <std::size_t RowCount>
constexpr LanguageTable<RowCount> ByLanguage(const std::array<TextRow, RowCount>& rows) {
  // The braces start every view as empty. The loop below names its languages one by one instead of
  // counting through them, so a fourth language needs its own assignment there as well as a field
  // in TextRow; without the assignment its column would stay empty and nothing would fail to
  // compile.
  LanguageTable<RowCount> table{};
  for (std::size_t row = 0; row < RowCount; ++row) {
    // The row number stays the same and only the grouping changes. Row 18 of kWindowTexts, for
    // example, lands in texts[kChinese][18] as "设置", in texts[kRussian][18] as "Настройки" and in
    // texts[kEnglish][18] as "Settings". A caller can therefore keep one row number and change
    // just the language index when the player switches language.
    table.texts[LanguageScript::kChinese][row] = rows[row].chinese;
    table.texts[LanguageScript::kRussian][row] = rows[row].russian;
    table.texts[LanguageScript::kEnglish][row] = rows[row].english;
  }
  return table;
}

// Static labels of all windows; row i goes to entry i of the window manager's label list.
constexpr std::array<TextRow, 29> kWindowTexts = {{
    // 0: rewarded advert every half hour
    {"每半小时可获得奖励广告", "Награда за просмотр рекламы доступна каждые пол часа",
     "Rewarded video available every half hour"},
    // 1: remove adverts (no action in this game)
    {"去除广告", "Отключить рекламу", "Remove ads"},
    // 2: restore purchases (no action in this game)
    {"恢复购买", "Восстановить покупки", "Restore purchases"},
    // 3: skins
    {"皮肤", "Скины", "Skins"},
    // 4: reward for watching
    {"奖励广告", "Награда за просмотр", "Reward for watching"},
    // 5: +20
    {"+20", "+20", "+20"},
    // 6: +100
    {"+100", "+100", "+100"},
    // 7: banner
    {"横幅", "Баннер", "Banner"},
    // 8: to continue, wait (Chinese keeps its trailing space)
    {"继续游戏，请等待 ", "Для продолжения игры ждите", "To continue the game, wait"},
    // 9: or do one of the following
    {"或者执行以下操作之一:", "Или выполните одно из следующих действий:",
     "Or do one of the following:"},
    // 10: or
    {"或者", "или", "or"},
    // 11: or
    {"或者", "или", "or"},
    // 12: advert, full viewing (Chinese keeps its trailing space)
    {"广告（完整查看） ", "Реклама (полный просмотр)", "Advert (full viewing)"},
    // 13: watch an advert (no action in this game)
    {"观看广告", "Смотреть рекламу", "Watch an advert"},
    // 14: treasure box (no action in this game)
    {"宝箱", "Сундук", "Treasure box"},
    // 15: more games (no action in this game)
    {"更多游戏", "Больше игр", "More games"},
    // 16: select
    {"选择", "Выбрать", "Select"},
    // 17: owned
    {"已拥有", "В НАЛИЧИИ", "OWNED"},
    // 18: settings
    {"设置", "Настройки", "Settings"},
    // 19: language
    {"语言", "Язык", "Language"},
    // 20: size of interface elements
    {"界面元素大小", "Размер элементов интерфейса", "Size of interface elements"},
    // 21: volume
    {"音量", "Громкость", "Volume"},
    // 22: quest help
    {"任务帮助", "Помощь по квесту", "Quest help"},
    // 23: attack!
    {"侵略!", "Нападение!", "Attack!"},
    // 24: sleeping in a house restores more vigour
    {"建议：在家里睡觉时你会更快恢复休息",
     "Совет: если вы заснете в доме то восстановите больше бодрости",
     "Tip: sleeping in a house restores more vigour"},
    // 25: advert, full viewing
    {"广告（完整查看）", "Реклама (полный просмотр)", "Advert (full viewing)"},
    // 26: skipping for an advert is impossible
    {"因为互联网被禁用或当前时刻广告观看已达到限制，无法跳过广告",
     "Пропуск за рекламу не возможен, потому что, либо нету интернета, либо лимит просмотра "
     "рекламы на текущий момент исчерпан",
     "Skipping for an advert is not possible: either there is no internet, or the advert limit is "
     "used up for now"},
    // 27: the child has grown up and left
    {"你的孩子终于长大了，准备开始独立的生活。他感谢你的关怀，然后开始了他自己的旅程。",
     "Ваш ребенок наконец вырос и стал готов вести самостоятельную жизнь. Он поблагодарил вас за "
     "всю заботу что вы ему оказали, и отправился в свое собственное путешествие.",
     "Your child has finally grown up and is ready for a life of its own. It thanked you for all "
     "your care and set off on its own journey."},
    // 28: download offer for another game
    {"下载我们的另一款游戏！", "Скачайте другую нашу игру!", "Download our other game!"},
}};

// Texts that code picks by fixed row number.
constexpr std::array<TextRow, 14> kDynamicTexts = {{
    // 0: action panel: eating
    {"吃", "Ест", "Eating"},
    // 1: action panel: drinking
    {"喝", "Пьет", "Drinking"},
    // 2: block screen: sleeping
    {"睡觉", "Спит", "Sleeping"},
    // 3: block screen: taking a mate
    {"家", "Дом", "Home"},
    // 4: block screen: having a child
    {"生育子女", "Заводит детей", "Having children"},
    // 5: block screen: dying
    {"死亡", "Умирает", "Dying"},
    // 6: enemy: mouse
    {"老鼠", "Мышь", "Mouse"},
    // 7: enemy: snake
    {"蛇", "Змея", "Snake"},
    // 8: enemy: squirrel
    {"松鼠", "Белка", "Squirrel"},
    // 9: enemy: wolf
    {"狼", "Волк", "Wolf"},
    // 10: enemy: badger
    {"獾", "Барсук", "Badger"},
    // 11: level up, two lines; {0} is the new level
    {"你已达到{0}级！\n（健康和伤害增加）", "Вы достигли {0} Уровня!\n(здоровье и урон увеличены)",
     "You reached level {0}!\n(health and damage increased)"},
    // 12: rewarded advert every half hour (not shown)
    {"每半小时可获得奖励广告", "Награда за просмотр рекламы доступна каждые пол часа",
     "Rewarded video available every half hour"},
    // 13: action panel: digging
    {"挖掘", "Копает", "Digging"},
}};

// Quest titles; row = the quest's help image id.
constexpr std::array<TextRow, 23> kQuestNames = {{
    // 0: FindHome
    {"寻找家", "Найти дупло", "Find a home"},
    // 1: CraftNest
    {"建造巢穴", "Соорудить гнездо", "Build a nest"},
    // 2: Sleep
    {"睡觉", "Поспать", "Sleep"},
    // 3: Hungry
    {"饥饿", "Голод", "Hunger"},
    // 4: HuntSquirrelQuest
    {"狩猎：松鼠", "Охота: Белка", "Hunt: Squirrel"},
    // 5: CollectFood
    {"收集食物", "Собрать еды", "Gather food"},
    // 6: WifeQuest
    {"家庭", "Семья", "Family"},
    // 7: ChildQuest
    {"子女 I", "Ребенок I", "Child I"},
    // 8: GoldCornQuest
    {"金色橡果", "Золотой желудь", "Golden acorn"},
    // 9: ExploreQuest
    {"探索", "Исследовать", "Explore"},
    // 10: RepairNestQuest
    {"修复巢穴", "Починка гнезда", "Repair the nest"},
    // 11: HuntMouseQuest
    {"狩猎：老鼠", "Охота: Мышь", "Hunt: Mouse"},
    // 12: HuntSnakeQuest
    {"狩猎：蛇", "Охота: Змея", "Hunt: Snake"},
    // 13: CollectBerryQuest
    {"收集浆果", "Собрать ягоды", "Gather berries"},
    // 14: CollectCornQuest
    {"收集橡果", "Собрать желуди", "Gather acorns"},
    // 15: CollectMushroomQuest
    {"收集蘑菇", "Собрать грибы", "Gather mushrooms"},
    // 16: ThirstQuest
    {"饮水", "Попить воды", "Drink water"},
    // 17: ChildGrowQuest, child stage 1
    {"子女 II", "Ребенок II", "Child II"},
    // 18: ChildGrowQuest, child stage 2
    {"子女 III", "Ребенок III", "Child III"},
    // 19: WinterPrepareQuest
    {"为冬季做准备", "Подготовка к зиме", "Prepare for winter"},
    // 20: GetWarmQuest
    {"保暖", "Согреться", "Get warm"},
    // 21: HuntBadgerQuest
    {"狩猎：獾", "Охота: Барсук", "Hunt: Badger"},
    // 22: IceCornQuest
    {"冰橡果", "Ледяной желудь", "Ice acorn"},
}};

// Quest help texts; row = the quest's help image id.
constexpr std::array<TextRow, 23> kQuestDescriptions = {{
    // 0: FindHome
    {"任务 "
     "\"寻找家\"。家是储存食物、睡觉和养育家庭的地方。找到一个隐藏在树上的树洞。你可以拥有不止一个"
     "家。",
     "Квест «Найти дупло». Дом – это место, где хранится еда, где вы спите и растите семью. "
     "Найдите спрятанное дупло в одном из деревьев. Домов может быть больше одного.",
     "Quest \"Find a home\". A home is where food is stored, where you sleep and raise a family. "
     "Find a tree hollow hidden in one of the trees. You can have more than one home."},
    // 1: CraftNest
    {"任务 \"建造巢穴\"。巢穴能让你睡得更好。把所需数量的树枝带进树洞。",
     "Квест «Соорудить гнездо». Гнездо делает сон намного лучше. Принесите в дупло нужное "
     "количество веток.",
     "Quest \"Build a nest\". A nest makes your sleep much better. Bring the needed number of "
     "branches into the hollow."},
    // 2: Sleep
    {"任务 \"睡觉\"。你累了。回到家里，在巢穴中睡一觉。",
     "Квест «Поспать». Вы устали. Вернитесь домой и поспите в гнезде.",
     "Quest \"Sleep\". You are tired. Go home and sleep in the nest."},
    // 3: Hungry
    {"任务 \"饥饿\"。饥饿迟早会要了你的命。吃些橡果、浆果或可食用的蘑菇吧。",
     "Квест «Голод». Голод рано или поздно убьет вас. Съешьте желуди, ягоды или съедобные грибы.",
     "Quest \"Hunger\". Sooner or later hunger will kill you. Eat acorns, berries or edible "
     "mushrooms."},
    // 4: HuntSquirrelQuest
    {"任务 \"狩猎：松鼠\"。其他松鼠正在密谋对付你。让它们知道谁才是这里的主人！",
     "Квест «Охота: Белка». Другие белки замышляют недоброе против вас. Покажите им, кто здесь "
     "хозяин!",
     "Quest \"Hunt: Squirrel\". Other squirrels are plotting against you. Show them who is master "
     "here!"},
    // 5: CollectFood
    {"任务 \"收集食物\"。为艰难的日子储备食物。把所需数量的坚果、蘑菇或浆果带进树洞。",
     "Квест «Собрать еды». Запаситесь едой на трудные времена. Принесите в дупло нужное количество "
     "орехов, грибов или ягод.",
     "Quest \"Gather food\". Stock up on food for hard times. Bring the needed number of nuts, "
     "mushrooms or berries into the hollow."},
    // 6: WifeQuest
    {"任务 "
     "\"家庭\"。是时候组建家庭了。你未来的伴侣坐在树枝上，头顶有一个心形图标。跑到她身边，按下带有"
     "心形的特殊按钮。",
     "Квест «Семья». Пора завести семью. Ваша будущая пара сидит на ветвях деревьев, ее отмечает "
     "значок сердца. Подбегите к ней и нажмите специальную кнопку с сердцем.",
     "Quest \"Family\". It is time to start a family. Your future mate sits on the branches of the "
     "trees, marked by a heart icon. Run to her and press the special button with the heart."},
    // 7: ChildQuest
    {"任务 \"子女 I\"。首先在树洞里储存所需数量的食物。然后走到你的伴侣身边，按下心形按钮。",
     "Квест «Ребенок I». Сначала соберите в дупле нужное количество еды. Затем подойдите к своей "
     "паре и нажмите кнопку с сердцем.",
     "Quest \"Child I\". First gather the needed amount of food in the hollow. Then go to your "
     "mate "
     "and press the button with the heart."},
    // 8: GoldCornQuest
    {"任务 "
     "\"金色橡果\"。金色橡果散落在世界上最隐蔽的角落。如果你找到所有的30个金色橡果，你将免费获得一"
     "个金色皮肤！",
     "Квест «Золотой желудь». Золотые желуди разбросаны по самым укромным уголкам мира. Если вы "
     "найдете все 30 золотых желудей, то вы получите золотой СКИН В ПОДАРОК!",
     "Quest \"Golden acorn\". Golden acorns are scattered over the most hidden corners of the "
     "world. "
     "If you find all 30 golden acorns, you get a golden SKIN AS A GIFT!"},
    // 9: ExploreQuest
    {"任务 \"探索\"。森林里还有你没去过的地方。找到一个你从未到过的地方。",
     "Квест «Исследовать». Вы побывали еще не во всех уголках леса. Найдите место, где вы никогда "
     "не были.",
     "Quest \"Explore\". You have not been to every corner of the forest yet. Find a place you "
     "have "
     "never visited."},
    // 10: RepairNestQuest
    {"任务 \"修复巢穴\"。巢穴已经磨损，需要修理。把所需数量的树枝带回家。",
     "Квест «Починка гнезда». Гнездо износилось и нуждается в ремонте. Принесите домой нужное "
     "количество веток.",
     "Quest \"Repair the nest\". The nest has worn out and needs repair. Bring the needed number "
     "of "
     "branches home."},
    // 11: HuntMouseQuest
    {"任务 \"狩猎：老鼠\"。老鼠在偷你的储备。让它们知道谁才是这里的主人！",
     "Квест «Охота: Мышь». Мыши воруют ваши запасы. Покажите им, кто здесь хозяин!",
     "Quest \"Hunt: Mouse\". Mice are stealing your stores. Show them who is master here!"},
    // 12: HuntSnakeQuest
    {"任务 \"狩猎：蛇\"。蛇以为森林是它们的，变得太有攻击性了。给它们一个教训！",
     "Квест «Охота: Змея». Змеи решили, что лес принадлежит им, и стали слишком агрессивными. "
     "Проучите их!",
     "Quest \"Hunt: Snake\". The snakes think the forest belongs to them and have grown too "
     "aggressive. Teach them a lesson!"},
    // 13: CollectBerryQuest
    {"任务 \"收集浆果\"。浆果长在灌木丛上。把所需数量的浆果带进树洞。",
     "Квест «Собрать ягоды». Ягоды растут на кустах. Принесите в дупло нужное количество ягод.",
     "Quest \"Gather berries\". Berries grow on bushes. Bring the needed number of berries into "
     "the "
     "hollow."},
    // 14: CollectCornQuest
    {"任务 \"收集橡果\"。橡果可以在树枝上和树下找到。把所需数量的橡果带进树洞。",
     "Квест «Собрать желуди». Желуди можно найти на ветках и под деревьями. Принесите в дупло "
     "нужное количество желудей.",
     "Quest \"Gather acorns\". Acorns can be found on branches and under trees. Bring the needed "
     "number of acorns into the hollow."},
    // 15: CollectMushroomQuest
    {"任务 \"收集蘑菇\"。蘑菇长在树旁和草丛中。把所需数量的蘑菇带进树洞。",
     "Квест «Собрать грибы». Грибы растут возле деревьев и в траве. Принесите в дупло нужное "
     "количество грибов.",
     "Quest \"Gather mushrooms\". Mushrooms grow near trees and in the grass. Bring the needed "
     "number of mushrooms into the hollow."},
    // 16: ThirstQuest
    {"任务 \"饮水\"。要解渴，就去找水，走进水里，然后按下带有水滴的特殊按钮。",
     "Квест «Попить воды». Чтобы утолить жажду, найдите воду, зайдите в нее и нажмите специальную "
     "кнопку с каплей.",
     "Quest \"Drink water\". To quench your thirst, find water, step into it and press the special "
     "button with the water drop."},
    // 17: ChildGrowQuest, child stage 1
    {"任务 \"子女 "
     "II\"。孩子需要吃饱才能跟着你奔跑。它头顶的图标显示它想吃的食物。带来这种食物并按下特殊按钮。",
     "Квест «Ребенок II». Ребенка нужно накормить, чтобы он мог бегать вместе с вами. Значок над "
     "ним показывает, какую еду он хочет. Принесите эту еду и нажмите специальную кнопку.",
     "Quest \"Child II\". The child must be fed to run with you. The icon above it shows the food "
     "it "
     "wants. Bring that food and press the special button."},
    // 18: ChildGrowQuest, child stage 2
    {"任务 \"子女 III\"。孩子必须学会生存。它头顶的图标显示它的需求。满足它所需数量的需求。",
     "Квест «Ребенок III». Ребенок должен научиться выживать. Значок над ним показывает, что ему "
     "нужно. Выполните нужное количество его потребностей.",
     "Quest \"Child III\". The child must learn to survive. The icon above it shows what it needs. "
     "Satisfy the needed number of its needs."},
    // 19: WinterPrepareQuest
    {"任务 \"为冬季做准备\"。冬天就要来了。趁现在多储备些食物。",
     "Квест «Подготовка к зиме». Скоро наступит зима. Запаситесь едой, пока не поздно.",
     "Quest \"Prepare for winter\". Winter is coming soon. Stock up on food while there is time."},
    // 20: GetWarmQuest
    {"任务 \"保暖\"。你在严寒中待得太久了。回到树洞里取暖吧。",
     "Квест «Согреться». Вы слишком долго пробыли на морозе. Вернитесь в дупло, чтобы согреться.",
     "Quest \"Get warm\". You have been out in the frost for too long. Go back to the hollow to "
     "get "
     "warm."},
    // 21: HuntBadgerQuest
    {"任务 \"狩猎：獾\"。森林里的獾太多了。小心，它们是强大的对手。",
     "Квест «Охота: Барсук». В лесу развелось слишком много барсуков. Будьте осторожны: это "
     "сильные противники.",
     "Quest \"Hunt: Badger\". There are too many badgers in the forest. Be careful: they are "
     "strong "
     "opponents."},
    // 22: IceCornQuest
    {"任务 "
     "\"冰橡果\"。冰橡果散落在世界上最隐蔽的角落。如果你找到所有的20个冰橡果，你将免费获得一个“西伯"
     "利亚松鼠”的皮肤！",
     "Квест «Ледяной желудь». Ледяные желуди разбросаны по самым укромным уголкам мира. Если вы "
     "найдете все 20 ледяных желудей, то вы получите СКИН «Сибирская белка» В ПОДАРОК!",
     "Quest \"Ice acorn\". Ice acorns are scattered over the most hidden corners of the world. If "
     "you find all 20 ice acorns, you get the \"Siberian squirrel\" SKIN AS A GIFT!"},
}};

// Loading-screen advices; row = the advice number.
constexpr std::array<TextRow, 17> kAdviceTexts = {{
    // 0: Achievements
    {"游戏中有成就，完成它们可以获得皮肤；还有排行榜，你可以在那里争夺最佳松鼠的称号。",
     "В игре есть достижения, за которые можно получить скины, и таблица лидеров, где можно "
     "побороться за звание лучшей белки.",
     "The game has achievements that earn you skins, and a leaderboard where you can compete for "
     "the title of the best squirrel."},
    // 1: Ads
    {"当你入睡或死亡后，会出现广告窗口。你可以选择等待、用积分跳过广告（+奖励）或观看广告。",
     "После того как вы заснете или погибнете, появится окно рекламы. Вы можете подождать, "
     "пропустить рекламу за очки (+ бонус) или посмотреть рекламу.",
     "After you fall asleep or die, an advert window appears. You can wait, skip the advert for "
     "points (+ bonus) or watch the advert."},
    // 2: Corns_store
    {"食物可以存储在房子里。房子有最大容量限制。你可以拥有多个家，并且所有房子中的食物总量显示在菜"
     "单标题中。通过这些积分，你可以跳过广告，也可以购买皮肤。存储的食物可以随时食用。",
     "Хранить еду можно в дупле (в доме). Дом обладает максимальной вместимостью. У вас может быть "
     "больше одного дома, а совокупное количество еды во всех домах отображается в заголовке меню, "
     "за эти очки можно пропускать рекламу, а также покупать скины. Кроме того, хранящуюся еду "
     "можно есть, если вам некогда искать ее в лесу.",
     "Food can be stored in a hollow (in a house). A house has a maximum capacity. You can have "
     "more than one house, and the total food of all houses is shown in the menu header; these "
     "points let you skip adverts and buy skins. Stored food can also be eaten when you have no "
     "time to look for it in the forest."},
    // 3: Escape
    {"躲到树上躲避敌人，它们够不到你。", "Спасайтесь от врагов на дереве: там они вас не достанут.",
     "Escape from enemies up a tree: they cannot reach you there."},
    // 4: Gold_acorn
    {"任务 "
     "\"金色橡果\"。金色橡果散落在世界上最隐蔽的角落。如果你找到所有的30个金色橡果，你将免费获得一"
     "个金色皮肤！",
     "Квест «Золотой желудь». Золотые желуди разбросаны по самым укромным уголкам мира. Если вы "
     "найдете все 30 золотых желудей, то вы получите золотой СКИН В ПОДАРОК!",
     "Quest \"Golden acorn\". Golden acorns are scattered over the most hidden corners of the "
     "world. "
     "If you find all 30 golden acorns, you get a golden SKIN AS A GIFT!"},
    // 5: Home_icon
    {"当你朝家的方向看时，一个特殊的图标会显示家的位置。",
     "Когда вы смотрите в сторону дома, специальный значок показывает, где он находится.",
     "When you look towards your home, a special icon shows where it is."},
    // 6: Houses
    {"家可以储存食物、让你安睡并容纳你的家庭。家越多，能储存的食物就越多。",
     "Дома хранят еду, дают отдых во сне и приют для семьи. Чем больше у вас домов, тем больше еды "
     "можно запасти.",
     "Houses store food, give rest in sleep and shelter your family. The more houses you have, the "
     "more food you can stock."},
    // 7: Hungry
    {"注意饱食度，饱食度过低会让你慢慢死去。蘑菇、橡果和浆果可以提高饱食度，进食还能恢复健康。",
     "Следите за сытостью: когда она низкая, вы медленно погибаете. Грибы, желуди и ягоды повышают "
     "сытость, а еда восстанавливает здоровье.",
     "Watch your satiety: when it is low, you slowly die. Mushrooms, acorns and berries raise "
     "satiety, and eating restores health."},
    // 8: Hunt
    {"狩猎小动物可以获得大量经验，但也很危险。",
     "Охота на мелких животных дает много опыта, но она опасна.",
     "Hunting small animals gives a lot of experience, but it is risky."},
    // 9: Mroom_bad
    {"千万不要吃毒蘑菇，它们会降低健康和饱食度。",
     "Никогда не ешьте поганки: они снижают здоровье и сытость.",
     "Never eat toadstools: they lower health and satiety."},
    // 10: Nest_sleep
    {"在森林里睡觉效果很差，在树洞里好一些，在巢穴里则好得多。",
     "Сон в лесу плохой, в дупле – лучше, а в гнезде – намного лучше.",
     "Sleep in the forest is poor, in a hollow better, and in a nest much better."},
    // 11: Quest_hlp
    {"任务窗口中的任务帮助按钮会给你提示。",
     "Кнопка помощи в окне квеста подскажет, что нужно делать.",
     "The quest help button in the quest window gives you a hint."},
    // 12: Settings
    {"在设置中可以选择语言、界面大小、画质等级和视距（视距会影响性能）。",
     "В настройках можно выбрать язык, размер интерфейса, уровень графики и дальность обзора (она "
     "влияет на производительность).",
     "In the settings you can choose the language, the interface size, the graphics level and the "
     "view distance (it affects performance)."},
    // 13: Tree_climb
    {"走到树前并继续移动，就可以爬上树。",
     "Подойдите к дереву и продолжайте двигаться, чтобы забраться на него.",
     "Walk into a tree and keep moving to climb it."},
    // 14: Wife
    {"从10级开始可以组建家庭：先找到伴侣，然后生育子女。",
     "С 10 уровня можно завести семью: сначала найдите пару, а затем заведите ребенка.",
     "From level 10 you can start a family: first find a mate, then have a child."},
    // 15: Wolf
    {"狼非常危险。击败它，你将获得特殊皮肤“赛博格”。",
     "Волк очень опасен. За победу над ним вы получите особый скин «Киборг».",
     "The wolf is very dangerous. Defeat it to get the special skin \"Cyborg\"."},
    // 16: Digg
    {"冬天，雪堆里藏着食物或可收集的冰橡果。",
     "Зимой в снежных сугробах спрятана еда или ледяные желуди, которые можно собирать.",
     "In winter, snow heaps hide food or ice acorns to collect."},
}};

// Skin store descriptions; row = skin index. The part after "*" names the bonus.
constexpr std::array<TextRow, 9> kSkinDescriptions = {{
    // 0: jump
    {"总是梦想成为一名高超技巧大师？那么这款皮肤适合你！这款皮肤可以作为移除广告的奖励获得。*"
     "增加跳跃高度。",
     "Всегда мечтали стать великим мастером пилотажа? Тогда этот скин для вас! Этот скин можно "
     "получить в награду за отключение рекламы. *Увеличивает высоту прыжка.",
     "Always dreamed of being a great master of aerobatics? Then this skin is for you! You can get "
     "it as a reward for turning off adverts. *Increases jump height."},
    // 1: experience
    {"成为一只不寻常的品种松鼠！*增加获得的经验。",
     "Станьте необычной породистой белкой! *Увеличивает количество получаемого опыта.",
     "Become an unusual pedigree squirrel! *Increases the experience you gain."},
    // 2: food and branches (Russian keeps its trailing space)
    {"对于热爱大自然的人来说，这是一款美丽的皮肤。成为森林的守护者！*增加森林中的食物和树枝数量。",
     "Прекрасный скин для тех, кто любит природу. Станьте хранителем леса! *Увеличивает количество "
     "еды и веток в лесу. ",
     "A beautiful skin for those who love nature. Become the guardian of the forest! *Increases "
     "the food and branches in the forest."},
    // 3: golden: food points
    {"这款皮肤将让你成为世界上最昂贵的松鼠！这款皮肤可以作为收集所有30个金色橡果的奖励获得。*"
     "增加获得的点数（坚果）。",
     "Этот скин сделает вас самой дорогой белкой в мире! Этот скин можно получить в награду за "
     "сбор всех 30 золотых желудей. *Увеличивает количество получаемых очков (орехов).",
     "This skin makes you the most expensive squirrel in the world! You can get it as a reward for "
     "collecting all 30 golden acorns. *Increases the points (nuts) you gain."},
    // 4: peaceful animals (Russian keeps its trailing space)
    {"成为美丽的粉色松鼠，在森林中传递幸福与爱！*动物不再具有攻击性。",
     "Станьте прекрасной розовой белкой и принесите счастье и любовь в этот лес! *Животные "
     "перестают быть агрессивными. ",
     "Become a lovely pink squirrel and bring happiness and love to this forest! *Animals stop "
     "being aggressive."},
    // 5: run speed
    {"风暴即将来临... 而你就是风暴！*增加奔跑速度。",
     "Надвигается буря… И это ВЫ! *Увеличивает скорость бега.",
     "A storm is coming... And it is YOU! *Increases running speed."},
    // 6: health and damage
    {"你是一名可怕的战士，狼最好不要挡你的路。这款皮肤可以作为击败狼的奖励获得。*增加健康和伤害。",
     "Вы – грозный противник, волкам лучше не стоять у вас на пути. Этот скин можно получить за "
     "убийство волка. *Увеличивает здоровье и урон.",
     "You are a fearsome opponent; wolves had better not stand in your way. You can get this skin "
     "for defeating a wolf. *Increases health and damage."},
    // 7: the ordinary squirrel
    {"你是世界上最普通的松鼠。", "Вы самая обычная белка в мире.",
     "You are the most ordinary squirrel in the world."},
    // 8: cold resistance (the Russian "Cибирская" starts with a Latin C; kept exactly as written)
    {"这只严酷的西伯利亚松鼠对寒冷的抵抗力非常强，因此在冬季能够很好地生存。*"
     "将寒冷抵抗力增加两倍。",
     "Эта суровая Cибирская белка слишком устойчива к холоду, чтобы погибнуть зимой. *Увеличивает "
     "сопротивление холоду в два раза",
     "This tough Siberian squirrel is too resistant to cold to die in winter. *Doubles cold "
     "resistance."},
}};

// Our own labels; rows in the order of UiText.
constexpr std::array<TextRow, kUiTextRows> kUiTexts = {{
    {"画质", "Графика", "Graphics"},
    {"视距", "Дальность обзора", "View distance"},
    {"高", "Высокая", "High"},
    {"中", "Средняя", "Medium"},
    {"低", "Низкая", "Low"},
    {"开始游戏", "Играть", "Play"},
    {"继续", "Продолжить", "Continue"},
    {"看广告赚钱", "Заработать", "Earn money"},
    {"返回", "Назад", "Back"},
    {"金钱不足", "Недостаточно денег", "Not enough money"},
    {"成就", "Достижения", "Achievements"},
    {"排行榜", "Лидеры", "Leaderboards"},
    {"退出", "Выход", "Quit"},
    {"操作", "Управление", "Controls"},
    {"移动", "Движение", "Move"},
    {"关闭", "Закрыть", "Close"},
    {"继续游戏", "Продолжить игру", "Resume"},
    {"加载中", "Загрузка", "Loading"},
    {"显示帧率", "Счётчик FPS", "Show FPS"},
    {"已选择", "Выбрано", "Selected"},
    {"橡果谷", "Жёлудевая лощина", "Acorn Hollow"},
    {"退出游戏", "Выйти из игры", "Quit the game"},
}};

// The skins' names as the store shows them; row = skin index.
constexpr std::array<TextRow, 9> kSkinTitles = {{
    {"特技松鼠", "Ас", "Ace"},
    {"灰松鼠", "Серый", "Grey"},
    {"德鲁伊", "Друид", "Druid"},
    {"金松鼠", "Золотой", "Golden"},
    {"粉松鼠", "Розовый", "Pink"},
    {"风暴", "Буря", "Storm"},
    {"赛博格", "Киборг", "Cyborg"},
    {"普通松鼠", "Обычная белка", "Ordinary"},
    {"西伯利亚松鼠", "Сибирская белка", "Siberian"},
}};

}  // namespace

// constinit makes the compiler reject a table it cannot build at compile time, so these tables are
// ready before any start-up code runs, and another file's static initialiser may read them. The 22
// rows of kUiTexts carry no numbers, so count from 0 when matching one to UiText: "Graphics" is 0
// and "Quit the game" is 21. Some rows look alike but are separate labels: 6 is "Continue" and 16
// "Resume", 12 is "Quit" and 21 "Quit the game". A row put in the middle shifts all the later
// ones.
constinit const LanguageTable<kUiTextRows> LanguageScript::uiTexts = ByLanguage(kUiTexts);
// Titles and skinDescriptions are two tables over the same skin index, so a new skin needs a row
// at the same place in both. Index 3 gives "Golden" here and the text about the 30 golden acorns
// there; index 7 is the ordinary squirrel in both. Both sizes are written as a plain 9, so nothing
// but care keeps them equal.
constinit const LanguageTable<9> LanguageScript::skinTitles = ByLanguage(kSkinTitles);
// Rows are tied to labels by position alone, so repeated texts are not spare and must not be
// merged. Rows 10 and 11 both say "or" because each serves its own label, and rows 12 and 25 share
// their Russian and English while the Chinese of row 12 ends in a space. Removing row 11 would
// move every later text up one place: "Settings" would go to entry 17, where "OWNED" belongs. Rows
// marked as having no action hold their places for the same reason.
constinit const LanguageTable<29> LanguageScript::windowTexts = ByLanguage(kWindowTexts);
// Rows 6 to 10 name the enemies in the order of AIid, so a creature's row is 6 plus its number:
// WOLF is 3 and its name is in row 9. A new creature breaks that run, because row 11 is already
// the level-up text. Digging, an action, sits at 13, away from eating and drinking at 0 and 1, so
// the action texts are not one block. Row 11 is the one text here with a {0}, and needs
// FormatNumber before it is shown.
constinit const LanguageTable<14> LanguageScript::dynamicTexts = ByLanguage(kDynamicTexts);
// Two rows may serve one kind of quest: the child's growth uses 17 for stage 1 and 18 for stage 2,
// so the row follows the help image id and not the kind of quest. IGameHud::QuestView starts with
// a help image id of -1, which is no row, so an id has to be checked before it is used here.
constinit const LanguageTable<23> LanguageScript::questNames = ByLanguage(kQuestNames);
// This table runs parallel to questNames: the same id picks the title there and the help here, and
// each help text quotes its title, so a renamed quest has to be changed in both. Row 8 is also
// repeated word for word as row 4 of the advice texts. The totals are written out as words of the
// text, 30 golden acorns in row 8 and 20 ice acorns in row 22, so they do not follow a change of
// the number elsewhere.
constinit const LanguageTable<23> LanguageScript::questDescriptions =
    ByLanguage(kQuestDescriptions);
// The order is that of the Advice enumeration, from Achievements at 0 to Digg at 16. The number of
// an advice is also what the preference under kLoadingAdviceKey holds, so reordering rows would
// make a number already stored bring up a different text. The size is a plain 17 here, apart from
// kAdviceCount in GameTypes.h; a new advice needs the enumerator, that count, this size and the
// row together. If the count alone grew, its last number would point past the end of the table.
constinit const LanguageTable<17> LanguageScript::adviceTexts = ByLanguage(kAdviceTexts);
// Code that splits a text at "*" has to cope with there being none: row 7, the ordinary squirrel,
// has no bonus in any language. In Russian and English a space stands before the "*", so the first
// part ends in a space, while in Chinese the mark follows the punctuation directly. The "*"
// belongs in all three languages of a row, since each text is split by itself; a translation
// without it would show its bonus as part of the description.
constinit const LanguageTable<9> LanguageScript::skinDescriptions = ByLanguage(kSkinDescriptions);

// Returns the place of the code in kCodes. For that number to choose a language in the tables,
// kCodes must keep the same order as kChinese, kRussian and kEnglish. The comparison is exact,
// letter case and length included, so a code in another case or with a region added is found only
// if it is listed in that form. A caller with such codes has to trim them first.
int LanguageScript::LanguageOfCode(std::string_view code) {
  for (int i = 0; i < kLanguageCount; ++i) {
    if (kCodes[static_cast<std::size_t>(i)] == code) return i;
  }
  // -1 means the code is not listed. It is not a language, and used as an index it would reach
  // outside the tables, so the caller must test for it and choose a fallback language of its own.
  return -1;
}

// Returns a new string and leaves the table's text as it was, so one row can be filled again with
// another value. A format without {0} comes back unchanged, and other braces such as {1} are left
// standing. The number is written in plain decimal digits with no grouping, in the same way for
// every language: 1200 gives "1200", and a negative value keeps its minus sign.
std::string LanguageScript::FormatNumber(std::string_view format, int value) {
  // Positions and sizes here count bytes, not letters. In UTF-8 the bytes of a Chinese or Russian
  // letter are never those of an ASCII character, so the search cannot match in the middle of one.
  // In "你已达到{0}级" the four letters before the mark take 12 bytes, so it is found at 12 and the
  // replacement leaves the letters around it whole.
  constexpr std::string_view kPlaceholder = "{0}";
  std::string text(format);
  const std::string number = std::to_string(value);
  // Each search resumes just behind the number put in, so every placeholder is filled and the loop
  // moves on each time. The step must be the length of the number, not of the placeholder: with
  // "{0}{0}" and 5, the first pass gives "5{0}" and the search goes on from 1, where the second
  // mark stands. A step of 3 would start beyond it and leave it in the text.
  for (std::size_t at = text.find(kPlaceholder); at != std::string::npos;
       at = text.find(kPlaceholder, at + number.size())) {
    // The text may shrink or grow here, as the number need not be three characters long. "You
    // reached level {0}!" with 12 has its mark at 18; the result is one character shorter and the
    // next search starts at 20, on the exclamation mark.
    text.replace(at, kPlaceholder.size(), number);
  }
  return text;
}

}  // namespace acorn
