#include "services/external_links.h"

#include "engine/assets/asset_error.h"
#include "engine/assets/config_reader.h"
#include "engine/core/log.h"
#include "engine/platform/url.h"

#include <memory>

void ConfigLinks::Read(engine::ConfigReader& r) {
    r.Field("rateUs", rateUs);
    r.Field("moreGames", moreGames);
    r.Field("privacyPolicy", privacyPolicy);
}

namespace {
std::shared_ptr<ConfigLinks> Links() {
    static std::shared_ptr<ConfigLinks> links;
    if (!links) {
        try {
            links = engine::LoadConfig<ConfigLinks>("Data/ConfigLinks");
        } catch (const std::exception& e) {
            engine::Log::Error("{}", e.what());
            links = std::make_shared<ConfigLinks>();
        }
    }
    return links;
}
}  // namespace

std::string ExternalLinks::AddressOf(Link link) {
    const auto links = Links();
    switch (link) {
        case Link::RateUs: return links->rateUs;
        case Link::MoreGames: return links->moreGames;
        case Link::PrivacyPolicy: return links->privacyPolicy;
    }
    return {};
}

bool ExternalLinks::Open(Link link) {
    const std::string address = AddressOf(link);
    return !address.empty() && engine::Url::Open(address);
}
