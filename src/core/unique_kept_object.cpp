/*
 * Registers the waking object as kept, with same-name copies refused.
 */
#include "core/unique_kept_object.h"

#include "core/scene_object_extensions.h"

void UniqueKeptObject::Awake() { SceneObjectExtensions::KeepAcrossScenes(gameObject(), true); }
