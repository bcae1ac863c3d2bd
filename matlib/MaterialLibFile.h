// Material library files (.mlb): the material chunks inside the chunk frame.
#pragma once
#include <memory>

#include "matlib/ChunkFile.h"
#include "matlib/LibMaterial.h"

class TTfMaterialLibFile : public TTfChunkFile {
public:
    using TTfChunkFile::TTfChunkFile;

    // Appends the chunks of one material; raises the stream's write error.
    void WriteMaterial(const TTfLibMaterial& material);
    // The next material, or nullptr at the end of the materials or at the
    // first damage; never raises.
    std::unique_ptr<TTfLibMaterial> ReadMaterial();

private:
    void WriteImageParts(const TTfMaterialData& data);
    void WriteProcedural(const TTfMaterialData& data);
    void WriteThumbnail(const TTfLibMaterial& material);
    void ReadMaterialFrom(TTfLibMaterial& material);
    // Reads one tagged part; false (and the tag unread) for anything else.
    bool ReadTaggedPart(TTfMaterialData& data);
    void ReadThumbnail(TTfLibMaterial& material);
};
