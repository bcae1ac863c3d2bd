// Material library files (.mlb): the material chunks inside the chunk frame.
#pragma once
#include <memory>

#include "matlib/ChunkFile.h"
#include "matlib/LibMaterial.h"

// Whether a read converts the thumbnail's pixels or only steps over them (for
// readers that look at records alone; such a material keeps a black thumbnail
// and must never be written back).
enum class TThumbnailRead { Convert, Skip };

class TTfMaterialLibFile : public TTfChunkFile {
public:
    using TTfChunkFile::TTfChunkFile;

    // Appends the chunks of one material; raises the stream's write error.
    void WriteMaterial(const TTfLibMaterial& material);
    // The next material, or nullptr at the end of the materials or at the
    // first damage. Raises only std::bad_alloc, when memory runs out.
    std::unique_ptr<TTfLibMaterial> ReadMaterial(TThumbnailRead thumbnail = TThumbnailRead::Convert);

private:
    void WriteImageParts(const TTfMaterialData& data);
    void WriteProcedural(const TTfMaterialData& data);
    void WriteThumbnail(const TTfLibMaterial& material);
    void ReadMaterialFrom(TTfLibMaterial& material, TThumbnailRead thumbnail);
    // Reads one tagged part; false (and the tag unread) for anything else.
    bool ReadTaggedPart(TTfMaterialData& data);
    void ReadThumbnail(TTfLibMaterial& material);
};
