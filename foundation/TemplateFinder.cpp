/*
 * Hands out templates from a function-local static list searched by exact path; a miss loads and
 * appends, so a reference taken from templateList() sees later additions too.
 */
#include "foundation/TemplateFinder.h"

#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace {
std::vector<TemplateFinder::Entry>& templates() {
    static std::vector<TemplateFinder::Entry> entries;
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
