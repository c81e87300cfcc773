#pragma once
// Title cut-scenes run as the scene manager runs them: the view opened, the
// scene entered and played, then each frame the input pass and the scene's
// Update. Scene ends go to the fixture's recorder.

#include "engine/graphics/WindowManager.h"
#include "framework/NisScene.h"
#include "tests/common/TitleSceneFixture.h"

namespace bvtest {

class CutSceneTest : public TitleSceneTest {
protected:
    static void Start(bvfw::NisScene& scene)
    {
        bv::WindowManager::sm_pInstance->OpenWindow(scene.GetView(0), false);
        scene.Enter();
        scene.Play();
    }
    static void Stop(bvfw::NisScene& scene) { bv::WindowManager::sm_pInstance->CloseWindow(scene.GetView(0)); }

    /// One frame: sound, input pass, then the scene.
    static void Run(bvfw::NisScene& scene, bv::u32 ms = 33)
    {
        Step(ms);
        scene.Update(ms);
    }
    /// Frames until the first scene end or the limit; the frames taken.
    int RunToEnd(bvfw::NisScene& scene, int limit)
    {
        int frames = 0;
        while (Reasons().empty() && frames < limit) {
            Run(scene);
            ++frames;
        }
        return frames;
    }
};

}  // namespace bvtest
