#include "ViewBase/Framework/Brand.h"

#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"

#include <QApplication>

namespace {

const FPicture Logo("Brand/Logo.svg");

} // namespace

QIcon Brand::MakeWindowIcon()
{
    QIcon Icon;
    for (const int Size : {16, 32, 48, 128})
        Icon.addPixmap(Logo.Render({Size, Size}));
    return Icon;
}

LayoutItem Brand::NewWordmark(int LogoSize, int FontPixels)
{
    auto* Mark = new UImage(Logo);
    Mark->setFixedSize(LogoSize, LogoSize);
    auto* Name = new UTextBlock(QApplication::applicationName(), EFontSize::Title, "TextStrong");
    QFont Font = Name->font();
    Font.setPixelSize(FontPixels);
    Name->setFont(Font);
    return Row{Mark, Name}.Spacing(LogoSize / 3);
}
