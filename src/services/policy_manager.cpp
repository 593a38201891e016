/*
 * Decides whether the game may move past its first scene. Awake skips the scene when consent is
 * already stored; otherwise Start fills the view and hooks its OK callback to Accept, which stores
 * the consent and moves on. m_leaving is shared by these steps and, once set, turns the later ones
 * into no-ops.
 */
#include "services/policy_manager.h"

#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/assets/scene_manager.h"
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "localisation/k_text_source.h"
#include "engine/core/log.h"
#include "services/external_links.h"

namespace {
void LoadNextScene() { engine::SceneManager::LoadScene(engine::SceneManager::activeSceneBuildIndex() + 1); }

std::string PolicyAddress() {
    const ConfigLinks& links = ExternalLinksManager::Links();
    const int index = links.currentAccountIndex;
    // An index outside the account list gives an empty address instead of reading past the list.
    if (index < 0 || index >= static_cast<int>(links.accounts.size())) return {};
    return links.accounts[static_cast<std::size_t>(index)].privacyPolicyUrl;
}
}  // namespace

bool PolicyManager::IsAccepted() {
    // Only a stored 1 counts as consent; a missing key reads as 0.
    if (!m_accepted) m_accepted = engine::Prefs::GetInt(PREFS_KEY, 0) == 1;
    return *m_accepted;
}

void PolicyManager::Awake() {
    if (!IsAccepted()) return;
    // Accepted before: nothing to ask, and nothing of the consent screen is seen.
    m_leaving = true;
    if (PolicyView* policyView = view.Get()) policyView->gameObject().SetActive(false);
    LoadNextScene();
}

void PolicyManager::Start() {
    if (m_leaving) return;
    PolicyView* policyView = view.Get();
    KTools::KTextSource* texts = textSource.Get();
    if (!policyView || !texts) {
        engine::Log::Error("PolicyManager: the consent scene has no view or no text source");
        return;
    }
    viewOrientation = PolicyView::OrientationOf(engine::Screen::width(), engine::Screen::height());
    policyView->Init(*texts, viewOrientation, PolicyAddress());
    // The callback holds a Ref, which tests false once the manager is gone, rather than a bare
    // this.
    engine::Ref<PolicyManager> self(this);
    policyView->OnUserAcceptsPolicy = [self] {
        if (self) self->Accept();
    };
}

void PolicyManager::Update() {
    // Declining is leaving: the back key quits.
    if (m_leaving || !engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->RequestQuit();
}

void PolicyManager::Accept() {
    // A second click on OK must not load the next scene again.
    if (m_leaving) return;
    m_leaving = true;
    m_accepted = true;
    engine::Prefs::SetInt(PREFS_KEY, 1);
    // Saved before the scene changes, so the consent does not depend on what happens afterwards.
    engine::Prefs::Save();
    LoadNextScene();
}

void PolicyManager::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "textSource", textSource);
    ctx.Reference(r, "view", view);
}
