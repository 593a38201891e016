#include "app/bootstrap.h"
#include "app/command_line.h"
#include "engine/assets/config_reader.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A misspelt field in designer data is an error where content is made and tested (./test and
    // CI set GOBBLEHOG_STRICT_DATA); a player's game warns and plays on with the default.
    const char* strict = std::getenv("GOBBLEHOG_STRICT_DATA");
    engine::ConfigReader::SetUnknownFieldPolicy(strict && *strict && std::string(strict) != "0"
                                                    ? engine::UnknownFieldPolicy::Error
                                                    : engine::UnknownFieldPolicy::Warn);
    const CommandLineResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "gobblehog: %s\n\n%s", parsed.error.c_str(), CommandLineHelp().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", CommandLineHelp().c_str());
        return 0;
    }
    return RunApp(parsed.options);
}
