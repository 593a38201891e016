// Renders each biome's ground from above in a real (offscreen) window and checks that the picture
// shows the biome's own colours. Skips when this machine can make no GL 3.3 context. Set
// GOBBLEHOG_SCREENSHOT_DIR to keep the pictures.
#include "backends/gl/gl_render_backend.h"
#include "backends/sdl2/sdl_window.h"
#include "engine/core/log.h"
#include "engine/render/screenshot_at_frame.h"
#include "engine/runtime/runtime.h"
#include "world/ground_dump.h"
#include "world/ground_scene.h"
#include "world_test_support.h"

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

namespace {

// One biome with the test a pixel must pass to count as its colour; `what` only words the failure
// message.
struct Expectation {
    Biom biom;
    const char* what;
    std::function<bool(int r, int g, int b)> pixel;
};

// Each biome gets its own window, runtime and scene, is drawn for three frames, saved as a PNG and
// read back for counting.
TEST_F(WorldTest, EachBiomeGroundLooksLikeItself) {
    const std::vector<Expectation> cases = {
        {Biom::Farm, "green grass", [](int r, int g, int b) { return g > r + 30 && g > b + 40; }},
        {Biom::Park, "green lawn", [](int r, int g, int b) { return g > r + 40 && g > b + 50; }},
        {Biom::City, "grey streets",
         [](int r, int g, int b) { return std::abs(r - g) < 12 && std::abs(g - b) < 14 && r > 60; }},
        {Biom::Xmas, "white snow", [](int r, int g, int b) { return r > 190 && g > 200 && b > 210; }},
        {Biom::Beach, "yellow sand", [](int r, int g, int b) { return r > 180 && g > 150 && b < 170 && r > b + 40; }},
        {Biom::Suburban, "yellow-green grass", [](int r, int g, int b) { return g > b + 50 && r > 110 && g > r; }},
    };
    // The last argument 0 keeps a video driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* keep = std::getenv("GOBBLEHOG_SCREENSHOT_DIR");
    const std::filesystem::path dir = keep ? keep : ::testing::TempDir();
    for (const Expectation& c : cases) {
        SCOPED_TRACE(BiomName(c.biom));
        engine::Time::Reset();
        std::unique_ptr<engine::SdlWindow> window;
        {
            // Holds back log output only while the window is created; the scope ends before the
            // runtime starts.
            engine::LogCapture quiet;
            window = engine::CreateSdlWindow({480, 480}, "ground test");
        }
        // Checked before the window is moved into the runtime. The skip leaves the whole test, so
        // later biomes are not tried either.
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        engine::RuntimeOptions options;
        options.fixedTimeStep = true;
        options.frames = 3;
        engine::Runtime runtime(options, std::move(window));
        ASSERT_TRUE(engine::UseGlRenderer(runtime.scene()));
        runtime.scene().MakeActive();
        engine::Random::InitState(5);
        BuildGroundScene(runtime.scene(), c.biom, false);
        const std::string path = (dir / (std::string(BiomName(c.biom)) + ".png")).string();
        // Without this, a picture kept from an earlier run could be read back as the new one.
        std::filesystem::remove(path);
        // Must exist before Run, and its frame may not exceed options.frames, or no picture is
        // taken.
        engine::ScreenshotAtFrame shot(runtime, path, 3);
        runtime.Run();
        ASSERT_TRUE(shot.succeeded());

        int w = 0, h = 0, n = 0;
        // Asking for 4 channels fixes the stride at 4 bytes whatever the file holds.
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        ASSERT_NE(data, nullptr);
        int matching = 0;
        std::set<int> colours;
        for (int i = 0; i < w * h; ++i) {
            const int r = data[i * 4], g = data[i * 4 + 1], b = data[i * 4 + 2];
            // Keeps the top 5 bits of each channel, so near shades count as one colour: (200, 100,
            // 50) becomes 25, 12, 6 and the key 25990.
            colours.insert(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
            if (c.pixel(r, g, b)) ++matching;
        }
        stbi_image_free(data);
        EXPECT_GT(colours.size(), 10u) << "the picture is nearly flat";
        EXPECT_GT(matching, w * h / 4) << "too little " << c.what;
        // Makes the fixture's scene active again before this round's runtime and its scene are
        // destroyed.
        scene.MakeActive();
    }
}

}  // namespace
