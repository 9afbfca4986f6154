#include "Platform/Core/Files.h"
#include "Platform/Import/ModelImport.h"
#include "Platform/Import/ModelTransfer.h"
#include "Tests/Support/DamagedModels.h"
#include "Tests/Support/LargePictures.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

const QString TestModels = "/usr/share/assimp/models/FBX";

// Two objects: the first, on the right, uses the file's second material; the second uses the first.
constexpr char Obj[] = "mtllib two.mtl\n"
                       "v 10 20 30\nv 11 20 30\nv 10 21 30\nv -10 0 0\nv -11 0 0\nv -10 1 0\n"
                       "vt 0.25 0.75\n"
                       "o Right\nusemtl Red\nf 1/1 2/1 3/1\n"
                       "o Left\nusemtl Blue\nf 4/1 5/1 6/1\n";
constexpr char Mtl[] = "newmtl Blue\nKd 0 0 1\nnewmtl Red\nKd 1 0 0\n";

FImportedModel Read(const QString& Path)
{
    auto Result = ModelImport::ReadFile(Path);
    if (const auto* Error = std::get_if<FImportError>(&Result))
        ADD_FAILURE() << Path.toStdString() << ": " << Error->Text.toStdString();
    return std::get_if<FImportedModel>(&Result) ? std::get<FImportedModel>(std::move(Result)) : FImportedModel();
}

// The red channel of the material of the section that holds the triangle.
float RedOfTriangle(const FImportedModel& Model, int Triangle)
{
    for (const FMeshSection& Section : Model.Data.Sections)
        if (Triangle >= Section.FirstTriangle && Triangle < Section.FirstTriangle + Section.NumTriangles)
            return Model.Materials.at(Section.MaterialIndex).BaseColor.R;
    return -1;
}

} // namespace

TEST(ModelImport, EachSectionTakesItsMeshesOwnMaterialAndTheModelTurnsAboutX)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Files::Write(Folder.filePath("two.obj"), Obj) && Files::Write(Folder.filePath("two.mtl"), Mtl));
    const FImportedModel Model = Read(Folder.filePath("two.obj"));
    ASSERT_EQ(Model.Data.GetNumTriangles(), 2);
    ASSERT_GE(Model.Materials.size(), 2);
    for (int Triangle = 0; Triangle < 2; ++Triangle) {
        const FMeshVertex& Corner = Model.Data.Vertices[Model.Data.Indices[Triangle * 3]];
        EXPECT_EQ(RedOfTriangle(Model, Triangle), Corner.Position.x > 0 ? 1 : 0) << Triangle;
    }
    const auto Right =
        std::ranges::find_if(Model.Data.Vertices, [](const FMeshVertex& V) { return V.Position.x == 10; });
    ASSERT_NE(Right, Model.Data.Vertices.end());
    EXPECT_EQ(Right->Position, FVector3f(10, -20, 30));
    EXPECT_EQ(Right->UV, FVector2f(0.25f, -0.75f));
    // The front keeps facing the way it did in the file once mirrored: (c - a) x (b - a) along -Z there is +Z here.
    const auto& Corners = Model.Data.Indices;
    const auto At = [&](int Index) { return Model.Data.Vertices[Corners[Index]].Position; };
    const int First = At(0).x > 0 ? 0 : 3;
    EXPECT_GT(glm::cross(At(First + 2) - At(First), At(First + 1) - At(First)).z, 0);
}

TEST(ModelImport, EveryTestModelImportsOrGivesAClearError)
{
    QDirIterator Files(TestModels, {"*.fbx", "*.FBX"}, QDir::Files, QDirIterator::Subdirectories);
    int Imported = 0;
    while (Files.hasNext()) {
        const QString Path = Files.next();
        auto Result = ModelImport::ReadFile(Path);
        if (const auto* Model = std::get_if<FImportedModel>(&Result)) {
            ++Imported;
            EXPECT_FALSE(Model->Data.Vertices.empty()) << Path.toStdString();
            for (const std::uint32_t Index : Model->Data.Indices)
                ASSERT_LT(Index, Model->Data.Vertices.size()) << Path.toStdString();
            EXPECT_GE(Model->Materials.size(), Model->Data.Sections.size()) << Path.toStdString();
        } else {
            EXPECT_FALSE(std::get<FImportError>(Result).Text.isEmpty()) << Path.toStdString();
        }
    }
    EXPECT_GT(Imported, 10);
}

TEST(ModelImport, AnEmbeddedTextureIsReadAndADamagedOneIsLeftOut)
{
    const QString Boxed = TestModels + "/embedded_ascii/box.FBX";
    const FImportedModel Model = Read(Boxed);
    const auto Textured = std::ranges::find_if(Model.Materials, [](const auto& M) { return !M.Diffuse.isNull(); });
    ASSERT_NE(Textured, Model.Materials.end());

    QTemporaryDir Folder;
    QByteArray Damaged = *Files::Read(Boxed);
    // The picture's bytes are Base64 in this file; a run of them replaced leaves a file that still reads.
    const qsizetype Picture = Damaged.indexOf("iVBORw0KGgo");
    ASSERT_GT(Picture, 0);
    Damaged.replace(Picture, 64, QByteArray(64, 'A'));
    ASSERT_TRUE(Files::Write(Folder.filePath("box.FBX"), Damaged));
    const FImportedModel Broken = Read(Folder.filePath("box.FBX"));
    EXPECT_EQ(Broken.Data.GetNumTriangles(), Model.Data.GetNumTriangles());
    EXPECT_TRUE(std::ranges::all_of(Broken.Materials, [](const auto& M) { return M.Diffuse.isNull(); }));
}

TEST(ModelImport, ACutEmptyOrMissingFileGivesAnError)
{
    QTemporaryDir Folder;
    const QByteArray Box = *Files::Read(TestModels + "/box.fbx");
    const std::pair<QString, QByteArray> Cases[] = {
        {"cut.fbx", Box.first(Box.size() / 2)}, {"empty.fbx", ""}, {"noise.fbx", QByteArray(4000, '\x7f')}};
    for (const auto& [Name, Bytes] : Cases) {
        ASSERT_TRUE(Files::Write(Folder.filePath(Name), Bytes));
        const auto Result = ModelImport::ReadFile(Folder.filePath(Name));
        ASSERT_TRUE(std::holds_alternative<FImportError>(Result)) << Name.toStdString();
        EXPECT_FALSE(std::get<FImportError>(Result).Text.isEmpty()) << Name.toStdString();
    }
    EXPECT_TRUE(std::holds_alternative<FImportError>(ModelImport::ReadFile(Folder.filePath("missing.fbx"))));
}

namespace {

// Two triangles of their own materials: the first brings two texture channels, the second one.
QByteArray TwoChannelGltf()
{
    const std::vector<float> Floats{
        0,    0,    0,    1,    0,     0,    0, 1, 0, // first positions
        0.1f, 0.2f, 0.3f, 0.4f, 0.5f,  0.6f,          // channel 0, both triangles
        0.7f, 0.8f, 0.9f, 1.0f, 0.25f, 0.5f,          // channel 1, first triangle only
        5,    0,    0,    6,    0,     0,    5, 1, 0, // second positions
    };
    const QByteArray Bytes(reinterpret_cast<const char*>(Floats.data()), qsizetype(Floats.size() * sizeof(float)));
    const QString Text = QString(R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0, 1]}],
        "nodes": [{"mesh": 0}, {"mesh": 1}], "materials": [{"name": "A"}, {"name": "B"}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1, "TEXCOORD_1": 2}, "material": 0}]},
                   {"primitives": [{"attributes": {"POSITION": 3, "TEXCOORD_0": 1}, "material": 1}]}],
        "buffers": [{"byteLength": %1, "uri": "data:application/octet-stream;base64,%2"}],
        "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 24},
                        {"buffer": 0, "byteOffset": 60, "byteLength": 24}, {"buffer": 0, "byteOffset": 84, "byteLength": 36}],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
            {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"},
            {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC2"},
            {"bufferView": 3, "componentType": 5126, "count": 3, "type": "VEC3", "min": [5, 0, 0], "max": [6, 1, 0]}]})")
                             .arg(Bytes.size())
                             .arg(QString::fromLatin1(Bytes.toBase64()));
    return Text.toUtf8();
}

} // namespace

// The further texture channels come along; the vertices of a mesh that lacks one get zeros in it.
TEST(ModelImport, EveryTextureChannelOfTheFileIsKept)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Files::Write(Folder.filePath("two.gltf"), TwoChannelGltf()));
    const FImportedModel Model = Read(Folder.filePath("two.gltf"));
    const FMeshData& Data = Model.Data;
    ASSERT_EQ(Data.Vertices.size(), 6U);
    ASSERT_EQ(Data.GetNumUVChannels(), 2);
    ASSERT_EQ(Data.ExtraUVs[0].size(), 6U);
    for (std::size_t Index = 0; Index < Data.Vertices.size(); ++Index) {
        const bool bFirst = Data.Vertices[Index].Position.x < 2;
        EXPECT_NE(Data.GetUV(0, Index), FVector2f(0)) << Index;
        EXPECT_EQ(Data.GetUV(1, Index) == FVector2f(0), !bFirst) << Index;
    }
    const auto Origin = std::ranges::find(Data.Vertices, FVector3f(0), &FMeshVertex::Position) - Data.Vertices.begin();
    EXPECT_FLOAT_EQ(Data.GetUV(1, Origin).x, 0.7f);
    // The reader turns this format's v over, the same way in every channel.
    EXPECT_FLOAT_EQ(Data.GetUV(1, Origin).y - Data.GetUV(0, Origin).y, 0.8f - 0.2f);
}

// Such a file once took the whole application with it, and every start after it.
TEST(ModelImport, AFileThatBreaksTheModelLibraryGivesAnErrorAndThisProcessGoesOn)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Files::Write(Folder.filePath("box.FBX"), DamagedModels::ReadTwiceFreeing()));
    const auto Result = ModelImport::ReadFile(Folder.filePath("box.FBX"));
    ASSERT_TRUE(std::holds_alternative<FImportError>(Result));
    EXPECT_FALSE(std::get<FImportError>(Result).Text.isEmpty());
    Read(DamagedModels::BoxWithPicture);
}

TEST(ModelImport, AReadingBeyondItsTimeOrMemoryIsStoppedWithAnError)
{
    const ModelImport::FReaderLimits Cases[] = {{.Seconds = 0}, {.MemoryBytes = 1 << 20}};
    for (const ModelImport::FReaderLimits& Limits : Cases) {
        const auto Result = ModelImport::ReadFile(DamagedModels::BoxWithPicture, Limits);
        ASSERT_TRUE(std::holds_alternative<FImportError>(Result)) << Limits.Seconds;
        EXPECT_FALSE(std::get<FImportError>(Result).Text.isEmpty());
    }
}

// A reader that hangs is stopped by its time limit, or at once when its reading is given up, and is not waited for.
TEST(ModelImport, AHangingReaderIsStoppedByItsLimitOrWhenItIsGivenUp)
{
    ModelImport::HoldReadersForTests(20'000);
    const auto Measured = [](const ModelImport::FReaderLimits& Limits, const std::atomic<bool>* bGivenUp) {
        QElapsedTimer Clock;
        Clock.start();
        const auto Result = ModelImport::ReadFile(DamagedModels::BoxWithPicture, Limits, bGivenUp);
        EXPECT_TRUE(std::holds_alternative<FImportError>(Result));
        return Clock.elapsed();
    };
    EXPECT_LT(Measured({.Seconds = 1}, nullptr), 5'000);

    std::atomic<bool> bGivenUp = false;
    std::thread Giver([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        bGivenUp = true;
    });
    EXPECT_LT(Measured({}, &bGivenUp), 5'000);
    Giver.join();
    ModelImport::HoldReadersForTests(0);
    Read(DamagedModels::BoxWithPicture);
}

TEST(ModelImport, TheReadersAnswerIsTakenOnlyWholeAndSound)
{
    FImportedModel Model = Read(DamagedModels::BoxWithPicture);
    ASSERT_FALSE(Model.Materials.empty());
    Model.Data.ExtraUVs = {std::vector<FVector2f>(Model.Data.Vertices.size(), FVector2f(0.5f))};
    const QByteArray Sound = ModelTransfer::Encode(Model);
    const auto Back = ModelTransfer::Decode(Sound);
    ASSERT_TRUE(Back && std::holds_alternative<FImportedModel>(*Back));
    const FImportedModel& Same = std::get<FImportedModel>(*Back);
    EXPECT_EQ(Same.Data, Model.Data);
    EXPECT_EQ(Same.Materials.size(), Model.Materials.size());
    for (std::size_t Index = 0; Index < Model.Materials.size(); ++Index)
        EXPECT_EQ(Same.Materials[Index].Diffuse, Model.Materials[Index].Diffuse.convertToFormat(QImage::Format_ARGB32));
    const QByteArray Error = ModelTransfer::Encode(FImportError{"no mesh"});
    ASSERT_TRUE(ModelTransfer::Decode(Error));
    EXPECT_EQ(std::get<FImportError>(*ModelTransfer::Decode(Error)).Text, "no mesh");

    const auto Changed = [&](auto Change) {
        FImportedModel Copy = Model;
        Change(Copy);
        return ModelTransfer::Encode(Copy);
    };
    QByteArray HugeCount = Sound;
    HugeCount[5 + 3] = '\x7f'; // the vertex count's highest byte
    const std::pair<const char*, QByteArray> Damaged[] = {
        {"cut", Sound.chopped(1)},
        {"lengthened", Sound + "x"},
        {"another magic", QByteArray("X") + Sound.sliced(1)},
        {"a count beyond the data", HugeCount},
        {"an index beyond the vertices", Changed([](FImportedModel& M) { M.Data.Indices[1] = 1 << 30; })},
        {"sections that skip triangles", Changed([](FImportedModel& M) { M.Data.Sections[0].FirstTriangle = 1; })},
        {"a position that is not a number", Changed([](FImportedModel& M) { M.Data.Vertices[0].Position.y = NAN; })},
        {"an endless texture coordinate", Changed([](FImportedModel& M) { M.Data.ExtraUVs[0][0].x = INFINITY; })},
        {"a channel of another length", Changed([](FImportedModel& M) { M.Data.ExtraUVs[0].pop_back(); })},
        {"an empty error", ModelTransfer::Encode(FImportError{})},
    };
    for (const auto& [Case, Bytes] : Damaged)
        EXPECT_FALSE(ModelTransfer::Decode(Bytes)) << Case;
}

namespace {

// A reader of the test's own, a shell script, in place of velora-import while it lives.
class HostileReader {
public:
    explicit HostileReader(const QString& Script)
    {
        const QString Program = Folder.filePath("reader");
        EXPECT_TRUE(Files::Write(Program, ("#!/bin/sh\ncd '" + Folder.path() + "'\n" + Script).toUtf8()));
        QFile(Program).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        ModelImport::UseReaderForTests(Program);
    }
    HostileReader(const HostileReader&) = delete;
    HostileReader& operator=(const HostileReader&) = delete;
    ~HostileReader() { ModelImport::UseReaderForTests({}); }

    QString Read(const ModelImport::FReaderLimits& Limits = {}) const
    {
        const auto Result = ModelImport::ReadFile(DamagedModels::BoxWithPicture, Limits);
        EXPECT_TRUE(std::holds_alternative<FImportError>(Result));
        return std::holds_alternative<FImportError>(Result) ? std::get<FImportError>(Result).Text : QString();
    }

    QTemporaryDir Folder;
};

// The processes whose command line is this one.
std::vector<QString> ProcessesRunning(const QByteArray& CommandLine)
{
    std::vector<QString> Found;
    for (const QString& Id : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        const QByteArray Status = Files::Read("/proc/" + Id + "/stat").value_or("");
        if (Files::Read("/proc/" + Id + "/cmdline").value_or("") == CommandLine && !Status.contains(") Z "))
            Found.push_back(Id);
    }
    return Found;
}

// Waits, within a bound, for them to be gone; a zombie that no one has waited for yet is gone as well.
bool HaveEnded(const QByteArray& CommandLine)
{
    for (int Look = 0; Look < 500; ++Look) {
        if (ProcessesRunning(CommandLine).empty())
            return true;
        QThread::msleep(10);
    }
    return false;
}

} // namespace

TEST(ModelImport, AReaderThatAnswersWithoutEndIsStoppedAtTheAnswersLimit)
{
    const HostileReader Flood("exec cat /dev/zero\n");
    const std::int64_t Before = LargePictures::PeakResidentBytes();
    EXPECT_TRUE(Flood.Read().contains("answer is larger")) << Flood.Read().toStdString();
    EXPECT_LT(LargePictures::PeakResidentBytes() - Before, 2 * ModelImport::FReaderLimits{}.AnswerBytes);
}

TEST(ModelImport, WhateverTheReaderStartedEndsWithItAndItWritesNoFile)
{
    // One that hangs and is stopped, and one that ends of itself with a process left behind. The one that it leaves
    // is told by a time that nothing else waits for.
    const QString Time = QString::number(600 + QRandomGenerator::global()->bounded(10'000)) + ".25";
    const QByteArray Left = QByteArray("sleep\0", 6) + Time.toLatin1() + '\0';
    for (const char* Ending : {"exec sleep 600\n", "exit 0\n"}) {
        const HostileReader Reader("sleep " + Time + " >/dev/null &\nhead -c 10000000 /dev/zero > written\n" + Ending);
        Reader.Read({.Seconds = 1});
        EXPECT_TRUE(HaveEnded(Left)) << Ending;
        EXPECT_EQ(QFileInfo(Reader.Folder.filePath("written")).size(), 0) << Ending;
    }
}

TEST(ModelImport, AModelFileLargerThanTheLimitIsRefusedUnread)
{
    const HostileReader Reader("echo read > was-read\n");
    QTemporaryDir Folder;
    QFile Large(Folder.filePath("large.fbx"));
    ASSERT_TRUE(Large.open(QIODevice::WriteOnly) && Large.resize(ModelImport::MostFileBytes + 1));
    Large.close();
    const auto Result = ModelImport::ReadFile(Large.fileName());
    ASSERT_TRUE(std::holds_alternative<FImportError>(Result));
    EXPECT_TRUE(std::get<FImportError>(Result).Text.contains("larger than"));
    EXPECT_FALSE(QFile::exists(Reader.Folder.filePath("was-read")));
}

// The sample that the README offers a new user comes in standing on the floor, 40 by 40 by 45 cm, with its seat and
// legs in two materials, and the seat's top facing up.
TEST(ModelImport, TheSampleStoolStandsUprightInItsTwoMaterials)
{
    const FImportedModel Model = Read(QStringLiteral(VELORA_SOURCE_ROOT) + "/Docs/Samples/Stool.fbx");
    ASSERT_EQ(Model.Data.GetNumTriangles(), 5 * 6 * 2);
    EXPECT_EQ(Model.Materials.size(), 2U);
    FVector3f Min(1e9f);
    FVector3f Max(-1e9f);
    for (const FMeshVertex& Vertex : Model.Data.Vertices) {
        Min = glm::min(Min, Vertex.Position);
        Max = glm::max(Max, Vertex.Position);
    }
    EXPECT_EQ(Min, FVector3f(-20, -20, 0));
    EXPECT_EQ(Max, FVector3f(20, 20, 45));
    const auto& Corners = Model.Data.Indices;
    const auto At = [&](std::size_t Index) { return Model.Data.Vertices[Corners[Index]].Position; };
    int Tops = 0;
    for (std::size_t First = 0; First < Corners.size(); First += 3)
        if (At(First).z == 45 && At(First + 1).z == 45 && At(First + 2).z == 45) {
            EXPECT_GT(glm::cross(At(First + 2) - At(First), At(First + 1) - At(First)).z, 0) << First;
            ++Tops;
        }
    EXPECT_EQ(Tops, 2);
}
