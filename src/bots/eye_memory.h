#pragma once
// A bot's memory of what it sees (BotControl::EyeMemory).
//
// Every decision check the bot scans its view: each seen object is labelled by what it means to
// the bot (food it can eat, a bot or the player it can eat, an enemy that can eat it) and keeps
// how long it has been seen under that label and how near it is. The rule engine then asks, rule
// by rule, which objects of a label pass a condition's time and distance tests (the filter); a
// rule that holds marks the filtered objects as targets of its navigation votes; at the end the
// bot reads the positions marked for the navigation that won.
//
// The memory knows nothing of physics or of the food classes: whoever owns the bot turns a
// sphere overlap into Sightings (SetScanner, or pass them to Update), so that the eating code
// answers "what is this and how heavy is it" through EyeSubject.
//
// Filter and mark lists are shared: marking stores the filter's list itself, and clearing the
// filter gives the filter fresh lists, so what a rule marked survives the next rule.
#include "bots/rule_base.h"
#include "engine/core/math.h"
#include "engine/scene/object.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Collider;
}

/// What a seen object is, as far as the eye cares. Filled in by the eating code.
enum class EyeSubjectKind : std::int32_t {
    Other = 0,       // a marked food that is none of the below
    FoodObject = 1,  // a food object (or a type derived from it)
    Bot = 2,         // a bot's body
    Player = 3,      // the player's pig or its clone
};

struct EyeSubject {
    EyeSubjectKind kind = EyeSubjectKind::Other;
    int mass = 0;
    /// An eater (a pig): only eaters are dangerous.
    bool isConsumer = false;
};

/// One collider found by the scan that carries a marked food.
struct Sighting {
    engine::Ref<engine::Collider> collider;
    EyeSubject subject;
    /// Position of the collider's object.
    engine::Vector3 position{0.0f};
    /// The collider's point nearest to the scan centre.
    engine::Vector3 closestPoint{0.0f};
};

class EyeMemory {
public:
    enum class Label : std::int32_t {
        Unknown = 0,
        EdibleFood = 1,
        EdibleBot = 2,
        DangerousEnemy = 3,
        EdiblePlayer = 4
    };
    static constexpr std::size_t kLabelCount = 5;

    struct IdObject {
        Label label = Label::Unknown;
        engine::Vector3 position{0.0f};
        /// Seconds seen continuously under the current label.
        float time = 0.0f;
        /// Squared distance to the collider over the squared view radius, in [0, 1].
        float sqrDistance = 0.0f;
        /// Which collider this is (identity across lists).
        engine::Ref<engine::Collider> collider;
    };
    using ObjectList = std::vector<IdObject>;
    using SharedList = std::shared_ptr<ObjectList>;
    using Entry = std::pair<engine::Ref<engine::Collider>, IdObject>;

    /// Fills `out` with every marked food whose collider overlaps the sphere (all layers, triggers
    /// included), in the order the physics query returns them.
    using Scanner = std::function<void(const engine::Vector3& center, float radius, std::vector<Sighting>& out)>;

    EyeMemory();

    void SetScanner(Scanner scanner) { m_scanner = std::move(scanner); }
    /// Scans with the scanner and refreshes the memory. thisCollider is not needed: the bot's own
    /// body has the bot's mass, so it is never edible or dangerous.
    void ScanAndUpdate(const engine::Vector3& center, float radius, float deltaTime, int mass,
                       engine::Ref<engine::Collider> thisCollider, bool isIgnoreScale);
    /// Refreshes the memory from an explicit list of what is in view now.
    void Update(const std::vector<Sighting>& seen, const engine::Vector3& center, float radius, float deltaTime,
                int mass, bool isIgnoreScale);

    /// For the next `seconds` of scans the object behind `collider` is no longer seen as edible
    /// (Unknown): the bot has given up on reaching it. A danger stays a danger.
    void GiveUp(engine::Ref<engine::Collider> collider, float seconds);
    bool IsGivenUp(const engine::Ref<engine::Collider>& collider) const;

    /// The label of a seen object for a bot of this mass. With isIgnoreScale the bot eats as if its
    /// mass were 50, but is still only endangered by eaters heavier than its real mass.
    static Label LabelFor(const EyeSubject& subject, int mass, bool isIgnoreScale);

    /// Appends to the filter every object of `label` whose time and sqrDistance pass the tests;
    /// true when at least one was appended.
    template <class TimeTest, class DistanceTest>
    bool FilterObjects(Label label, TimeTest&& timeTest, DistanceTest&& distanceTest);

    /// Marks the filter's lists as targets of a held rule's navigation instructions.
    void MarkFilteredObjectsWithInstructions(const std::vector<RuleBase::Instruction>& instructions);
    void ClearFilter();
    void ClearMarks();

    /// Positions of the objects marked for those of `markers` whose value is exprValue. May hold
    /// duplicates, and positions of objects as they were at the last scan.
    std::vector<engine::Vector3> GetMarkedObjectPositions(const std::vector<const RuleBase::ActionExpression*>& markers,
                                                          std::int32_t exprValue) const;
    std::vector<engine::Vector3> GetExtraMarkedObjectPositions(
        const std::vector<const RuleBase::ActionExpression*>& markers, std::int32_t exprValue) const;

    // Views for the controller, the bot log and tests.
    /// Everything in view at the last scan, in scan order.
    const std::vector<Entry>& objects() const { return m_objects; }
    const IdObject* Find(const engine::Ref<engine::Collider>& collider) const;
    const ObjectList& Filtered(Label label) const { return *m_filteredObjects[Index(label)]; }
    /// The list marked for that very expression, or nullptr.
    SharedList Marked(const RuleBase::ActionExpression* expression) const;
    SharedList ExtraMarked(const RuleBase::ActionExpression* expression) const;

private:
    using MarkMap = std::vector<std::pair<const RuleBase::ActionExpression*, SharedList>>;

    static std::size_t Index(Label label) { return static_cast<std::size_t>(label); }
    static void SetMark(MarkMap& map, const RuleBase::ActionExpression* expression, SharedList list);
    static SharedList FindMark(const MarkMap& map, const RuleBase::ActionExpression* expression);
    static std::vector<engine::Vector3> Positions(const MarkMap& map,
                                                  const std::vector<const RuleBase::ActionExpression*>& markers,
                                                  std::int32_t exprValue);

    std::vector<Entry> m_objects;
    std::unordered_map<engine::Ref<engine::Collider>, std::size_t> m_index;
    std::array<SharedList, kLabelCount> m_filteredObjects;
    MarkMap m_markedObjects;       // in the order first marked
    MarkMap m_extraMarkedObjects;  // Escaping only: edible things to run to
    Scanner m_scanner;
    std::vector<Sighting> m_seen;  // scanner output, reused
    std::vector<std::pair<engine::Ref<engine::Collider>, float>> m_givenUp;  // seconds left
    std::vector<Entry> m_scratch;  // next m_objects, reused
    std::unordered_map<engine::Ref<engine::Collider>, std::size_t> m_scratchIndex;
};

template <class TimeTest, class DistanceTest>
bool EyeMemory::FilterObjects(Label label, TimeTest&& timeTest, DistanceTest&& distanceTest) {
    ObjectList& list = *m_filteredObjects[Index(label)];
    bool found = false;
    for (const Entry& entry : m_objects) {
        const IdObject& object = entry.second;
        if (object.label != label || !timeTest(object.time) || !distanceTest(object.sqrDistance)) continue;
        list.push_back(object);
        found = true;
    }
    return found;
}
