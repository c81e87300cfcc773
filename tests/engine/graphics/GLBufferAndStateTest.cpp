/*
 * Tests GLBuffer's choice of GL target and its bind counting, the GLState mirror that names matrix
 * modes and enabled flags and copies GL's modelview matrix into its own stack, and the
 * OpenGLWrapper singleton's Create and Destroy. Expected values are read back from GL itself with
 * glGet queries.
 */
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/GLState.h"
#include "engine/graphics/OpenGLWrapper.h"
#include "engine/graphics/RenderStats.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>

#include <string>

namespace {

class GLBufferTest : public bvtest::GLTest {};

TEST_F(GLBufferTest, KindTwoBindsTheElementTargetAnyOtherTheArrayTarget)
{
    const struct {
        uint32_t kind;
        GLenum target;
        GLenum binding;
    } table[] = {{0, GL_ARRAY_BUFFER, GL_ARRAY_BUFFER_BINDING},
                 {1, GL_ARRAY_BUFFER, GL_ARRAY_BUFFER_BINDING},
                 {2, GL_ELEMENT_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER_BINDING},
                 {3, GL_ARRAY_BUFFER, GL_ARRAY_BUFFER_BINDING}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.kind);
        bv::GLBuffer buffer;
        EXPECT_NE(buffer.GetBufferId(), 0u);
        // The kind is set straight on the member after construction, so GetGLTarget and Update
        // follow whatever the field holds.
        buffer.m_kind = row.kind;
        EXPECT_EQ(buffer.GetGLTarget(), row.target);
        // The counter is reset so Update is seen to bind exactly once.
        stat_num_buffer_binds = 0;
        uint8_t data[16] = {};
        buffer.Update(sizeof data, data);
        // Update leaves the buffer bound on its target. UnBind below returns that binding to 0.
        EXPECT_EQ(bvtest::GetInteger(row.binding), GLint(buffer.GetBufferId()));
        EXPECT_EQ(stat_num_buffer_binds, 1u);
        GLint size = 0;
        glGetBufferParameteriv(row.target, GL_BUFFER_SIZE, &size);
        EXPECT_EQ(size, 16);
        buffer.UnBind();
        EXPECT_EQ(bvtest::GetInteger(row.binding), 0);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLBufferTest, StateMirrorNamesModesAndListsSetFlagsInOrder)
{
    bv::GLState state;
    EXPECT_EQ(state.m_matrixMode, 0u);
    // Mode 0 has no stack: construction pushed nothing.
    EXPECT_TRUE(state.m_modelViewStack.empty());

    state.glGetMatrixMode(GL_PROJECTION);
    EXPECT_STREQ(state.m_matrixModeName, "GL_PROJECTION");
    state.glGetMatrixMode(12345);
    EXPECT_STREQ(state.m_matrixModeName, "(Unknown matrix mode)");

    state.m_flags[bv::GLState::eBlend] = 1;
    state.m_flags[bv::GLState::eLight0 + 3] = 1;
    state.m_flags[bv::GLState::eWeightArray] = 1;
    state.UpdateFlagString();
    // Names come in enum order, each followed by ", ". So eLight0 + 3 is written as GL_LIGHT3
    // between the blend and weight array names.
    EXPECT_STREQ(state.m_flagString, "GL_BLEND, GL_LIGHT3, GL_WEIGHT_ARRAY_OES, ");
    for (uint8_t& f : state.m_flags)
        f = 1;
    state.UpdateFlagString();
    EXPECT_EQ(std::string(state.m_flagString).find("GL_ALPHA_TEST, GL_BLEND, GL_COLOR_LOGIC_OP, GL_CLIP_PLANEi, "), 0u);
    // With every flag set, the string stays at most 511 characters.
    EXPECT_LE(std::string(state.m_flagString).size(), 511u);
}

TEST_F(GLBufferTest, StateMirrorReadsGLMatricesAtDepthOne)
{
    bv::GLState state;
    state.glGetMatrixMode(GL_MODELVIEW);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // 3 << 16 is 3.0 in 16.16 fixed point, so entry 12 of the matrix, the x translation, reads 3
    // << 16.
    glTranslatex(3 << 16, 0, 0);
    // GL's stack is at depth 1, which the fixed-point query reports as 1.0.
    state.InitStacks();
    ASSERT_EQ(state.m_modelViewStack.size(), 1u);
    EXPECT_EQ(state.m_modelViewStack[0].m[12].raw, 3 << 16);
    EXPECT_EQ(state.m_modelViewStack[0].m[0].raw, 1 << 16);

    // SetIdentity pushes an identity matrix onto the mirror. Update then reloads the top from GL,
    // bringing back the translation.
    state.SetIdentity();
    ASSERT_EQ(state.m_modelViewStack.size(), 2u);
    EXPECT_EQ(state.m_modelViewStack[1].m[12].raw, 0);
    state.Update();
    ASSERT_EQ(state.m_modelViewStack.size(), 2u);
    EXPECT_EQ(state.m_modelViewStack[1].m[12].raw, 3 << 16);
    state.PopMatrix(GL_MODELVIEW);
    // Popping the texture stack leaves the modelview mirror at one entry.
    state.PopMatrix(GL_TEXTURE);
    EXPECT_EQ(state.m_modelViewStack.size(), 1u);
}

TEST(OpenGLWrapper, CreateKeepsOneInstanceAndDestroyIsSafeWithNone)
{
    bv::OpenGLWrapper::Destroy();
    bv::OpenGLWrapper::Create();
    bv::OpenGLWrapper* first = bv::OpenGLWrapper::sm_pInstance;
    ASSERT_NE(first, nullptr);
    // A second Create keeps the first instance. The second Destroy at the end runs with no
    // instance and must not fail.
    bv::OpenGLWrapper::Create();
    EXPECT_EQ(bv::OpenGLWrapper::sm_pInstance, first);
    bv::OpenGLWrapper::Destroy();
    EXPECT_EQ(bv::OpenGLWrapper::sm_pInstance, nullptr);
    bv::OpenGLWrapper::Destroy();
}

}  // namespace
