#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// The engine's own error, raised by the storage layer (a failed write, a stored value that
// does not decode to what the caller asked for). Its message is meant for the log.
class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
