#pragma once
// A debugging mirror of GL state: capability flags and copies of the three
// matrix stacks as read back from GL. It changes no GL state and nothing in
// the title constructs it; it is built for inspecting a frame in a debugger.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"

#include <vector>

namespace bv {

/// One matrix as GL reports it: sixteen 16.16 values, column-major.
struct StateMatrix4x4 {
    Fixed m[16];
};

class GLState {
public:
    enum Flag : u32 {
        eAlphaTest,
        eBlend,
        eColorLogicOp,
        eClipPlane,
        eColorMaterial,
        eCullFace,
        eDepthTest,
        eDither,
        eFog,
        eLight0,
        eLight7 = eLight0 + 7,
        eLighting,
        eLineSmooth,
        eMultisample,
        eNormalize,
        ePointSmooth,
        ePointSprite,
        ePolygonOffsetFill,
        eRescaleNormal,
        eSampleAlphaToCoverage,
        eSampleAlphaToOne,
        eSampleCoverage,
        eScissorTest,
        eStencilTest,
        eTexture2D,
        eColorArray,
        eMatrixIndexArray,
        eNormalArray,
        ePointSizeArray,
        eTextureCoordArray,
        eVertexArray,
        eWeightArray,
        eFlagCount
    };
    static_assert(eFlagCount == 38, "one byte per capability or client array");

    /// Everything zero, then InitStacks.
    GLState();

    /// Pushes a copy of the current matrix when GL's model-view stack is at
    /// depth 1 (read as fixed point, so 1.0).
    void InitStacks();
    /// Records the mode and its name ("GL_MODELVIEW", "GL_PROJECTION",
    /// "GL_TEXTURE" or "(Unknown matrix mode)").
    void glGetMatrixMode(u32 mode);
    /// Reads the given mode's current matrix and pushes it onto the stack of
    /// the recorded mode; unknown modes read and push nothing.
    void PushMatrix(u32 mode);
    void PopMatrix(u32 mode);
    /// Pushes the identity onto the recorded mode's stack.
    void SetIdentity();
    /// Does nothing.
    void SetMatrix(std::vector<StateMatrix4x4>& stack, const StateMatrix4x4& matrix);
    /// Replaces the top of the recorded mode's stack with GL's current matrix.
    void Update();
    /// The set flags' GL names, each followed by ", ", cut to 511 characters.
    void UpdateFlagString();

    u8 m_flags[eFlagCount];
    char m_matrixModeName[32];
    char m_flagString[512];
    u32 m_matrixMode;
    std::vector<StateMatrix4x4> m_modelViewStack;
    std::vector<StateMatrix4x4> m_projectionStack;
    std::vector<StateMatrix4x4> m_textureStack;

private:
    std::vector<StateMatrix4x4>* StackOf(u32 mode);
};

}  // namespace bv
