#pragma once
// Registers the comic scene's components with the template loader.
void RegisterComicComponents();
