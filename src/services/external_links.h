#pragma once
// The game's outbound links: the store's rating page, the maker's other games and the privacy
// policy. The addresses come only from "Data/ConfigLinks", never from anything a player or a file
// outside the game's data could supply.
#include <string>

namespace engine {
class ConfigReader;
}

struct ConfigLinks {
    std::string rateUs;
    std::string moreGames;
    std::string privacyPolicy;
    void Read(engine::ConfigReader& r);
};

class ExternalLinks {
public:
    enum class Link { RateUs, MoreGames, PrivacyPolicy };
    /// Opens the configured address; false when it is missing or cannot be opened.
    static bool Open(Link link);
    static std::string AddressOf(Link link);
};
