#include "Platform/Core/Paths.h"
#include "Platform/Raster/ShaderFolders.h"
#include "Plugins/QXShader/QXShaderModule.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::Not;

TEST(ShaderFolders, ThePluginBringsTheProjectsShadersWithWhatTheyInclude)
{
    FQXShaderModule::StartupModule();
    const std::optional<QString> Shade = ShaderFolders::LoadSource("/Project/Shade.frag");
    ASSERT_TRUE(Shade);
    EXPECT_THAT(Shade->toStdString(), HasSubstr("FSurface SurfaceAt(ivec2 Pixel)")) << "from an included file";
    EXPECT_THAT(Shade->toStdString(), Not(HasSubstr("#include")));
    EXPECT_TRUE(QFile::exists(Paths::Combine(Paths::ShippedDir(), "Plugins/QXShader/Shaders/Shade.frag")));
}

TEST(ShaderFolders, AFileIsIncludedOnceAndAMissingOneFailsTheWhole)
{
    const QTemporaryDir Folder;
    const auto Write = [&](const QString& Name, const QByteArray& Text) {
        QFile File(Folder.filePath(Name));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Text);
    };
    Write("Common.glsl", "float Half(float X) { return X / 2.0; }\n");
    Write("Twice.frag", "#include \"/Mine/Common.glsl\"\n#include \"/Mine/Common.glsl\"\nvoid main() {}\n");
    Write("Broken.frag", "#include \"/Mine/Missing.glsl\"\nvoid main() {}\n");
    ShaderFolders::Map("/Mine", Folder.path());

    EXPECT_EQ(ShaderFolders::LoadSource("/Mine/Twice.frag"), "float Half(float X) { return X / 2.0; }\n\n"
                                                             "void main() {}\n\n");
    EXPECT_FALSE(ShaderFolders::LoadSource("/Mine/Broken.frag"));
    EXPECT_FALSE(ShaderFolders::LoadSource("/Other/Twice.frag"));
    EXPECT_FALSE(ShaderFolders::LoadSource("/MineToo/Twice.frag")) << "a folder is matched whole";
}

} // namespace
