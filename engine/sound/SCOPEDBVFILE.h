#pragma once
// Holds one open file of the engine's file layer and closes it on every way
// out of the scope that opened it.

#include "engine/foundation/FileSystem.h"
#include "engine/foundation/NoCopy.h"

#include <cstdio>

namespace bv {

class SCOPEDBVFILE : public NoCopy {
public:
    /// Takes ownership of file; null is allowed and closes nothing.
    explicit SCOPEDBVFILE(FILE* file) : m_pFile(file) {}
    ~SCOPEDBVFILE() override
    {
        if (m_pFile != nullptr)
            FileSystem::FileClose(m_pFile);
    }

    FILE* Get() const { return m_pFile; }

private:
    FILE* m_pFile;
};

}  // namespace bv
