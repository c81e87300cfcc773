#pragma once
// The per-owner cache of loaded tile-animation data. A scene or menu owns
// one; every object of that owner asks it for an animation by name, and all
// instances of one animation share one bv::TileAnimData. Keyed by
// bv::HashString of the base name (two names with one hash share an entry).
// The data stays until the map is destroyed; tile animations made from it
// must be destroyed first. Loading happens on the first request only.

#include "engine/foundation/Types.h"

#include <map>
#include <string>

namespace bv {

class TileAnimData;

class AnimDataMap {
public:
    AnimDataMap() = default;
    /// Deletes every cached data, in key order.
    virtual ~AnimDataMap();
    AnimDataMap(const AnimDataMap&) = delete;
    AnimDataMap& operator=(const AnimDataMap&) = delete;

    /// The data cached under the name's hash, loaded as
    /// TileAnimData(name, false, false) on the first request. Never null: a
    /// name whose files fail to load gives an empty data.
    TileAnimData* GetAnimData(const std::string& name);
    /// Stores data under the name's hash only when nothing is cached there;
    /// then the map owns it. Otherwise the map neither stores nor deletes it.
    void SetAnimData(const std::string& name, TileAnimData* data);

private:
    std::map<u32, TileAnimData*> m_map;
};

}  // namespace bv
