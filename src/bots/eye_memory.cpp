/*
 * Keeps what a bot sees between scans and which of it the rules have chosen as targets. Update
 * rebuilds the object list from the current sightings, carrying over the seen time of objects
 * whose label stayed the same. For each rule, FilterObjects then fills the lists per label,
 * MarkFilteredObjectsWithInstructions ties them to the rule's expressions, and ClearFilter must
 * run before the next rule. Marks stay until ClearMarks, so positions can be read once all rules
 * are done. Marks are keyed by the address of an expression, so the rule base must stay alive and
 * unmoved while they are in use.
 */
#include "bots/eye_memory.h"

#include "engine/physics/collider.h"

#include <algorithm>
#include <utility>

namespace {
// Normal-sized bots eat as if they had this mass while shrunk by a booster.
constexpr int IGNORE_SCALE_MASS = 50;

// Index 0 is Unknown, which the rule engine does not filter for, so its list needs hardly any
// room.
std::size_t InitialCapacity(std::size_t labelIndex) { return labelIndex == 0 ? 1 : 8; }

EyeMemory::SharedList NewList(std::size_t labelIndex) {
    auto list = std::make_shared<EyeMemory::ObjectList>();
    list->reserve(InitialCapacity(labelIndex));
    return list;
}

// Both sides stay squared, which saves a square root: with radius 10, a point 5 away gives 25 /
// 100 = 0.25, not 0.5.
float NormalisedSqrDistance(const engine::Vector3& center, const engine::Vector3& point, float radius) {
    const engine::Vector3 d = point - center;
    const float sqr = d.x * d.x + d.y * d.y + d.z * d.z;
    const float sqrRadius = radius * radius;
    // A zero view sees only what touches the centre; avoid dividing by zero.
    if (!(sqrRadius > 0.0f)) return sqr > 0.0f ? 1.0f : 0.0f;
    // The clamp keeps a nearest point slightly outside the sphere at 1.
    return std::clamp(sqr / sqrRadius, 0.0f, 1.0f);
}
}  // namespace

EyeMemory::EyeMemory() {
    for (std::size_t i = 0; i < kLabelCount; ++i) m_filteredObjects[i] = NewList(i);
}

void EyeMemory::ScanAndUpdate(const engine::Vector3& center, float radius, float deltaTime, int mass,
                              engine::Ref<engine::Collider> /*thisCollider*/, bool isIgnoreScale) {
    // Emptied here because the same buffer serves every scan. Without a scanner it stays empty,
    // and Update then forgets all objects.
    m_seen.clear();
    if (m_scanner) m_scanner(center, radius, m_seen);
    Update(m_seen, center, radius, deltaTime, mass, isIgnoreScale);
}

// Both mass comparisons are strict, so a subject of equal mass is neither edible nor dangerous.
// Edibility is tested first: with isIgnoreScale and a real mass of 20, an eater of mass 30 is
// edible (50 > 30) although it outweighs the bot, while one of mass 60 is dangerous.
EyeMemory::Label EyeMemory::LabelFor(const EyeSubject& subject, int mass, bool isIgnoreScale) {
    const int eatingMass = isIgnoreScale ? IGNORE_SCALE_MASS : mass;
    if (eatingMass > subject.mass) {
        switch (subject.kind) {
            case EyeSubjectKind::FoodObject:
                return Label::EdibleFood;
            case EyeSubjectKind::Bot:
                return Label::EdibleBot;
            case EyeSubjectKind::Player:
                return Label::EdiblePlayer;
            // Light enough to eat but of no kind the bot hunts. It does not fall through to the
            // danger test.
            default:
                return Label::Unknown;
        }
    }
    return subject.mass > mass && subject.isConsumer ? Label::DangerousEnemy : Label::Unknown;
}

void EyeMemory::GiveUp(engine::Ref<engine::Collider> collider, float seconds) {
    if (!collider) return;
    for (auto& [given, left] : m_givenUp)
        if (given == collider) {
            // Giving up again can lengthen the remaining time but not shorten it: 3 seconds left
            // and a new call with 2 stays at 3.
            left = std::max(left, seconds);
            return;
        }
    m_givenUp.emplace_back(std::move(collider), seconds);
}

bool EyeMemory::IsGivenUp(const engine::Ref<engine::Collider>& collider) const {
    return std::any_of(m_givenUp.begin(), m_givenUp.end(), [&](const auto& entry) { return entry.first == collider; });
}

void EyeMemory::Update(const std::vector<Sighting>& seen, const engine::Vector3& center, float radius, float deltaTime,
                       int mass, bool isIgnoreScale) {
    m_scratch.clear();
    m_scratchIndex.clear();
    // Times run down before any labelling, so an object whose time ends in this scan can be edible
    // again at once.
    for (auto& entry : m_givenUp) entry.second -= deltaTime;
    std::erase_if(m_givenUp, [](const auto& entry) { return !entry.first || entry.second <= 0.0f; });
    for (const Sighting& s : seen) {
        Label label = LabelFor(s.subject, mass, isIgnoreScale);
        // Only edible labels are overridden. The change to Unknown also restarts the seen time, as
        // does the change back.
        if (label != Label::DangerousEnemy && label != Label::Unknown && !m_givenUp.empty() && IsGivenUp(s.collider))
            label = Label::Unknown;
        const float sqrDistance = NormalisedSqrDistance(center, s.closestPoint, radius);

        IdObject* object = nullptr;
        if (auto again = m_scratchIndex.find(s.collider); again != m_scratchIndex.end()) {
            // The same collider twice in one scan: the later sighting only refreshes it.
            object = &m_scratch[again->second].second;
            if (object->label != label) {
                object->label = label;
                object->time = deltaTime;
            }
        } else {
            IdObject next;
            // The old entry is copied so that its time goes on. With scans 0.5 s apart, an object
            // reads 0.5, then 1.0 under one label, and 0.5 again after a label change.
            if (auto known = m_index.find(s.collider); known != m_index.end()) {
                next = m_objects[known->second].second;
                if (next.label == label) {
                    next.time += deltaTime;
                } else {
                    next.label = label;
                    next.time = deltaTime;
                }
            } else {
                next.label = label;
                next.time = deltaTime;
                next.collider = s.collider;
            }
            // The size before the append is the slot the new entry will take, so this line must
            // come first.
            m_scratchIndex.emplace(s.collider, m_scratch.size());
            m_scratch.emplace_back(s.collider, next);
            // The pointer is good only for this pass of the loop, since a later append may move
            // the entries.
            object = &m_scratch.back().second;
        }
        object->position = s.position;
        object->sqrDistance = sqrDistance;
    }
    // Whatever was not seen now is forgotten.
    std::swap(m_objects, m_scratch);
    // List and index are swapped together because the index holds slots of that list. The old pair
    // becomes the scratch space, and its memory is reused by the next Update.
    std::swap(m_index, m_scratchIndex);
}

void EyeMemory::MarkFilteredObjectsWithInstructions(const std::vector<RuleBase::Instruction>& instructions) {
    using FuzzyTerms::Navigation;
    for (const RuleBase::Instruction& instruction : instructions) {
        if (instruction.action != RuleBase::Action::SetNavigationState) continue;
        // The address inside the rule base is the key. A copy of the expression would not be found
        // again by the votes, which point to the same place.
        const RuleBase::ActionExpression* expression = &instruction.expression;
        switch (static_cast<Navigation>(expression->value)) {
            case Navigation::HuntingFood:
                // Stores the shared list itself. If the rule filtered no food, the mark is an
                // empty list and adds no positions.
                SetMark(m_markedObjects, expression, m_filteredObjects[Index(Label::EdibleFood)]);
                break;
            case Navigation::HuntingBot:
                SetMark(m_markedObjects, expression, m_filteredObjects[Index(Label::EdibleBot)]);
                break;
            case Navigation::HuntingPlayer:
                SetMark(m_markedObjects, expression, m_filteredObjects[Index(Label::EdiblePlayer)]);
                break;
            case Navigation::Escaping: {
                SetMark(m_markedObjects, expression, m_filteredObjects[Index(Label::DangerousEnemy)]);
                auto refuges = std::make_shared<ObjectList>();
                for (Label label : {Label::EdibleFood, Label::EdibleBot}) {
                    for (const IdObject& object : *m_filteredObjects[Index(label)]) {
                        // Two conditions of one rule can filter the same label and append an
                        // object twice, so refuges are compared by collider.
                        const bool known = std::any_of(refuges->begin(), refuges->end(), [&](const IdObject& o) {
                            return o.collider == object.collider;
                        });
                        if (!known) refuges->push_back(object);
                    }
                }
                SetMark(m_extraMarkedObjects, expression, std::move(refuges));
                break;
            }
            default:
                break;
        }
    }
}

void EyeMemory::ClearFilter() {
    for (std::size_t i = 0; i < kLabelCount; ++i) {
        SharedList& list = m_filteredObjects[i];
        // A list nobody marked can be emptied in place; a marked one must keep its content.
        if (list.use_count() == 1)
            list->clear();
        else
            list = NewList(i);
    }
}

void EyeMemory::ClearMarks() {
    m_markedObjects.clear();
    m_extraMarkedObjects.clear();
}

std::vector<engine::Vector3> EyeMemory::GetMarkedObjectPositions(
    const std::vector<const RuleBase::ActionExpression*>& markers, std::int32_t exprValue) const {
    return Positions(m_markedObjects, markers, exprValue);
}

std::vector<engine::Vector3> EyeMemory::GetExtraMarkedObjectPositions(
    const std::vector<const RuleBase::ActionExpression*>& markers, std::int32_t exprValue) const {
    return Positions(m_extraMarkedObjects, markers, exprValue);
}

// The returned pointer goes stale at the next Update, which replaces the list behind it.
const EyeMemory::IdObject* EyeMemory::Find(const engine::Ref<engine::Collider>& collider) const {
    auto it = m_index.find(collider);
    return it == m_index.end() ? nullptr : &m_objects[it->second].second;
}

EyeMemory::SharedList EyeMemory::Marked(const RuleBase::ActionExpression* expression) const {
    return FindMark(m_markedObjects, expression);
}

EyeMemory::SharedList EyeMemory::ExtraMarked(const RuleBase::ActionExpression* expression) const {
    return FindMark(m_extraMarkedObjects, expression);
}

void EyeMemory::SetMark(MarkMap& map, const RuleBase::ActionExpression* expression, SharedList list) {
    for (auto& [key, value] : map) {
        if (key == expression) {
            // Marking an expression again replaces its list but keeps its place in the order.
            value = std::move(list);
            return;
        }
    }
    map.emplace_back(expression, std::move(list));
}

EyeMemory::SharedList EyeMemory::FindMark(const MarkMap& map, const RuleBase::ActionExpression* expression) {
    for (const auto& [key, value] : map)
        if (key == expression) return value;
    // Null means never marked, which differs from a mark whose list is empty.
    return nullptr;
}

std::vector<engine::Vector3> EyeMemory::Positions(const MarkMap& map,
                                                  const std::vector<const RuleBase::ActionExpression*>& markers,
                                                  std::int32_t exprValue) {
    std::vector<engine::Vector3> positions;
    for (const auto& [expression, list] : map) {
        for (const RuleBase::ActionExpression* marker : markers) {
            // Compares addresses, so equal expressions in two rules keep separate targets. The
            // value test then drops votes for other outcomes.
            if (marker != expression || marker->value != exprValue) continue;
            for (const IdObject& object : *list) positions.push_back(object.position);
        }
    }
    return positions;
}
