#include "content/HollowRoom.h"

#include <memory>

#include "content/ChosenValues.h"
#include "content/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace acorn {

namespace {

using platform::GameObject;

platform::MaterialRef RoomMaterial(const char* name, platform::TextureRef texture) {
  auto m = std::make_shared<platform::Material>(name, platform::ShaderKind::Unlit);
  m->mainTexture = std::move(texture);
  return m;
}

void Drawn(GameObject& house, const char* name, const platform::MeshRef& mesh,
           const platform::MaterialRef& material) {
  GameObject& part = house.CreateChild(name);
  auto& renderer = part.AddComponent<platform::MeshRenderer>(mesh, material);
  // The room is under the trunk: the sun's shadows never reach in, and it throws none out.
  renderer.castShadows = false;
  // Seen only through the doorway: from farther off the opening is a few pixels of glow, and
  // the room's triangles are better spent on the forest.
  renderer.cullDistance = chosen::kHollowRoomSeenFrom;
}

}  // namespace

void FurnishHollowRoom(GameObject& house, const GameContent& content) {
  // Unlit: the room's light is painted into the meshes, not worked out from the sun.
  platform::MaterialRef wood = RoomMaterial("HollowWood", content.Texture("hollow_wood"));
  platform::MaterialRef things = RoomMaterial("HollowThings", nullptr);
  platform::MaterialRef glow = RoomMaterial("HollowLampGlow", nullptr);
  Drawn(house, "HollowRoom", content.Mesh("house_room"), wood);
  Drawn(house, "HollowFurnishing", content.Mesh("house_furnishing"), things);
  Drawn(house, "HollowLampCaps", content.Mesh("house_lamp"), glow);
}

}  // namespace acorn
