#pragma once
// The message the audio service posts to a voice's listener when the voice
// ends: played to its end, stopped, or taken by a voice of higher priority.

#include "device/IEventMessage.h"

#include <cstdint>

namespace Quorvale {
namespace Oskil {

typedef uint32_t tAudioID;

enum : tEventType {
    kAudioEventGroup = 0x0002u << 16,
    kAudioCompletedEvent = kAudioEventGroup | 1u,
    /// Registration value: every audio event.
    kAllAudioEvents = kAudioEventGroup | 0xFFFFu,
};

class CAudioEventMessage : public IEventMessage {
public:
    CAudioEventMessage(tAudioID id, uint32_t payload)
        : IEventMessage(kAudioCompletedEvent), id_(id), payload_(payload)
    {
    }

    /// The voice that ended.
    tAudioID GetAudioID() const { return id_; }
    /// The payload given when the voice was started.
    uint32_t GetPayload() const { return payload_; }

private:
    tAudioID id_;
    uint32_t payload_;
};

}  // namespace Oskil
}  // namespace Quorvale
