#pragma once
// A small scene that exercises the render layer before the game's screens exist, and stays as a
// visual test: a lit ground with a house, trees, rocks and a coin, a walking pig built from
// primitives (plus a dancing one and a regretful one), particles, a directional light with soft
// shadows, and an orthographic camera looking down at about 50 degrees like the gameplay one.
namespace engine {

class Scene;

/// Adds the showcase's objects to the scene (it does not clear what is there).
void BuildShowcaseScene(Scene& scene);

}  // namespace engine
