#pragma once

#include "Platform/Import/ModelImport.h"

#include <QByteArray>

#include <optional>

// The form in which the reader process hands a model, or its error, back to the application.
namespace ModelTransfer {

QByteArray Encode(const std::variant<FImportedModel, FImportError>& Result);

// Nothing unless the bytes are exactly what Encode gives for a model that keeps the rules of FMeshData: every index
// names a vertex, the sections follow one another over all triangles, and every number is finite.
std::optional<std::variant<FImportedModel, FImportError>> Decode(QByteArrayView Bytes);

} // namespace ModelTransfer
