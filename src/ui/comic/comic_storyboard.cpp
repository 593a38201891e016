/*
 * Derives the current panel from the time the animator has spent in its state, so the pages follow
 * the animation and keep no timer of their own. Update matches the state to a version, fills the
 * captions when the language changes, calls ShowPanel when the index changes, and then advances
 * the fade. Load supplies the references and timings that all of this relies on.
 */
#include "ui/comic/comic_storyboard.h"

#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "localisation/k_text_source.h"

#include <algorithm>

void ComicStoryboard::Version::Read(engine::ConfigReader& r) {
    r.Required("state", state);
    r.Required("language", language);
}

// Panels are switched off here and come on only through ShowPanel, once the animator is in a
// listed state.
void ComicStoryboard::Start() {
    for (auto& panel : panels)
        if (engine::GameObject* object = panel.Get()) object->SetActive(false);
}

void ComicStoryboard::Update() {
    const engine::Animator* comic = animator.Get();
    if (!comic || panels.empty()) return;
    const auto version = std::find_if(versions.begin(), versions.end(),
                                      [&](const Version& v) { return comic->IsInState(v.state); });
    if (version == versions.end()) return;
    if (m_language != version->language) FillCaptions(version->language);
    const int last = static_cast<int>(panels.size()) - 1;
    // With panelSeconds 4, a state time of 9.5 gives panel 2. Beyond the end the index is held at
    // the last panel, so five panels at 25 seconds give 4, not 6.
    const int index = panelSeconds > 0.0f ? std::min(last, static_cast<int>(comic->stateTime() / panelSeconds)) : 0;
    // m_panel starts at -1, so the first pass always calls ShowPanel; the indexing below depends
    // on that.
    if (index != m_panel) ShowPanel(index);
    // The new panel fades in over the one before it, which goes once it is covered.
    if (engine::GameObject* object = panels[static_cast<std::size_t>(m_panel)].Get())
        if (auto* group = object->GetComponent<engine::ui::CanvasGroup>()) {
            const float t = engine::Time::unscaledTime() - m_panelStart;
            // With fadeSeconds 0.4, 0.1 seconds after the change gives alpha 0.25; a fade of 0
            // shows the panel at full strength at once.
            group->alpha = fadeSeconds > 0.0f ? std::clamp(t / fadeSeconds, 0.0f, 1.0f) : 1.0f;
            if (group->alpha >= 1.0f && m_panel > 0)
                if (engine::GameObject* before = panels[static_cast<std::size_t>(m_panel - 1)].Get()) before->SetActive(false);
        }
}

void ComicStoryboard::ShowPanel(int index) {
    m_panel = index;
    m_panelStart = engine::Time::unscaledTime();
    for (int i = 0; i < static_cast<int>(panels.size()); ++i)
        if (engine::GameObject* object = panels[static_cast<std::size_t>(i)].Get()) {
            // The one before stays under the new one until the fade has covered it.
            const bool on = i == index || i == index - 1;
            object->SetActive(on);
            // Panels are drawn in order, so the new one is on top.
            if (i == index)
                if (auto* group = object->GetComponent<engine::ui::CanvasGroup>()) group->alpha = fadeSeconds > 0.0f ? 0.0f : 1.0f;
        }
}

void ComicStoryboard::FillCaptions(const std::string& language) {
    // Recorded before the text source is checked, so a null source does not make Update call this
    // again every frame.
    m_language = language;
    KTools::KTextSource* texts = textSource.Get();
    if (!texts) return;
    // The language is set on the source before Init and before the lookups below.
    texts->runtimeLanguageDefinition = false;
    texts->language = language;
    texts->Init(true);
    // Captions and keys pair up by index; the surplus of the longer list is ignored.
    for (std::size_t i = 0; i < captions.size() && i < captionKeys.size(); ++i)
        if (engine::ui::Text* caption = captions[i].Get()) caption->SetText(texts->GetLocalText(captionKeys[i]));
}

void ComicStoryboard::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "animator", animator);
    r.Field("versions", versions);
    ctx.ReferenceList(r, "panels", panels);
    ctx.ReferenceList(r, "captions", captions);
    r.Field("captionKeys", captionKeys);
    ctx.Reference(r, "textSource", textSource);
    r.Field("panelSeconds", panelSeconds, 0.1f, 60.0f);
    r.Field("fadeSeconds", fadeSeconds, 0.0f, 10.0f);
}
