#pragma once
#include <stdexcept>
#include <string>

/// A rule or program uses a value the engine cannot interpret (an undefined fuzzy Boolean or
/// comparison). The decision check in progress is abandoned.
class InvalidOperationError : public std::logic_error {
public:
    explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};
