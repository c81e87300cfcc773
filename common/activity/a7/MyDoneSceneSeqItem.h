#pragma once
// The sand-tracing scene's own scene-ending step: DoneScene with its exit
// reason on the scene manager when it starts, done in that frame. Unlike
// game::DoneSceneSeqItem it carries item id 0, so nothing cancels it by id.

#include "framework/ExitReason.h"
#include "framework/SequencerItem.h"

namespace game {

class MyDoneSceneSeqItem : public bvfw::SequencerItem {
public:
    explicit MyDoneSceneSeqItem(bvfw::ExitReason::eExitReason reason) : bvfw::SequencerItem(0), m_eReason(reason) {}
    /// Nothing without a scene manager.
    void Initialize() override;

private:
    bvfw::ExitReason::eExitReason m_eReason;
};

}  // namespace game
