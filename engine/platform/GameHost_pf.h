#pragma once
// Platform half of the game host: holds the device kernel service through
// which the host's clock and sleep are reached (defined in GameHost_pf.cpp).

#include "engine/foundation/NoCopy.h"

#include "device/CKernelMPI.h"

namespace bv {

class GameHost_pf : public NoCopy {
public:
    ~GameHost_pf() override;

protected:
    GameHost_pf();

    /// Constructed and destroyed with the host.
    Quorvale::Oskil::CKernelMPI kernel;
};

}  // namespace bv
