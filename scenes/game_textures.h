#pragma once
// The pictures the game's interface names, drawn as simple shapes.

namespace curbside {

/// Registers every sprite name the scenes and components use (idempotent).
void RegisterGameTextures();

}  // namespace curbside
