#include "engine/foundation/Loader.h"

#include "engine/foundation/AutomationPrintf.h"

#include <cstdint>
#include <cstdio>
#include <new>

namespace bv {

namespace {

// The file's length, the position left at the start. False when it cannot be
// measured or does not fit the device's 32-bit sizes.
bool MeasureOpenFile(FILE* file, u32& length)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return false;
    const long end = std::ftell(file);
    std::rewind(file);
    if (end < 0 || uint64_t(end) > UINT32_MAX)
        return false;
    length = u32(end);
    return true;
}

}  // namespace

u8* Loader::LoadFile(const std::string& path, u32* size)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    u32 length = 0;
    if (!MeasureOpenFile(file, length)) {
        std::fclose(file);
        AutomationPrintf("LOAD: [%s] cannot measure the file", path.c_str());
        return nullptr;
    }
    u8* buffer = new (std::nothrow) u8[length];
    if (buffer == nullptr) {
        std::fclose(file);
        AutomationPrintf("LOAD: [%s] no memory for %u bytes", path.c_str(), unsigned(length));
        return nullptr;
    }
    const size_t got = std::fread(buffer, 1, length, file);
    std::fclose(file);
    // A partly filled buffer would pass for the file: give nothing instead.
    if (got != length) {
        delete[] buffer;
        AutomationPrintf("LOAD: [%s] Reading error: %u of %u bytes", path.c_str(), unsigned(got), unsigned(length));
        return nullptr;
    }
    if (size != nullptr)
        *size = length;
    return buffer;
}

void Loader::UnloadFile(void* buffer)
{
    delete[] static_cast<u8*>(buffer);
}

u32 Loader::GetFileSize(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    u32 length = 0;
    if (!MeasureOpenFile(file, length))
        length = 0;
    std::fclose(file);
    return length;
}

}  // namespace bv
