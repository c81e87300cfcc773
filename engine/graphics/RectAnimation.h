#pragma once
// An animation that draws a plain coloured rectangle centred on its position,
// filled or as an outline, straight through OpenGL ES (it never batches).
// Owned by whoever made it, drawn by the animation engine that lists it. The
// line width and the outline flag have no setters: owners write them.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/Animation.h"

namespace bv {

class RectAnimation : public Animation {
public:
    /// Black, opaque, filled, line width 3.0.
    RectAnimation(Fixed width, Fixed height);
    ~RectAnimation() override;

    void SetColor(const Vector3& color) { m_color = color; }
    void SetAlpha(const Fixed& alpha) { m_alpha = alpha; }
    void SetWidth(const Fixed& width) { m_width = width; }
    void SetHeight(const Fixed& height) { m_height = height; }
    /// Places the rectangle: (x, y) its centre, z the depth.
    void SetPosition(const Vector3& position) { m_position = position; }

    /// Half the width and height either side of the position, halved by an
    /// arithmetic shift (an odd raw size leaves the box a unit off centre).
    void CalculateBoundingBox();
    /// The box, then five outline or six filled-triangle vertices at depth z.
    void ConfigureVertices();
    /// Inside the box, edges included.
    bool ContainsPoint(const Vector2& point);

    /// Does nothing.
    void Update(u32 dt) override;
    /// Blended, in the colour and alpha; counts one draw (and two triangles
    /// when filled). Texturing and the vertex array are left as they are.
    void Draw() override;

    Fixed GetLeft() const { return m_left; }
    Fixed GetTop() const { return m_top; }
    Fixed GetRight() const { return m_right; }
    Fixed GetBottom() const { return m_bottom; }
    /// x, y, z of each vertex; five used for the outline, six when filled.
    const Fixed* GetVertices() const { return m_vertices; }

    Vector3 m_color;
    Fixed m_alpha;
    Fixed m_width;
    Fixed m_height;
    Fixed m_lineWidth;
    bool m_bOutline;

private:
    Fixed m_left;
    Fixed m_top;
    Fixed m_right;
    Fixed m_bottom;
    Fixed m_vertices[18];
};

}  // namespace bv
