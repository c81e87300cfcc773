#pragma once
// Ends the current scene as a step of a script: when the sequencer reaches
// it, it tells the scene manager (bvfw::SceneManager::sm_pInstance) that the
// scene is done with the builder's exit reason, and is done in that frame.
// Its id is always 666, so a builder can cancel a queued scene end with
// TerminateItemID(666).

#include "framework/ExitReason.h"
#include "framework/SequencerItem.h"

namespace game {

class DoneSceneSeqItem : public bvfw::SequencerItem {
public:
    static constexpr bv::u32 kId = 666;

    explicit DoneSceneSeqItem(bvfw::ExitReason::eExitReason reason);
    void Initialize() override;

private:
    bvfw::ExitReason::eExitReason m_reason;
};

}  // namespace game
