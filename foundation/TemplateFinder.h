#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Template;
}

// Process-wide cache of templates by resources path. A missing path is cached as absent and
// never loaded again.
class TemplateFinder {
public:
    struct Entry {
        std::string path;
        std::shared_ptr<engine::Template> template_;
    };
    static std::shared_ptr<engine::Template> getTemplate(const std::string& path);
    static const std::vector<Entry>& templateList();
};
