/*
 * Serves the outbound addresses from one cached ConfigLinks and hands them to engine::Url::Open.
 * Links() fills the cache on first use and SetLinks replaces it, so CurrentAccount and the opening
 * methods read the same stored value whichever way it came. A web address that is not http(s) is
 * emptied while the config is read, and an empty address is the common sign for "no link":
 * OpenAddress logs it and answers false. ExternalLinks maps its enum onto the same data, as text
 * through AddressOf or by opening through the manager.
 */
#include "services/external_links.h"

#include "engine/assets/asset_error.h"
#include "engine/assets/config_reader.h"
#include "engine/core/log.h"
#include "engine/platform/url.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <optional>

namespace {

// An address field that must be http(s) when given: anything else is refused with its field
// named, and reads as no link.
void ReadWebAddress(engine::ConfigReader& r, const char* field, std::string& value) {
    r.Field(field, value);
    if (value.empty() || engine::Url::IsWebAddress(value)) return;
    engine::Log::Problem(engine::LogLevel::Error, "{}: {}: '{}' is not an http(s) address; the link is off",
                         r.file(), r.FieldPath(field), value);
    value.clear();
}

std::optional<ConfigLinks>& Cache() {
    static std::optional<ConfigLinks> links;
    return links;
}

// Null when the index fits no account, which covers an empty account list too. The pointer leads
// into the cached links, so it must not be kept across SetLinks.
const ConfigLinks::AccountInfo* CurrentAccount() {
    const ConfigLinks& links = ExternalLinksManager::Links();
    if (links.currentAccountIndex < 0 || links.currentAccountIndex >= static_cast<int>(links.accounts.size()))
        return nullptr;
    return &links.accounts[static_cast<std::size_t>(links.currentAccountIndex)];
}

bool OpenAddress(const std::string& address, const char* what) {
    if (address.empty()) {
        engine::Log::Warning("Links: no address is configured for {}", what);
        return false;
    }
    return engine::Url::Open(address);
}

}  // namespace

void ConfigLinks::AccountInfo::Read(engine::ConfigReader& r) {
    r.Field("name", name);
    r.Field("rateUsMail", rateUsMail);
    ReadWebAddress(r, "privacyPolicyUrl", privacyPolicyUrl);
    ReadWebAddress(r, "moreGamesUrl", moreGamesUrl);
}

void ConfigLinks::Read(engine::ConfigReader& r) {
    r.Field("accounts", accounts);
    r.Field("currentAccountIndex", currentAccountIndex);
    // An empty account list passes with any index; CurrentAccount then finds none and the account
    // links read as missing.
    if (!accounts.empty() && (currentAccountIndex < 0 || currentAccountIndex >= static_cast<int>(accounts.size())))
        r.Fail(r.FieldPath("currentAccountIndex"), "no account has this index");
    r.Field("storePageUrl", storePageUrl);
    // The pattern is no address until an identifier is in it, so the check runs on one filled in
    // with "x".
    if (!storePageUrl.empty() && !engine::Url::IsWebAddress(StorePageAddress(storePageUrl, "x"))) {
        engine::Log::Problem(engine::LogLevel::Error, "{}: {}: '{}' is not an http(s) address; the link is off",
                             r.file(), r.FieldPath("storePageUrl"), storePageUrl);
        storePageUrl.clear();
    }
    r.Field("applicationId", applicationId);
    r.Field("crosspromoIdAndroid", crosspromoIdAndroid);
}

std::string StorePageAddress(const std::string& pattern, const std::string& applicationId) {
    if (pattern.empty() || applicationId.empty()) return {};
    std::string address = pattern;
    const auto at = address.find("{id}");
    // A pattern without "{id}" takes the identifier at its end: "details?id=" with "abc" gives
    // "details?id=abc", while "app/{id}/view" gives "app/abc/view". Only the first "{id}" is
    // replaced.
    if (at == std::string::npos) return address + applicationId;
    return address.replace(at, 4, applicationId);
}

const ConfigLinks& ExternalLinksManager::Links() {
    auto& links = Cache();
    if (!links) {
        try {
            links = *engine::LoadConfig<ConfigLinks>("Data/ConfigLinks");
        } catch (const std::exception& e) {
            engine::Log::Problem(engine::LogLevel::Error, "{}; the outbound links are off", e.what());
            // Caching the empty links stops the next call from reading the file and logging again.
            links = ConfigLinks{};
        }
    }
    return *links;
}

// Called before the first Links(), this also keeps the config file from being read, because the
// cache is then already filled.
void ExternalLinksManager::SetLinks(ConfigLinks links) {
    for (auto& account : links.accounts)
        for (std::string* address : {&account.privacyPolicyUrl, &account.moreGamesUrl})
            if (!address->empty() && !engine::Url::IsWebAddress(*address)) {
                engine::Log::Problem(engine::LogLevel::Error, "Links: '{}' is not an http(s) address; the link is off",
                                     *address);
                address->clear();
            }
    Cache() = std::move(links);
}

ExternalLinksManager& ExternalLinksManager::Instance() {
    static engine::Ref<ExternalLinksManager> cached;
    // The static reference can outlive the object it points to, so it is tested on each call; an
    // object waiting for destruction is passed over too.
    if (ExternalLinksManager* live = cached.Get(); live && !live->isDestroyPending()) return *live;
    engine::Scene& scene = engine::Scene::Current();
    ExternalLinksManager* found = scene.FindObjectOfType<ExternalLinksManager>();
    if (!found) found = &scene.CreateGameObject(kTypeName).AddComponent<ExternalLinksManager>();
    cached = found;
    return *found;
}

bool ExternalLinksManager::ToPrivacyPolicy() {
    const auto* account = CurrentAccount();
    // With no current account an empty address is passed, which ends in the same warning and false
    // as an account that lacks the field.
    return OpenAddress(account ? account->privacyPolicyUrl : std::string(), "the privacy policy");
}

bool ExternalLinksManager::ToMoreGames() {
    const auto* account = CurrentAccount();
    return OpenAddress(account ? account->moreGamesUrl : std::string(), "more games");
}

bool ExternalLinksManager::ToRateApp() {
    const ConfigLinks& links = Links();
    return OpenAddress(StorePageAddress(links.storePageUrl, links.applicationId), "the store page");
}

bool ExternalLinksManager::Crosspromo() {
    const ConfigLinks& links = Links();
    return OpenAddress(StorePageAddress(links.storePageUrl, links.crosspromoIdAndroid), "the promoted game");
}

std::string ExternalLinks::AddressOf(Link link) {
    const ConfigLinks& links = ExternalLinksManager::Links();
    const auto* account = CurrentAccount();
    switch (link) {
        case Link::RateUs: return StorePageAddress(links.storePageUrl, links.applicationId);
        case Link::MoreGames: return account ? account->moreGamesUrl : std::string();
        case Link::PrivacyPolicy: return account ? account->privacyPolicyUrl : std::string();
    }
    return {};
}

bool ExternalLinks::Open(Link link) {
    ExternalLinksManager& manager = ExternalLinksManager::Instance();
    switch (link) {
        case Link::RateUs: return manager.ToRateApp();
        case Link::MoreGames: return manager.ToMoreGames();
        case Link::PrivacyPolicy: return manager.ToPrivacyPolicy();
    }
    return false;
}
