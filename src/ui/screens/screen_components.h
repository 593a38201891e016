#pragma once
/// Registers the window framework and every screen for templates, with each window's escape
/// method, and connects the window controller and the loading screen to the match.
void RegisterScreenComponents();
