#pragma once

namespace bv {

/// Base of classes that own resources or register themselves elsewhere.
class NoCopy {
public:
    NoCopy() = default;
    virtual ~NoCopy() {}
    NoCopy(const NoCopy&) = delete;
    NoCopy& operator=(const NoCopy&) = delete;
};

}  // namespace bv
