#pragma once

/// Registers the progression components for templates: BodyView, Lives, MoneyManager. Safe to call more than once.
void RegisterProgressionComponents();
