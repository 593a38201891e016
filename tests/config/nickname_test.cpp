// A typed name is kept and shown cleaned: nothing invisible or direction-changing survives, and
// markup in a name shows as typed.
#include "config/nickname.h"

#include "config/config_player.h"
#include "engine/platform/prefs.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/utf8.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A raw name as typed and the form expected after cleaning.
struct Case {
    const char* what;
    std::string raw;
    std::string kept;
};

}  // namespace

TEST(NicknameTest, BadNamesAreCleanedOrRejected) {
    // Some rows depend on the order of steps. In the malformed one, C3 announces a second byte
    // that 28 cannot be, so the broken byte goes and 28 stays as "(". In the dangling one, the
    // first 16 characters end in a blank, so trimming has to happen after the cut as well, leaving
    // 15.
    const Case cases[] = {
        {"plain", "Piggy", "Piggy"},
        {"non-Latin kept", "Пятачок", "Пятачок"},
        {"empty", "", ""},
        {"blanks only", " \t\u3000 ", ""},
        {"ends trimmed, inner blanks folded", "  Big \u00A0  Pig  ", "Big Pig"},
        {"controls dropped", "Pi\x01g\x7F\ngy\r", "Piggy"},
        {"only controls", "\x1B\x07\x08", ""},
        {"right-to-left override", "\u202Eevil\u202C", "evil"},
        {"isolates and marks", "\u2067a\u200Fb\u2069\u200Bc\uFEFF", "abc"},
        {"tag characters", "x\U000E0041\U000E007Fy", "xy"},
        {"private use", "a\uE000b\U000F0000", "ab"},
        {"malformed bytes", "ab\xC3\x28\xFF", "ab("},
        {"longer than the limit", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},
        {"limit counts characters, not bytes", "ЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯ", "ЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯ"},
        {"no blank left dangling at the cut", "ABCDEFGHIJKLMNO PQR", "ABCDEFGHIJKLMNO"},
        {"markup is kept as text", "<color=red>Hog", "<color=red>Hog"},
    };
    for (const Case& c : cases) {
        const std::string kept = Nickname::Sanitize(c.raw);
        EXPECT_EQ(kept, c.kept) << c.what;
        EXPECT_LE(engine::ui::CodepointCount(kept), Nickname::MAX_LENGTH) << c.what;
        // Names are cleaned on saving and again on loading, so a second pass must not change them
        // further.
        EXPECT_EQ(Nickname::Sanitize(kept), kept) << c.what << ": cleaning twice changes nothing";
    }
}

TEST(NicknameTest, MarkupInANameShowsAsTyped) {
    // The third name already looks escaped. Its ampersands must be escaped too, or it would be
    // shown as a tag the player never typed.
    for (const std::string name : {"<color=red>Hog</color>", "<b>x</b>", "&lt;b&gt;", "<sprite name=\"coin\">", "a&b<"}) {
        const engine::ui::RichText parsed = engine::ui::ParseRichText(Nickname::ForLabel(name));
        EXPECT_EQ(parsed.PlainText(), engine::ui::DecodeUtf8(name)) << name;
        // A single plain span means no part was taken as markup. The assertion also guards the
        // access to the first span below.
        ASSERT_EQ(parsed.spans.size(), 1u) << name;
        EXPECT_FALSE(parsed.spans[0].style.color.has_value()) << name;
        EXPECT_FALSE(parsed.spans[0].style.bold) << name;
    }
}

TEST(NicknameTest, TheSavedNameIsCleanedOnTheWayInAndOut) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "gobblehog-nickname-prefs.json";
    // A file left by an interrupted run would otherwise supply old values.
    std::filesystem::remove(file);
    engine::Prefs::SetFile(file);
    ConfigPlayer::SetSavedNickname("  Hog\n\u202E ");
    EXPECT_EQ(engine::Prefs::GetString("Player_Nickname"), "Hog");
    // A store edited by hand.
    engine::Prefs::SetString("Player_Nickname", "\u202Dx\x1B[31my");
    // The value went straight into the store, past SetSavedNickname, so reading has to clean it
    // too. The override and the escape character go, while the printable "[31m" remains.
    EXPECT_EQ(ConfigPlayer::SavedNickname(), "x[31my");
    // Detaches the preferences from the file before it is deleted, so later tests do not keep
    // using it.
    engine::Prefs::SetFile({});
    std::filesystem::remove(file);
}
