/*
 * Mirrors GL state for inspection. Capability flags are kept one byte each and turned into text of
 * GL names by UpdateFlagString, and three vectors hold matrices read back with glGetFixedv. The
 * mode recorded by glGetMatrixMode chooses the vector that PushMatrix, SetIdentity and Update work
 * on. The mode passed to PushMatrix only chooses which GL matrix is read. The only GL calls made
 * are queries and glGetError.
 */
#include "engine/graphics/GLState.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstring>
#include <string>

namespace bv {

namespace {

// Indexed by the Flag enum, so the order must match the enum. eLight0 to eLight7 fill the eight
// GL_LIGHTn slots.
const char* const kFlagNames[GLState::eFlagCount] = {
    "GL_ALPHA_TEST, ",
    "GL_BLEND, ",
    "GL_COLOR_LOGIC_OP, ",
    "GL_CLIP_PLANEi, ",
    "GL_COLOR_MATERIAL, ",
    "GL_CULL_FACE, ",
    "GL_DEPTH_TEST, ",
    "GL_DITHER, ",
    "GL_FOG, ",
    "GL_LIGHT0, ",
    "GL_LIGHT1, ",
    "GL_LIGHT2, ",
    "GL_LIGHT3, ",
    "GL_LIGHT4, ",
    "GL_LIGHT5, ",
    "GL_LIGHT6, ",
    "GL_LIGHT7, ",
    "GL_LIGHTING, ",
    "GL_LINE_SMOOTH, ",
    "GL_MULTISAMPLE, ",
    "GL_NORMALIZE, ",
    "GL_POINT_SMOOTH, ",
    "GL_POINT_SPRITE_OES, ",
    "GL_POLYGON_OFFSET_FILL, ",
    "GL_RESCALE_NORMAL, ",
    "GL_SAMPLE_ALPHA_TO_COVERAGE, ",
    "GL_SAMPLE_ALPHA_TO_ONE, ",
    "GL_SAMPLE_COVERAGE, ",
    "GL_SCISSOR_TEST, ",
    "GL_STENCIL_TEST, ",
    "GL_TEXTURE_2D, ",
    "GL_COLOR_ARRAY, ",
    "GL_MATRIX_INDEX_ARRAY_OES, ",
    "GL_NORMAL_ARRAY, ",
    "GL_POINT_SIZE_ARRAY_OES, ",
    "GL_TEXTURE_COORD_ARRAY, ",
    "GL_VERTEX_ARRAY, ",
    "GL_WEIGHT_ARRAY_OES, ",
};

}  // namespace

GLState::GLState() : m_flags(), m_matrixModeName(), m_flagString(), m_matrixMode(0)
{
    InitStacks();
}

void GLState::InitStacks()
{
    GLfixed depth = 0;
    glGetFixedv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // A fixed-point query reports the integer depth 1 as 1.0.
    if (depth == Fixed::kOne)
        PushMatrix(m_matrixMode);
}

void GLState::glGetMatrixMode(u32 mode)
{
    m_matrixMode = mode;
    const char* name = "(Unknown matrix mode)";
    if (mode == GL_MODELVIEW)
        name = "GL_MODELVIEW";
    else if (mode == GL_PROJECTION)
        name = "GL_PROJECTION";
    else if (mode == GL_TEXTURE)
        name = "GL_TEXTURE";
    // strncpy leaves the buffer unterminated when the source fills it, which is why the last byte
    // is set to NUL by hand.
    std::strncpy(m_matrixModeName, name, sizeof m_matrixModeName - 1);
    m_matrixModeName[sizeof m_matrixModeName - 1] = '\0';
}

std::vector<StateMatrix4x4>* GLState::StackOf(u32 mode)
{
    switch (mode) {
    case GL_MODELVIEW:
        return &m_modelViewStack;
    case GL_PROJECTION:
        return &m_projectionStack;
    case GL_TEXTURE:
        return &m_textureStack;
    default:
        return nullptr;
    }
}

void GLState::PushMatrix(u32 mode)
{
    GLenum query = 0;
    if (mode == GL_MODELVIEW)
        query = GL_MODELVIEW_MATRIX;
    else if (mode == GL_PROJECTION)
        query = GL_PROJECTION_MATRIX;
    else if (mode == GL_TEXTURE)
        query = GL_TEXTURE_MATRIX;
    else
        return;
    GLfixed values[16] = {};
    glGetFixedv(query, values);
    // A failed read leaves the zeros; the mirror records what it got.
    glGetError();
    // After glGetMatrixMode(GL_PROJECTION), a call to PushMatrix(GL_MODELVIEW) reads the
    // model-view matrix and pushes it onto the projection vector.
    std::vector<StateMatrix4x4>* stack = StackOf(m_matrixMode);
    if (stack == nullptr)
        return;
    StateMatrix4x4 m;
    for (int i = 0; i < 16; ++i)
        m.m[i] = Fixed::FromRaw(values[i]);
    stack->push_back(m);
}

void GLState::PopMatrix(u32 mode)
{
    std::vector<StateMatrix4x4>* stack = StackOf(mode);
    // Popping an empty stack or an unknown mode does nothing.
    if (stack != nullptr && !stack->empty())
        stack->pop_back();
}

void GLState::SetIdentity()
{
    std::vector<StateMatrix4x4>* stack = StackOf(m_matrixMode);
    if (stack == nullptr)
        return;
    StateMatrix4x4 m;
    for (int i = 0; i < 16; ++i)
        m.m[i] = Fixed::FromRaw(i % 5 == 0 ? Fixed::kOne : 0);
    stack->push_back(m);
}

void GLState::SetMatrix(std::vector<StateMatrix4x4>&, const StateMatrix4x4&) {}

void GLState::Update()
{
    // Popping and then pushing on the same recorded mode replaces the top with a fresh read. On an
    // empty vector the pop does nothing and the push simply adds one entry.
    PopMatrix(m_matrixMode);
    PushMatrix(m_matrixMode);
}

void GLState::UpdateFlagString()
{
    std::string text;
    // Flags are tested as nonzero bytes in enum order, so the text lists names in kFlagNames
    // order, each keeping its trailing ", ".
    for (u32 i = 0; i < eFlagCount; ++i)
        if (m_flags[i] != 0)
            text += kFlagNames[i];
    std::strncpy(m_flagString, text.c_str(), sizeof m_flagString - 1);
    m_flagString[sizeof m_flagString - 1] = '\0';
}

}  // namespace bv
