#pragma once

/// Registers the progression components for templates: BodyView, Lives. Safe to call more than once.
void RegisterProgressionComponents();
