#pragma once
// A debug eater that swallows every food that fits a mass of 9666 and gives nothing when eaten;
// put one into a scene to clear its food.
#include "match/food_consumer.h"

class TheAncientOne : public FoodConsumer {
public:
    static constexpr const char* kTypeName = "TheAncientOne";
    static constexpr std::int32_t ANCIENT_MASS = 9666;

    void Start() override;
    void Consume(BaseFood& food) override;
    void BeConsumed() override;
    std::string GetConsumerName() const override { return {}; }

    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) { LoadConsumer(r, ctx); }
};
