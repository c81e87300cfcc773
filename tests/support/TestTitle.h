#pragma once
// A title built on bvfw::Title for tests of the frame loop and the scene
// flow: Enter runs the framework's start-up, then creates a TestSceneManager
// and starts its first scene; Leave destroys the manager, then runs the
// framework's shutdown. It counts settings-scene requests and keeps the frame
// time of the last Update.

#include "framework/Title.h"

namespace bvtest {

class TestTitle : public bvfw::Title {
public:
    /// firstScene: a TestSceneManager id (10, 11, 12 or 1).
    explicit TestTitle(bv::u32 firstScene = 10) : m_firstScene(firstScene) {}

    void Enter() override;
    void Leave() override;
    bv::u32 Update() override;
    void ShowSettingsScene() override;

    bv::u32 SettingsRequests() const { return m_settingsRequests; }
    bv::u32 LastFrameMs() const { return m_lastFrameMs; }
    bv::u32 LastThrottleTime() const { return m_lastThrottleTime; }
    void SetSimulatorAngles(bv::Fixed x, bv::Fixed y, bv::Fixed z)
    {
        m_simAngleX = x;
        m_simAngleY = y;
        m_simAngleZ = z;
    }

private:
    bv::u32 m_firstScene;
    bv::u32 m_settingsRequests = 0;
    bv::u32 m_lastFrameMs = 0;
};

}  // namespace bvtest
