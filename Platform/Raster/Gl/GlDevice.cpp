#include "Platform/Raster/Gl/GlDevice.h"

#include "Platform/Raster/ShaderFolders.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

namespace {

constexpr std::pair NeededVersion{3, 3};

QString SourceOf(const char* File, const std::string& Defines)
{
    QString Source = "#version 330 core\n";
    for (QString Define : QString::fromStdString(Defines).split(u' ', Qt::SkipEmptyParts))
        Source += "#define " + Define.replace(u'=', u' ') + u'\n';
    return Source + ShaderFolders::LoadSource(QString("/Project/") + File).value_or("#error The file is missing\n");
}

GLint WrapModeOf(ETextureAddress Address)
{
    constexpr GLint Modes[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT};
    return Modes[static_cast<int>(Address)];
}

} // namespace

std::shared_ptr<GlDevice> GlDevice::Acquire()
{
    static std::weak_ptr<GlDevice> Shared;
    if (auto Device = Shared.lock())
        return Device;

    QSurfaceFormat Format;
    Format.setVersion(NeededVersion.first, NeededVersion.second);
    Format.setProfile(QSurfaceFormat::CoreProfile);
    auto Context = std::make_unique<QOpenGLContext>();
    Context->setFormat(Format);
    if (!Context->create() || Context->isOpenGLES() || Context->format().version() < NeededVersion)
        return nullptr;
    auto Surface = std::make_unique<QOffscreenSurface>();
    Surface->setFormat(Context->format());
    Surface->create();
    if (!Context->makeCurrent(Surface.get()))
        return nullptr;
    std::shared_ptr<GlDevice> Device(new GlDevice(std::move(Surface), std::move(Context)));
    Shared = Device;
    return Device;
}

GlDevice::GlDevice(std::unique_ptr<QOffscreenSurface> InSurface, std::unique_ptr<QOpenGLContext> InContext)
    : Surface(std::move(InSurface)), Context(std::move(InContext))
{
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &MaxTextureSize);
    const QByteArray Renderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    bSoftware = Renderer.contains("llvmpipe") || Renderer.contains("softpipe");
}

GlDevice::~GlDevice()
{
    MakeCurrent();
}

bool GlDevice::MakeCurrent()
{
    return QOpenGLContext::currentContext() == Context.get() || Context->makeCurrent(Surface.get());
}

GlProgram& GlDevice::UseProgram(const char* VertexFile, const char* FragmentFile, const std::string& Defines)
{
    const std::string Key = std::string(VertexFile) + FragmentFile + Defines;
    auto Entry = Programs.find(Key);
    if (Entry == Programs.end())
        Entry = Programs.try_emplace(Key, SourceOf(VertexFile, Defines), SourceOf(FragmentFile, Defines)).first;
    bBrokenShader |= !Entry->second.IsLinked();
    Entry->second.Use();
    return Entry->second;
}

GlProgram& GlDevice::UseScreenProgram(const char* FragmentFile, const std::string& Defines)
{
    return UseProgram("Screen.vert", FragmentFile, Defines);
}

void GlDevice::DrawScreen() const
{
    glBindVertexArray(NoVertices);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlDevice::BindMesh(const std::shared_ptr<const UStaticMesh>& Mesh)
{
    const auto [Entry, bNew] = Meshes.try_emplace(Mesh);
    glBindVertexArray(Entry->second.Layout);
    if (!bNew)
        return;
    FillBuffer(GL_ARRAY_BUFFER, Entry->second.Vertices, Mesh->GetVertices(), GL_STATIC_DRAW);
    FillBuffer(GL_ELEMENT_ARRAY_BUFFER, Entry->second.Indices, Mesh->GetIndices(), GL_STATIC_DRAW);
    SetFloatAttribute(0, 3, sizeof(FMeshVertex), offsetof(FMeshVertex, Position));
    SetFloatAttribute(1, 3, sizeof(FMeshVertex), offsetof(FMeshVertex, Normal));
    SetFloatAttribute(2, 2, sizeof(FMeshVertex), offsetof(FMeshVertex, UV));
    SetFloatAttribute(3, 4, sizeof(FMeshVertex), offsetof(FMeshVertex, Color));
}

const GlTexture& GlDevice::GetTexture(const std::shared_ptr<const UTexture2D>& Texture)
{
    if (const auto Found = Textures.find(Texture); Found != Textures.end())
        return Found->second;
    QImage Image = Texture->ToImage();
    if (const QSize Fitting = Image.size().boundedTo({MaxTextureSize, MaxTextureSize}); Fitting != Image.size())
        Image = Image.scaled(Fitting);
    const GlTexture& Copy =
        Textures.try_emplace(Texture, GlFormats::Color, Image.size(), GL_LINEAR, Image.constBits()).first->second;
    Copy.SetParameter(GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    Copy.SetParameter(GL_TEXTURE_WRAP_S, WrapModeOf(Texture->GetSettings().AddressX));
    Copy.SetParameter(GL_TEXTURE_WRAP_T, WrapModeOf(Texture->GetSettings().AddressY));
    glGenerateMipmap(GL_TEXTURE_2D);
    return Copy;
}

void GlDevice::CollectUnused()
{
    const auto IsGone = [](const auto& Entry) { return Entry.first.expired(); };
    std::erase_if(Meshes, IsGone);
    std::erase_if(Textures, IsGone);
}
