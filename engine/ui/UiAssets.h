#pragma once

#include <memory>
#include <string>

#include "engine/core/Texture.h"

namespace engine {

// Where scene files find the fonts and pictures they name. A relative path is taken from the
// assets folder ("assets" under the working folder unless the program says otherwise).
class UiAssets {
public:
    static void SetFolder(std::string folder);
    static const std::string& Folder();
    static std::string Resolve(const std::string& path);

    // A PNG picture; nullptr, with an error in the log, when it cannot be read.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);
    // A scene's PNG picture with its frame, decoded once for every object that shows the same
    // file with the same frame while any of them lives (the RA scene shows each target's
    // picture it also tracks). A file changed since is read again.
    static std::shared_ptr<const Texture> Picture(const std::string& path, const TextureBorder& border);
};

} // namespace engine
