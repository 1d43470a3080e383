#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

// A component that writes each life step it receives into a shared journal.
class JournalComponent : public engine::Component {
public:
    static inline std::vector<std::string> journal;
    std::string label = "c";

protected:
    void awake() override { journal.push_back(label + ".awake"); }
    void onEnable() override { journal.push_back(label + ".onEnable"); }
    void start() override { journal.push_back(label + ".start"); }
    void update() override { journal.push_back(label + ".update"); }
    void lateUpdate() override { journal.push_back(label + ".lateUpdate"); }
    void onDisable() override { journal.push_back(label + ".onDisable"); }
    void onDestroy() override { journal.push_back(label + ".onDestroy"); }
};

// A plain component with no behaviour, for references and messages.
class PlainComponent : public engine::Component {};
