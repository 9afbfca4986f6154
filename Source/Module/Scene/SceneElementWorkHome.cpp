#include "Module/Scene/SceneElementWorkHome.h"

#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/ResourceModule.h"

#include <QFile>

QString SceneElementWorkHome::GetUBoxPath(const QString& Folder, bool bBox)
{
    const qsizetype Slash = Folder.lastIndexOf(u'/');
    if (Slash < 0)
        return {};
    // The folder is named by a server reply or a solution's tag: no part of it may climb out of the content.
    if (Folder.split(u'/').contains(".."))
        return {};
    return QString("%1/Mesh_%2%3.ubox").arg(Folder, Folder.mid(Slash + 1), bBox ? "_BOX" : "");
}

bool SceneElementWorkHome::GetElementUBox(const QString& Folder, bool bBox, QByteArray& OutBytes)
{
    OutBytes.clear();
    const QString Path = GetUBoxPath(Folder, bBox);
    if (Path.isEmpty()) {
        Log(ELogLevel::Warning, "no mesh cache path", Folder);
        return false;
    }
    if (const QByteArray* Cached = FindValue(MeshCache, Path)) {
        OutBytes = *Cached;
        return true;
    }
    if (UResourceModule* Resources = UResourceModule::Get())
        Resources->Load(EResourceKind::Custom, Path).Bind(this, [this](UResourceLoadBase& Load) {
            LoadElementUBox(Load);
        });
    return true;
}

void SceneElementWorkHome::LoadElementUBox(UResourceLoadBase& Load)
{
    const QString Path = Load.GetLoadPath();
    QFile File(Load.GetCustomPath());
    QByteArray Bytes;
    if (Load.GetState() == EResourceState::Ready && File.open(QIODevice::ReadOnly))
        Bytes = File.readAll();
    if (!Bytes.isEmpty())
        MeshCache[Path] = Bytes;
    else
        Log(ELogLevel::Warning, "mesh cache file not read", Path);
    OnUBoxLoaded.Broadcast(Path, Bytes);
}
