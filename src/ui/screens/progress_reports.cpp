#include "ui/screens/progress_reports.h"

#include "config/config_battle_royale.h"
#include "config/config_levels.h"
#include "config/static_data.h"
#include "core/daily_quest_type.h"
#include "progression/achievement_manager.h"
#include "progression/daily_quest_manager.h"
#include "progression/gifts_manager.h"
#include "ui/framework/ui_controller.h"

void ProgressReports::Awake() {
    m_shown = UIController::OnWindowShown().Subscribe([](WindowType type) { OnWindowShown(type); });
}

void ProgressReports::OnDestroy() { m_shown = {}; }

void ProgressReports::OnWindowShown(WindowType type) {
    switch (type) {
        case WindowType::EndEvolution: {
            // The level just won is still the current one here: the screen's continue moves on.
            DailyQuestManager::HandleQuestEvent(DailyQuestType::WinClassicMode, 1, false);
            DailyQuestManager::HandleQuestEvent(DailyQuestType::IncreaseLevel, 1, false);
            const auto levels = StaticData::Levels();
            const std::int32_t index = levels ? levels->CurrentIndex() : 0;
            AchievementManager::SetAchievementProgress(AchievementsName::anniversary, index + 1);
            // Below the end stage every level has a body of its own, so the next one grows the pig.
            if (index + 1 < ConfigLevels::LIMIT_END_GAME_BORDER)
                AchievementManager::UpdateAchievementProgress(AchievementsName::mutant, 1);
            break;
        }
        case WindowType::EndBattleRoyale: {
            const auto royale = StaticData::BattleRoyale();
            if (royale && royale->IsPlayerWinner()) {
                DailyQuestManager::HandleQuestEvent(DailyQuestType::WinModeBattleRoyal, 1, false);
                AchievementManager::UpdateAchievementProgress(AchievementsName::survivor, 1);
            }
            break;
        }
        case WindowType::EndTimeMode:
            // The time match's win is its victory transition shown just before.
            if (UIController::TestPreviouslyShownScreen(WindowType::GameOverWin)) {
                DailyQuestManager::HandleQuestEvent(DailyQuestType::WinTimeMode, 1, false);
                AchievementManager::UpdateAchievementProgress(AchievementsName::time_lord, 1);
            }
            break;
        case WindowType::MainMenu: GiftsManager::Check(); break;
        default: break;
    }
}
