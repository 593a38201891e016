/*
 * Holds one activation event, created on first use, for all singleton types.
 */
#include "core/singleton.h"

engine::Event<bool, std::type_index>& SingletonEvents::onActivated() {
    static engine::Event<bool, std::type_index> event;
    return event;
}
