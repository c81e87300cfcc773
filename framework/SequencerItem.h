#pragma once
// One step of a script run by a bvfw::Sequencer: Initialize when it becomes
// the running front item, Update every frame while it returns true, Terminate
// once when it ends or is removed while started. Made on the heap by the
// builder; from AppendItem on the sequencer owns it and deletes it.

#include "engine/foundation/Types.h"

namespace bvfw {

class Sequencer;

class SequencerItem {
public:
    explicit SequencerItem(bv::u32 id = 0) : m_bStarted(false), m_bKept(false), m_id(id) {}
    /// A started item that is destroyed runs only the base Terminate: by then
    /// the subclass part is gone. The sequencer terminates its items itself
    /// before deleting them.
    virtual ~SequencerItem();
    SequencerItem(const SequencerItem&) = delete;
    SequencerItem& operator=(const SequencerItem&) = delete;

    /// Once, when the item starts. Clearing m_bStarted here cancels the item:
    /// the sequencer deletes it without Update or Terminate.
    virtual void Initialize() {}
    /// Every frame while running, with the frame time in ms; true while the
    /// item still runs. Here: false, so the item ends in the frame it starts.
    virtual bool Update(bv::u32 ms);
    /// Once, when a started item ends or is removed. Here: the id becomes 0.
    virtual void Terminate() { m_id = 0; }
    virtual bv::u32 GetID() { return m_id; }

    bool IsStarted() const { return m_bStarted; }

    /// A kept item survives Sequencer::Interrupt: input may cut a script
    /// short, but never the steps that end a round, move the question state,
    /// restore a look or unlock input. Returns this, for use at the append.
    SequencerItem* Keep()
    {
        m_bKept = true;
        return this;
    }
    bool IsKept() const { return m_bKept; }

protected:
    /// Set by the sequencer when the item starts, cleared when it terminates it.
    bool m_bStarted;
    bool m_bKept;
    /// Tags the item for TerminateItemID and HasSeqID; no value means
    /// anything to the sequencer.
    bv::u32 m_id;

    friend class Sequencer;
};

}  // namespace bvfw
