#pragma once

#include <string>

#include "engine/core/Texture.h"

namespace nettest {

// A width x height picture whose every pixel differs from its neighbours, so a decoder that
// swaps channels, rows or columns is caught.
engine::Texture Gradient(int width, int height);
std::string EncodePng(const engine::Texture& texture);
std::string EncodeGrayPng(int width, int height, unsigned char level);
std::string EncodeJpeg(const engine::Texture& texture);

} // namespace nettest
