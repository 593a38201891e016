#pragma once
// The match loader reaches the movement, camera, arrow-hint and bot code through hooks, since
// those libraries sit above it. This fills the hooks the way the game does at start-up; tests
// and benchmarks call it too.

void InstallMatchLoaderHooks();
