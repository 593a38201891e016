#pragma once
// Every component type templates may name, from the engine and every game library, and the
// hooks that connect the match loader with the movement, camera and bot code. The game calls it
// once at start-up; tests and benchmarks that build real game scenes call it too. Safe to call
// more than once.
void RegisterGameComponents();
