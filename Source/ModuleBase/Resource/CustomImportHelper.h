#pragma once

#include "ModuleBase/Resource/CustomRecords.h"
#include "Platform/Import/ModelImport.h"

// Turns the designer's model files into the mesh and materials of their records.
namespace CustomImportHelper {

// What reading a model file gave. The file is read in the reader process, so this may wait for as long as the
// reader's limits allow: the application calls it off the game thread.
using FReadResult = std::variant<FImportedModel, FImportError>;
FReadResult ReadModel(const QString& Path, const std::atomic<bool>* bGivenUp);

// On the game thread: gives the record what the file held. False, with a log line, for a file that could not be read
// or holds no mesh; the record is then left as it was.
bool SetModel(UCustomImport& Record, const QString& Path, FReadResult Result);

} // namespace CustomImportHelper
