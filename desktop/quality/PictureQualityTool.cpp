// Prints how well each PNG picture of a folder will track as an image target, from 0 to 100,
// one line per picture in name order: "<score>\t<file>".
//
//   picture-quality <folder>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/ar/camera/PictureQuality.h"
#include "engine/ui/UiAssets.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 2 || !fs::is_directory(argv[1])) {
        std::fprintf(stderr, "uso: picture-quality <carpeta de imágenes PNG>\n");
        return 2;
    }
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(argv[1]))
        if (entry.is_regular_file() && entry.path().extension() == ".png") pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    int unreadable = 0;
    for (const fs::path& path : pictures) {
        const auto picture = engine::UiAssets::LoadPng(path.string());
        if (!picture) {
            ++unreadable;
            continue;
        }
        std::printf("%d\t%s\n", engine::PictureQuality::Score(*picture), path.filename().c_str());
    }
    return unreadable == 0 ? 0 : 1;
}
