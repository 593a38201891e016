// Every localised label of every window fits its rectangle at the reference resolution in all six
// languages, and every character of the text tables has a glyph in the game's fonts.
#include "engine/scene/game_object.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "localisation/k_localize_me.h"
#include "localisation/k_text_source.h"
#include "match/game_scene_fixture.h"

#include <gtest/gtest.h>

#include <regex>

using KTools::KLocalizeMe;
using KTools::KTextSource;

namespace {

// These are handed to KTextSource as the system language, so they have to be spelled the way it
// knows them.
constexpr const char* kLanguages[] = {"English", "Russian", "Japanese", "German", "Portuguese", "Korean"};

// Makes a separate text source for one language, leaving the game's own language alone. The
// provider and the resource must be set before Init. The provider is static and stays in place
// after the call, so each test clears it at the end.
KTextSource& Table(engine::Scene& scene, const char* resource, const char* language) {
    KTextSource::SetSystemLanguageProvider([language] { return std::string(language); });
    auto& source = scene.CreateGameObject(std::string(resource) + language).AddComponent<KTextSource>();
    source.resource = resource;
    source.Init();
    return source;
}

// Walks up to the root and puts each parent's name in front, giving for example
// "MainMenu/ButtonSettings/Label". It names labels in failure messages and finds the ranking row.
std::string Path(const engine::GameObject& object) {
    std::string path = object.name;
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

}  // namespace

TEST(TextFitTest, EveryLabelFitsInEveryLanguage) {
    GameScene game;
    game.Tick(120);
    // Only labels that show one table entry as it stands are collected. Those with substitutes or
    // a text source of their own display something else, so measuring the bare entry would say
    // nothing about them.
    std::vector<std::pair<engine::ui::Text*, std::string>> labels;
    for (KLocalizeMe* localize : game.scene.FindObjectsOfType<KLocalizeMe>(true))
        if (localize->substitutes.empty() && !localize->textSource)
            if (auto* text = localize->gameObject().GetComponent<engine::ui::Text>())
                labels.emplace_back(text, localize->code);
    // Without this the loops below would pass on an empty list.
    ASSERT_GT(labels.size(), 40u);
    // A switch's "Off" label is hidden while the switch is on, a claim button until a quest is done:
    // shown, they must fit as well.
    for (auto& [text, key] : labels)
        for (engine::Transform* t = &text->transform(); t; t = t->parent()) t->gameObject().SetActive(true);
    game.Tick(1);
    for (const char* language : kLanguages) {
        KTextSource& table = Table(game.scene, "Localization", language);
        for (auto& [text, key] : labels) {
            text->SetText(table.GetLocalText(key));
            const engine::ui::TextLayout& layout = text->layout();
            EXPECT_TRUE(layout.fits) << Path(text->gameObject()) << " '" << key << "' in " << language << ": "
                                     << layout.preferredSize.x << "x" << layout.preferredSize.y << " in "
                                     << text->rectTransform().rect().width << "x" << text->rectTransform().rect().height;
            // Checked apart from the fit, since a text may fit its rectangle while some of its
            // characters have no glyph.
            EXPECT_EQ(layout.missingGlyphs, 0) << key << " in " << language;
        }
    }
    KTextSource::SetSystemLanguageProvider(nullptr);
}

TEST(TextFitTest, TheFontsHaveEveryCharacterOfTheTextTables) {
    GameScene game;
    engine::ui::Font& font = engine::ui::Text::font();
    ASSERT_TRUE(font.ok());
    // Tags such as <sprite name="ic_coin_1"> are not drawn as letters, so they are cut out before
    // the characters are looked up.
    const std::regex markup("<[^>]*>");
    for (const char* resource : {"Localization", "Nicknames", "LoadingHints"})
        for (const char* language : kLanguages) {
            // The text is decoded first because a character may take several bytes, three for a
            // Korean syllable, and glyphs are found by code point. Each one is looked up in both
            // regular and bold.
            KTextSource& table = Table(game.scene, resource, language);
            for (const auto& [key, text] : table.dictionary())
                for (char32_t c : engine::ui::DecodeUtf8(std::regex_replace(text, markup, "")))
                    for (bool bold : {false, true})
                        EXPECT_TRUE(font.GetGlyph(c, 32, bold).found)
                            << resource << " " << key.ToString() << " in " << language << ": U+" << std::hex
                            << static_cast<std::uint32_t>(c);
        }
    KTextSource::SetSystemLanguageProvider(nullptr);
}

TEST(TextFitTest, EveryNicknameFitsARankingRowInEveryLanguage) {
    GameScene game;
    game.Tick(120);
    engine::ui::Text* row = nullptr;
    // Matched by the end of the path, so whatever the window hangs under does not matter.
    for (engine::ui::Text* text : game.scene.FindObjectsOfType<engine::ui::Text>(true))
        if (Path(text->gameObject()).ends_with("Gameplay/RatingAnchor/Rating/Row1/Text")) row = text;
    ASSERT_NE(row, nullptr);
    row->gameObject().SetActive(true);
    for (const char* language : kLanguages) {
        // Both tables use the same language, because the row joins the separator from one with the
        // name from the other.
        KTextSource& texts = Table(game.scene, "Localization", language);
        KTextSource& names = Table(game.scene, "Nicknames", language);
        // As the gameplay screen writes a row, with a four-digit mass.
        const std::string inter = " " + texts.GetLocalText("gameplay_rating_inter") + " - ";
        // Names are read by number from 0 to KeysTotal() - 1, unlike the separator, which has a
        // text key.
        for (int i = 0; i < names.KeysTotal(); ++i) {
            row->SetText("9999" + inter + names.GetLocalText(i));
            // Fitting is not enough: a long name could wrap and still fit the rectangle, so the
            // row must also stay on one line.
            const engine::ui::TextLayout& layout = row->layout();
            EXPECT_TRUE(layout.fits && layout.lines.size() == 1)
                << "'" << names.GetLocalText(i) << "' in " << language << ": " << layout.preferredSize.x;
        }
    }
    KTextSource::SetSystemLanguageProvider(nullptr);
}
