#include "framework/SyncAnimPlayer.h"

#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"

#include <cstdint>

namespace bvfw {

SyncAnimPlayer::SyncAnimPlayer()
    : m_elapsed(0), m_index(0), m_pAnimation(nullptr), m_frameTime(bv::Fixed(1000) / bv::TileAnimation::DefaultFPS),
      m_bPlaying(false)
{
}

SyncAnimPlayer::~SyncAnimPlayer() {}

void SyncAnimPlayer::Play(bv::TileAnimation* animation, const std::vector<bv::u32>& hashes)
{
    m_hashes = hashes;
    m_elapsed = 0;
    m_index = 0;
    m_pAnimation = animation;
    if (animation != nullptr)
        m_bPlaying = true;
}

void SyncAnimPlayer::Stop()
{
    m_bPlaying = false;
    m_index = 0;
    m_elapsed = 0;
}

bv::u32 SyncAnimPlayer::GetSequenceFrameCount()
{
    if (m_index >= m_hashes.size() || m_pAnimation == nullptr || m_pAnimation->GetTileAnimData() == nullptr)
        return 0;
    const bv::TileAnimData* data = m_pAnimation->GetTileAnimData();
    return data->GetSequenceFrameCount(data->GetSequenceIndexByName(m_hashes[m_index]));
}

bv::u32 SyncAnimPlayer::GetSequenceDuration()
{
    return bv::u32((bv::Fixed(GetSequenceFrameCount()) * m_frameTime).ToInt());
}

void SyncAnimPlayer::Update(bv::u32 ms)
{
    if (!m_bPlaying || m_pAnimation == nullptr)
        return;
    const size_t count = m_hashes.size();
    m_elapsed += ms;
    bv::u32 duration = GetSequenceDuration();
    // At most five entries are passed per call; time left over carries on.
    for (int pass = 0; pass < 5 && m_elapsed >= duration; ++pass) {
        if (m_index >= count || m_index + 1 >= count) {
            m_bPlaying = false;
            return;
        }
        ++m_index;
        m_elapsed -= duration;
        duration = GetSequenceDuration();
    }
    // An entry without frames is never shown (its frame would divide by 0):
    // it is passed over whatever the count of passes.
    while (duration == 0) {
        if (m_index >= count || m_index + 1 >= count) {
            m_bPlaying = false;
            return;
        }
        ++m_index;
        duration = GetSequenceDuration();
    }
    if (m_index >= count) {
        m_bPlaying = false;
        return;
    }
    const bv::u32 hash = m_hashes[m_index];
    // elapsed / duration as a truncated 16.16 fraction, times the frame count,
    // truncated: the 16.16 arithmetic done in 64 bits, so that time piled up
    // past 32767 ms cannot wrap into a negative (backwards) frame. Past the
    // entry's end Play wraps the frame within the sequence.
    uint64_t fraction = (uint64_t(m_elapsed) << 16) / duration;
    if (fraction > 0xFFFFFFFFu)
        fraction = 0xFFFFFFFFu;
    const uint64_t frame = (fraction * GetSequenceFrameCount()) >> 16;
    m_pAnimation->Hold(hash, 0, m_pAnimation->GetHFlip(), m_pAnimation->GetVFlip());
    m_pAnimation->Play(hash, bv::s32(frame < 0x7FFFFFFFu ? frame : 0x7FFFFFFFu));
}

}  // namespace bvfw
