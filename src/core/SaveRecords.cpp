/*
 * Converts the save records to and from .NET binary-format bytes. Constant tables describe each
 * class, and the conversion functions pass member values by position, without names. The player
 * record has two routes: a straight one between struct and stream, and one through an object tree,
 * which decoding falls back on. The manager and analytics records use the tree alone. A changed
 * member therefore has to change in its table and in each function that writes or reads that
 * class, at the same place in the order.
 */
#include "core/SaveRecords.h"

#include "platform/serialization/NrbfClassTable.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfSchema.h"
#include "platform/serialization/NrbfStream.h"
#include "platform/serialization/NrbfWriter.h"

namespace acorn {

namespace {

using platform::NrbfClass;
using platform::NrbfMember;
using platform::NrbfObject;
using platform::NrbfObjectBuilder;
using platform::NrbfObjectFields;
using platform::NrbfStreamReader;
using platform::NrbfStreamWriter;
using T = platform::NrbfType;

// --- the record classes as the files declare them, members in declaration order ---

constexpr NrbfMember kHouseDataMembers[] = {
    {"houseId", T::Int32},        {"curFood", T::Int32},      {"maxFood", T::Int32},
    {"curNest", T::Int32},        {"completeNest", T::Int32}, {"haveNest", T::Boolean},
    {"nestDurability", T::Int32}, {"isVisited", T::Boolean},
};
// A struct in .NET terms, hence the true that kSeason also carries; the classes held by reference
// have false. Values of this class sit inside their array instead of being separate objects.
constexpr NrbfClass kHouseData{"PlayerManager+HouseData", true, kHouseDataMembers};

// The order here is followed by four functions: PlayerToObject, PlayerFromObject,
// WritePlayerDirect and ReadPlayerDirect. Moving or adding an entry means the same edit in all
// four. Many neighbours share a type, for example curHealth and maxHealth, so a swap between two
// of them in one function would still match the declared types while exchanging the values.
constexpr NrbfMember kPlayerSaveMembers[] = {
    {"curHealth", T::Int32},
    {"maxHealth", T::Int32},
    {"isDead", T::Boolean},
    {"curHungry", T::Int32},
    {"maxHungry", T::Int32},
    {"curSleep", T::Int32},
    {"maxSleep", T::Int32},
    {"curExp", T::Int32},
    {"maxExp", T::Int32},
    {"totalExp", T::Int64},
    {"level", T::Int32},
    {"thirsty", T::Boolean},
    {"sleeping", T::Boolean},
    {"lastHouseId", T::Int32},
    {"savePosX", T::Single},
    {"savePosY", T::Single},
    {"savePosZ", T::Single},
    {"haveSavePos", T::Boolean},
    {"haveWife", T::Boolean},
    {"haveKid", T::Boolean},
    {"familyHouseId", T::Int32},
    {"houses", T::ValueArray, &kHouseData},
    {"totalCornAmount", T::Int32},
    {"totalCornForGame", T::Int32},
    {"goldCornsState", T::BoolArray},
    {"curGoldCorns", T::Int32},
    {"maxGoldCorns", T::Int32},
    {"curQuestId", T::Int32},
    {"curQuestProgress", T::Int32},
    {"neededQuestProgress", T::Int32},
    {"adPause", T::Boolean},
    {"startPauseSystemTime", T::Int64},
    {"timeFromSpawnAd", T::Int32},
    {"adPoints", T::Int32},
    {"adEnable", T::Boolean},
    {"rewardedStartTimer", T::Int64},
    {"rewardedEnable", T::Boolean},
    {"curViewDistance", T::Single},
    {"curLanguage", T::Int32},
    {"curGraphic", T::Int32},
    {"curUIScale", T::Single},
    {"curSound", T::Single},
    {"curSkinSelected", T::Int32},
    {"productState", T::BoolArray},
    {"productName", T::StringArray},
};
constexpr NrbfClass kPlayerSave{"PlayerManager+SaveData", false, kPlayerSaveMembers};

// An enum has no members of the game's own to list, so it uses the platform's shared member table.
// Its value travels as an Int32.
constexpr NrbfClass kSeason{"SeasonManager+Season", true, platform::kNrbfEnumMembers};

constexpr NrbfMember kItemManagerMembers[] = {
    {"isItemExists", T::BoolArray},
    {"isIceCornPicked", T::BoolArray},
    {"curDigged", T::Int32},
};
constexpr NrbfClass kItemManagerSave{"ItemManager+SaveDataClass", false, kItemManagerMembers};

constexpr NrbfMember kChildManagerMembers[] = {
    {"childStage", T::Int32},
    {"curScale", T::Single},
    {"curStageProgressValue", T::Single},
};
constexpr NrbfClass kChildManagerSave{"ChildManager+SaveDataClass", false, kChildManagerMembers};

// Both season members point to the same enum class, while the cooldown is a plain Single.
constexpr NrbfMember kSeasonManagerMembers[] = {
    {"curSeason", T::Enum, &kSeason},
    {"nextSeason", T::Enum, &kSeason},
    {"curSeason_Cooldown_Mins", T::Single},
};
constexpr NrbfClass kSeasonManagerSave{"SeasonManager+SaveDataClass", false, kSeasonManagerMembers};

// Each part names its own class, so this root leads to the three part tables. The order item,
// child, season is repeated in EncodeManagersSave and ManagersFromObject.
constexpr NrbfMember kManagersSaveMembers[] = {
    {"itemManagerData", T::Object, &kItemManagerSave},
    {"childManagerData", T::Object, &kChildManagerSave},
    {"seasonManagerData", T::Object, &kSeasonManagerSave},
};
constexpr NrbfClass kManagersSave{"SaveManager+SaveDataClass", false, kManagersSaveMembers};

constexpr NrbfMember kAnalyticsMembers[] = {
    {"startTimerValue", T::Int64}, {"fpsSummary", T::Single},     {"fpsCount", T::Int32},
    {"minsGame", T::Single},       {"deaths", T::Int32},          {"foodCollected", T::Int32},
    {"adViews", T::Int32},         {"questsCompleted", T::Int32},
};
constexpr NrbfClass kAnalytics{"AnalyticsScript+AnalyticsData", false, kAnalyticsMembers};

// Built on first use and never changed after: the class records of every file above.
const platform::NrbfClassTable& SaveClasses() {
  // The three file roots are listed; the house, season and manager part classes are linked from
  // their member tables. A function-local static is initialised once even when threads race to the
  // first call, and its address stays valid for the writers and readers that are given it. A new
  // file root has to be added here.
  static const platform::NrbfClassTable table{&kPlayerSave, &kManagersSave, &kAnalytics};
  return table;
}

// --- player record ---

NrbfObject HouseToObject(const PlayerManagerHouseData& h) {
  // Values are matched to kHouseDataMembers by call order. The Bool for haveNest, for instance, is
  // the sixth call because haveNest is the sixth member.
  return NrbfObjectBuilder(kHouseData)
      .Int32(h.houseId)
      .Int32(h.curFood)
      .Int32(h.maxFood)
      .Int32(h.curNest)
      .Int32(h.completeNest)
      .Bool(h.haveNest)
      .Int32(h.nestDurability)
      .Bool(h.isVisited)
      .Build();
}

PlayerManagerHouseData HouseFromObject(NrbfObject& object) {
  // Each call on f takes the next member, so these reads must stay separate statements in table
  // order. Gathered as arguments of one function call they could run in another order, since C++
  // does not fix the order in which arguments are evaluated.
  NrbfObjectFields f(object);
  PlayerManagerHouseData h;
  h.houseId = f.Int32();
  h.curFood = f.Int32();
  h.maxFood = f.Int32();
  h.curNest = f.Int32();
  h.completeNest = f.Int32();
  h.haveNest = f.Bool();
  h.nestDurability = f.Int32();
  h.isVisited = f.Bool();
  return h;
}

std::optional<platform::NrbfValueArray> HousesToObjects(
    const std::optional<std::vector<PlayerManagerHouseData>>& houses) {
  // An absent array and an empty one are different values: no vector gives a null member, while a
  // vector of size 0 gives an array with no elements. HousesFromObjects keeps the same distinction
  // on the way back.
  if (!houses) return std::nullopt;
  platform::NrbfValueArray objects;
  objects.reserve(houses->size());
  for (const PlayerManagerHouseData& h : *houses)
    objects.push_back(HouseToObject(h));
  return objects;
}

std::optional<std::vector<PlayerManagerHouseData>> HousesFromObjects(
    std::optional<platform::NrbfValueArray> objects) {
  // The array is taken by value, so this function owns the objects while HouseFromObject, which
  // needs a non-const object, reads them.
  if (!objects) return std::nullopt;
  std::vector<PlayerManagerHouseData> houses;
  houses.reserve(objects->size());
  for (NrbfObject& o : *objects)
    houses.push_back(HouseFromObject(o));
  return houses;
}

// Builds the whole player record as a tree for EncodeByTree. The arrays are given at their
// member's place in the chain, unlike in WritePlayerDirect, which puts a reference there and
// writes the contents later.
NrbfObject PlayerToObject(const PlayerManagerSaveData& d) {
  return NrbfObjectBuilder(kPlayerSave)
      .Int32(d.curHealth)
      .Int32(d.maxHealth)
      .Bool(d.isDead)
      .Int32(d.curHungry)
      .Int32(d.maxHungry)
      .Int32(d.curSleep)
      .Int32(d.maxSleep)
      .Int32(d.curExp)
      .Int32(d.maxExp)
      .Int64(d.totalExp)
      .Int32(d.level)
      .Bool(d.thirsty)
      .Bool(d.sleeping)
      .Int32(d.lastHouseId)
      .Single(d.savePosX)
      .Single(d.savePosY)
      .Single(d.savePosZ)
      .Bool(d.haveSavePos)
      .Bool(d.haveWife)
      .Bool(d.haveKid)
      .Int32(d.familyHouseId)
      .ValueArray(HousesToObjects(d.houses))
      .Int32(d.totalCornAmount)
      .Int32(d.totalCornForGame)
      .BoolArray(d.goldCornsState)
      .Int32(d.curGoldCorns)
      .Int32(d.maxGoldCorns)
      .Int32(d.curQuestId)
      .Int32(d.curQuestProgress)
      .Int32(d.neededQuestProgress)
      .Bool(d.adPause)
      .Int64(d.startPauseSystemTime)
      .Int32(d.timeFromSpawnAd)
      .Int32(d.adPoints)
      .Bool(d.adEnable)
      .Int64(d.rewardedStartTimer)
      .Bool(d.rewardedEnable)
      .Single(d.curViewDistance)
      .Int32(d.curLanguage)
      .Int32(d.curGraphic)
      .Single(d.curUIScale)
      .Single(d.curSound)
      .Int32(d.curSkinSelected)
      .BoolArray(d.productState)
      .StringArray(d.productName)
      .Build();
}

// The tree counterpart of ReadPlayerDirect, used when decoding falls back. Fields are taken
// strictly in table order, arrays included, so skipping one read would shift all the later ones.
PlayerManagerSaveData PlayerFromObject(NrbfObject& object) {
  NrbfObjectFields f(object);
  PlayerManagerSaveData d;
  d.curHealth = f.Int32();
  d.maxHealth = f.Int32();
  d.isDead = f.Bool();
  d.curHungry = f.Int32();
  d.maxHungry = f.Int32();
  d.curSleep = f.Int32();
  d.maxSleep = f.Int32();
  d.curExp = f.Int32();
  d.maxExp = f.Int32();
  d.totalExp = f.Int64();
  d.level = f.Int32();
  d.thirsty = f.Bool();
  d.sleeping = f.Bool();
  d.lastHouseId = f.Int32();
  d.savePosX = f.Single();
  d.savePosY = f.Single();
  d.savePosZ = f.Single();
  d.haveSavePos = f.Bool();
  d.haveWife = f.Bool();
  d.haveKid = f.Bool();
  d.familyHouseId = f.Int32();
  // The array must be taken from f at this point, between familyHouseId and totalCornAmount, even
  // though its conversion is a separate step.
  d.houses = HousesFromObjects(f.ValueArray());
  d.totalCornAmount = f.Int32();
  d.totalCornForGame = f.Int32();
  d.goldCornsState = f.BoolArray();
  d.curGoldCorns = f.Int32();
  d.maxGoldCorns = f.Int32();
  d.curQuestId = f.Int32();
  d.curQuestProgress = f.Int32();
  d.neededQuestProgress = f.Int32();
  d.adPause = f.Bool();
  d.startPauseSystemTime = f.Int64();
  d.timeFromSpawnAd = f.Int32();
  d.adPoints = f.Int32();
  d.adEnable = f.Bool();
  d.rewardedStartTimer = f.Int64();
  d.rewardedEnable = f.Bool();
  d.curViewDistance = f.Single();
  d.curLanguage = f.Int32();
  d.curGraphic = f.Int32();
  d.curUIScale = f.Single();
  d.curSound = f.Single();
  d.curSkinSelected = f.Int32();
  d.productState = f.BoolArray();
  d.productName = f.StringArray();
  return d;
}

// --- player record, straight from and into the struct ---

void WriteHouse(NrbfStreamWriter& w, const PlayerManagerHouseData& h) {
  // Each house starts with its own class record, followed by its eight members. An array of 3
  // houses is thus one array header and then three such groups, with no reference per house.
  w.ValueObject(kHouseData);
  w.Int32(h.houseId);
  w.Int32(h.curFood);
  w.Int32(h.maxFood);
  w.Int32(h.curNest);
  w.Int32(h.completeNest);
  w.Bool(h.haveNest);
  w.Int32(h.nestDurability);
  w.Bool(h.isVisited);
}

void ReadHouse(NrbfStreamReader& r, PlayerManagerHouseData& h) {
  // Fills an element that already exists, since the caller sizes the vector first. The class
  // record must be consumed before the members, mirroring WriteHouse.
  r.ValueObject(kHouseData);
  h.houseId = r.Int32();
  h.curFood = r.Int32();
  h.maxFood = r.Int32();
  h.curNest = r.Int32();
  h.completeNest = r.Int32();
  h.haveNest = r.Bool();
  h.nestDurability = r.Int32();
  h.isVisited = r.Bool();
}

// A reference for a value the record holds, or null; the id the value is written under.
template <class V>
int32_t ReferenceOrNull(NrbfStreamWriter& w, const std::optional<V>& value) {
  // Either way one member slot is written, so the members after it keep their places. The 0
  // returned for null is not used as an id, because the caller tests the same optional again
  // before writing the contents.
  if (value) return w.Reference();
  w.Null();
  return 0;
}

// Writes in two stages: first all members in table order, with a reference or null where an array
// belongs, then the contents of the arrays that are present. The ids returned in the first stage
// tie the two together.
std::vector<uint8_t> WritePlayerDirect(const PlayerManagerSaveData& d) {
  NrbfStreamWriter w(kSaveLibraryName, &SaveClasses());
  w.Begin(kPlayerSave);
  w.Int32(d.curHealth);
  w.Int32(d.maxHealth);
  w.Bool(d.isDead);
  w.Int32(d.curHungry);
  w.Int32(d.maxHungry);
  w.Int32(d.curSleep);
  w.Int32(d.maxSleep);
  w.Int32(d.curExp);
  w.Int32(d.maxExp);
  w.Int64(d.totalExp);
  w.Int32(d.level);
  w.Bool(d.thirsty);
  w.Bool(d.sleeping);
  w.Int32(d.lastHouseId);
  w.Single(d.savePosX);
  w.Single(d.savePosY);
  w.Single(d.savePosZ);
  w.Bool(d.haveSavePos);
  w.Bool(d.haveWife);
  w.Bool(d.haveKid);
  w.Int32(d.familyHouseId);
  // Kept until the member values are finished, because the array itself cannot be written in the
  // middle of them.
  const int32_t housesId = ReferenceOrNull(w, d.houses);
  w.Int32(d.totalCornAmount);
  w.Int32(d.totalCornForGame);
  const int32_t goldCornsId = ReferenceOrNull(w, d.goldCornsState);
  w.Int32(d.curGoldCorns);
  w.Int32(d.maxGoldCorns);
  w.Int32(d.curQuestId);
  w.Int32(d.curQuestProgress);
  w.Int32(d.neededQuestProgress);
  w.Bool(d.adPause);
  w.Int64(d.startPauseSystemTime);
  w.Int32(d.timeFromSpawnAd);
  w.Int32(d.adPoints);
  w.Bool(d.adEnable);
  w.Int64(d.rewardedStartTimer);
  w.Bool(d.rewardedEnable);
  w.Single(d.curViewDistance);
  w.Int32(d.curLanguage);
  w.Int32(d.curGraphic);
  w.Single(d.curUIScale);
  w.Single(d.curSound);
  w.Int32(d.curSkinSelected);
  const int32_t productStateId = ReferenceOrNull(w, d.productState);
  const int32_t productNameId = ReferenceOrNull(w, d.productName);
  // The arrays follow in the order their references were given: houses, goldCornsState,
  // productState, productName. ReadPlayerDirect expects this same order. With houses absent and
  // goldCornsState present, the first array after the members is goldCornsState.
  if (d.houses) {
    w.ValueArray(housesId, kHouseData, d.houses->size());
    for (const PlayerManagerHouseData& h : *d.houses)
      WriteHouse(w, h);
  }
  if (d.goldCornsState) w.BoolArray(goldCornsId, *d.goldCornsState);
  if (d.productState) w.BoolArray(productStateId, *d.productState);
  if (d.productName) w.StringArray(productNameId, *d.productName);
  return w.Finish();
}

// Mirrors WritePlayerDirect call for call. No read is checked on its own: values go into a local
// record, which is returned only if End agrees after the last array, so a caller never receives a
// partly read record.
std::optional<PlayerManagerSaveData> ReadPlayerDirect(std::span<const uint8_t> bytes) {
  NrbfStreamReader r(bytes, kPlayerSave, kSaveLibraryName, SaveClasses());
  PlayerManagerSaveData d;
  d.curHealth = r.Int32();
  d.maxHealth = r.Int32();
  d.isDead = r.Bool();
  d.curHungry = r.Int32();
  d.maxHungry = r.Int32();
  d.curSleep = r.Int32();
  d.maxSleep = r.Int32();
  d.curExp = r.Int32();
  d.maxExp = r.Int32();
  d.totalExp = r.Int64();
  d.level = r.Int32();
  d.thirsty = r.Bool();
  d.sleeping = r.Bool();
  d.lastHouseId = r.Int32();
  d.savePosX = r.Single();
  d.savePosY = r.Single();
  d.savePosZ = r.Single();
  d.haveSavePos = r.Bool();
  d.haveWife = r.Bool();
  d.haveKid = r.Bool();
  d.familyHouseId = r.Int32();
  // An id of 0 stands for a null member, so the matching optional stays empty; another id is kept
  // to find the array after the members.
  const int32_t housesId = r.Reference();
  d.totalCornAmount = r.Int32();
  d.totalCornForGame = r.Int32();
  const int32_t goldCornsId = r.Reference();
  d.curGoldCorns = r.Int32();
  d.maxGoldCorns = r.Int32();
  d.curQuestId = r.Int32();
  d.curQuestProgress = r.Int32();
  d.neededQuestProgress = r.Int32();
  d.adPause = r.Bool();
  d.startPauseSystemTime = r.Int64();
  d.timeFromSpawnAd = r.Int32();
  d.adPoints = r.Int32();
  d.adEnable = r.Bool();
  d.rewardedStartTimer = r.Int64();
  d.rewardedEnable = r.Bool();
  d.curViewDistance = r.Single();
  d.curLanguage = r.Int32();
  d.curGraphic = r.Int32();
  d.curUIScale = r.Single();
  d.curSound = r.Single();
  d.curSkinSelected = r.Int32();
  const int32_t productStateId = r.Reference();
  const int32_t productNameId = r.Reference();
  if (housesId != 0) {
    // The count read from the array header creates that many default houses, which the loop then
    // fills in place. A count of 0 leaves a present but empty vector.
    auto& houses = d.houses.emplace(r.ValueArray(housesId, kHouseData));
    for (PlayerManagerHouseData& h : houses)
      ReadHouse(r, h);
  }
  // emplace creates an empty vector inside the record and passes it on to be filled, so an array
  // of length 0 comes back as present rather than absent.
  if (goldCornsId != 0) r.BoolArray(goldCornsId, d.goldCornsState.emplace());
  if (productStateId != 0) r.BoolArray(productStateId, d.productState.emplace());
  if (productNameId != 0) r.StringArray(productNameId, d.productName.emplace());
  // Checked after the arrays, since they are part of the stream too. On refusal the local record
  // is dropped and DecodePlayerSave turns to the tree.
  if (!r.End()) return std::nullopt;
  return d;
}

// --- manager record ---

std::optional<NrbfObject> ItemsToObject(const std::optional<ItemManagerSaveDataClass>& d) {
  // A missing part becomes a null member, which is not the same as a part holding default values.
  // Inside a present part the two arrays can be absent as well, so absence exists at two levels.
  if (!d) return std::nullopt;
  return NrbfObjectBuilder(kItemManagerSave)
      .BoolArray(d->isItemExists)
      .BoolArray(d->isIceCornPicked)
      .Int32(d->curDigged)
      .Build();
}

// The object is taken by value so that it outlives f, which reads from it. A null member gives an
// empty optional, and ItemManager then receives no record.
std::optional<ItemManagerSaveDataClass> ItemsFromObject(std::optional<NrbfObject> object) {
  if (!object) return std::nullopt;
  NrbfObjectFields f(*object);
  ItemManagerSaveDataClass d;
  d.isItemExists = f.BoolArray();
  d.isIceCornPicked = f.BoolArray();
  d.curDigged = f.Int32();
  return d;
}

std::optional<NrbfObject> ChildToObject(const std::optional<ChildManagerSaveDataClass>& d) {
  // Keeps a missing child part missing, so writing a loaded record back does not invent a child
  // with stage 0 and scale 0.
  if (!d) return std::nullopt;
  return NrbfObjectBuilder(kChildManagerSave)
      .Int32(d->childStage)
      .Single(d->curScale)
      .Single(d->curStageProgressValue)
      .Build();
}

std::optional<ChildManagerSaveDataClass> ChildFromObject(std::optional<NrbfObject> object) {
  if (!object) return std::nullopt;
  NrbfObjectFields f(*object);
  ChildManagerSaveDataClass d;
  d.childStage = f.Int32();
  d.curScale = f.Single();
  d.curStageProgressValue = f.Single();
  return d;
}

std::optional<NrbfObject> SeasonToObject(const std::optional<SeasonManagerSaveDataClass>& d) {
  if (!d) return std::nullopt;
  // The enum values go out as their underlying Int32 without a range check, so a number outside
  // SUMMER and WINTER is written unchanged.
  return NrbfObjectBuilder(kSeasonManagerSave)
      .Enum(static_cast<int32_t>(d->curSeason))
      .Enum(static_cast<int32_t>(d->nextSeason))
      .Single(d->curSeason_Cooldown_Mins)
      .Build();
}

std::optional<SeasonManagerSaveDataClass> SeasonFromObject(std::optional<NrbfObject> object) {
  if (!object) return std::nullopt;
  NrbfObjectFields f(*object);
  SeasonManagerSaveDataClass d;
  // The enum has a fixed underlying type, so the cast is defined for every Int32. A stored 7
  // becomes a season value of 7 and is still 7 when saved again.
  d.curSeason = static_cast<SeasonManagerSeason>(f.Enum());
  d.nextSeason = static_cast<SeasonManagerSeason>(f.Enum());
  d.curSeason_Cooldown_Mins = f.Single();
  return d;
}

// Shared tail of the tree decoders: parses the bytes with cls as the expected root, passes a parse
// error on unchanged, and otherwise lets fromObject build the record. Record is deduced from
// fromObject, but the compiler cannot check that cls describes the same record, so the two must be
// chosen as a pair, such as kAnalytics with AnalyticsFromObject.
template <class Record>
platform::Result<Record> Decode(std::span<const uint8_t> bytes, const NrbfClass& cls,
                                Record (*fromObject)(NrbfObject&)) {
  auto object = platform::NrbfRead(bytes, cls, kSaveLibraryName, &SaveClasses());
  if (!object) return platform::Result<Record>::Fail(object.error());
  return fromObject(*object);
}

// Each f.Object call takes the next part, null or not, so an absent item part still uses up its
// place and the child part is read from the second member.
SaveManagerSaveDataClass ManagersFromObject(NrbfObject& object) {
  NrbfObjectFields f(object);
  SaveManagerSaveDataClass d;
  d.itemManagerData = ItemsFromObject(f.Object());
  d.childManagerData = ChildFromObject(f.Object());
  d.seasonManagerData = SeasonFromObject(f.Object());
  return d;
}

// --- analytics record ---

AnalyticsScriptAnalyticsData AnalyticsFromObject(NrbfObject& object) {
  // Singles and Int32s alternate here: fpsSummary is second and minsGame fourth, with fpsCount
  // between them. The read order has to follow kAnalyticsMembers, not a grouping by type.
  NrbfObjectFields f(object);
  AnalyticsScriptAnalyticsData d;
  d.startTimerValue = f.Int64();
  d.fpsSummary = f.Single();
  d.fpsCount = f.Int32();
  d.minsGame = f.Single();
  d.deaths = f.Int32();
  d.foodCollected = f.Int32();
  d.adViews = f.Int32();
  d.questsCompleted = f.Int32();
  return d;
}

}  // namespace

// "data.dat" is written straight from the record; a file the straight reader does not take
// (laid out otherwise, or damaged) is read again through the object tree, which either takes it
// or says what is wrong with it.
std::vector<uint8_t> EncodePlayerSave(const PlayerManagerSaveData& record) {
  return WritePlayerDirect(record);
}

platform::Result<PlayerManagerSaveData> DecodePlayerSave(std::span<const uint8_t> bytes) {
  // The fallback starts again from the full span, so nothing from the refused attempt carries
  // over. An error that reaches the caller comes from the tree reader, as the straight one reports
  // no reason.
  if (auto direct = ReadPlayerDirect(bytes)) return std::move(*direct);
  return Decode(bytes, kPlayerSave, &PlayerFromObject);
}

namespace player_save_paths {

// Exposes the straight writer by name, so a comparison with EncodeByTree still tests this route if
// EncodePlayerSave is ever changed to use another.
std::vector<uint8_t> EncodeDirect(const PlayerManagerSaveData& record) {
  return WritePlayerDirect(record);
}

// Uses the same library name and class table as the straight writer, so the two routes differ only
// in how the record reaches the stream.
std::vector<uint8_t> EncodeByTree(const PlayerManagerSaveData& record) {
  return platform::NrbfWrite(PlayerToObject(record), kSaveLibraryName, &SaveClasses());
}

// Has no fallback, unlike DecodePlayerSave, so a refusal shows up as an empty result instead of
// being covered by the tree reader.
std::optional<PlayerManagerSaveData> DecodeDirect(std::span<const uint8_t> bytes) {
  return ReadPlayerDirect(bytes);
}

// Skips the straight attempt, which lets the tree reader be run on files that the straight one
// would have taken first.
platform::Result<PlayerManagerSaveData> DecodeByTree(std::span<const uint8_t> bytes) {
  return Decode(bytes, kPlayerSave, &PlayerFromObject);
}

}  // namespace player_save_paths

// Each part is converted to an optional object first, and an empty one still fills its member, so
// the root has three members whichever managers were present when saving.
std::vector<uint8_t> EncodeManagersSave(const SaveManagerSaveDataClass& record) {
  NrbfObject root = NrbfObjectBuilder(kManagersSave)
                        .Object(ItemsToObject(record.itemManagerData))
                        .Object(ChildToObject(record.childManagerData))
                        .Object(SeasonToObject(record.seasonManagerData))
                        .Build();
  return platform::NrbfWrite(root, kSaveLibraryName, &SaveClasses());
}

// A file can decode successfully with all three parts empty. Callers must therefore check each
// part as well as the result.
platform::Result<SaveManagerSaveDataClass> DecodeManagersSave(std::span<const uint8_t> bytes) {
  return Decode(bytes, kManagersSave, &ManagersFromObject);
}

// The analytics record is flat, with no arrays or nested objects, so the builder chain is the
// whole conversion. It must keep the same order as AnalyticsFromObject.
std::vector<uint8_t> EncodeAnalyticsSave(const AnalyticsScriptAnalyticsData& d) {
  NrbfObject root = NrbfObjectBuilder(kAnalytics)
                        .Int64(d.startTimerValue)
                        .Single(d.fpsSummary)
                        .Int32(d.fpsCount)
                        .Single(d.minsGame)
                        .Int32(d.deaths)
                        .Int32(d.foodCollected)
                        .Int32(d.adViews)
                        .Int32(d.questsCompleted)
                        .Build();
  return platform::NrbfWrite(root, kSaveLibraryName, &SaveClasses());
}

// The expected root class is what separates this from the other decoders, since all of them share
// one library name and one class table.
platform::Result<AnalyticsScriptAnalyticsData> DecodeAnalyticsSave(std::span<const uint8_t> bytes) {
  return Decode(bytes, kAnalytics, &AnalyticsFromObject);
}

}  // namespace acorn
