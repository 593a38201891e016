#pragma once

/// Registers the match components for templates (FoodObject, FoodMarker, TriggerListener,
/// PlayerFood, PlayerCloner, BoosterController, TheCheatFood, TheAncientOne, AbstractAgentHolder,
/// TraceCreator, FoodSpawner) and those of the stand-ins it relies on (BodyView, Lives,
/// AgentSound, AudioComponent). Safe to call more than once.
void RegisterMatchComponents();
