#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Strings.h"

#include <QByteArray>

class UResourceLoadBase;

// The mesh cache of placing doors and windows into walls: the box and plain mesh files of each element's folder,
// read once and kept while the work lasts.
class SceneElementWorkHome : public Trackable {
public:
    // "<folder>/Mesh_<folder name>_BOX.ubox", or without "_BOX". Empty for a folder that is no path to one.
    static QString GetUBoxPath(const QString& Folder, bool bBox);

    // True with the bytes when they are cached; true and empty while their load has only started. False, and no
    // load, for a folder path without a slash or with a ".." part: such a path comes from outside.
    bool GetElementUBox(const QString& Folder, bool bBox, QByteArray& OutBytes);
    // A file read ends: only what was read is cached, so that a failed read is tried again.
    void LoadElementUBox(UResourceLoadBase& Load);

    // After a file's load ended, with what it gave.
    MulticastDelegate<const QString&, const QByteArray&> OnUBoxLoaded;

private:
    StringMap<QByteArray> MeshCache;
};
