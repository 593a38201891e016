#pragma once
/// Registers the window framework's component types for templates.
void RegisterFrameworkComponents();
