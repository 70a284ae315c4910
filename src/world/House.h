#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
class Collider;
class MeshRenderer;
}  // namespace platform

namespace acorn {

class ItemScript;

// A tree hollow the player can enter: it stores food, shown as a heap inside, and builds a
// nest from branches. Its own trigger is the entrance zone in front of the opening.
class House : public platform::Component {
 public:
  static constexpr int kNestDurabilityMax = 100;
  static constexpr int kHeapPortion = 10;

  int houseId = 0;
  bool playerVisited = false;
  platform::Ref<platform::GameObject> houseExit;   // outside, where leaving puts the player
  platform::Ref<platform::GameObject> houseEnter;  // inside, where entering puts the player
  int curFood = 0;
  int maxFood = 20;
  platform::Ref<platform::GameObject> foodHeapObj;
  bool haveNest = false;
  int curNest = 0;
  int completeNest = 20;
  int nestDurability = 0;
  platform::Ref<platform::GameObject> nestObj;
  platform::Ref<platform::MeshRenderer> nestMesh;
  platform::Ref<platform::GameObject> wifeObj;
  platform::Ref<platform::GameObject> kidObj;

  // Stores what the player carries: good food fills the heap, a branch builds or mends the
  // nest, anything else is put down on the floor.
  void ItemDrop();
  // One portion from the heap for a hungry or hurt player.
  void EatFromHeap();
  // Brings the nest, the heap, the mate and the HUD's house texts in line with the data.
  void HouseStateUpdate();

  // Wear on the nest from an entry or a sleep; a nest worn to nothing is lost.
  void WearNest(int wear);
  // The player steps inside: the house becomes the player's, is visited and its nest wears.
  void PlayerEnters();

  // The house panel's text: "100%" with a nest, "19/20" while building one.
  std::string NestText() const;
  // The heap billboard's text, "16/20".
  std::string HeapText() const;
  // Whether the mate here may have a child: the family house with enough food stored.
  bool ChildAllowed() const { return childAllowed_; }
  bool IsFamilyHouse() const;

  // A saved house shows its nest and heap from the first frame, before anyone enters it.
  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  // The player's body stands in the entrance zone (inside the house or not).
  bool PlayerInZone() const { return playerInZone_; }

 private:
  void StoreFood(ItemScript& item);
  void StoreBranch(ItemScript& item);
  void UpdateHeap();
  void ShapeHeap();
  static void ShowHeapPieces(platform::GameObject& heap, float fill);
  float Fill() const;
  bool WinterScene() const;
  void SetChildAllowed(bool allowed);

  bool childAllowed_ = false;
  bool playerInZone_ = false;
};

}  // namespace acorn
