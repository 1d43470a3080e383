/*
 * Keeps one table from layout type names to the factories that build them, filled through add and
 * read by create.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Built on first use, so registrations made during static initialization find it ready whatever
// order the source files initialize in.
std::map<std::string, ComponentRegistry::Factory>& table() {
    static std::map<std::string, ComponentRegistry::Factory> t;
    return t;
}
}  // namespace

bool ComponentRegistry::add(const std::string& typeName, Factory factory) {
    // A repeated name replaces the earlier factory.
    table()[typeName] = std::move(factory);
    return true;
}

Component* ComponentRegistry::create(const std::string& typeName, GameObject& object) {
    auto it = table().find(typeName);
    if (it == table().end()) {
        Log::warning("Unknown component type in layout: " + typeName);
        return nullptr;
    }
    return it->second(object);
}

bool ComponentRegistry::has(const std::string& typeName) { return table().count(typeName) != 0; }

std::vector<std::string> ComponentRegistry::names() {
    std::vector<std::string> out;
    for (auto& [name, f] : table()) out.push_back(name);
    return out;
}

}  // namespace engine
