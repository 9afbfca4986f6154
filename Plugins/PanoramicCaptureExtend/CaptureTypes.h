#pragma once

#include "Platform/Core/Reflection.h"

#include <cstdint>

// Where one capture render target is in its work.
enum class ECaptureState : std::uint8_t { Initilize, Warmup, Renderering, Renderered, Captured, Finished };

// A face of a cube map; CubeFace_MAX stands for a whole picture. The names do not follow the world's axes: see the
// face table of the panorama's generator.
enum class ECubeFaceEx : std::int8_t {
    CubeFace_PosX,
    CubeFace_NegX,
    CubeFace_PosY,
    CubeFace_NegY,
    CubeFace_PosZ,
    CubeFace_NegZ,
    CubeFace_MAX
};

// The face that a capture render target saves is named from the same list.
BOOST_DESCRIBE_ENUM(ECubeFaceEx, CubeFace_PosX, CubeFace_NegX, CubeFace_PosY, CubeFace_NegY, CubeFace_PosZ,
                    CubeFace_NegZ, CubeFace_MAX)

using ECaptureCubeFace = ECubeFaceEx;

// The numbers are stored in settings and passed by scripts.
enum class EImageFormatEx : std::uint8_t { Invalid, PNG, JPEG, GrayscaleJPEG, BMP, ICO, EXR, ICNS, TGA, WebP };
BOOST_DESCRIBE_ENUM(EImageFormatEx, Invalid, PNG, JPEG, GrayscaleJPEG, BMP, ICO, EXR, ICNS, TGA, WebP)
