#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

// The journal entries expected, written as a list of literals.
inline std::vector<std::string> steps(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

// A component that writes each life step it receives into a shared journal.
class JournalComponent : public engine::Component {
public:
    static inline std::vector<std::string> journal;
    std::string label = "c";

    JournalComponent() = default;
    // Labelled from the start, so that its awake is journalled under its own name.
    explicit JournalComponent(std::string name) : label(std::move(name)) {}

protected:
    void awake() override { journal.push_back(label + ".awake"); }
    void onEnable() override { journal.push_back(label + ".onEnable"); }
    void start() override { journal.push_back(label + ".start"); }
    void update() override { journal.push_back(label + ".update"); }
    void lateUpdate() override { journal.push_back(label + ".lateUpdate"); }
    void onDisable() override { journal.push_back(label + ".onDisable"); }
    void onDestroy() override { journal.push_back(label + ".onDestroy"); }
};

// A journal component that also runs `act` once, in its next update: changes made while the
// frame walks its components.
class ActingComponent : public JournalComponent {
public:
    using JournalComponent::JournalComponent;
    std::function<void()> act;

protected:
    void update() override {
        JournalComponent::update();
        if (auto run = std::exchange(act, nullptr)) run();
    }
};

// A plain component with no behaviour, for references and messages.
class PlainComponent : public engine::Component {};
