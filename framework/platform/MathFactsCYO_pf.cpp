// Platform side of the math-facts curriculum: the platform's math-fact list.

#include "framework/platform/MathFactsCYO_pf.h"

#include "device/CCyo.h"
#include "engine/foundation/AutomationPrintf.h"

namespace bvfw {

// The list is built for the math-facts curriculum; completion and entry count are read only when
// it loaded, otherwise both stay 0.
MathFactsCYO_pf::MathFactsCYO_pf() : m_pCyo(new ZKP::CCyo(ZKP::kCyoCurricMathFacts))
{
    m_bMathFactsCYOFileAvaialble = m_pCyo->IsLoaded();
    bv::AutomationPrintf("MathFactsCYO_pf::MathFactsCYO_pf ctor()\n");
    bv::AutomationPrintf("  m_bMathFactsCYOFileAvaialble=%d\n", int(m_bMathFactsCYOFileAvaialble));
    if (m_bMathFactsCYOFileAvaialble) {
        m_completion = m_pCyo->GetCompletionParameters();
        m_entryCount = m_pCyo->size();
    }
}

// Defaulted here, where CCyo is a complete type, so the unique_ptr can delete it; the header only
// forward-declares CCyo.
MathFactsCYO_pf::~MathFactsCYO_pf() = default;

CYOStatus::eCYOStatus MathFactsCYO_pf::GetStatus(uint32_t index) const
{
    switch (m_pCyo->GetStatus(index)) {
    case 0: return CYOStatus::eNotMastered;
    case 1: return CYOStatus::eMastered;
    default: return CYOStatus::eOther;
    }
}

void MathFactsCYO_pf::SetStatus(uint32_t index, CYOStatus::eCYOStatus status)
{
    if (status == CYOStatus::eNotMastered || status == CYOStatus::eMastered)
        m_pCyo->SetStatus(index, status);
}

// ListID and ListValue hand back the platform strings as std::string through raw().
std::string MathFactsCYO_pf::ListID() const
{
    return m_pCyo->GetID().raw();
}

std::string MathFactsCYO_pf::ListValue(uint32_t index) const
{
    return m_pCyo->GetValue(index).raw();
}

}  // namespace bvfw
