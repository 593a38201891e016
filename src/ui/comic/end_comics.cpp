/*
 * Compares the animator's state with the listed ones each frame and calls the manager once they
 * are left.
 */
#include "ui/comic/end_comics.h"

#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/render/animator.h"
#include "ui/comic/comics_manager.h"

#include <algorithm>

void EndComics::LateUpdate() {
    const engine::Animator* watched = animator.Get();
    if (!watched) return;
    const bool inState = std::find(states.begin(), states.end(), watched->GetCurrentState()) != states.end();
    // Needs a listed state on the previous check and none now, so neither waiting for the first
    // one nor moving between two listed states ends the comic.
    const bool left = m_inState && !inState;
    m_inState = inState;
    if (left)
        if (ComicsManager* manager = ComicsManager::Instance()) manager->LoadNextScene();
}

void EndComics::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "animator", animator);
    r.Field("states", states);
}
