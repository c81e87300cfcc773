#pragma once
// Platform half of bvfw::CYOData: no members. Its source file holds
// CYOData::OpenBackupFile, which asks the platform who is playing.

namespace bvfw {

class CYOData_pf {
public:
    virtual ~CYOData_pf() = default;

protected:
    CYOData_pf() = default;
};

}  // namespace bvfw
