/*
 * Fills list popups from the local game service profile. GameServiceView does the common work: on
 * BeforeShow its Fill writes the player line, asks the subclass for Rows and spreads them over the
 * labels the template provides. LeaderboardUI and GameServiceAchievementsUI supply only the data.
 * The profile is fetched anew for every fill, so nothing from an earlier showing is reused except
 * the remembered row colour.
 */
#include "ui/screens/game_service_views.h"

#include "config/nickname.h"
#include "engine/assets/prefab.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/game_service_ids.h"
#include "services/social_controller.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

using Common::UI::ShowHideEvent;

namespace {
// Null when there is no SocialController, so callers have to test it. The service belongs to the
// controller's client and is not kept here.
LocalGameService* Profile() {
    SocialController* controller = SocialController::Instance();
    return controller ? &controller->client().service() : nullptr;
}
}  // namespace

// Uses UTC, so the day does not depend on the device's time zone: 0 gives "1970-01-01". That text
// takes 10 characters and a terminator, which fits the buffer of 16.
std::string GameServiceDate(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

void GameServiceView::Start() {
    engine::Ref<GameServiceView> self(this);
    Screens::OnClick(buttonClose, [self] { if (self) self->ButtonClose(); });
}

void GameServiceView::ButtonClose() { UIController::TestAndHidePopup(*this); }

void GameServiceView::CustomReactions(ShowHideEvent event) {
    UIPopup::CustomReactions(event);
    if (event == ShowHideEvent::BeforeShow) Fill();
}

void GameServiceView::Fill() {
    const LocalGameService* profile = Profile();
    if (engine::ui::Text* player = textPlayer.Get()) {
        // Stays empty when nobody is signed in, which clears a name left from an earlier showing.
        std::string line;
        if (profile && profile->IsAuthenticated()) {
            // The profile carries the name the player typed: shown as typed, never as markup.
            const std::string name = Nickname::ForLabel(Nickname::Sanitize(profile->playerName()));
            // The pattern comes from the translations and is checked only at run time. A malformed
            // one throws, and the bare name is shown instead.
            try {
                line = fmt::format(fmt::runtime(Screens::LocalText("social_signed_in_as")), name);
            } catch (const fmt::format_error&) {
                line = name;
            }
        }
        player->SetText(line);
    }
    const std::vector<Row> rows = Rows();
    // The template's colour is read once, before any row can be greyed. Reading it on a later fill
    // could pick up the grey and make it the highlight colour.
    if (!m_rowColorKept && !rowLeft.empty() && rowLeft[0]) {
        m_rowColor = rowLeft[0]->color;
        m_rowColorKept = true;
    }
    // Walks the labels, not the rows. With 10 labels and 3 rows, labels 3 to 9 are hidden; rows
    // beyond the last label are not shown.
    for (std::size_t i = 0; i < rowLeft.size(); ++i) {
        engine::ui::Text* left = rowLeft[i].Get();
        // The right column may be shorter than the left, in which case the row goes without a
        // right text.
        engine::ui::Text* right = i < rowRight.size() ? rowRight[i].Get() : nullptr;
        const bool used = i < rows.size();
        if (left) {
            left->gameObject().SetActive(used);
            if (used) {
                left->SetText(rows[i].left);
                // Locked achievements are greyed; the template's colour is the highlighted one.
                left->color = rows[i].highlighted ? m_rowColor : engine::Color(0.55f, 0.52f, 0.62f, 1.0f);
            }
        }
        if (right) {
            right->gameObject().SetActive(used);
            if (used) right->SetText(rows[i].right);
        }
    }
    if (engine::ui::Text* empty = textEmpty.Get()) {
        empty->gameObject().SetActive(rows.empty());
        empty->SetText(EmptyText());
    }
}

void GameServiceView::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIPopup::Load(r, ctx);
    ctx.Reference(r, "textPlayer", textPlayer);
    ctx.Reference(r, "textEmpty", textEmpty);
    ctx.ReferenceList(r, "rowLeft", rowLeft);
    ctx.ReferenceList(r, "rowRight", rowRight);
    ctx.Reference(r, "buttonClose", buttonClose);
}

std::vector<GameServiceView::Row> LeaderboardUI::Rows() {
    std::vector<Row> rows;
    const LocalGameService* profile = Profile();
    if (!profile) return rows;
    // The rank is just the position in the order Entries returns, counted from 1; nothing is
    // sorted here.
    int rank = 0;
    for (const LeaderboardEntry& entry : profile->Entries(GameServiceIds::Current().leaderboard))
        rows.push_back({fmt::format("{}.  {}", ++rank, entry.score), GameServiceDate(entry.date), true});
    return rows;
}

std::string LeaderboardUI::EmptyText() { return Screens::LocalText("social_no_scores"); }

std::vector<GameServiceView::Row> GameServiceAchievementsUI::Rows() {
    std::vector<Row> rows;
    const LocalGameService* profile = Profile();
    std::vector<SocialAchievement> unlocked;
    if (profile) unlocked = profile->Achievements();
    // Unlocked ones first, in the game's order, then the locked ones.
    for (const bool wantUnlocked : {true, false})
        for (const GameServiceIds::Achievement& a : GameServiceIds::Current().achievements) {
            // An entry must match the id and also be completed, so one that is recorded but
            // unfinished is listed as locked.
            const auto it = std::find_if(unlocked.begin(), unlocked.end(),
                                         [&](const SocialAchievement& s) { return s.id == a.id && s.completed; });
            const bool isUnlocked = it != unlocked.end();
            // The outer loop runs over the same list twice and this line picks one half each time,
            // which keeps the game's order within both halves.
            if (isUnlocked != wantUnlocked) continue;
            rows.push_back({Screens::LocalText("achieve_" + a.name),
                            isUnlocked ? GameServiceDate(it->unlockedAt) : Screens::LocalText("social_locked"), isUnlocked});
        }
    return rows;
}
