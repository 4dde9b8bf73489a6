#pragma once

#include <memory>
#include <string>

namespace engine {

// A font asset: a family name, and the font file it came from when it was loaded from one.
// Texts share fonts; a text whose font is null uses the texts' default font.
class Font {
public:
    explicit Font(std::string family, std::string file = {}) : family_(std::move(family)), file_(std::move(file)) {}

    // DejaVu Sans, from Debian's fonts-dejavu-core.
    static std::shared_ptr<const Font> Default();
    // Makes the font in `path` (TrueType or OpenType) available to texts; nullptr, with an
    // error in the log, when the file holds no font.
    static std::shared_ptr<const Font> FromFile(const std::string& path);

    const std::string& Family() const { return family_; }
    const std::string& File() const { return file_; }

private:
    std::string family_;
    std::string file_;
};

} // namespace engine
