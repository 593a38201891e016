#pragma once
// Putting a bot together: the match loader instantiates a bot actor template (BotControl,
// BotMovement, BotFood, BotNickname, AiActorHolder) and a bot body template (AbstractAgentHolder
// with agent, animator, colliders, trails; a "NameLabel" child) and hands both here.
namespace engine {
class GameObject;
}
class BotFood;

/// Wires the actor to the body: the movement drives the body's agent, animator and trails; the
/// eater eats through the body's mouth trigger and scales the body; the nickname shows on the
/// body's name label; the body is registered with the world wrapper (when there is one) with the
/// movement as its navigation companion. Returns the eater, not yet initialised (the loader calls
/// Initialize), or nullptr (and a log line) when the actor or body lacks its holder.
BotFood* WireBot(engine::GameObject& actor, engine::GameObject& body);
