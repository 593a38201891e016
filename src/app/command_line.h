#pragma once
// The command line of gobblehog. Every option is for development, tests and benchmarks; a player
// starts the game with no arguments.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    long frames = -1;
    double seconds = -1.0;
    std::optional<std::uint64_t> seed;
    std::string dataDir;       // private data folder override
    std::string lang;          // language override (EN, RU, JP, DE, PT, KO)
    std::string mode;          // classic | battleroyale | time
    int level = -1;
    bool match = false;
    /// Matches in a row with --match (headless); more than one prints a JSON array of reports.
    int matches = 1;
    bool autopilot = false;    // with --match in a window: the autopilot plays
    std::string ads;           // house | off | fail | skip: what the stand-in ad network does
    bool takeContinue = false; // --match: take the continue offer (watching its advert)
    bool takeCheckpoint = false; // --match: take the checkpoint offer after a won level
    bool passive = false;      // with --match: nobody steers the pig (it still presses the buttons)
    std::string dumpGround;    // biome name
    std::string screenshot;    // PNG path
    int width = 540;
    int height = 960;
    std::string scene;         // e.g. "showcase" or "ground"
    std::string biome;         // for --scene ground
    std::string botLog;        // JSON path for bot records
    std::string uiScript;      // JSON steps run through the screens
    bool dumpUi = false;       // print the windows and elements on screen
    std::string audioWav;      // headless: WAV path of the offline mix
    bool verbose = false;
    /// Stores the consent and the seen comic first, as a player who has started the game before.
    bool accepted = false;
    bool help = false;
};

struct CommandLineResult {
    AppOptions options;
    std::string error;  // empty when the command line is valid
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineHelp();
