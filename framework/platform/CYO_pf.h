#pragma once
// Platform half of bvfw::CYO: the platform's word list (curriculum type 0),
// owned, and what the title reads of it at construction. Its source file
// holds every call to the list.

#include <cstdint>
#include <memory>
#include <string>

namespace ZKP {
class CCyo;
}

namespace bvfw {

class CYO_pf {
public:
    virtual ~CYO_pf();
    CYO_pf(const CYO_pf&) = delete;
    CYO_pf& operator=(const CYO_pf&) = delete;

    /// True when every word of the platform list has a non-zero status (true
    /// for an empty list).
    bool WordListMastered() const;

protected:
    CYO_pf();

    std::string ListID() const;
    std::string ListValue(uint32_t index) const;
    std::string ListAudio(uint32_t index) const;
    uint32_t ListStatus(uint32_t index) const;
    void SetListStatus(uint32_t index, uint32_t status);

    std::unique_ptr<ZKP::CCyo> m_pCyo;
    /// From the list; 0 when none is loaded.
    uint32_t m_completion = 0;
    bool m_bListAvailable = false;
    /// 0 when none is loaded.
    uint32_t m_wordCount = 0;
};

}  // namespace bvfw
