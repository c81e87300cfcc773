#pragma once

namespace bv {

/// How two pools meet: 0 none, 1 resolve, 2 notify, 3 both; any other value
/// detects contacts without resolving or notifying.
struct InteractionType {
    enum eInteractionType { eNone = 0, eResolve = 1, eNotify = 2, eResolveAndNotify = 3, eDetectOnly = 4 };
};

}  // namespace bv
