#pragma once
// Reading fuzzy terms from the bots' JSON data: a term is written either as its number or as its
// member name ("Near"), so designers can read their rules. A name that is not a member is a load
// error naming the file and field; a number is taken as it is (an undefined one fails when used).
#include "bots/fuzzy_terms.h"
#include "engine/assets/config_reader.h"

#include <cstdint>

namespace bots_detail {

void ReadTermValue(const engine::ConfigReader& r, const char* field, const FuzzyTerms::EnumInfo* info,
                   std::int32_t& value);

template <class E>
void ReadTerm(const engine::ConfigReader& r, const char* field, E& value) {
    auto raw = static_cast<std::int32_t>(value);
    ReadTermValue(r, field, &FuzzyTerms::InfoOf<E>(), raw);
    value = static_cast<E>(raw);
}

}  // namespace bots_detail
