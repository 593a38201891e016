#pragma once
// The game's outbound links: the store's rating page, the maker's other games, the privacy policy
// and the store page of a promoted game. Every address comes from "Data/ConfigLinks", never from
// anything a player or a file outside the game's data could supply, and only http(s) addresses
// are opened (a configured address of another kind is refused at load with the field named).
#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class ConfigReader;
}

struct ConfigLinks {
    struct AccountInfo {
        std::string name;
        std::string rateUsMail;
        std::string privacyPolicyUrl;
        std::string moreGamesUrl;
        void Read(engine::ConfigReader& r);
    };
    std::vector<AccountInfo> accounts;
    int currentAccountIndex = 0;
    /// The store's details page; "{id}" stands for an application identifier.
    std::string storePageUrl;
    /// This game's identifier in the store.
    std::string applicationId;
    std::string crosspromoIdAndroid;
    void Read(engine::ConfigReader& r);
};

/// The store's page of an application: `pattern` with "{id}" replaced; empty when either is empty.
std::string StorePageAddress(const std::string& pattern, const std::string& applicationId);

class ExternalLinksManager final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ExternalLinksManager";

    /// The live manager, or one made on first use: links must open from any screen.
    static ExternalLinksManager& Instance();

    /// The links in use: "Data/ConfigLinks", read once; a file that cannot be read leaves every
    /// link empty (and says why once).
    static const ConfigLinks& Links();
    /// Replaces the links (tests); every address is checked as a loaded one is.
    static void SetLinks(ConfigLinks links);

    /// Each false when the address is missing or could not be opened.
    bool ToPrivacyPolicy();
    bool ToMoreGames();
    bool ToRateApp();
    bool Crosspromo();
};

/// The settings screen's view of the links.
class ExternalLinks {
public:
    enum class Link { RateUs, MoreGames, PrivacyPolicy };
    /// Opens the configured address; false when it is missing or cannot be opened.
    static bool Open(Link link);
    static std::string AddressOf(Link link);
};
