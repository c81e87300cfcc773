#pragma once
// Platform half of bvfw::MathFactsCYO: the platform's math-fact list
// (curriculum type 2), owned, and what the title reads of it at
// construction. Its source file holds every call to the list.

#include "framework/CYOStatus.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ZKP {
class CCyo;
}

namespace bvfw {

class MathFactsCYO_pf {
public:
    virtual ~MathFactsCYO_pf();
    MathFactsCYO_pf(const MathFactsCYO_pf&) = delete;
    MathFactsCYO_pf& operator=(const MathFactsCYO_pf&) = delete;

    /// The platform status: 0 and 1 as they are, anything else eOther.
    CYOStatus::eCYOStatus GetStatus(uint32_t index) const;
    /// Passes eNotMastered and eMastered to the platform list; ignores eOther.
    void SetStatus(uint32_t index, CYOStatus::eCYOStatus status);

protected:
    MathFactsCYO_pf();

    std::string ListID() const;
    std::string ListValue(uint32_t index) const;

    std::unique_ptr<ZKP::CCyo> m_pCyo;
    uint32_t m_completion = 0;
    /// The list is loaded.
    bool m_bMathFactsCYOFileAvaialble = false;
    uint32_t m_entryCount = 0;
};

}  // namespace bvfw
