#pragma once
// What the model renderer needs of anything it culls and draws in 3D: its
// placement, visibility, culled flag and bounds.

#include "engine/3d/Transformable.h"
#include "engine/3d/Volume.h"
#include "engine/foundation/FixedPoint.h"

namespace bv {

class Animation3D {
public:
    virtual Transformable* GetTransformable() = 0;
    virtual const Transformable* GetTransformable() const = 0;
    virtual bool GetVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool GetCulled() const = 0;
    virtual void SetCulled(bool culled) = 0;
    /// Model-space box.
    virtual const Volume& GetBoundingVolume() const = 0;
    /// Radius of a sphere about the position that holds the box whatever the orientation.
    virtual Fixed GetBoundingRadius() const = 0;

    // Deleted through this base by whoever owns the object.
    virtual ~Animation3D() {}
};

}  // namespace bv
