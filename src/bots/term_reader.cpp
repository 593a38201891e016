/*
 * Turns one JSON field into a term's number: a string is looked up by name in the given
 * enumeration, and anything else is read as an integer with no membership check.
 */
#include "bots/term_reader.h"

#include <string>

namespace bots_detail {

void ReadTermValue(const engine::ConfigReader& r, const char* field, const FuzzyTerms::EnumInfo* info,
                   std::int32_t& value) {
    // An absent field leaves value untouched, so ReadTerm hands back the caller's default.
    if (!r.Has(field)) return;
    const std::string path = r.FieldPath(field);
    const nlohmann::json& node = r.node().at(field);
    if (node.is_string()) {
        const std::string name = node.get<std::string>();
        const FuzzyTerms::EnumMember* member = info ? info->FindByName(name) : nullptr;
        if (!member) {
            const std::string kind = info ? std::string(info->name) : std::string("term without enumeration");
            r.Fail(path, "'" + name + "' is not a member of " + kind);
        }
        value = member->value;
        return;
    }
    engine::ConfigReader child(node, r.file(), path);
    int raw = 0;
    child.Value(raw);
    value = raw;
}

}  // namespace bots_detail
