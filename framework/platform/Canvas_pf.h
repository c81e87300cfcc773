#pragma once
// Platform half of bvfw::Canvas: no handles of its own. Canvas_pf.cpp defines
// the one member that talks to the platform, Canvas::SaveToGallery.

namespace bvfw {

class Canvas_pf {
public:
    virtual ~Canvas_pf() {}

protected:
    Canvas_pf() {}
};

}  // namespace bvfw
