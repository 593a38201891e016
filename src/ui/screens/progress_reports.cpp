/*
 * Listens for shown windows from Awake until OnDestroy and has GiftsManager check the gifts when
 * the main menu appears.
 */
#include "ui/screens/progress_reports.h"

#include "progression/gifts_manager.h"
#include "ui/framework/ui_controller.h"

void ProgressReports::Awake() {
    m_shown = UIController::OnWindowShown().Subscribe([](WindowType type) { OnWindowShown(type); });
}

void ProgressReports::OnDestroy() { m_shown = {}; }

void ProgressReports::OnWindowShown(WindowType type) {
    if (type == WindowType::MainMenu) GiftsManager::Check();
}
