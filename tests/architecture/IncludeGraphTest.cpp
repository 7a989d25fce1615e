// No include circles in engine/ and game/. A class is its header and its source together, so
// "A.cpp includes B.h and B.cpp includes A.h" is a circle although no header includes itself.
// The game's folders also keep their layer order: a folder includes itself and earlier ones.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

// A folder's position is its layer, from core at 0 to scenes at 7. So economy (3) may include save
// (1) but not shell (6).
const std::vector<std::string> GameOrder = {"core",        "save",         "content", "economy",
                                            "progression", "collectibles", "shell",   "scenes"};

// A scrolling list is a part of its view and works on that view's rectangles: the one circle
// kept on purpose.
const std::set<std::string> KeptCircle = {"engine/ui/ScrollView", "engine/ui/View",
                                          "engine/ui/ViewLayout"};

// Maps each unit, a path without its extension, to the units it includes. A header and its source
// share one entry: both files of game/shell/UIController add to the same set, which then holds
// engine/runtime/Component among others.
Graph Includes() {
    const fs::path root = ERAFORGE_SOURCE_DIR;
    // Matches only quoted includes under engine/ or game/, so system and library headers stay out.
    // Group 1 is the path without its extension, the same form as the graph's keys.
    const std::regex include(R"(^\s*#\s*include\s+"((engine|game)/[^"]+)\.(h|cpp)\")");
    Graph graph;
    for (const char* top : {"engine", "game"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const fs::path& file = entry.path();
            if (file.extension() != ".h" && file.extension() != ".cpp") {
                continue;
            }
            const std::string unit = fs::relative(file, root).replace_extension().generic_string();
            // Taking the reference creates the entry, so a unit that includes nothing is still a
            // node and counts towards the graph's size.
            std::set<std::string>& targets = graph[unit];
            std::ifstream in(file);
            std::smatch match;
            for (std::string line; std::getline(in, line);) {
                // A source including its own header is no edge, otherwise nearly each class would
                // point at itself.
                if (std::regex_search(line, match, include) && match[1] != unit) {
                    targets.insert(match[1]);
                }
            }
        }
    }
    return graph;
}

// Strongly connected components of more than one node (Tarjan's algorithm).
class Circles {
  public:
    explicit Circles(const Graph& graph) : graph(graph) {
        // One walk reaches only what its start includes, directly or not, so each unit not yet
        // numbered starts another.
        for (const auto& [node, targets] : graph) {
            if (!index.contains(node)) {
                Visit(node);
            }
        }
    }
    std::vector<std::set<std::string>> found;

  private:
    // index is the order of the visit; low is the smallest index known to be reachable among units
    // still on the stack. For A -> B -> A, A gets 0 and B gets 1. B finds A on the stack and
    // lowers its low to 0, then A, whose low equals its index, pops both as one circle.
    void Visit(const std::string& node) {
        index[node] = low[node] = next++;
        stack.push_back(node);
        onStack.insert(node);
        const auto targets = graph.find(node);
        if (targets != graph.end()) {
            for (const std::string& child : targets->second) {
                if (!index.contains(child)) {
                    Visit(child);
                    low[node] = std::min(low[node], low[child]);
                } else if (onStack.contains(child)) {
                    // A child already off the stack belongs to a finished component and cannot
                    // lead back here, so it must not lower the value.
                    low[node] = std::min(low[node], index[child]);
                }
            }
        }
        // An earlier unit can be reached from here, so this one stays on the stack for that unit
        // to pop.
        if (low[node] != index[node]) {
            return;
        }
        std::set<std::string> component;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            component.insert(member);
        } while (member != node);
        // A unit alone is no circle, as includes of itself were left out of the graph.
        if (component.size() > 1) {
            found.push_back(component);
        }
    }

    const Graph& graph;
    std::map<std::string, int> index;
    std::map<std::string, int> low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    int next = 0;
};

// Cuts at the second slash: "game/shell/UIController" gives "game/shell".
std::string Folder(const std::string& unit) {
    const auto first = unit.find('/');
    return unit.substr(0, unit.find('/', first + 1));
}

// Drops the part up to the slash, so "game/economy" gives 3. A folder missing from the list gives
// -1, below core, and may then include no listed folder.
int Layer(const std::string& folder) {
    const auto found = std::ranges::find(GameOrder, folder.substr(folder.find('/') + 1));
    return found == GameOrder.end() ? -1 : static_cast<int>(found - GameOrder.begin());
}

std::string Joined(const std::set<std::string>& units) {
    std::string text;
    for (const std::string& unit : units) {
        text += (text.empty() ? "" : " <-> ") + unit;
    }
    return text;
}

TEST(IncludeGraphTest, NoClassIncludesItselfThroughOthers) {
    const Graph graph = Includes();
    // A wrong source folder could give a small or empty graph, which would pass without checking
    // anything.
    ASSERT_GT(graph.size(), 100u); // the sources were found
    for (const std::set<std::string>& circle : Circles(graph).found) {
        // Compares the whole set, so a fourth unit joining the kept circle is reported, and so is
        // a circle of just two of its three.
        if (circle != KeptCircle) {
            ADD_FAILURE() << "include circle: " << Joined(circle);
        }
    }
}

TEST(IncludeGraphTest, GameFoldersIncludeOnlyEarlierLayers) {
    for (const auto& [unit, targets] : Includes()) {
        if (!unit.starts_with("game/")) {
            continue;
        }
        const int layer = Layer(Folder(unit));
        for (const std::string& target : targets) {
            if (target.starts_with("game/")) {
                // Equal layers pass, since files of one folder may include each other. Includes
                // from engine/ have no layer and are skipped above.
                EXPECT_LE(Layer(Folder(target)), layer) << unit << " includes " << target;
            }
        }
    }
}

} // namespace
