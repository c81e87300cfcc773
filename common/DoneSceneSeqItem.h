#pragma once
// A script step that ends the current scene with its exit reason through the
// scene manager, queued behind the sounds and animations that must finish
// first. Done in the frame it starts. Builders cancel a queued scene end by
// terminating the items of id kId.

#include "engine/foundation/Types.h"
#include "framework/ExitReason.h"
#include "framework/SequencerItem.h"

namespace game {

class DoneSceneSeqItem : public bvfw::SequencerItem {
public:
    static constexpr bv::u32 kId = 666;

    explicit DoneSceneSeqItem(bvfw::ExitReason::eExitReason reason) : bvfw::SequencerItem(kId), m_eReason(reason) {}
    /// DoneScene(reason) on the scene manager, when there is one.
    void Initialize() override;

private:
    bvfw::ExitReason::eExitReason m_eReason;
};

}  // namespace game
