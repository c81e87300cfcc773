/*
 * Defaults of a script step: it ends in its first Update, and destruction terminates a started
 * one.
 */
#include "framework/SequencerItem.h"

namespace bvfw {

SequencerItem::~SequencerItem()
{
    if (m_bStarted) {
        m_bStarted = false;
        SequencerItem::Terminate();
    }
}

bool SequencerItem::Update(bv::u32)
{
    return false;
}

}  // namespace bvfw
