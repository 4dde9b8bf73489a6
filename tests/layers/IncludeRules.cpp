#include "IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace layers {
namespace {

const std::map<std::string, std::set<std::string>> kForbidden = {
    {"engine", {"app", "desktop"}},
    {"app", {"desktop", "service"}},
    {"service", {"app", "engine"}},
    {"desktop", {}},
};

struct Include {
    int line;
    std::string written;
    fs::path reached;  // relative to the root; empty when it reaches nothing of the tree
};

bool IsSource(const fs::path& file) {
    static const std::set<std::string> kExtensions = {".h", ".hpp", ".cpp", ".cc", ".c", ".inl"};
    return kExtensions.count(file.extension().string()) > 0;
}

// Where an include leads, as the compiler looks: a quoted one beside its file first, then from
// the root (every target has the root on its include path). A quoted include of a file that does
// not exist still names the folder it was meant for.
fs::path Resolve(const fs::path& root, const fs::path& file, const std::string& written, bool quoted) {
    if (quoted) {
        const fs::path beside = (file.parent_path() / written).lexically_normal();
        if (fs::exists(beside)) return beside.lexically_relative(root);
    }
    if (fs::exists(root / written) || quoted) return fs::path(written).lexically_normal();
    return {};
}

std::vector<Include> IncludesOf(const fs::path& root, const fs::path& file) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    std::smatch m;
    for (int line = 1; std::getline(in, text); ++line)
        if (std::regex_search(text, m, kInclude))
            found.push_back({line, m[2], Resolve(root, file, m[2], m[1] == "\"")});
    return found;
}

std::string TopFolder(const fs::path& relative) {
    return relative.empty() ? "" : relative.begin()->string();
}

// Calls `visit` with every source file under root/<layer>, in a stable order.
void ForEachSource(const fs::path& root, const std::string& layer, const std::function<void(const fs::path&)>& visit) {
    if (!fs::is_directory(root / layer)) return;
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / layer))
        if (entry.is_regular_file() && IsSource(entry.path())) files.insert(entry.path());
    for (const fs::path& file : files) visit(file);
}

// The app folder a path relative to the root lies in, "." for app/ itself; none outside app/.
std::optional<std::string> AppFolder(const fs::path& relative) {
    auto part = relative.begin();
    if (part == relative.end() || *part != "app") return std::nullopt;
    ++part;
    if (part == relative.end()) return std::nullopt;
    const bool file = std::next(part) == relative.end();
    return file ? std::string(".") : part->string();
}

using Graph = std::map<std::string, std::set<std::string>>;

bool FindCycle(const Graph& graph, const std::string& node, std::map<std::string, int>& state,
               std::vector<std::string>& path) {
    state[node] = 1;  // on the path
    path.push_back(node);
    if (auto it = graph.find(node); it != graph.end())
        for (const std::string& next : it->second) {
            if (state[next] == 1) {
                path.erase(path.begin(), std::find(path.begin(), path.end(), next));
                path.push_back(next);
                return true;
            }
            if (state[next] == 0 && FindCycle(graph, next, state, path)) return true;
        }
    state[node] = 2;  // done, on no cycle
    path.pop_back();
    return false;
}

} // namespace

std::vector<Crossing> ForbiddenIncludes(const fs::path& root) {
    std::vector<Crossing> crossings;
    for (const auto& [layer, forbidden] : kForbidden)
        ForEachSource(root, layer, [&](const fs::path& file) {
            for (const Include& include : IncludesOf(root, file))
                if (const std::string reached = TopFolder(include.reached); forbidden.count(reached))
                    crossings.push_back({file.lexically_relative(root).string(), include.line, include.written, reached});
        });
    return crossings;
}

std::vector<std::string> AppFolderCycle(const fs::path& root) {
    Graph graph;
    ForEachSource(root, "app", [&](const fs::path& file) {
        const std::string from = *AppFolder(file.lexically_relative(root));
        for (const Include& include : IncludesOf(root, file))
            if (const auto to = AppFolder(include.reached); to && *to != from) graph[from].insert(*to);
    });
    std::map<std::string, int> state;
    for (const auto& [node, edges] : graph) {
        std::vector<std::string> path;
        if (state[node] == 0 && FindCycle(graph, node, state, path)) return path;
    }
    return {};
}

} // namespace layers
