#pragma once
// The process-wide registry of agent styles, filed by style id, so that a
// level element can name a shared set of attributes. It borrows the styles:
// they belong to whoever loaded them and must outlive its use of them. The
// title creates it at start and destroys it at exit. Game thread only.

#include "engine/agent/AgentStyle.h"
#include "engine/foundation/Types.h"

#include <map>

namespace bvfw {

class StyleManager {
public:
    /// Nothing when one exists.
    static void Create();
    /// Deletes the registry (not the styles); safe when none exists.
    static void Destroy();
    static StyleManager* sm_pInstance;

    StyleManager(const StyleManager&) = delete;
    StyleManager& operator=(const StyleManager&) = delete;

    /// Files count consecutive styles of the array under their ids, in array
    /// order: of several styles with one id the last wins.
    void Load(const bv::AgentStyle* styles, bv::u32 count);
    /// Null for id 0 (never looked up) and for an id with no style.
    const bv::AgentStyle* GetStyle(bv::u32 id) const;

private:
    StyleManager() = default;

    std::map<bv::u32, const bv::AgentStyle*> m_styles;
};

}  // namespace bvfw
