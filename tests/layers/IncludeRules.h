#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Reads the `#include` lines of the tree's sources, so a test can hold the layers to their
// directions: desktop → app → engine, and the service on its own.
namespace layers {

// One include that reaches a layer its file's layer may not depend on.
struct Crossing {
    std::string file;  // relative to the tree's root
    int line = 0;
    std::string included;  // as written
    std::string reached;   // the layer it reaches
};

// Every include in engine/, app/, desktop/ and service/ that crosses a forbidden layer:
// engine → app or desktop; app → desktop or service; service → app or engine.
std::vector<Crossing> ForbiddenIncludes(const std::filesystem::path& root);

// A cycle among the app's folders (app/<folder>/, "." for the files at app/ itself), an edge
// for every include from one folder into another: the folders in order, the first repeated at
// the end. Empty when every include between them points one way.
std::vector<std::string> AppFolderCycle(const std::filesystem::path& root);

} // namespace layers
