#pragma once

#include "Platform/Core/Object.h"

#include <QImage>

// A picture that a capture draws into on the game thread, unlike a texture whose pixels never change. Null until it
// has a size.
class UTextureRenderTarget2D : public UObject {
public:
    int GetSizeX() const { return Image.width(); }
    int GetSizeY() const { return Image.height(); }
    // Format_ARGB32, rows from the top.
    const QImage& GetImage() const { return Image; }
    void SetImage(const QImage& InImage) { Image = InImage; }

private:
    QImage Image;
};
