#pragma once

namespace platform {
class GameObject;
}

namespace acorn {

class GameContent;

// The room inside a house as a player sees it: its wood, its things and its glowing lamp, all
// lit as the hollow's model painted them, so the room looks the same at every graphics level and
// whatever the sun does outside.
void FurnishHollowRoom(platform::GameObject& house, const GameContent& content);

}  // namespace acorn
