/*
 * Turns layout JSON into game objects in two passes. buildNode first creates the tree, expanding
 * templates and queuing each component's properties; buildMany then loads the queue, when the
 * objects of the whole build exist. The queue points into the JSON, so documents and templates
 * must stay alive until it is done. Each object also remembers its document and node, from which
 * instantiate builds a copy before copyState lays the original's present state over it.
 */
#include "engine/resources/LayoutBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace engine {

namespace {

using nlohmann::json;

// The component is held by Ref because loading one component's properties may remove another
// before its turn; buildMany tests for that.
struct Pending {
    Ref<Component> component;
    const json* props;
};

// Templates met while building: their nodes' properties are applied after the whole tree
// exists, so the templates must outlive the build.
using HeldTemplates = std::vector<std::shared_ptr<Template>>;

// Components read layout numbers as int or float, and converting a number beyond their range
// is undefined behaviour: no screen needs more than this, so larger numbers are clamped.
constexpr double NUMBER_LIMIT = 2147483520.0;

// Searches nested arrays and objects too. A whole number such as 3000000000 is stored as unsigned
// and compared as such, since reading it as a 32-bit int would not keep its value.
bool hasHugeNumber(const json& j) {
    if (j.is_number_float()) return std::fabs(j.get<double>()) > NUMBER_LIMIT;
    if (j.is_number_integer() || j.is_number_unsigned())
        return j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(INT32_MAX)
                                      : j.get<int64_t>() > INT32_MAX || j.get<int64_t>() < INT32_MIN;
    if (j.is_structured())
        for (const auto& item : j)
            if (hasHugeNumber(item)) return true;
    return false;
}

// Rebuilds the value with its numbers as doubles, so 3000000000 becomes 2147483520.0; texts,
// booleans and nulls are copied unchanged.
json clamped(const json& j) {
    if (j.is_number()) return std::clamp(j.get<double>(), -NUMBER_LIMIT, NUMBER_LIMIT);
    if (j.is_array()) {
        json out = json::array();
        for (const auto& item : j) out.push_back(clamped(item));
        return out;
    }
    if (j.is_object()) {
        json out = json::object();
        for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = clamped(it.value());
        return out;
    }
    return j;
}

// The limit is 2^31 - 128, the largest float below 2^31, so the result can still be cast to int.
// INT32_MAX itself would round up to 2147483648 as a float.
float readNumber(const json& j) { return float(std::clamp(j.get<double>(), -NUMBER_LIMIT, NUMBER_LIMIT)); }

// Entries that are missing or not numbers keep the fallback: [5] read as a scale gives (5, 1, 1).
Vec3 readVec3(const json& j, Vec3 fallback) {
    if (!j.is_array()) return fallback;
    Vec3 v = fallback;
    if (j.size() > 0 && j[0].is_number()) v.x = readNumber(j[0]);
    if (j.size() > 1 && j[1].is_number()) v.y = readNumber(j[1]);
    if (j.size() > 2 && j[2].is_number()) v.z = readNumber(j[2]);
    return v;
}

using Document = std::shared_ptr<const json>;

// What one build collects on its way down the tree.
struct Build {
    std::vector<Pending> pending;
    HeldTemplates held;
    std::vector<std::string> templatePath;  // the templates being expanded, outermost first
    // Counts created objects over the whole build, templates included, against MAX_OBJECTS.
    size_t objects = 0;
    // Set once the limit is reported, so the remaining nodes are skipped without repeating the
    // error.
    bool cut = false;
};

// A layout that expands into more than this (templates inside templates) is not a real screen.
constexpr size_t MAX_OBJECTS = 100000;

// The node's text member, or `fallback` (with a warning) when it is there but not a text.
std::string textOr(const json& node, const char* key, const std::string& fallback) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    Log::warning(std::string("Layout node: \"") + key + "\" is not a text; \"" + fallback + "\" used");
    return fallback;
}

// Builds one node and its subtree, returning null when the node is skipped. A template is expanded
// first and the node's own members are then applied over the object it gave. Component properties
// are only queued here. The node must lie inside `doc`, because its address is kept.
GameObject* buildNode(const Document& doc, const json& node, GameObject* parent, Build& build, int depth) {
    if (!node.is_object()) {
        Log::warning("Layout node is not an object; skipped");
        return nullptr;
    }
    // Expanding a template adds a level just as a child does, so chains of templates are bounded
    // as well.
    if (depth > 64) {
        Log::error("Layout nests deeper than 64 levels; the rest is skipped");
        return nullptr;
    }
    if (build.objects >= MAX_OBJECTS) {
        if (!build.cut) Log::error("Layout builds more than " + std::to_string(MAX_OBJECTS) + " objects; the rest is skipped");
        build.cut = true;
        return nullptr;
    }
    GameObject* object = nullptr;
    if (auto t = node.find("template"); t != node.end() && t->is_string()) {
        const std::string& path = t->get_ref<const std::string&>();
        // Only the chain being expanded is searched: A inside B inside A is refused, while two
        // siblings may both use A. A refused or unloadable template still leaves a plain object,
        // created below.
        if (std::find(build.templatePath.begin(), build.templatePath.end(), path) != build.templatePath.end()) {
            Log::error("Template '" + path + "' includes itself; the inner copy is skipped");
        } else if (auto tmpl = Resources::loadTemplate(path)) {
            // Must be held before the expansion queues pointers into the template's JSON.
            build.held.push_back(tmpl);
            build.templatePath.push_back(path);
            object = buildNode(tmpl->document(), tmpl->json(), parent, build, depth + 1);
            // Removed before this node's own children are built, so they may use the same template
            // again.
            build.templatePath.pop_back();
        }
    }
    std::string name = textOr(node, "name", object ? object->name() : std::string("GameObject"));
    if (!object) {
        object = World::get().createObject(name, parent);
        ++build.objects;
    } else {
        object->setName(name);
    }
    // Replaces the source set while expanding a template, so a later copy is built from this outer
    // node with its overrides.
    object->setLayoutSource({doc, &node});

    if (node.contains("tag")) object->setTag(textOr(node, "tag", "Untagged"));
    if (auto l = node.find("layer"); l != node.end()) {
        if (l->is_number())
            object->setLayer(int(std::clamp(l->get<double>(), -NUMBER_LIMIT, NUMBER_LIMIT)));
        else
            Log::warning("Layout node '" + name + "': \"layer\" is not a whole number; layer 0 kept");
    }
    if (auto t = node.find("transform"); t != node.end() && t->is_object()) {
        Transform& tr = object->transform();
        // A key that is present replaces the whole vector: [5] over a template's position (1, 2,
        // 3) gives (5, 0, 0). Without the key the template's value stays.
        if (t->contains("position")) tr.setLocalPosition(readVec3((*t)["position"], {}));
        if (t->contains("rotation")) tr.setLocalEulerAngles(readVec3((*t)["rotation"], {}));
        if (t->contains("scale")) tr.setLocalScale(readVec3((*t)["scale"], {1, 1, 1}));
    }
    if (auto r = node.find("rect"); r != node.end() && r->is_object()) {
        // Queued ahead of the node's other components, so the rect values are loaded before
        // theirs. Whatever a template queued comes earlier still.
        if (Component* c = ComponentRegistry::create("RectTransform", *object)) build.pending.push_back({Ref<Component>(c), &*r});
    }
    if (auto cs = node.find("components"); cs != node.end() && cs->is_array()) {
        for (const json& c : *cs) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Log::warning("Layout component without a type in '" + object->name() + "'; skipped");
                continue;
            }
            if (Component* made = ComponentRegistry::create(c["type"].get<std::string>(), *object))
                build.pending.push_back({Ref<Component>(made), &c});
        }
    }
    // These children come on top of those the template made.
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
        for (const json& child : *ch) buildNode(doc, child, object, build, depth + 1);
    if (node.contains("active") && node["active"].is_boolean()) object->setActive(node["active"].get<bool>());
    return object;
}

// Returns the roots in node order, leaving out skipped nodes, so positions may not match the input
// list.
std::vector<Ref<GameObject>> buildMany(const Document& doc, const std::vector<const json*>& nodes, Ref<GameObject> parent) {
    World& world = World::get();
    Build build;
    std::vector<GameObject*> roots;
    world.beginBuild();
    for (const json* n : nodes)
        if (GameObject* o = buildNode(doc, *n, parent.get(), build, 0)) roots.push_back(o);
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    LoadContext context(refs);
    for (auto& p : build.pending) {
        if (!p.component) continue;
        // Caught per component, so bad properties cost one component and the loop still reaches
        // endBuild. Values read before the exception stay.
        try {
            if (hasHugeNumber(*p.props)) {
                Log::warning("Layout properties of '" + p.component->name() + "' hold a number beyond " +
                             std::to_string(int64_t(NUMBER_LIMIT)) + "; it is clamped");
                // The clamped copy lives only for this call.
                p.component->loadProperties(clamped(*p.props), context);
            } else {
                p.component->loadProperties(*p.props, context);
            }
        } catch (const std::exception& e) {
            Log::warning(std::string("Layout properties of '") + p.component->name() + "' not applied: " + e.what());
        }
    }
    // Closes beginBuild only after the properties are loaded.
    world.endBuild(roots);
    return refs;
}


// Gives the copy the state of the original, pairing children that came from the same nodes.
void copyState(const GameObject& from, GameObject& to) {
    to.setName(from.name());
    to.setTag(from.tag());
    to.setLayer(from.layer());
    to.transform().setLocalPosition(from.transform().localPosition());
    to.transform().setLocalEulerAngles(from.transform().localEulerAngles());
    to.transform().setLocalScale(from.transform().localScale());
    // Both lists are walked once, in order. With originals A, X, B, where X was added by code, and
    // copies A, B, the second copy passes over X and pairs with B. Nodes are compared by address,
    // which relies on instantiate building from the original's own document.
    auto originals = from.children();
    auto copies = to.children();
    size_t next = 0;
    for (auto& copy : copies) {
        while (next < originals.size() && originals[next]->layoutSource().node != copy->layoutSource().node) ++next;
        if (next == originals.size()) break;
        copyState(*originals[next++], *copy);
    }
    to.setActive(from.activeSelf());
}

}  // namespace

// `node` has to be a part of `document`, which keeps it alive for as long as the objects refer to
// it. A skipped node gives an empty Ref.
Ref<GameObject> LayoutBuilder::build(Document document, const json& node, Ref<GameObject> parent) {
    auto built = buildMany(document, {&node}, parent);
    return built.empty() ? Ref<GameObject>() : built.front();
}

std::vector<Ref<GameObject>> LayoutBuilder::buildAll(Document document, const json& nodes, Ref<GameObject> parent) {
    std::vector<const json*> list;
    // Anything but an array builds nothing and returns an empty list.
    if (nodes.is_array())
        for (const json& n : nodes) list.push_back(&n);
    return buildMany(document, list, parent);
}

Ref<GameObject> LayoutBuilder::build(const json& node, Ref<GameObject> parent) {
    // The objects keep pointers to their nodes, so the JSON is copied into a shared document; the
    // caller's may then go away.
    auto doc = std::make_shared<const json>(node);
    return build(doc, *doc, parent);
}

std::vector<Ref<GameObject>> LayoutBuilder::buildAll(const json& nodes, Ref<GameObject> parent) {
    auto doc = std::make_shared<const json>(nodes);
    return buildAll(doc, *doc, parent);
}

Ref<GameObject> LayoutBuilder::instantiate(Ref<GameObject> original, Ref<GameObject> parent) {
    if (!original) return {};
    const auto& source = original->layoutSource();
    if (!source.node) {
        Log::warning("'" + original->name() + "' was made by code, not from a layout; copied as an empty object");
        auto copy = GameObject::create(original->name(), parent);
        // The new object has no children to pair, so the original's children and components are
        // not carried over.
        copyState(*original, *copy);
        return copy;
    }
    auto copy = build(source.document, *source.node, parent);
    // Carries over name, tag, layer, transform and active state; component values come afresh from
    // the layout, not from the original's present ones.
    if (copy) copyState(*original, *copy);
    return copy;
}

}  // namespace engine
