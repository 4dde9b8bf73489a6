/*
 * Reads UI field values from scene JSON: vectors, colours, paddings, fonts, pictures and dropdown
 * options. Each Read checks the JSON's shape, builds its result in a local and assigns out at the
 * end, so a false return leaves the caller's value as it was. The larger codecs reuse the smaller
 * ones, as dropdown options do for their image, and pictures go through UiAssets to share decoded
 * files.
 */
#include "engine/ui/UiFieldCodecs.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/ui/UiAssets.h"

namespace engine {
namespace {

using Json = nlohmann::json;

bool Number(const Json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char first.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool HexColor(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give three passes and leave alpha at 1; nine give four. "#FF8000" reads as
    // 1, about 0.502 and 0.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool HasExtension(const std::string& path, std::initializer_list<std::string_view> extensions) {
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // Only the path is lowered, so the extensions passed in must be lower case already.
    return std::any_of(extensions.begin(), extensions.end(), [&](std::string_view e) { return lower.ends_with(e); });
}

bool Pixels(const Json& j, int& out) {
    // Accepts 0 to 65536 inclusive. The range is checked on 64 bits before narrowing, so a huge
    // number cannot wrap into a valid int.
    if (!j.is_number_integer() || j.get<int64_t>() < 0 || j.get<int64_t>() > 1 << 16) return false;
    out = j.get<int>();
    return true;
}

// One count for every edge, or [left, right, top, bottom] as paddings are written.
bool Border(const Json& j, TextureBorder& out) {
    TextureBorder b;
    // A single 12 sets all four edges to 12. Pixels leaves its target alone on failure, so falling
    // through to the array form is harmless.
    if (Pixels(j, b.left)) {
        b.right = b.top = b.bottom = b.left;
    } else if (!j.is_array() || j.size() != 4 || !Pixels(j[0], b.left) || !Pixels(j[1], b.right) ||
               !Pixels(j[2], b.top) || !Pixels(j[3], b.bottom)) {
        return false;
    }
    out = b;
    return true;
}

} // namespace

bool FieldCodec<Vector2>::Read(const Json& j, Vector2& out, SceneReadContext&) {
    Vector2 v;
    if (!j.is_array() || j.size() != 2 || !Number(j[0], v.x) || !Number(j[1], v.y)) return false;
    out = v;
    return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, SceneReadContext&) {
    if (j.is_string()) return HexColor(j.get<std::string>(), out);
    // With three numbers, alpha keeps the value a new Color starts with.
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    Color c;
    if (!Number(j[0], c.r) || !Number(j[1], c.g) || !Number(j[2], c.b)) return false;
    if (j.size() == 4 && !Number(j[3], c.a)) return false;
    out = c;
    return true;
}

bool FieldCodec<Padding>::Read(const Json& j, Padding& out, SceneReadContext&) {
    Padding p;
    // An array must give all four sides as left, right, top, bottom, while an object may name just
    // some of them.
    if (j.is_array()) {
        if (j.size() != 4 || !Number(j[0], p.left) || !Number(j[1], p.right) || !Number(j[2], p.top) ||
            !Number(j[3], p.bottom))
            return false;
    } else if (j.is_object()) {
        // Sides not named keep the defaults of a new Padding, not what out held before. The
        // contains check must come first, because indexing a const object with an absent key is
        // undefined.
        for (auto [key, field] : {std::pair{"left", &p.left}, {"right", &p.right}, {"top", &p.top}, {"bottom", &p.bottom}})
            if (j.contains(key) && !Number(j[key], *field)) return false;
    } else {
        return false;
    }
    out = p;
    return true;
}

bool FieldCodec<ColorBlock>::Read(const Json& j, ColorBlock& out, SceneReadContext& ctx) {
    if (!j.is_object()) return false;
    // Starts from the current block, so a scene that gives only "pressedColor" keeps the other
    // colours and the multiplier. Working on a copy means a bad later key does not leave half the
    // block changed.
    ColorBlock block = out;
    for (auto [key, field] : {std::pair{"normalColor", &block.normalColor},
                              {"pressedColor", &block.pressedColor},
                              {"disabledColor", &block.disabledColor}})
        if (j.contains(key) && !FieldCodec<Color>::Read(j[key], *field, ctx)) return false;
    if (j.contains("colorMultiplier") && !Number(j["colorMultiplier"], block.colorMultiplier)) return false;
    out = block;
    return true;
}

bool FieldCodec<std::shared_ptr<const Font>>::Read(const Json& j, std::shared_ptr<const Font>& out,
                                                    SceneReadContext&) {
    // Null is a valid value that clears the font, unlike an empty string, which is refused below.
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string() || j.get<std::string>().empty()) return false;
    const std::string name = j.get<std::string>();
    // A name without a font file extension is taken as a family name and not looked up here, so an
    // unknown family is not reported as a failure at this point.
    if (!HasExtension(name, {".ttf", ".otf", ".ttc"})) {
        out = std::make_shared<const Font>(name);
        return true;
    }
    auto font = Font::FromFile(UiAssets::Resolve(name));
    if (!font) return false;
    out = std::move(font);
    return true;
}

bool FieldCodec<std::shared_ptr<const Texture>>::Read(const Json& j, std::shared_ptr<const Texture>& out,
                                                       SceneReadContext&) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    // Takes either a plain path or an object with "file" and an optional "border". An object
    // without "file" leaves this referring to the object itself, and the next check rejects it.
    const Json& file = j.is_object() && j.contains("file") ? j["file"] : j;
    TextureBorder border;
    if (j.is_object() && (!j.contains("file") || (j.contains("border") && !Border(j["border"], border))))
        return false;
    // The type is tested before get, which would throw on anything but a string.
    if (!file.is_string() || !HasExtension(file.get<std::string>(), {".png"})) return false;
    // The border is passed along because pictures are shared per file and border; a plain path
    // uses a default TextureBorder.
    auto texture = UiAssets::Picture(UiAssets::Resolve(file.get<std::string>()), border);
    if (!texture) return false;
    out = std::move(texture);
    return true;
}

bool FieldCodec<DropdownOption>::Read(const Json& j, DropdownOption& out, SceneReadContext& ctx) {
    // A bare string is short for an option with text and no image.
    if (j.is_string()) {
        out = {j.get<std::string>(), nullptr};
        return true;
    }
    if (!j.is_object() || !j.contains("text") || !j["text"].is_string()) return false;
    DropdownOption option{j["text"].get<std::string>(), nullptr};
    // The picture codec accepts null, so "image": null means no image, while a picture that cannot
    // be loaded fails the whole option.
    if (j.contains("image") && !FieldCodec<std::shared_ptr<const Texture>>::Read(j["image"], option.image, ctx))
        return false;
    out = std::move(option);
    return true;
}

} // namespace engine
