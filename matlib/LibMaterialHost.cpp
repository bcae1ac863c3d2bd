// TTfLibMaterial's one call into the host, apart from the rest of the class so
// that programs without a host (mlbtool) never link the host's functions.
#include "host/TfMaterial.h"
#include "matlib/LibMaterial.h"

void TTfLibMaterial::ReadFromMaterial(TTfMaterial& material)
{
    material.GetData(FData);
}
