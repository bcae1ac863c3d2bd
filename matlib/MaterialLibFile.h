// Material library files (.mlb): the material chunks inside the chunk frame.
#pragma once
#include <memory>

#include "matlib/ChunkFile.h"
#include "matlib/LibMaterial.h"

// Whether a read converts the thumbnail's pixels, leaves them in the file
// (each material's thumbnail knows where they lie and reads them when they
// are asked for), or only steps over them (for readers that look at records
// alone; such a material keeps a black thumbnail and must never be written
// back).
enum class TThumbnailRead { Convert, Locate, Skip };

class TTfMaterialLibFile : public TTfChunkFile {
public:
    using TTfChunkFile::TTfChunkFile;

    // Appends the chunks of one material; raises the stream's write error.
    void WriteMaterial(const TTfLibMaterial& material);
    // The next material, or nullptr at the end of the materials or at the
    // first damage. Raises only std::bad_alloc, when memory runs out.
    std::unique_ptr<TTfLibMaterial> ReadMaterial(TThumbnailRead thumbnail = TThumbnailRead::Convert);
    // The same into a material of the caller's, whose name and record it
    // replaces (a reader of many materials need not make one each): false
    // at the end of the materials or at the first damage.
    bool ReadMaterial(TTfLibMaterial& material, TThumbnailRead thumbnail);
    // The thumbnail whose pixels begin at a position of the file (the
    // position after a material less ThumbFileBytes) into the
    // material's image; raises EReadError when the file holds fewer bytes.
    void ReadThumbnailAt(int64_t position, TTfLibMaterial& material);

    // The file that TThumbnailRead::Locate leaves the thumbnails in.
    std::shared_ptr<const TThumbnailFile> FThumbnailFile;

private:
    void WriteImageParts(const TTfMaterialData& data);
    void WriteProcedural(const TTfMaterialData& data);
    void WriteThumbnail(const TTfLibMaterial& material);
    void ReadMaterialFrom(TTfLibMaterial& material, TThumbnailRead thumbnail);
    // Reads one tagged part; false (and the tag unread) for anything else.
    bool ReadTaggedPart(TTfMaterialData& data);
    void ReadThumbnail(TTfLibMaterial& material);
};
