#pragma once

/// Makes the bot components known to templates: BotControl, BotMovement, BotFood, BotNickname,
/// BotNameLabel, BotStats, AiActorHolder. Safe to call more than once.
void RegisterBotComponents();
/// Fills the match code's bot hooks: forgetting the player's killer, wiring a bot and the bot list.
void InstallBotMatchHooks();
