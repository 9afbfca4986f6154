#include "Platform/Pak/PakAssets.h"
#include "Platform/Scene/Texture2D.h"
#include "Tests/Support/LargePictures.h"

#include <QImageReader>

#include <benchmark/benchmark.h>

namespace {

// A 16000 x 16000 PNG of a pack made into a texture, and for comparison the whole picture decoded as Qt does it.
void HugePicture(benchmark::State& State)
{
    static const QByteArray File = LargePictures::HalfRedHalfBluePng(16000, 16000);
    const bool bWhole = State.range(0) != 0;
    QImageReader::setAllocationLimit(1024);
    int Side = 0;
    for (auto _ : State) {
        if (bWhole) {
            const QImage Image = QImage::fromData(File);
            Side = Image.width();
        } else {
            const std::shared_ptr<UTexture2D> Texture = PakAssets::MakeTexture({.ImageFile = File});
            Side = Texture ? Texture->GetSizeX() : 0;
        }
    }
    State.counters["Side"] = Side;
    State.counters["PeakMB"] = static_cast<double>(LargePictures::PeakResidentBytes() >> 20);
}

} // namespace

BENCHMARK(HugePicture)
    ->Name("Texture/HugePicture")
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
