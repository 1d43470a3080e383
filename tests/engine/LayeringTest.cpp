// The architecture, read from the sources: no include cycle between the engine's folders nor
// between the game's, and no game folder including a platform library's header (the build's
// include roots already refuse most of these; <AL/al.h> and <SDL2/SDL.h> live in the system
// folder and would not be).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path kSource = QUILLORY_SOURCE_DIR;

// The include lines of a file, without the directive and its delimiters.
std::vector<std::string> includes(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        auto at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, 8, "#include") != 0) continue;
        auto open = line.find_first_of("\"<", at + 8);
        if (open == std::string::npos) continue;
        auto close = line.find_first_of("\">", open + 1);
        if (close != std::string::npos) out.push_back(line.substr(open, close - open + 1));
    }
    return out;
}

std::vector<fs::path> sourcesBelow(const fs::path& dir) {
    std::vector<fs::path> out;
    if (!fs::is_directory(dir)) return out;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp")) out.push_back(e.path());
    return out;
}

// The game's top-level folders, each a library of its own.
const std::vector<std::string> kGameFolders = {"foundation", "master",    "data",   "audio", "sketch",
                                               "minigames",  "services",  "screenkit", "puzzle", "lobby",
                                               "bonus",      "tutorial",  "app"};
// Top-level folders with sources that are not the game: they may include anything.
// web/ holds the browser build's page, scripts and stand-ins for headers its toolchain lacks.
const std::set<std::string> kNotGame = {"engine", "tests", "tools", "bench", "web"};

using Graph = std::map<std::string, std::set<std::string>>;

// Edges between the folders of `root` (the source folder when empty): "core" -> {"resources"}
// when a file of core includes one of resources. Only includes of the listed folders count.
Graph folderGraph(const std::string& root, const std::vector<std::string>& folders) {
    Graph graph;
    const std::string prefix = "\"" + (root.empty() ? "" : root + "/");
    for (auto& folder : folders)
        for (auto& file : sourcesBelow(kSource / root / folder)) {
            graph[folder];
            for (auto& inc : includes(file)) {
                if (inc.rfind(prefix, 0) != 0) continue;
                auto target = inc.substr(prefix.size(), inc.find('/', prefix.size()) - prefix.size());
                if (target != folder && std::find(folders.begin(), folders.end(), target) != folders.end())
                    graph[folder].insert(target);
            }
        }
    return graph;
}

Graph engineGraph() {
    std::vector<std::string> folders;
    for (auto& e : fs::directory_iterator(kSource / "engine"))
        if (e.is_directory()) folders.push_back(e.path().filename().string());
    return folderGraph("engine", folders);
}

// One cycle of the graph as "a -> b -> a", or empty when there is none.
std::string findCycle(const Graph& graph) {
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string found;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        auto it = graph.find(node);
        if (it != graph.end())
            for (auto& next : it->second) {
                if (!found.empty()) break;
                if (state[next] == 1) {
                    for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p) found += *p + " -> ";
                    found += next;
                } else if (state[next] == 0) {
                    visit(next);
                }
            }
        path.pop_back();
        state[node] = 2;
    };
    for (auto& [node, _] : graph)
        if (found.empty() && state[node] == 0) visit(node);
    return found;
}

Graph gameGraph() { return folderGraph("", kGameFolders); }

}  // namespace

TEST(Layering, TheCycleFinderFindsACycleAndPassesALayering) {
    EXPECT_EQ(findCycle({{"core", {"resources"}}, {"resources", {"render"}}, {"render", {"core"}}}),
              "core -> resources -> render -> core");
    EXPECT_EQ(findCycle({{"ui", {"render", "core"}}, {"render", {"core"}}, {"core", {}}}), "");
}

TEST(Layering, EngineFoldersIncludeEachOtherOneWayOnly) {
    auto graph = engineGraph();
    ASSERT_TRUE(graph.count("ui")) << "the engine's sources were not found under " << kSource;
    EXPECT_EQ(findCycle(graph), "");
}

TEST(Layering, EveryGameFolderIsInTheLayering) {
    for (auto& e : fs::directory_iterator(kSource)) {
        auto name = e.path().filename().string();
        if (!e.is_directory() || name.front() == '.' || name.rfind("build", 0) == 0 || kNotGame.count(name)) continue;
        if (sourcesBelow(e.path()).empty()) continue;
        bool listed = std::find(kGameFolders.begin(), kGameFolders.end(), name) != kGameFolders.end();
        EXPECT_TRUE(listed) << name << "/ holds sources but is not in the game's layering";
    }
}

TEST(Layering, GameFoldersIncludeEachOtherOneWayOnly) {
    auto graph = gameGraph();
    for (auto& folder : kGameFolders) ASSERT_TRUE(fs::is_directory(kSource / folder)) << folder << " is not under " << kSource;
    ASSERT_TRUE(graph["puzzle"].count("screenkit")) << "the game's includes were not read";
    EXPECT_EQ(findCycle(graph), "");
}

// The screen kit and the services are what every screen stands on: they reach no screen folder.
TEST(Layering, TheScreenKitAndTheServicesReachNoScreen) {
    auto graph = gameGraph();
    for (const char* low : {"services", "screenkit"})
        for (const char* screen : {"puzzle", "lobby", "bonus", "tutorial"})
            EXPECT_FALSE(graph[low].count(screen)) << low << " includes " << screen;
    EXPECT_FALSE(graph["services"].count("screenkit"));
}

TEST(Layering, OnlyTheEngineSeesThePlatformLibraries) {
    const std::vector<std::string> forbidden = {"<SDL", "<AL/", "<curl/", "<imgui", "<sndfile", "\"imgui"};
    for (auto& folder : kGameFolders)
        for (auto& file : sourcesBelow(kSource / folder))
            for (auto& inc : includes(file))
                for (auto& prefix : forbidden)
                    EXPECT_NE(inc.rfind(prefix, 0), 0u) << fs::relative(file, kSource).string() << " includes " << inc;
}
