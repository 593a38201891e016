// Renders the showcase in a real (offscreen) window and checks the picture. Skips when this
// machine can make no GL 3.3 context.
#include "backends/gl/gl_render_backend.h"
#include "backends/sdl2/sdl_window.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot_at_frame.h"
#include "engine/runtime/runtime.h"
#include "engine/assets/resources.h"
#include "engine/showcase/showcase_scene.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>

using namespace engine;

namespace {

// An image as tightly packed rows of four bytes per pixel, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::array<unsigned char, 3> At(int x, int y) const {  // y from the top
        // Widened before multiplying. At width 270, pixel (10, 2) starts at byte (2 * 270 + 10) *
        // 4 = 2200. The coordinates must lie inside the picture.
        const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    // The final 4 asks stb for RGBA whatever the file holds; channels receives the file's own
    // count and is not used.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (data) {
        // The pixels are copied so that stb's buffer can be freed here. If loading fails, rgba
        // stays empty.
        p.rgba.assign(data, data + std::size_t(p.width) * std::size_t(p.height) * 4);
        stbi_image_free(data);
    }
    return p;
}

}  // namespace

TEST(ScreenshotTest, ShowcaseFrameShowsGroundPigShadowsAndTheLabel) {
    // Must come before the window is created. The last argument, 0, keeps a driver that is already
    // set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Time::Reset();
    std::unique_ptr<SdlWindow> window;
    {
        LogCapture quiet;  // a machine without GL says why; the test then skips
        window = CreateSdlWindow({270, 480}, "screenshot test");
    }
    if (!window) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";

    RuntimeOptions options;
    options.fixedTimeStep = true;  // so the frame is always the same
    // The screenshot below is taken at frame 40, so the run must last at least that long.
    options.frames = 40;
    // The runtime takes over the window, so the check for null has to come before this.
    Runtime runtime(options, std::move(window));
    ASSERT_TRUE(UseGlRenderer(runtime.scene()));
    runtime.scene().Service<Renderer>().SetOverlaySource(&ui::UiSystem::ActiveDrawList);
    Resources::SetRoot(GOBBLEHOG_DATA_DIR);
    ui::RegisterUiComponents();
    BuildShowcaseScene(runtime.scene());

    // Setting this variable keeps the picture in a directory of choice; otherwise it goes to the
    // test's temporary one.
    const char* keep = std::getenv("GOBBLEHOG_SCREENSHOT_DIR");
    const std::filesystem::path dir = keep ? keep : ::testing::TempDir();
    const std::string path = (dir / "showcase.png").string();
    // Removes a picture left by an earlier run, which could otherwise pass the checks below.
    std::filesystem::remove(path);
    ScreenshotAtFrame shot(runtime, path, 40);
    runtime.Run();
    ASSERT_TRUE(shot.done());
    ASSERT_TRUE(shot.succeeded());

    const Picture picture = Load(path);
    ASSERT_EQ(picture.width, 270);
    ASSERT_EQ(picture.height, 480);
    std::set<std::uint32_t> colours;
    int pink = 0, green = 0, shadowedGreen = 0, panel = 0, label = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const auto c = picture.At(x, y);
            // Five bits per channel are packed into one number, so 200 and 207 both become 25 and
            // slight shading differences do not inflate the count.
            colours.insert((std::uint32_t(c[0] >> 3) << 10) | (std::uint32_t(c[1] >> 3) << 5) |
                           std::uint32_t(c[2] >> 3));
            const int r = c[0], g = c[1], b = c[2];
            if (r > 200 && g > 110 && g < 190 && b > 130 && b < 210 && r > g + 40) ++pink;
            // The colour must be clearly green first; its brightness then picks the counter. (80,
            // 170, 60) counts as lit grass and (50, 100, 40) as shadowed.
            if (g > r + 30 && g > b + 40) (g > 150 ? green : shadowedGreen)++;
            if (r > 235 && g > 235 && b > 235) ++panel;
            // The panel's dark purple lettering, in its lower part.
            if (y > picture.height * 2 / 3 && r < 110 && g < 100 && b < 130 && b > g) ++label;
        }
    }
    // The limits are loose minimums out of 270 * 480 = 129600 pixels, so small differences in
    // rasterization do not fail the test.
    EXPECT_GT(colours.size(), 50u) << "the picture is nearly flat";
    EXPECT_GT(pink, 200) << "no pig-pink pixels";
    EXPECT_GT(green, 5000) << "no lit grass";
    EXPECT_GT(shadowedGreen, 300) << "no shadow on the grass";
    EXPECT_GT(panel, 5000) << "no UI panel drawn over the world";
    EXPECT_GT(label, 100) << "no label lettering on the panel";
    EXPECT_GT(runtime.scene().Service<Renderer>().lastStats().drawCalls, 0);
}
