/*
 * Covers four small helpers that share no state with each other: packing colours into integers,
 * clamping ordered values, silencing the log, and switching objects off by platform. The log
 * switch and the platform override are global, so the tests that change them put them back at the
 * end.
 */
#include "core/color_extensions.h"
#include "core/icomparable_extensions.h"
#include "core/platform_specific_object.h"
#include "core/project_define_symbols.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <string>

using engine::Color;

TEST(ColorExtensions, PacksRedGreenBlue) {
    // Red fills bits 16 to 23, green 8 to 15 and blue 0 to 7, so full red is 0xFF0000. Alpha is
    // left out, as the next case shows with 0.2.
    EXPECT_EQ(ColorExtensions::ToInt(Color::Red()), 255 * 65536);
    EXPECT_EQ(ColorExtensions::ToInt(Color(0, 1, 0, 0.2f)), 255 * 256);
    EXPECT_EQ(ColorExtensions::ToInt(Color(0, 0, 1)), 255);
    // Red 2.0 clamps to 255, green -1.0 to 0, and blue 0.5 gives 127.5, which rounds to 128.
    EXPECT_EQ(ColorExtensions::ToInt(Color(2.0f, -1.0f, 0.5f)), 255 * 65536 + 128) << "channels clamp to 0..1";
    // Each channel must survive the trip from byte to float and back exactly; cutting off the
    // fraction instead of rounding could lose one.
    for (int rgb : {0, 0x123456, 0xFFFFFF, 0x00FF80})
        EXPECT_EQ(ColorExtensions::ToInt(ColorExtensions::FromInt(rgb)), rgb);
    EXPECT_EQ(ColorExtensions::FromInt(0x102030).a, 1.0f);
    EXPECT_EQ(ColorExtensions::WithAlpha(Color::Red(), 0.25f), Color(1, 0, 0, 0.25f));
}

TEST(IComparableExtensions, ClampsToTheRange) {
    EXPECT_EQ(IComparableExtensions::Clamp(5, 0, 3), 3);
    EXPECT_EQ(IComparableExtensions::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(IComparableExtensions::Clamp(2, 0, 3), 2);
    // Any ordered type works: "m" sorts after the upper bound "k", so "k" comes back.
    EXPECT_EQ(IComparableExtensions::Clamp(std::string("m"), std::string("a"), std::string("k")), "k");
}

TEST(ProjectDefineSymbols, DisableRuntimeLogsSilencesTheLogger) {
    const bool was = engine::Log::IsEnabled();
    ProjectDefineSymbols::DisableRuntimeLogs();
    EXPECT_FALSE(engine::Log::IsEnabled());
    EXPECT_FALSE(ProjectDefineSymbols::IsEditor);
    engine::Log::SetEnabled(was);
}

TEST(PlatformSpecificObject, OnlyTheRunningPlatformsSwitchDeactivates) {
    using B = PlatformSpecificManager::Behaviour;
    using P = PlatformSpecificManager::Platform;
    struct Case {
        P platform;
        B behaviour;
        bool staysActive;
    };
    const Case cases[] = {
        {P::Desktop, B::DisableOnIos, true},        {P::Desktop, B::DisableOnAndroid, true},
        {P::Desktop, B::DisableOnAppGallery, true}, {P::Desktop, B::None, true},
        {P::Android, B::DisableOnAndroid, false},   {P::Android, B::DisableOnIos, true},
        {P::Ios, B::DisableOnIos, false},           {P::AppGallery, B::DisableOnAppGallery, false},
    };
    engine::Scene scene;
    scene.MakeActive();
    for (const Case& c : cases) {
        PlatformSpecificManager::SetPlatformForTesting(c.platform);
        engine::GameObject& go = scene.CreateGameObject("Button");
        // Adding the component to an inactive object delays its waking until the list is filled;
        // SetActive(true) then triggers the check, which may switch the object off again.
        go.SetActive(false);
        go.AddComponent<PlatformSpecificObject>().behaviours = {c.behaviour};
        go.SetActive(true);
        EXPECT_EQ(go.activeSelf(), c.staysActive)
            << static_cast<int>(c.platform) << " " << static_cast<int>(c.behaviour);
    }
    PlatformSpecificManager::SetPlatformForTesting(P::Desktop);
    EXPECT_EQ(PlatformSpecificManager::CurrentPlatform(), P::Desktop) << "this build is the desktop";
}
