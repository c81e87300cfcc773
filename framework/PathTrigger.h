#pragma once
// A volume that names one path of its level by id ("pathId"); nothing in the
// framework resolves the id or reacts to a touch. Pool id 0. Game thread only.

#include "framework/Volume.h"

namespace bv {
class Path;
}  // namespace bv

namespace bvfw {

class PathTrigger : public Volume {
    BV_RTTI(PathTrigger, Volume)

public:
    static constexpr bv::u32 kActionPathId = 0x143D743Fu;  ///< "pathId"
    /// The path id of a trigger that names no path.
    static constexpr bv::u32 kNoPath = 0xFFFFFFFFu;

    explicit PathTrigger(bv::ContextPool& pool) : Volume(pool, 0), m_pathId(kNoPath), m_pathType(0), m_pPath(nullptr)
    {
    }

    virtual bv::u32 GetPathType() const { return m_pathType; }
    /// Null: the trigger keeps no path of its own.
    virtual bv::Path* GetPath() { return m_pPath; }

    /// "pathId"; anything else to the volume.
    bool HandleAction(bv::u32 key, bv::u32 value) override;

    bv::u32 GetPathId() const { return m_pathId; }

private:
    bv::u32 m_pathId;
    bv::u32 m_pathType;
    /// Borrowed; never set here.
    bv::Path* m_pPath;
};

}  // namespace bvfw
