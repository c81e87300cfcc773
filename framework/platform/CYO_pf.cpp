// Platform side of the word-list curriculum: the platform's word list.

#include "framework/platform/CYO_pf.h"

#include "device/CCyo.h"

namespace bvfw {

CYO_pf::CYO_pf() : m_pCyo(new ZKP::CCyo(ZKP::kCyoCurricWords))
{
    // Completion and word count are read only when the list loaded; otherwise both keep their zero
    // defaults, while the other methods still call m_pCyo.
    m_bListAvailable = m_pCyo->IsLoaded();
    if (m_bListAvailable) {
        m_completion = m_pCyo->GetCompletionParameters();
        m_wordCount = m_pCyo->size();
    }
}

CYO_pf::~CYO_pf() = default;

bool CYO_pf::WordListMastered() const
{
    // Uses the live list size, not the cached m_wordCount, and stops at the first status 0;
    // statuses 2, 0, 1 return false at index 1.
    const uint32_t n = m_pCyo->size();
    for (uint32_t i = 0; i < n; ++i)
        if (m_pCyo->GetStatus(i) == 0)
            return false;
    return true;
}

std::string CYO_pf::ListID() const
{
    return m_pCyo->GetID().raw();
}

std::string CYO_pf::ListValue(uint32_t index) const
{
    // The index goes to the list unchecked, so callers keep it below the list size.
    return m_pCyo->GetValue(index).raw();
}

std::string CYO_pf::ListAudio(uint32_t index) const
{
    return m_pCyo->GetAudio(index).raw();
}

uint32_t CYO_pf::ListStatus(uint32_t index) const
{
    return m_pCyo->GetStatus(index);
}

void CYO_pf::SetListStatus(uint32_t index, uint32_t status)
{
    m_pCyo->SetStatus(index, status);
}

}  // namespace bvfw
