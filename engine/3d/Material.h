#pragma once
// One material record of a mesh model file, 172 bytes, exactly as stored.
// Colours are 16.16 R, G, B, A. Records stay writable inside the model's
// image: owners may edit one after load (the screen transition does).

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"

#include <cstddef>
#include <type_traits>

namespace bv {

struct Material {
    /// HashBuffer of bytes 4 to 171: records with equal content hashes are one
    /// look to the renderer.
    u32 contentHash;
    u32 nameHash;
    char name[32];
    Fixed ambient[4];
    Fixed diffuse[4];
    Fixed emission[4];
    Fixed specular[4];
    /// Stored, but never applied: materials always shine at 8.0.
    Fixed shininess;
    /// The ".tex" file without its extension; empty = untextured.
    char textureName[32];
    Fixed textureOffset[2];
    /// Degrees about z.
    Fixed textureRotation;
    Fixed textureScale[2];
    u8 unused160[2];
    u8 wrapS;  ///< non-zero: repeat; 0: clamp to edge
    u8 wrapT;
    u8 decal;
    u8 lit;  ///< lighting applies; the mesh carries normals
    u8 vertexColours;
    u8 alphaTest;
    u8 blend;
    u8 padding[3];

    /// The bytes the content hash covers.
    static constexpr u32 kHashedFrom = 4;
    static constexpr u32 kHashedSize = 168;
};
static_assert(sizeof(Material) == 172, "stored layout");
static_assert(std::is_standard_layout<Material>::value, "read in place");
static_assert(offsetof(Material, ambient) == 40, "stored layout");
static_assert(offsetof(Material, shininess) == 104, "stored layout");
static_assert(offsetof(Material, textureName) == 108, "stored layout");
static_assert(offsetof(Material, textureOffset) == 140, "stored layout");
static_assert(offsetof(Material, textureScale) == 152, "stored layout");
static_assert(offsetof(Material, wrapS) == 162, "stored layout");
static_assert(offsetof(Material, blend) == 168, "stored layout");

}  // namespace bv
