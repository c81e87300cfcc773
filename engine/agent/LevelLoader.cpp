#include "engine/agent/LevelLoader.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/Loader.h"

namespace bv {

LevelLoader::LevelLoader(void* context, Callback callback) : m_pContext(context), m_pCallback(callback) {}

LevelLoader::~LevelLoader() = default;

bool LevelLoader::Load(const std::string& path)
{
    if (!BufferStream(path)) {
        AutomationPrintf("LEVEL: [%s] cannot be read", path.c_str());
        return false;
    }
    m_path = path;
    const bool complete = CreateElements();
    m_pStream.reset();
    m_path.clear();
    return complete;
}

bool LevelLoader::BufferStream(const std::string& path)
{
    u32 size = 0;
    u8* data = Loader::LoadFile(path, &size);
    if (data == nullptr)
        return false;
    // Exactly the file's bytes: a zero byte inside is text like any other.
    m_pStream.reset(new std::istringstream(std::string(reinterpret_cast<const char*>(data), size)));
    Loader::UnloadFile(data);
    return true;
}

bool LevelLoader::CreateElements()
{
    if (!m_pStream)
        return false;
    std::istringstream& in = *m_pStream;
    for (;;) {
        in >> std::ws;
        // Nothing but white space left: the plain end.
        if (in.eof())
            return true;
        const unsigned long long offset = static_cast<unsigned long long>(in.tellg());
        u32 id = 0;
        in >> id;
        // Text that is not an id, at an element boundary, is the level's end.
        if (in.fail())
            return true;
        // An id that is the last token has no body and is not dispatched.
        if (in.eof()) {
            AutomationPrintf("LEVEL: [%s] element %u at byte %llu has no body", m_path.c_str(), unsigned(id), offset);
            return false;
        }
        LoadElement(id);
        if (in.fail()) {
            AutomationPrintf("LEVEL: [%s] element %u at byte %llu: malformed body", m_path.c_str(), unsigned(id),
                             offset);
            return false;
        }
    }
}

void LevelLoader::LoadElement(u32 elementTypeId)
{
    m_pCallback(m_pContext, this, elementTypeId, *m_pStream);
}

}  // namespace bv
