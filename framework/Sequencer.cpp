#include "framework/Sequencer.h"

#include "framework/SequencerItem.h"

#include <iterator>

namespace bvfw {

Sequencer::Sequencer() : m_pRunning(nullptr), m_bRunningRemoved(false) {}

Sequencer::~Sequencer()
{
    Empty();
}

void Sequencer::Update(bv::u32 ms)
{
    if (m_items.empty())
        return;
    const iterator front = m_items.begin();
    SequencerItem* item = *front;
    m_pRunning = item;
    m_bRunningRemoved = false;

    // After each call into the item: if it was removed meanwhile its node is
    // gone (never touch `front` again) and only the deletion is left.
    bool removed = false;
    if (!item->m_bStarted) {
        item->m_bStarted = true;
        item->Initialize();
        removed = m_bRunningRemoved;
        if (!removed && !item->m_bStarted) {
            // Cancelled itself: no Update, no Terminate.
            m_items.erase(front);
            removed = true;
        }
    }
    if (!removed) {
        const bool running = item->Update(ms);
        removed = m_bRunningRemoved;
        if (!removed && running) {
            m_pRunning = nullptr;
            return;
        }
    }
    if (!removed) {
        if (item->m_bStarted) {
            item->m_bStarted = false;
            item->Terminate();
        }
        if (!m_bRunningRemoved)
            m_items.erase(front);
    }
    m_pRunning = nullptr;
    m_bRunningRemoved = false;
    delete item;
}

void Sequencer::Remove(iterator it)
{
    SequencerItem* item = *it;
    // Unlinked before Terminate runs, so whatever Terminate does to the queue
    // never meets this item again.
    m_items.erase(it);
    if (item->m_bStarted) {
        item->m_bStarted = false;
        item->Terminate();
    }
    if (item == m_pRunning)
        m_bRunningRemoved = true;
    else
        delete item;
}

void Sequencer::Empty()
{
    while (!m_items.empty())
        PopItem();
}

int Sequencer::Interrupt()
{
    // Searched from the front each time: a terminated item may change the
    // queue, so no iterator is kept across a removal.
    for (;;) {
        iterator it = m_items.begin();
        while (it != m_items.end() && (*it)->m_bKept)
            ++it;
        if (it == m_items.end())
            break;
        Remove(it);
    }
    return int(m_items.size());
}

void Sequencer::PopItem()
{
    Remove(m_items.begin());
}

bool Sequencer::TerminateItemID(bv::u32 id, bool all)
{
    bool removed = false;
    for (iterator it = m_items.begin(); it != m_items.end();) {
        if ((*it)->GetID() != id) {
            ++it;
            continue;
        }
        const iterator next = std::next(it);
        Remove(it);
        removed = true;
        if (!all)
            break;
        it = next;
    }
    return removed;
}

int Sequencer::HasSeqID(bv::u32 id)
{
    int count = 0;
    for (SequencerItem* item : m_items)
        if (item->GetID() == id)
            ++count;
    return count;
}

Sequencer::iterator Sequencer::AppendItem(SequencerItem* item)
{
    return m_items.insert(m_items.end(), item);
}

Sequencer::iterator Sequencer::AppendItems(SequencerItem** items, int count)
{
    for (int i = 0; i < count; ++i)
        m_items.push_back(items[i]);
    return m_items.empty() ? m_items.end() : std::prev(m_items.end());
}

Sequencer::iterator Sequencer::InsertBefore(iterator position, SequencerItem* item)
{
    return m_items.insert(position, item);
}

Sequencer::iterator Sequencer::InsertAfter(iterator position, SequencerItem* item)
{
    if (position == m_items.end())
        return m_items.insert(m_items.end(), item);
    return m_items.insert(std::next(position), item);
}

Sequencer::iterator Sequencer::Prepend(SequencerItem* item)
{
    if (!m_items.empty() && m_items.front()->m_bStarted)
        return m_items.insert(std::next(m_items.begin()), item);
    return m_items.insert(m_items.begin(), item);
}

}  // namespace bvfw
