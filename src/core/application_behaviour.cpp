/*
 * Enters and leaves the manager's registry as the component is enabled and disabled, doing nothing
 * when no manager instance exists.
 */
#include "core/application_behaviour.h"

#include "core/application_event_manager.h"

void ApplicationBehaviour::OnEnable() {
    if (ApplicationEventManager* manager = ApplicationEventManager::Instance()) manager->Register(*this);
}

void ApplicationBehaviour::OnDisable() {
    if (ApplicationEventManager* manager = ApplicationEventManager::Instance()) manager->UnRegister(*this);
}
