/*
 * Turns the child's state and need into text and writes the child's entry of a JSON dump. The
 * entry is read from the child manager, its needs script and the figure, and each of these may be
 * absent. A missing manager or stage 0 gives null, and a missing figure leaves out its keys.
 */
#include "family/FamilyState.h"

#include <algorithm>
#include <iterator>

#include <glm/vec3.hpp>

#include "core/Managers.h"
#include "family/ChildManager.h"
#include "family/ChildNeedsScript.h"
#include "family/ChildScript.h"
#include "platform/services/Json.h"

namespace acorn {

const char* ChildStateName(ChildState state) {
  static constexpr const char* kNames[] = {
      "FOLLOWING", "BACK_SITTING", "NEST_SITTING", "IDLE",   "DISABLED", "SUMMON",
      "RELEASE",   "DISAPPEARING", "EAT",          "ATTACK", "DRINK"};
  // The enum value is the index, so the table must keep the enum's order: 3 gives "IDLE". A
  // negative value becomes a huge size_t and ends as "UNKNOWN", like 11 and above.
  auto i = static_cast<size_t>(ToInt(state));
  return i < std::size(kNames) ? kNames[i] : "UNKNOWN";
}

const char* ChildNeedName(ChildNeed need) {
  static constexpr const char* kNames[] = {"EAT_ACORN",    "EAT_BERRY",    "EAT_MUSHROOM",
                                           "ATTACK_MOUSE", "ATTACK_SNAKE", "ATTACK_BADGER",
                                           "SLEEP",        "DRINK"};
  auto i = static_cast<size_t>(ToInt(need));
  return need != ChildNeed::NONE && i < std::size(kNames) ? kNames[i] : "NONE";
}

void WriteChildState(platform::JsonWriter& j) {
  // The key goes out before the early return, so the null has a name to belong to.
  j.Key("child");
  const ChildManager* cm = Managers::childManager.get();
  if (!cm || cm->childStage == 0) {
    j.Null();
    return;
  }
  j.BeginObject();
  j.Key("stage").Int(cm->childStage);
  j.Key("state").String(ChildStateName(cm->state));
  j.Key("progress").Float(cm->curStageProgressValue);
  // The clamp keeps the index inside the array: a stage equal to kStages reads the last entry.
  j.Key("needed").Float(cm->neededStageProgressValue[static_cast<size_t>(
      std::clamp(cm->childStage, 0, ChildManager::kStages - 1))]);
  j.Key("scale").Float(cm->curScale);
  const ChildNeedsScript* needs = cm->needsScript.get();
  j.Key("need");
  if (needs && needs->curNeed != ChildNeed::NONE)
    j.String(ChildNeedName(needs->curNeed));
  else
    j.Null();
  j.Key("thirsty").Bool(needs && needs->isChildThirst);
  if (const ChildScript* child = cm->child.get()) {
    glm::vec3 at = child->transform().position();
    j.Key("size").Float(child->Size());
    j.Key("position").BeginArray().Float(at.x).Float(at.y).Float(at.z).EndArray();
    j.Key("shown").Bool(child->MeshShown());
  }
  j.EndObject();
}

}  // namespace acorn
