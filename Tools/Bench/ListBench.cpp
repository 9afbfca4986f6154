#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/List/BaseItemView.h"
#include "ViewBase/Widget/Controls.h"

#include <QApplication>
#include <QPixmapCache>

#include <benchmark/benchmark.h>

namespace {

constexpr int ItemCount = 10000;
constexpr int ThumbnailCount = 500;
constexpr QSize PanelSize{1000, 640};

struct Product : UObject {
    QString Name;
    FPicture Thumbnail;
};

// As rich as a tile of the library: a rounded thumbnail, a name and a button.
class ProductTile : public UBaseItemView {
public:
    ProductTile()
    {
        Thumbnail->SetBrush(FBrush::Themed("Field", "Clear", "Radius"));
        SetContent(Column{Fill{Thumbnail}, Row{Fill{Name}, Controls::SmallIconButton("star", "收藏")}}.Padding(4));
    }

protected:
    void NativeOnListItemObjectSet(const FListItem& NewItem) override
    {
        UBaseItemView::NativeOnListItemObjectSet(NewItem);
        Thumbnail->SetPicture(GetListItem<Product>()->Thumbnail);
        Name->SetText(GetListItem<Product>()->Name);
    }

private:
    UImage* Thumbnail = new UImage;
    UTextBlock* Name = new UTextBlock;
};

std::vector<std::shared_ptr<Product>> MakeProducts()
{
    std::vector<std::shared_ptr<Product>> Products;
    for (int Index = 0; Index < ItemCount; ++Index) {
        Product& Added = *Products.emplace_back(std::make_shared<Product>());
        Added.Name = QString("布艺沙发 %1").arg(Index);
        if (Index >= ThumbnailCount) {
            Added.Thumbnail = Products[Index % ThumbnailCount]->Thumbnail;
            continue;
        }
        QImage Pixels(256, 256, QImage::Format_RGB32);
        Pixels.fill(QColor::fromHsv(Index % 360, 80, 200));
        Added.Thumbnail = Pixels;
    }
    return Products;
}

class ListBench {
public:
    ListBench()
    {
        Style::Apply();
        Window.resize(PanelSize);
        Window.show();
        Paint();
    }

    UTilePanelWidget* Open()
    {
        auto* Tiles = new UTilePanelWidget;
        Tiles->SetEntryClass<ProductTile>();
        Tiles->SetEntryHeight(156);
        Tiles->SetEntrySpacing(Style::Grid());
        Tiles->SetListItems(Products);
        Tiles->resize(PanelSize);
        Tiles->AttachToParent(&Window);
        Paint();
        return Tiles;
    }

    void Paint()
    {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }

private:
    std::vector<std::shared_ptr<Product>> Products = MakeProducts();
    QWidget Window;
};

void Open(benchmark::State& State)
{
    ListBench Bench;
    for ([[maybe_unused]] auto Iteration : State) {
        QPixmapCache::clear();
        delete Bench.Open();
    }
}
BENCHMARK(Open)->Name("List/Open")->Unit(benchmark::kMillisecond);

void Scroll(benchmark::State& State)
{
    constexpr int PixelsPerFrame = 96;
    ListBench Bench;
    UTilePanelWidget* Tiles = Bench.Open();
    for ([[maybe_unused]] auto Iteration : State) {
        const int Before = Tiles->GetScrollOffset();
        Tiles->SetScrollOffset(Before + PixelsPerFrame);
        if (Tiles->GetScrollOffset() == Before)
            Tiles->ScrollToTop();
        Bench.Paint();
    }
}
BENCHMARK(Scroll)->Name("List/Scroll")->Unit(benchmark::kMillisecond);

} // namespace
