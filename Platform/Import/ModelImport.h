#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Scene/MeshData.h"

#include <QImage>

#include <atomic>
#include <variant>

// A material as a model file describes it. A picture that the file does not embed is null.
struct FImportedMaterial {
    // Linear, with alpha 1.
    FLinearColor BaseColor = Colors::Black;
    QImage Diffuse;
    QImage Normal;
};

// One model file as one mesh. Section i uses the file's material i, so Materials keeps the file's order.
struct FImportedModel {
    FMeshData Data;
    std::vector<FImportedMaterial> Materials;
};

struct FImportError {
    QString Text;
};

// Reads the model files that the designer brings (FBX and what else the reader knows). Every file ends in the half
// turn about X after the reader's change of handedness, so a point (x, y, z) of the file is (x, -y, z) here and the
// front of a triangle keeps the rule of FMeshData; texture coordinates become (u, -v). No unit or up-axis
// correction is made, and only textures embedded in the file are read.
namespace ModelImport {

// The reader's own steps, without the pre-transformed graph's further optimisation that would abort the process.
inline constexpr unsigned ReaderFlags = 0x24812F;

// What one reading may take before it is given up: a damaged file can make the reader run, allocate or write
// without end. The answer holds the mesh and its pictures, each picture no larger than a texture may be.
struct FReaderLimits {
    int Seconds = 30;
    std::int64_t MemoryBytes = std::int64_t{4} << 30;
    std::int64_t AnswerBytes = std::int64_t{512} << 20;
};

// A model file larger than this is refused before it is read: a piece of furniture, however fine, is far smaller.
inline constexpr std::int64_t MostFileBytes = std::int64_t{256} << 20;

// Reads the file in a reader process of its own (velora-import, beside this program), so that no file can crash,
// hang or exhaust this one: a file that the reader cannot survive within the limits gives an error. The reader may
// write no file, and it ends with every process that it started, whatever way its reading ends. It blocks, so the
// application calls it off the game thread; once bGivenUp is set (from any thread) the reader is stopped and the
// result is an error at once.
std::variant<FImportedModel, FImportError> ReadFile(const QString& Path, const FReaderLimits& Limits = {},
                                                    const std::atomic<bool>* bGivenUp = nullptr);

// For tests: every reader started from now on waits so long before it reads, as one that a file holds up does. The
// reader learns it from this variable of its environment, which nothing else sets.
inline constexpr char ReaderHoldVariable[] = "VELORA_READER_HOLD_MS";
void HoldReadersForTests(int Milliseconds);
// For tests: readers from now on are this program, given the model file's path; empty for velora-import again.
void UseReaderForTests(const QString& Program);

// Reads the file in this process. Only the reader process calls it.
std::variant<FImportedModel, FImportError> ReadFileHere(const QString& Path);

} // namespace ModelImport
