#include "Module/Character/MainCharacter.h"
#include "Module/Photo/PhotoModule.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Script/TypeScriptHelper.h"
#include "Module/Startup/MainGameInstance.h"
#include "ModuleBase/Environment/EnvironmentModule.h"
#include "ModuleBase/Setting/HiddenSettings.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Tasks.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/World/Viewport.h"
#include "Plugins/PanoramicCaptureExtend/CaptureExtensionMethods.h"
#include "Tests/Journeys/Harness/Journey.h"
#include "Tests/Support/CaughtMessages.h"
#include "Tests/Support/ServiceFixture/ScriptedServer.h"

#include <QProcess>
#include <QTest>

using testing::HasSubstr;

namespace {

UTypeScriptChannelSolution& Solution()
{
    return *UTypeScriptChannelSolution::Get();
}

QString Ask(const ScriptDelegate<void(QString&)>& Question)
{
    QString Answer;
    Question.ExecuteIfBound(Answer);
    return Answer;
}

using ScriptJourney = Journey;

// A start says nothing of the script's own making, such as a name that a function uses above its declaration.
TEST_F(ScriptJourney, TheScriptStartsWithoutAWordFromTheEnginesCompiler)
{
    const CompilerWarnings Warnings;
    Start();
    EXPECT_EQ(Ask(Solution().OnGetTheme), "Normal");
    EXPECT_TRUE(Warnings.Said().isEmpty()) << Warnings.Said().join('\n').toStdString();
}

TEST_F(ScriptJourney, TheScriptNamesTheApplicationAndOutlivesTheLevel)
{
    Start();
    EXPECT_GE(UMainGameInstance::Get()->AppVersion.Major, 1);
    EXPECT_EQ(Ask(Solution().OnGetTheme), "Normal");

    const WeakObject<UTypeScriptChannelSolution> Channel = &Solution();
    Engine::Get()->RequestLevelReload();
    Step(10);
    EXPECT_EQ(Channel.Get(), &Solution());
    EXPECT_TRUE(Ask(Solution().OnGetAppDisplay).startsWith("VeloraCanvas"));
}

TEST_F(ScriptJourney, ASolutionComesBackAsItWasSavedAndADamagedOneChangesNothing)
{
    Start();
    ASSERT_TRUE(Solution().OnInitSolution.ExecuteIfBound(""));
    AMainCharacter& Character = *AMainCharacter::Get();
    Character.InitSceneCamera({120, -40, 170}, {1, 2, -0.3}, 63);
    const QString Saved = Ask(Solution().OnSerializeSolution);

    QProcess Gzip;
    Gzip.start("gzip", {"--decompress"});
    Gzip.write(QByteArray::fromBase64(Saved.toLatin1()));
    Gzip.closeWriteChannel();
    Gzip.waitForFinished();
    const Json Document = JsonUtil::ParseUtf8(Gzip.readAll()).value_or(Json());
    EXPECT_EQ(JsonUtil::FindInt(Document, "version"), 1);

    Character.InitSceneCamera({0, 0, 0}, {1, 0, 0}, 90);
    QString Garbled = Saved;
    Garbled[Saved.size() / 2] = Saved[Saved.size() / 2] == 'A' ? 'B' : 'A';
    QString NoSolution;
    UScriptServices::PackText("[]", NoSolution);
    for (const QString& Damaged : {Saved.left(Saved.size() - 8), Garbled, NoSolution, QString("损坏"), QString(" ")})
        EXPECT_FALSE(Solution().OnInitSolution.ExecuteIfBound(Damaged));
    EXPECT_THAT(Character.GetActorLocation(), IsNear(FVector(0)));

    ASSERT_TRUE(Solution().OnInitSolution.ExecuteIfBound(Saved));
    EXPECT_THAT(Character.GetActorLocation(), IsNear(FVector(120, -40, 170)));
    EXPECT_EQ(Ask(Solution().OnSerializeSolution), Saved);
}

TEST_F(ScriptJourney, TheSkySunAndSavedViewsTravelWithTheSolution)
{
    Start();
    ASSERT_TRUE(Solution().OnInitSolution.ExecuteIfBound(""));
    UEnvironmentModule& Environment = *UEnvironmentModule::Get();
    UPhotoModule& Photo = *UPhotoModule::Get();
    Environment.SunPitch->SetValue(20);
    Environment.EnableSky->SetValue(false);
    AMainCharacter::Get()->InitSceneCamera({300, 0, 160}, {0, 1, 0}, 50);
    Photo.AddCamera("机位");
    Photo.AddCamera("机位");
    ASSERT_EQ(Photo.CameraList.size(), 2u) << "the script answers each new camera at once";
    EXPECT_EQ(Photo.CameraList[1]->Name, "机位2");
    Photo.UpdateCamera(*Photo.CameraList[0], "窗边");
    Photo.DeleteCamera(*Photo.CameraList[1]);
    ASSERT_EQ(Photo.CameraList.size(), 1u);
    EXPECT_EQ(Photo.CameraList[0]->Name, "窗边");

    FEnvironmentSolutionParamList Values;
    Environment.GetSolutionParam(Values);
    Solution().OnSaveEnvironment.ExecuteIfBound(Values);
    const QString Saved = Ask(Solution().OnSerializeSolution);

    ASSERT_TRUE(Solution().OnInitSolution.ExecuteIfBound(""));
    EXPECT_TRUE(Photo.CameraList.empty());
    Environment.SunPitch->SetValue(41);
    Environment.EnableSky->SetValue(true);
    ASSERT_TRUE(Solution().OnInitSolution.ExecuteIfBound(Saved));
    EXPECT_EQ(Environment.SunPitch->Value, 20);
    EXPECT_FALSE(Environment.EnableSky->Value);
    ASSERT_EQ(Photo.CameraList.size(), 1u);
    EXPECT_EQ(Photo.CameraList[0]->Name, "窗边");
    EXPECT_THAT(Photo.CameraList[0]->Target, IsNear(FVector(300, 0, 160)));
    Photo.AddCamera("机位");
    EXPECT_EQ(Photo.CameraList.back()->Name, "机位1") << "numbering starts again with each solution";
}

// A camera frame's texture comes at once, black, and the next drawn frame fills it from its middle, once.
TEST_F(ScriptJourney, ACameraFrameIsFilledByTheNextDrawnFrameOnly)
{
    Start();
    Screenshot("camera-frame-before");
    const std::shared_ptr<UTexture2D> Texture = UCaptureExtensionMethods::CaptureCameraFrame(nullptr);
    ASSERT_TRUE(Texture);
    const QImage& Frame = Engine::Get()->GetViewport().GetRenderer().GetPicture();
    const int Side = Texture->GetSizeX();
    EXPECT_EQ(Side, std::min(Frame.width(), Frame.height()) / 2 * 2);
    EXPECT_EQ(Texture->ToImage().pixel(Side / 2, Side / 2), qRgb(0, 0, 0));

    Screenshot("camera-frame");
    const QImage Taken = Texture->ToImage();
    const QPoint Corner((Frame.width() - Side) / 2, (Frame.height() - Side) / 2);
    for (const QPoint At : {QPoint(0, 0), QPoint(Side / 2, Side / 3), QPoint(Side - 1, Side - 1)})
        EXPECT_EQ(Taken.pixel(At) | 0xff000000, Frame.pixel(Corner + At) | 0xff000000) << At.x() << "," << At.y();

    AMainCharacter::Get()->InitSceneCamera({120, -40, 170}, {1, 2, -0.3}, 63);
    Step(2);
    Screenshot("camera-frame-after");
    EXPECT_EQ(Texture->ToImage(), Taken) << "later frames leave it alone";
    EXPECT_NE(Frame.copy(QRect(Corner, QSize(Side, Side))).convertToFormat(QImage::Format_ARGB32), Taken);
}

// The script host alone, told by the hidden setting to run a developer's own file.
class OwnScript : public testing::Test {
protected:
    void Start(const QByteArray& Source)
    {
        if (!Source.isEmpty())
            Files::Write(Paths::ProjectDir() + "/Content/JavaScript/main.js",
                         "const native = require('native'), channel = native.Arguments.Solution;\n" + Source);
        HiddenSettings::Parse(R"({"TSMain": {"file": true, "port": 9229, "debug": "yes", "path": 3}})");
        Helper.Start();
    }

    void TearDown() override { HiddenSettings::Parse({}); }

    UTypeScriptHelperSlot Slot;
    TypeScriptHelper Helper{Slot};
};

TEST_F(OwnScript, ThatIsMissingLeavesTheChannelsUnboundForGood)
{
    Start({});
    Start("channel.OnGetTheme = () => {};");
    EXPECT_EQ(Slot.ChannelMap.size(), 4u);
    EXPECT_FALSE(Solution().OnGetTheme.IsBound());
}

TEST_F(OwnScript, ThatThrowsAtItsStartAnswersNothing)
{
    Start("channel.OnGetTheme = () => {}; throw new Error('half way');");
    EXPECT_FALSE(Solution().OnGetTheme.IsBound());
}

TEST_F(OwnScript, ReachesItsOptionsAndTheLibraries)
{
    Start(R"(const seen = [channel.RunConfig.DebugPort, channel.RunConfig.bDebug];
        const matrix = native.TypeScriptExtensionMethods.CreateMatrixWithScale({Translation: {X: 5, Y: 0, Z: 0}});
        seen.push(matrix.CreateTransform().CreateMatrixWithScale().slice(12).join(' '));
        const square = [{X: 0, Y: 0}, {X: 2, Y: 0}, {X: 2, Y: 2}, {X: 0, Y: 2}], triangles = {value: [9]};
        native.WallMeshGenerator.GenerateWallPolygonMesh(square, triangles, false);
        seen.push(triangles.value.length, native.MathAloLibrary.GetPolygonAreaBP(square));
        channel.OnStatZurUzeEvent = (time) => seen.push(time);
        native.TypeScriptChannelSolutionHelper.StatZurUZE(0.25);
        seen.push(native.WebScoketServer.New().GetIsAlive());
        channel.OnGetTheme = (answer) => { answer.value = seen.join(); };)");
    EXPECT_EQ(Ask(Solution().OnGetTheme), "9229,false,5 0 0 1,7,4,0.25,false");
}

TEST_F(OwnScript, HearsTheFrameTimesWhileTheStatisticsAreOn)
{
    Start(R"(const seen = [];
        channel.OnStatZurUzeEvent = (time) => seen.push(time);
        channel.OnGetTheme = (answer) => { answer.value = seen.join(); };)");
    ASSERT_TRUE(Console::Find("ZurUZE.stats"));
    EXPECT_EQ(Console::Find("ZurUZE.stats")->Help, "Visual Debugging ZurUZE Entity.");
    CoreTicker().Broadcast(0.125F);
    ASSERT_TRUE(Console::Execute("ZurUZE.stats"));
    CoreTicker().Broadcast(0.25F);
    CoreTicker().Broadcast(0.5F);
    ASSERT_TRUE(Console::Execute("zuruze.stats"));
    CoreTicker().Broadcast(0.75F);
    EXPECT_EQ(Ask(Solution().OnGetTheme), "0.25,0.5");
}

TEST_F(OwnScript, PostsAFileAsAForm)
{
    ScriptedServer Store;
    Store.Reply = ScriptedServer::Http("stored", 201);
    const QByteArray Picture("RIFF\0\xFF", 6);
    Files::Write(Paths::ProjectDir() + "/cover.webp", Picture);
    Start(QString(R"(const form = native.ScriptFormPost.New(), bytes = {};
        native.ScriptServices.ReadFile('%1/cover.webp', bytes);
        form.AddText('policy', 'signed');
        form.AddFile('file', 'cover.webp', 'image/webp', bytes.value);
        form.OnDone = (status, reply) => {
            form.Destroy();
            channel.OnGetTheme = (answer) => { answer.value = status + reply; };
        };
        form.Send('%2');)")
              .arg(Paths::ProjectDir(), Store.GetUrl())
              .toUtf8());

    ASSERT_TRUE(QTest::qWaitFor([] { return Tasks::RunPosted(), Solution().OnGetTheme.IsBound(); }, 60'000));
    EXPECT_EQ(Ask(Solution().OnGetTheme), "201stored");
    EXPECT_THAT(Store.Requests.at(0).Body.toStdString(), HasSubstr("signed"));
    EXPECT_THAT(Store.Requests.at(0).Body.toStdString(), HasSubstr(Picture.toStdString()));
}

} // namespace
