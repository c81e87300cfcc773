#pragma once
// A title's scene manager in miniature, for tests of the scene flow: the
// framework rows plus three rows of its own, and a factory that builds a
// TestScene for each of its ids and for scene 1 ("Main"); the debug-settings
// scene (3) comes from the framework's factory. Create / Destroy set and
// clear bvfw::SceneManager::sm_pInstance as the title's manager does.
//
//   id  name      next for reasons 0..6
//   10  "Alpha"   0, 0, 11, 0, 0, 1, 0
//   11  "Beta"   12, 0, 10, 0, 0, 0, 0
//   12  "Gamma"   0, 0, 0, 0, 0, 0, 0     (every slot empty)

#include "framework/SceneData.h"
#include "framework/SceneManager.h"

namespace bvtest {

class TestScene;

class TestSceneManager : public bvfw::SceneManager {
public:
    static constexpr bv::u32 kRowCount = 3;
    static const bvfw::SceneData Rows[kRowCount];

    /// Clears the scene log; replaces nothing when a manager exists.
    static void Create();
    static void Destroy();
    static TestSceneManager* Get() { return static_cast<TestSceneManager*>(sm_pInstance); }

    bool CreateScene(bv::u32 id) override;

    /// The current scene as a test scene; null when there is none or it is
    /// another kind (the settings scene).
    TestScene* GetTestScene();
    /// Makes the next n calls of CreateScene for a test id fail.
    void FailCreates(bv::u32 n) { m_failCreates = n; }
    /// CreateScene calls so far.
    bv::u32 CreateCalls() const { return m_createCalls; }
    /// Sets the current record to the row of id and creates its scene, as a
    /// title does with its first scene.
    bool Start(bv::u32 id);

private:
    TestSceneManager();

    bv::u32 m_failCreates;
    bv::u32 m_createCalls;
};

}  // namespace bvtest
