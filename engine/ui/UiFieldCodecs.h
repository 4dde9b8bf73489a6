#pragma once

// How scene files write the UI's values, for the binding table:
//   Vector2      [x, y]
//   Color        [r, g, b] or [r, g, b, a] (0..1), or "#RRGGBB" / "#RRGGBBAA"
//   Padding      [left, right, top, bottom] or {"left": .., "right": .., "top": .., "bottom": ..}
//   ColorBlock   {"normalColor": .., "pressedColor": .., "disabledColor": .., "colorMultiplier": ..}
//   enums        their number, as every enum of the binding table: Alignment 0 TopLeft, 1 TopCenter,
//                2 TopRight, 3 MiddleLeft, 4 MiddleCenter, 5 MiddleRight, 6 BottomLeft,
//                7 BottomCenter, 8 BottomRight; FontStyle the sum of 1 Bold, 2 Italic, 4 UpperCase;
//                the others in the order their enum lists them; a number outside the enum is a
//                wrong shape (numbers: one a float cannot hold is too)
//   Font         a family name ("DejaVu Sans"), or a .ttf / .otf file under the assets folder; null: none
//   Texture      a .png file under the assets folder, or {"file": "frame.png", "border": 24} with
//                the frame a sliced image keeps, in texture pixels (one count, or [left, right,
//                top, bottom]); null: none
//   DropdownOption  "text" or {"text": .., "image": "file.png"}

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/Texture.h"
#include "engine/ui/Color.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/DropdownOption.h"
#include "engine/ui/Font.h"
#include "engine/ui/Padding.h"
#include "engine/ui/Vector2.h"

namespace engine {

// Values that are copied as they are when a template is instantiated.
template <class V>
struct PlainCopy {
    static V Copy(const V& v, const CloneContext&) { return v; }
};

template <>
struct FieldCodec<Vector2> : PlainCopy<Vector2> {
    static bool Read(const nlohmann::json& j, Vector2& out, SceneReadContext&);
};

template <>
struct FieldCodec<Color> : PlainCopy<Color> {
    static bool Read(const nlohmann::json& j, Color& out, SceneReadContext&);
};

template <>
struct FieldCodec<Padding> : PlainCopy<Padding> {
    static bool Read(const nlohmann::json& j, Padding& out, SceneReadContext&);
};

template <>
struct FieldCodec<ColorBlock> : PlainCopy<ColorBlock> {
    static bool Read(const nlohmann::json& j, ColorBlock& out, SceneReadContext&);
};

// Fonts and pictures are shared assets: a copy points at the same one.
template <>
struct FieldCodec<std::shared_ptr<const Font>> : PlainCopy<std::shared_ptr<const Font>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<const Font>& out, SceneReadContext&);
};

template <>
struct FieldCodec<std::shared_ptr<const Texture>> : PlainCopy<std::shared_ptr<const Texture>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<const Texture>& out, SceneReadContext&);
};

template <>
struct FieldCodec<DropdownOption> : PlainCopy<DropdownOption> {
    static bool Read(const nlohmann::json& j, DropdownOption& out, SceneReadContext&);
};

} // namespace engine
