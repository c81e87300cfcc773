#pragma once
// Platform half of bv::SoundPlayer: the audio and kernel services and the
// queue of finished voice ids that the platform's audio thread fills through
// Notify. SoundPlayer_pf.cpp defines every player member that calls the audio
// service. The queue and its mutex are the only state two threads share.

#include "engine/foundation/NoCopy.h"
#include "engine/foundation/Types.h"

#include "device/CKernelMPI.h"
#include "device/IEventListener.h"

#include <pthread.h>

#include <memory>
#include <string>
#include <vector>

namespace Quorvale {
namespace Oskil {
class CAudioMPI;
}  // namespace Oskil
}  // namespace Quorvale

namespace bv {

class SoundPlayer_pf : public Quorvale::Oskil::IEventListener {
public:
    ~SoundPlayer_pf() override;

    /// On the platform's audio thread: queues the id of an audio event
    /// message; any other message is ignored. Returns 0.
    Quorvale::Oskil::tEventStatus Notify(const Quorvale::Oskil::IEventMessage& msg) override;

protected:
    SoundPlayer_pf();
    SoundPlayer_pf(const SoundPlayer_pf&) = delete;
    SoundPlayer_pf& operator=(const SoundPlayer_pf&) = delete;

    /// Game thread: moves the queued ids, oldest first, into out (emptied
    /// first) under the mutex. Keeps both lists' storage.
    void TakeFinishedIds(std::vector<u32>& out);
    /// Game thread: from its return on, the platform's audio thread neither
    /// runs nor starts a Notify of this player, also for voices still
    /// playing. The audio service stays usable (voices are stopped by id).
    void DetachFromAudio();

    static const Quorvale::Oskil::tEventType kSoundTypes[1];

    /// Guarded by m_mutex.
    std::vector<u32> m_finishedIds;
    pthread_mutex_t m_mutex;
    std::string m_audioFolder;
    Quorvale::Oskil::CKernelMPI m_kernel;
    /// Destroyed first: after that no message reaches Notify.
    std::unique_ptr<Quorvale::Oskil::CAudioMPI> m_audio;
};

}  // namespace bv
