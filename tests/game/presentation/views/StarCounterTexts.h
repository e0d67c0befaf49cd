#pragma once

#include <string>

namespace engine {
class GameObject;
class TextMesh;
} // namespace engine

namespace tz {

// World texts for star-counter tests whose file also uses canvas texts (the two are kept in separate files).
engine::TextMesh* AddWorldText(engine::GameObject* object);
std::string WorldTextOf(const engine::TextMesh* text);

} // namespace tz
