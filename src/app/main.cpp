#include "app/bootstrap.h"
#include "app/command_line.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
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
