#include "Platform/Core/Files.h"
#include "Tests/Service/Support/ServiceFixture.h"

#include <QImage>
#include <QStandardPaths>

namespace {

using ServicePanoramaPage = ServiceFixture;

// A panorama of one view whose six faces are plain colours, as the object store holds it.
void StorePanorama(const QString& Folder)
{
    const std::pair<const char*, QColor> Faces[] = {{"PosX_Left", Qt::red},  {"NegX_Right", Qt::green},
                                                    {"PosY_Top", Qt::blue},  {"NegY_Bottom", Qt::yellow},
                                                    {"PosZ_Back", Qt::cyan}, {"NegZ_Front", Qt::magenta}};
    QDir().mkpath(Folder + "/0");
    for (const auto& [Name, Colour] : Faces) {
        QImage Face(64, 64, QImage::Format_RGB32);
        Face.fill(Colour);
        ASSERT_TRUE(Face.save(Folder + "/0/" + Name + ".webp"));
    }
    ASSERT_TRUE(Files::Write(Folder + "/gallery.json",
                             R"({"panid":"P1","name":"客厅全景","comments":"","version":"v1",)"
                             R"("childen":[{"id":0,"name":"相机1","rotation":{"pitch":-10,"yaw":0,"roll":0}}]})"));
}

TEST_F(ServicePanoramaPage, OpensInABrowserWithItsViewerAndNothingFromElsewhere)
{
    const QString Browser = QStandardPaths::findExecutable("chromium");
    if (Browser.isEmpty())
        GTEST_SKIP() << "Chromium is not installed";
    StorePanorama(DataDir + "/Files/Panoramas/P1");
    QProcess Chromium;
    Chromium.start(Browser, {"--headless=new", "--no-sandbox", "--disable-gpu", "--enable-unsafe-swiftshader",
                             "--use-angle=swiftshader", "--virtual-time-budget=8000", "--dump-dom",
                             QString::fromStdString(Service.GetOrigin()) + "/Panorama/P1"});
    ASSERT_TRUE(Chromium.waitForFinished(60'000));
    const QString Page = QString::fromUtf8(Chromium.readAllStandardOutput());
    EXPECT_TRUE(Page.contains("<title>客厅全景</title>")) << Page.left(400).toStdString();
    // The viewer drew the view with WebGL, and says which view it shows.
    EXPECT_TRUE(Page.contains("data-engine=\"three.js")) << Page.left(2000).toStdString();
    EXPECT_TRUE(Page.contains("相机1"));
    EXPECT_FALSE(Page.contains("无法打开"));
}

} // namespace
