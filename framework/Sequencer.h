#pragma once
// Runs a script: a queue of heap-made bvfw::SequencerItem steps, of which only
// the front one runs, one call of Update per frame, until it reports that it
// is done; then it is terminated and deleted and the next item starts in the
// following call. An item that is done at once still takes its call, so n
// instant items take n frames. The sequencer owns every item queued in it.
// Embedded in its owner (scene, menu, manager) and updated by it; game
// thread only.
//
// A running item may change its own sequencer from its Initialize, Update or
// Terminate (directly or through a handler it calls): items it adds wait in
// their place in the queue, and it may even remove itself (PopItem,
// TerminateItemID, Empty). Removed so, it is terminated and unlinked at once
// but deleted only after its call returns; what the handler queued stays.
// WARNING: an item must not call Update of the sequencer that runs it, nor
// destroy that sequencer.

#include "engine/foundation/Types.h"

#include <list>

namespace bvfw {

class SequencerItem;

class Sequencer {
public:
    typedef std::list<SequencerItem*>::iterator iterator;

    Sequencer();
    /// Empty(): a running item is terminated first.
    virtual ~Sequencer();
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    bool IsEmpty() const { return m_items.empty(); }
    /// Runs the front item for one frame of ms milliseconds.
    void Update(bv::u32 ms);
    /// Removes every item: started ones are terminated, all are deleted.
    /// For a script's owner going away; input that cuts a script short
    /// calls Interrupt.
    void Empty();
    /// Removes every item that is not kept (SequencerItem::Keep), as Empty
    /// does; kept items stay queued in their order, a started one running
    /// on. Returns the number of kept items left.
    int Interrupt();
    /// Removes the front item, terminating it when started. The queue must
    /// not be empty.
    void PopItem();
    /// Removes the first queued item whose GetID() is id, or every such item
    /// when all is set; true when at least one was removed.
    bool TerminateItemID(bv::u32 id, bool all);
    /// The number of queued items whose id is id.
    int HasSeqID(bv::u32 id);

    /// Takes ownership. Returns the item's position.
    iterator AppendItem(SequencerItem* item);
    /// Appends the first count items in array order (none when count <= 0);
    /// returns the position of the queue's last item.
    iterator AppendItems(SequencerItem** items, int count);
    /// Right before the position (before end(): at the back).
    iterator InsertBefore(iterator position, SequencerItem* item);
    /// Right behind the item at the position (at end(): at the back).
    iterator InsertAfter(iterator position, SequencerItem* item);
    /// At the front, or right behind the front item when that one has started.
    iterator Prepend(SequencerItem* item);

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }

private:
    /// Unlinks the item, terminates it when started and deletes it, or, when
    /// it is the item whose call is in progress, leaves the deletion to Update.
    void Remove(iterator it);

    std::list<SequencerItem*> m_items;
    /// The item whose Initialize, Update or Terminate is being called by
    /// Update, or null.
    SequencerItem* m_pRunning;
    /// Set when m_pRunning was removed during its own call.
    bool m_bRunningRemoved;
};

}  // namespace bvfw
