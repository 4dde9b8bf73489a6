#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/DeviceProfile.h"

// The two phones every screenshot is taken on: the 1080 x 1920 reference and a taller one with a
// notch, where the canvases scale and the header moves down.
//
//   INSTANTIATE_TEST_SUITE_P(Perfiles, MisCapturas, PerfilesDeCaptura(), NombreDePerfil);
inline auto PerfilesDeCaptura() {
    return ::testing::Values(engine::DeviceProfile::Plain1080x1920(), engine::DeviceProfile::Notch1080x2400());
}

// The profile's name as a test name ("notch_1080x2400").
inline std::string NombreDePerfil(const ::testing::TestParamInfo<engine::DeviceProfile>& info) {
    std::string nombre = info.param.name;
    for (char& c : nombre)
        if (c == '-') c = '_';
    return nombre;
}
