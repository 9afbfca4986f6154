#pragma once

#include "ModuleBase/Resource/CustomRecords.h"

// Turns the designer's model files into the mesh and materials of their records.
namespace CustomImportHelper {

// False, with a log line, for a file that cannot be read or holds no mesh; the record is then left as it was.
bool LoadStaticMeshByFile(UCustomImport& Record, const QString& Path);

} // namespace CustomImportHelper
