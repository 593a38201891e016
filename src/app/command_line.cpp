/*
 * Turns the argument list into an AppOptions or an error text, and holds the help text. The parser
 * walks the arguments once from left to right, writing flags straight into the options and
 * checking the numeric values as it reads them. It stops at the first error and can leave the
 * options half filled, so a caller has to look at the error before using them. The option names
 * are spelled out separately in the parser and in the help text, so a new option needs an entry in
 * both.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace {

// Succeeds only if the whole text is one number of type T. std::from_chars skips no leading space
// and takes no plus sign, so "", " 12" and "+12" fail, and so does a number too large for T.
// Failure can still change out: "12x" stores 12 before the end test refuses it.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The empty test is needed because strtod on "" stops where it began, which is also the end of the
// text, and would pass as 0. The finite test refuses "inf", "nan" and overflows such as "1e999".
bool ParseDouble(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

// Upper bounds of the numeric options: far beyond any real use, and small enough that the game's
// arithmetic on them (a level plus one, frames times the step) cannot overflow.
constexpr int kMaxLevel = 1000000;
constexpr int kMaxMatches = 1000;
// Fits even where long is 32 bits wide.
constexpr long kMaxFrames = 1000000000L;       // about 190 days at 60 frames a second
constexpr double kMaxSeconds = 1.0e9;

}  // namespace

// The defaults quoted in the text, such as 540x960, are typed by hand and have to be changed
// together with those in AppOptions.
std::string CommandLineHelp() {
    return "Usage: gobblehog [options]\n"
           "  --headless            run without a window or sound (fixed 1/60 s steps)\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of game loop time\n"
           "  --seed N              seed the random generator (repeatable runs)\n"
           "  --data-dir DIR        keep settings and saves in DIR\n"
           "  --lang CODE           language: EN, RU, JP, DE, PT or KO\n"
           "  --mode MODE           classic, battleroyale or time\n"
           "  --level N             classic level to play (default: where the campaign is)\n"
           "  --match               load a match and play it (autopilot when headless)\n"
           "  --matches N           with --match headless: play N matches in a row (from each\n"
           "                        result screen's main button) and print a JSON array\n"
           "  --autopilot           with --match in a window: let the autopilot play\n"
           "  --ads MODE            the stand-in ad network: house (our own advert, the default),\n"
           "                        off (no adverts, no videos), fail (every video fails) or\n"
           "                        skip (every video is closed early)\n"
           "  --continue            with --match: take the continue offer after a death\n"
           "  --checkpoint          with --match: take the checkpoint offer after a won level\n"
           "  --passive             with --match: press the buttons but never steer the pig\n"
           "  --dump-ground BIOME   print a generated ground as JSON\n"
           "  --screenshot FILE     write the last frame as a PNG\n"
           "  --size WxH            window size in pixels (default 540x960)\n"
           "  --scene NAME          start a development scene: showcase, or ground (with --biome)\n"
           "  --biome BIOME         Farm, Park, City, Xmas, Beach or Suburban\n"
           "  --bot-log FILE        write bot decision records as JSON\n"
           "  --ui-script FILE      run a JSON script of steps through the screens, then print\n"
           "                        the windows shown (see the README)\n"
           "  --dump-ui             print the window stack and the elements on screen as JSON\n"
           "                        (after a --ui-script, or at the first main menu)\n"
           "  --audio-wav FILE      headless: mix the game's sound offline and write it as a WAV\n"
           "                        (its peak and loudness are printed at the end)\n"
           "  --verbose             keep the development log on\n"
           "  --accepted            start as a returning player: the privacy policy accepted and the\n"
           "                        first-start comic seen (stored in the data folder)\n"
           "  --help                this text\n";
}

// Expects the arguments without the program name. A repeated option is no error; the later value
// wins, so "--level 3 --level 5" gives level 5.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    AppOptions& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like, so "--lang --headless" sets the language
        // to "--headless" and the flag is not seen. Moving i on here keeps the loop from reading
        // the value as an option. At the end of the list it sets the error and returns false.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = fmt::format("{} needs a value", arg);
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--match") {
            o.match = true;
        } else if (arg == "--autopilot") {
            o.autopilot = true;
        } else if (arg == "--continue") {
            o.takeContinue = true;
        } else if (arg == "--checkpoint") {
            o.takeCheckpoint = true;
        } else if (arg == "--ads") {
            // The break leaves the whole loop, with the error already set by value().
            if (!value(o.ads)) break;
            // The comparison is case-sensitive, so "House" is refused. Without the option, ads
            // stays empty.
            if (o.ads != "house" && o.ads != "off" && o.ads != "fail" && o.ads != "skip")
                result.error = fmt::format("--ads: '{}' is not house, off, fail or skip", o.ads);
        } else if (arg == "--passive") {
            o.passive = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--accepted") {
            o.accepted = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after the help flag, so "--help --bogus" still ends in an error.
            o.help = true;
        } else if (arg == "--frames") {
            if (!value(v)) break;
            // The lower limit keeps the default of -1 out of the user's reach: in a result without
            // an error, a negative count means the option was not given.
            if (!ParseNumber(v, o.frames) || o.frames < 0 || o.frames > kMaxFrames)
                result.error = fmt::format("--frames: '{}' is not a frame count from 0 to {}", v, kMaxFrames);
        } else if (arg == "--seconds") {
            if (!value(v)) break;
            // A NaN would pass both comparisons, being neither below 0 nor above the limit, so it
            // matters that ParseDouble refuses it first.
            if (!ParseDouble(v, o.seconds) || o.seconds < 0 || o.seconds > kMaxSeconds)
                result.error = fmt::format("--seconds: '{}' is not a duration from 0 to {} seconds", v, kMaxSeconds);
        } else if (arg == "--seed") {
            if (!value(v)) break;
            // Read into a local so that the optional stays empty unless the text is valid. The
            // type is unsigned, so "-1" is refused rather than wrapped to a huge seed.
            std::uint64_t seed = 0;
            if (!ParseNumber(v, seed))
                result.error = fmt::format("--seed: '{}' is not a whole number", v);
            else
                o.seed = seed;
        } else if (arg == "--matches") {
            if (!value(v)) break;
            // A valid count also switches match on, so "--matches 5" works without "--match".
            if (!ParseNumber(v, o.matches) || o.matches < 1 || o.matches > kMaxMatches)
                result.error = fmt::format("--matches: '{}' is not a match count from 1 to {}", v, kMaxMatches);
            else
                o.match = true;
        } else if (arg == "--level") {
            if (!value(v)) break;
            if (!ParseNumber(v, o.level) || o.level < 0 || o.level > kMaxLevel)
                result.error = fmt::format("--level: '{}' is not a level number from 0 to {}", v, kMaxLevel);
        } else if (arg == "--size") {
            if (!value(v)) break;
            // Splits at the first lowercase x: "800x600" gives 800 and 600, while "800x600x2"
            // fails on its second half. The npos test has to come first, or "800" would read as
            // 800x800, since substr(0, npos) is the whole text and npos + 1 wraps to 0.
            const auto x = v.find('x');
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) || !ParseNumber(v.substr(x + 1), o.height) ||
                o.width < 16 || o.height < 16 || o.width > 16384 || o.height > 16384)
                result.error = fmt::format("--size: '{}' is not WIDTHxHEIGHT", v);
        } else if (arg == "--mode") {
            if (!value(o.mode)) break;
            if (o.mode != "classic" && o.mode != "battleroyale" && o.mode != "time")
                result.error = fmt::format("--mode: '{}' is not classic, battleroyale or time", o.mode);
        } else if (arg == "--data-dir") {
            // This and the text options below are stored unchecked, so an unknown language or
            // biome name passes the parser without an error.
            if (!value(o.dataDir)) break;
        } else if (arg == "--lang") {
            if (!value(o.lang)) break;
        } else if (arg == "--dump-ground") {
            if (!value(o.dumpGround)) break;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot)) break;
        } else if (arg == "--scene") {
            if (!value(o.scene)) break;
        } else if (arg == "--biome") {
            if (!value(o.biome)) break;
        } else if (arg == "--bot-log") {
            if (!value(o.botLog)) break;
        } else if (arg == "--ui-script") {
            if (!value(o.uiScript)) break;
        } else if (arg == "--audio-wav") {
            if (!value(o.audioWav)) break;
        } else if (arg == "--dump-ui") {
            o.dumpUi = true;
        } else {
            // A stray word that belongs to no option ends up here too.
            result.error = fmt::format("unknown option '{}'", arg);
        }
        // Stopping here keeps the first error from being overwritten by a later one.
        if (!result.error.empty()) break;
    }
    return result;
}
