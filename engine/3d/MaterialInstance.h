#pragma once
// One material look: every material record with one content hash, gathered
// so that they share one GL texture and one draw priority. The model renderer
// keeps one per distinct content hash as the key of a render batch (which
// derives from it) and the render functions Apply it when they begin a batch.
// The records are borrowed from their models' images; the texture is owned.
// GL work (texture upload, Apply) happens on the game thread.

#include "engine/3d/Material.h"
#include "engine/3d/MaterialEntry.h"
#include "engine/foundation/Types.h"
#include "engine/graphics/GLTexture.h"

#include <list>

namespace bv {

class MaterialInstance {
public:
    MaterialInstance();
    /// Frees the texture's GL storage; the records are not owned.
    ~MaterialInstance();
    MaterialInstance(const MaterialInstance&) = delete;
    MaterialInstance& operator=(const MaterialInstance&) = delete;

    /// The first record added becomes the representative and loads its
    /// texture; adding a record again counts one more reference to it.
    void AddMaterial(Material* m);
    /// Drops one reference to m. 1 while the instance still holds records
    /// after it; 0 when m was not held or its last record went (the texture is
    /// freed then). When the representative goes, the first remaining record
    /// takes its place and the texture stays.
    int RemoveMaterial(Material* m);
    /// Uploads name + ".tex", found in the texture folders, into the texture.
    /// A texture that cannot be found or read is left without GL storage.
    void LoadTexture(const char* name);
    /// 0 without a material; else decal 1 or 3, | alpha test 4, | blend 8.
    /// Lower priorities are drawn first.
    u32 GetPriority() const;
    /// The representative's colours into GL: glColor4x with the diffuse
    /// colour, the four material colours, and always shininess 8.0.
    void Apply() const;

    /// The representative record; null while empty.
    const Material* GetMaterial() const { return m_pMaterial; }
    const std::list<MaterialEntry>& GetMaterials() const { return m_materials; }
    GLTexture& GetTexture() { return m_texture; }
    const GLTexture& GetTexture() const { return m_texture; }

private:
    std::list<MaterialEntry> m_materials;
    GLTexture m_texture;
    const Material* m_pMaterial = nullptr;
};

}  // namespace bv
