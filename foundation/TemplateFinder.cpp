#include "foundation/TemplateFinder.h"

#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace {
// The entries of one resources folder. The game never changes its folder; a test that brings a
// folder of its own starts an empty list, so no entry of another folder leaks into it.
std::vector<TemplateFinder::Entry>& templates() {
    static std::vector<TemplateFinder::Entry> entries;
    static std::string folder;
    if (folder != engine::Resources::root().native()) {
        entries.clear();
        folder = engine::Resources::root().native();
    }
    return entries;
}
}  // namespace

std::shared_ptr<engine::Template> TemplateFinder::getTemplate(const std::string& path) {
    for (auto& e : templates())
        if (e.path == path) return e.template_;
    auto loaded = engine::Resources::loadTemplate(path);
    templates().push_back({path, loaded});
    return loaded;
}

const std::vector<TemplateFinder::Entry>& TemplateFinder::templateList() { return templates(); }
