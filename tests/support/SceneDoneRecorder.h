#pragma once
// A scene manager that only notes how scenes end: each DoneScene appends its
// exit reason and nothing switches. For tests of scenes, menus and flows
// that end themselves through bvfw::SceneManager::sm_pInstance. Install()
// makes it the instance for as long as the object lives.

#include "framework/ExitReason.h"
#include "framework/SceneManager.h"

#include <vector>

namespace bvtest {

class SceneDoneRecorder : public bvfw::SceneManager {
public:
    SceneDoneRecorder() { sm_pInstance = this; }
    ~SceneDoneRecorder() override
    {
        if (sm_pInstance == this)
            sm_pInstance = nullptr;
    }

    void DoneScene(bvfw::ExitReason::eExitReason reason) override { reasons.push_back(reason); }

    /// Every reason reported, oldest first.
    std::vector<bvfw::ExitReason::eExitReason> reasons;
};

}  // namespace bvtest
