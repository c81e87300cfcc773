/*
 * Forwards each CAudioMPI call to the process-wide AudioMixer, so every object shares one set of
 * voices, one default listener, one resource path and one master volume. The object's address goes
 * along as owner with the listeners it sets and the voices it starts, which lets the destructor
 * silence what this object registered.
 */
#include "device/CAudioMPI.h"

#include "device/AudioMixer.h"

using device::AudioMixer;

namespace Quorvale {
namespace Oskil {

CAudioMPI::CAudioMPI(const IEventListener* listener)
{
    // A null listener leaves the shared default listener as it is, rather than clearing one that
    // another object set.
    if (listener != nullptr)
        AudioMixer::Instance().SetDefaultListener(listener, this);
}

CAudioMPI::~CAudioMPI()
{
    // ForgetOwner waits until no message is being posted, so after destruction none reaches a
    // listener this object gave.
    AudioMixer::Instance().ForgetOwner(this);
}

void CAudioMPI::SetDefaultListener(const IEventListener* listener)
{
    // Null is forwarded here, unlike in the constructor, and this object is recorded as the owner.
    AudioMixer::Instance().SetDefaultListener(listener, this);
}

const IEventListener* CAudioMPI::GetDefaultListener() const
{
    // Returns the shared default, which may have been set by another CAudioMPI object.
    return AudioMixer::Instance().DefaultListener();
}

void CAudioMPI::SetAudioResourcePath(const Glib::ustring& path)
{
    AudioMixer::Instance().SetResourcePath(path.raw());
}

Glib::ustring CAudioMPI::GetAudioResourcePath() const
{
    return AudioMixer::Instance().ResourcePath();
}

tAudioID CAudioMPI::StartAudio(const Glib::ustring& path, tAudioVolume volume, tAudioPriority priority, tAudioPan pan,
                               const IEventListener* listener, tAudioPayload payload, tAudioOptionsFlags flags)
{
    // The Start fields follow the struct's order: owner, listener, volume, priority, pan, payload,
    // flags.
    return AudioMixer::Instance().StartFile(path.raw(), {this, listener, volume, priority, pan, payload, flags});
}

tAudioID CAudioMPI::StartAudio(const tAudioHeader& header, const void* samples, tGetStereoAudioStreamFcn fill,
                               tAudioVolume volume, tAudioPriority priority, tAudioPan pan,
                               const IEventListener* listener, tAudioPayload payload, tAudioOptionsFlags flags)
{
    // Only whether a fill callback was given reaches the mixer, which refuses such voices; the
    // callback itself is never called.
    return AudioMixer::Instance().StartMemory(header, samples, fill != nullptr,
                                              {this, listener, volume, priority, pan, payload, flags});
}

void CAudioMPI::StopAudio(tAudioID id, bool suppressDoneMsg)
{
    AudioMixer::Instance().Stop(id, suppressDoneMsg);
}

void CAudioMPI::StopAllAudio()
{
    AudioMixer::Instance().StopAll();
}

void CAudioMPI::PauseAudio(tAudioID id)
{
    AudioMixer::Instance().Pause(id, true);
}

void CAudioMPI::ResumeAudio(tAudioID id)
{
    AudioMixer::Instance().Pause(id, false);
}

void CAudioMPI::PauseAllAudio()
{
    AudioMixer::Instance().PauseAll(true);
}

void CAudioMPI::ResumeAllAudio()
{
    AudioMixer::Instance().PauseAll(false);
}

bool CAudioMPI::IsAudioPlaying(tAudioID id) const
{
    return AudioMixer::Instance().IsPlaying(id);
}

bool CAudioMPI::IsAudioPlaying() const
{
    return AudioMixer::Instance().IsAnyPlaying();
}

tAudioVolume CAudioMPI::GetAudioVolume(tAudioID id) const
{
    // The cast narrows the mixer's int32_t answer back to the 8-bit volume type.
    return tAudioVolume(AudioMixer::Instance().Get(id, AudioMixer::Field::Volume));
}

void CAudioMPI::SetAudioVolume(tAudioID id, tAudioVolume volume)
{
    AudioMixer::Instance().Set(id, AudioMixer::Field::Volume, volume);
}

tAudioPan CAudioMPI::GetAudioPan(tAudioID id) const
{
    // Pan passes through int32_t both ways, so negative values keep their sign.
    return tAudioPan(AudioMixer::Instance().Get(id, AudioMixer::Field::Pan));
}

void CAudioMPI::SetAudioPan(tAudioID id, tAudioPan pan)
{
    AudioMixer::Instance().Set(id, AudioMixer::Field::Pan, pan);
}

tAudioPriority CAudioMPI::GetAudioPriority(tAudioID id) const
{
    return tAudioPriority(AudioMixer::Instance().Get(id, AudioMixer::Field::Priority));
}

void CAudioMPI::SetAudioPriority(tAudioID id, tAudioPriority priority)
{
    AudioMixer::Instance().Set(id, AudioMixer::Field::Priority, priority);
}

uint32_t CAudioMPI::GetAudioTime(tAudioID id) const
{
    return AudioMixer::Instance().TimeMs(id);
}

tAudioVolume CAudioMPI::GetMasterVolume() const
{
    return AudioMixer::Instance().MasterVolume();
}

void CAudioMPI::SetMasterVolume(tAudioVolume volume)
{
    // The one master volume is shared by every object and voice.
    AudioMixer::Instance().SetMasterVolume(volume);
}

}  // namespace Oskil
}  // namespace Quorvale
