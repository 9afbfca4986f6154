#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Material/BaseMaterials.h"
#include "ModuleBase/Element/Material/ElementMaterial.h"
#include "ModuleBase/Resource/GeometryMesh.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Core/ImageBytes.h"
#include "Platform/World/Components/MeshComponent.h"
#include "Tests/Support/ServiceFixture/ServiceFixture.h"

#include <QImage>

namespace {

// A square picture of that many pixels a side.
QByteArray Picture(int Side)
{
    QImage Image(Side, Side, QImage::Format_ARGB32);
    Image.fill(Qt::darkRed);
    return ImageBytes::Encode(Image);
}

// Looking a material up by its library reference, against a scripted server.
struct MaterialLookup : ServiceFixture {
    MaterialLookup()
    {
        Elements = World->SpawnActor<AActor>()->CreateComponent<UElementModule>();
        Elements->RegisterComponent();
        Elements->MaterialMap[7] = std::make_shared<UElementMaterialObject>(7, FElementMaterialInfo{.Ref = "/木/oak"});
        Elements->MaterialMap[8] =
            std::make_shared<UElementMaterialObject>(8, FElementMaterialInfo{.Ref = "/石/slate", .Delete = true});
        Elements->NewLibraryMaterialRequest.Bind(
            this, [this](const QString& Name, const QString& Ref, const QString& Data, int& OutID) {
                Created.push_back(Name + " " + Ref + " " + Data);
                OutID = 40 + static_cast<int>(Created.size());
            });
    }

    // Asks for a material and gives the slot its answer lands in.
    std::shared_ptr<std::optional<int>> Ask(const QString& Ref)
    {
        auto Answer = std::make_shared<std::optional<int>>();
        Elements->GetMaterialByRef(Ref, "名").Bind(this, [Answer](int ID) { *Answer = ID; });
        return Answer;
    }

    UElementModule* Elements = nullptr;
    std::vector<QString> Created;
};

TEST_F(MaterialLookup, AKnownMaterialAnswersAFewFramesLaterWithoutAsking)
{
    const auto Answer = Ask("/木/oak");
    EXPECT_FALSE(Answer->has_value()) << "never within the call";
    World->Tick(0.01F);
    EXPECT_FALSE(Answer->has_value());
    Advance(1);
    EXPECT_EQ(*Answer, 7);
    EXPECT_TRUE(Server.Requests.empty());
    EXPECT_TRUE(Created.empty());
}

TEST_F(MaterialLookup, DeletedOrOtherwiseSpelledReferencesAreDownloadedAndMadeByTheScript)
{
    Server.Reply = ScriptedServer::Http(R"({"type":"石"})");
    const auto Deleted = Ask("/石/slate");
    const auto OtherCase = Ask("/木/OAK");
    WaitUntil([&] { return Deleted->has_value() && OtherCase->has_value(); });

    ASSERT_EQ(Server.Requests.size(), 2);
    EXPECT_EQ(Server.Requests[0].Verb, "GET");
    EXPECT_TRUE(QUrl::fromPercentEncoding(Server.Requests[0].Target.toUtf8())
                    .endsWith("/Content/Data/MAT_INST基础材质库/石/slate.json"));
    EXPECT_EQ(Created.at(0), R"(名 /石/slate {"type":"石"})");
    // Each call keeps its own answer, however the two replies interleave.
    EXPECT_EQ(**Deleted + **OtherCase, 41 + 42);
    EXPECT_NE(**Deleted, **OtherCase);
}

TEST_F(MaterialLookup, AFailedDownloadOrNoScriptAnswersMinusOne)
{
    Server.Reply = ScriptedServer::Http(R"({"err_code":3,"err_msg":"gone"})");
    const auto Failed = Ask("/布/linen");
    WaitUntil([&] { return Failed->has_value(); });
    EXPECT_EQ(*Failed, -1);
    EXPECT_TRUE(Created.empty());

    Server.Reply = ScriptedServer::Http("{}");
    Elements->NewLibraryMaterialRequest.Unbind();
    const auto Unanswered = Ask("/布/linen");
    WaitUntil([&] { return Unanswered->has_value(); });
    EXPECT_EQ(*Unanswered, -1);
}

// Both slots of a wall are painted with pictured materials at once; the pictures arrive later and in either order.
TEST_F(MaterialLookup, TwoPicturedMaterialsLoadingTogetherEachDressTheirOwnSlot)
{
    Elements->GetOwner()->CreateComponent<UResourceModule>()->RegisterComponent();
    BaseMaterials::RegisterAssets();
    for (const int ID : {5, 6})
        Elements->MaterialMap[ID] = std::make_shared<UElementMaterialObject>(ID, FElementMaterialInfo{.Type = "木纹"});
    Server.Answer = [](const ScriptedServer::FRequest& Request) {
        return ScriptedServer::Http(Picture(Request.Target.contains("wide") ? 4 : 2));
    };
    Elements->MaterialParamRequest.Bind(this, [this](int ID, const std::shared_ptr<UMaterialInstanceDynamic>&,
                                                     FElementMaterialTexture& OutTexture, int&) {
        OutTexture.Url = Server.GetUrl() + (ID == 5 ? "pictures/narrow.png" : "pictures/wide.png");
    });

    FResourceGeometry Geometry;
    Geometry.Vertices = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    Geometry.Triangles = {0, 2, 1, 0, 3, 2};
    Geometry.TriangleGroups = {0, 1};
    Geometry.MaterialList = {ReservedMaterialID::Unlit, ReservedMaterialID::Unlit};
    AElementActor* Wall = Elements->NewElement(
        EElementActorType::Home, FGeometryInit{std::make_shared<const FResourceGeometry>(std::move(Geometry))});
    ASSERT_TRUE(Wall);
    auto& Painted = dynamic_cast<IElementMaterial&>(*Wall);
    Painted.SetMaterialIDs({5, 6}, false);

    const auto PictureSide = [&](int Slot) {
        const std::shared_ptr<UMaterialInterface> Shown = Painted.GetPaintedMesh()->GetMaterial(Slot);
        const auto& Texture = Shown ? Shown->GetModel().BaseColorTexture : nullptr;
        return Texture ? Texture->GetSizeX() : 0;
    };
    WaitUntil([&] {
        World->Tick(0.02F);
        return PictureSide(0) && PictureSide(1);
    });
    EXPECT_EQ(PictureSide(0), 2);
    EXPECT_EQ(PictureSide(1), 4);
    EXPECT_NE(Painted.GetPaintedMesh()->GetMaterial(0), Painted.GetPaintedMesh()->GetMaterial(1));
}

} // namespace
