/*
 * Builds rules, votes, sightings and interpretation tables directly in memory. Expr makes a single
 * term with its value, See and SeeAny join three of them into a condition, and Vote and NavVote
 * make the instructions that a rule carries out. Seen and FakeCollider belong together: the same
 * number gives the same key, so a test can look up what it fed in.
 */
#pragma once
// Small builders for the bot tests: rule expressions, programs and sightings.
#include "bots/bot_programs.h"
#include "bots/eye_memory.h"
#include "bots/rule_base.h"

#include <bit>
#include <cstdint>
#include <memory>

namespace bots_test {

using FuzzyTerms::Boolean;
using FuzzyTerms::Comparison;
using Term = RuleBase::Term;
using Subject = RuleBase::Subject;

/// A stand-in collider key. The eye memory only hashes and compares its keys, never resolves
/// them, so a made-up handle serves as a distinct collider.
inline engine::Ref<engine::Collider> FakeCollider(std::uint32_t n) {
    // bit_cast compiles only while both types have the same size and are trivially copyable. The
    // second handle field is the same for all keys, so n alone tells them apart.
    return std::bit_cast<engine::Ref<engine::Collider>>(engine::ObjectHandle{n, 7});
}

inline RuleBase::SubjectExpression Expr(Term term, std::int32_t value, Comparison comparison = Comparison::Equals,
                                        Boolean truth = Boolean::TRUE) {
    RuleBase::SubjectExpression e;
    e.term = term;
    e.value = value;
    e.comparison = comparison;
    e.truth = truth;
    return e;
}
// Lets enum values be passed without a cast. The inner call passes an std::int32_t, for which the
// plain overload is preferred, so it does not call itself.
template <class E>
RuleBase::SubjectExpression Expr(Term term, E value, Comparison comparison = Comparison::Equals,
                                 Boolean truth = Boolean::TRUE) {
    return Expr(term, static_cast<std::int32_t>(value), comparison, truth);
}

inline RuleBase::Condition See(Subject subject, RuleBase::SubjectExpression found, RuleBase::SubjectExpression time,
                               RuleBase::SubjectExpression distance) {
    return {subject, {found, time, distance}};
}
// Time and distance are filled with Comparison::Any and not left out, so the condition keeps its
// three expressions in the usual order.
inline RuleBase::Condition SeeAny(Subject subject, bool found = true) {
    return See(subject, Expr(Term::Boolean, found ? Boolean::TRUE : Boolean::FALSE),
               Expr(Term::Timespan, 0, Comparison::Any), Expr(Term::Distance, 0, Comparison::Any));
}

inline RuleBase::Instruction Vote(RuleBase::Action action, Term term, std::int32_t value, FuzzyTerms::Opinion opinion) {
    return {action, {term, value, opinion}};
}
// The enum's number becomes the expression's value, and the marked positions are later asked for
// by that same number.
inline RuleBase::Instruction NavVote(FuzzyTerms::Navigation value, FuzzyTerms::Opinion opinion) {
    return Vote(RuleBase::Action::SetNavigationState, Term::Navigation, static_cast<std::int32_t>(value), opinion);
}

/// Timespan: Now up to 0.5 s, Short to 3 s, Long to 8 s, VeryLong beyond. Distance: quarters of
/// the normalised squared distance. Opinions: the usual -1 ... 1 scale.
inline BotPrograms TestPrograms() {
    using namespace FuzzyTerms;
    auto timespan = std::make_shared<BotTimespanProgram>();
    timespan->definitions = {{Timespan::Now, true, 0.0f, false, 0.5f},
                             {Timespan::Short, false, 0.5f, false, 3.0f},
                             {Timespan::Long, false, 3.0f, false, 8.0f},
                             {Timespan::VeryLong, false, 8.0f, true, 0.0f}};
    auto distance = std::make_shared<BotDistanceProgram>();
    // The input is squared, so these are not quarters of the view radius: with a radius of 10, an
    // object 5 away gives 25 / 100 = 0.25 and already sits where VeryNear ends.
    distance->definitions = {{Distance::VeryNear, 0.0f, 0.25f},
                             {Distance::Near, 0.25f, 0.5f},
                             {Distance::Far, 0.5f, 0.75f},
                             {Distance::VeryFar, 0.75f, 1.0f}};
    auto opinion = std::make_shared<BotOpinionProgram>();
    // The ranges leave gaps, for example between -0.2 and 0.1, and the two absolute opinions are
    // single points.
    opinion->definitions = {{Opinion::AbsoluteNo, -1.0f, -1.0f}, {Opinion::StrongNo, -0.9f, -0.7f},
                            {Opinion::WeakNo, -0.4f, -0.2f},     {Opinion::Maybe, 0.1f, 0.3f},
                            {Opinion::WeakYes, 0.4f, 0.6f},      {Opinion::StrongYes, 0.7f, 0.9f},
                            {Opinion::AbsoluteYes, 1.0f, 1.0f}};
    BotPrograms programs;
    programs.timespanProgram = timespan;
    programs.distanceProgram = distance;
    programs.opinionProgram = opinion;
    return programs;
}

// Both points start out equal. A test of a large body has to move closestPoint itself afterwards.
inline Sighting Seen(std::uint32_t id, EyeSubjectKind kind, int mass, engine::Vector3 position,
                     bool isConsumer = false) {
    Sighting s;
    s.collider = FakeCollider(id);
    s.subject = {kind, mass, isConsumer};
    s.position = position;
    s.closestPoint = position;
    return s;
}

}  // namespace bots_test
