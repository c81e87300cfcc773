#pragma once
// Base of every game object a scene drives frame by frame. Built against the
// scene's bv::ContextPool, through which it reaches the scene's engines.
// Attributes arrive as (action hash, value) pairs through HandleAction.
// Life: construction, attributes, Init, Update while enabled, Deinit,
// deletion. Destroy marks it invalid, hands it to its parent or to the
// scene's agent engine (which may delete it at once), and announces event 0
// to its listeners. Game thread only.

#include "engine/foundation/EventSource.h"
#include "engine/foundation/NoCopy.h"
#include "engine/foundation/RTTIBase.h"
#include "engine/foundation/Types.h"

namespace bv {

struct ContextPool;

class Agent : public RTTIBase, public EventSource<Agent>, public NoCopy {
    BV_RTTI(Agent, RTTIBase)

public:
    static constexpr u32 kActionIndex = 0x0FA9159Du;   ///< "index"
    static constexpr u32 kActionEnable = 0xFB7573ACu;  ///< "enable"
    static constexpr u32 kActionId = 0x00597832u;      ///< "id"
    /// The event type announced by Destroy.
    static constexpr u32 kEventDestroyed = 0;

    explicit Agent(ContextPool& pool);
    /// Enable(false), then the listener list goes without notice. Only the
    /// base DisableImpl is reached from here: a class whose DisableImpl must
    /// run calls Enable(false) in its own destructor.
    ~Agent() override;

    virtual void Init();
    virtual void Deinit();
    /// dt: the frame time in milliseconds.
    virtual void Update(u32 dt) = 0;
    /// Runs EnableImpl or DisableImpl only on a change, and only when initialised.
    virtual void Enable(bool on);
    virtual u32 GetName() { return m_name; }
    virtual u32 GetIndex() { return m_index; }
    virtual void SetIndex(u32 index) { m_index = index; }
    virtual bool IsInitialised() { return m_bInitialised; }
    virtual bool IsEnabled() { return m_bEnabled; }
    virtual bool IsValid() { return m_bValid; }
    virtual void PrepareForUnload() {}
    /// WARNING: the agent may be deleted before this returns (by its engine
    /// or by a listener); touch nothing of it afterwards.
    virtual void Destroy();
    virtual void SetParent(Agent* parent) { m_pParent = parent; }
    virtual Agent* GetParent() { return m_pParent; }
    virtual void OnChildDestroyed(Agent*) {}
    /// "index", "enable" and "id"; false for any other key.
    virtual bool HandleAction(u32 key, u32 value);
    virtual void EnableImpl() {}
    virtual void DisableImpl() {}

    ContextPool& GetContextPool() const { return m_pool; }
    u32 GetRunValue() const { return m_runValue; }

protected:
    ContextPool& m_pool;
    u32 m_name;
    u32 m_index;
    /// Stored by bv::Entity's "run"; nothing reads it.
    u32 m_runValue;
    bool m_bEnabled;
    bool m_bInitialised;
    bool m_bValid;
    Agent* m_pParent;
};

}  // namespace bv
