#include "Plugins/PanoramicCaptureExtend/MediaUserSettings.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Strings.h"

#include <QDebug>

#include <cmath>

namespace {

constexpr const char* ConfigName = "MediaCapture";
// Above this frame rate a quality takes its higher bit rate.
constexpr int PlainFrameRate = 30;
constexpr QStringView HeightArgument = u"GameplayMediaEncoder.ResY=";

struct FQuality {
    const char* Name;
    FIntPoint Size;
    float BitRate;
    float FastBitRate;
};

// The video "2K" is not the screenshot "2K".
constexpr FQuality Qualities[] = {{"720P", {1280, 720}, 5e6f, 7.5e6f},
                                  {"1080P", {1920, 1080}, 8e6f, 12e6f},
                                  {"2K", {2880, 1660}, 16e6f, 24e6f},
                                  {"4K", {3840, 2160}, 40e6f, 60e6f}};

const FQuality* Find(const QString& Name)
{
    for (const FQuality& Quality : Qualities)
        if (Name.compare(QLatin1String(Quality.Name), Qt::CaseInsensitive) == 0)
            return &Quality;
    return nullptr;
}

} // namespace

FIntPoint UMediaUserSettings::GetSize() const
{
    const FQuality* Quality = Find(QualityType);
    return Quality ? Quality->Size : FIntPoint(0, 0);
}

FIntPoint UMediaUserSettings::GetRecordingSize(const QStringList& Arguments) const
{
    FIntPoint Size = GetSize();
    for (const QString& Argument : Arguments) {
        qsizetype Start = 0;
        while (Start < Argument.size() && Argument[Start] == u'-')
            ++Start;
        const QStringView Name = QStringView(Argument).mid(Start);
        if (!Strings::StartsWithIgnoreCase(Name, HeightArgument))
            continue;
        const std::optional<double> Height = Strings::ParseNumber(Name.mid(HeightArgument.size()));
        if (Height && *Height >= 1 && *Height == std::floor(*Height) && *Height <= 16384)
            Size.y = static_cast<int>(*Height);
        else
            qWarning().noquote() << "Video: the height in" << Argument
                                 << "is no whole number of pixels and is ignored.";
    }
    return Size;
}

void UMediaUserSettings::SetFrameRate(int InFrameRate)
{
    FrameRate = InFrameRate;
    UpdateBitRate();
}

void UMediaUserSettings::SetQualityType(const QString& InQualityType)
{
    QualityType = InQualityType;
    UpdateBitRate();
}

void UMediaUserSettings::UpdateBitRate()
{
    if (const FQuality* Quality = Find(QualityType))
        BitRate = FrameRate > PlainFrameRate ? Quality->FastBitRate : Quality->BitRate;
}

void UMediaUserSettings::LoadSaved()
{
    const Json Stored = Config::LoadObject(ConfigName);
    if (!Stored.is_object())
        return;
    if (const auto Found = Stored.find("qualityType"); Found != Stored.end() && Found->is_string())
        QualityType = QString::fromStdString(Found->get<std::string>());
    if (const auto Found = Stored.find("savePath"); Found != Stored.end() && Found->is_string())
        SavePath = QString::fromStdString(Found->get<std::string>());
    if (const auto Found = Stored.find("bitRate"); Found != Stored.end() && Found->is_number())
        BitRate = Found->get<float>();
    if (const auto Found = Stored.find("frameRate"); Found != Stored.end() && Found->is_number_integer())
        FrameRate = Found->get<int>();
}

UMediaUserSettings& GetMediaUserSettings()
{
    static UMediaUserSettings* const Settings = [] {
        auto* Made = new UMediaUserSettings;
        Made->LoadSaved();
        return Made;
    }();
    return *Settings;
}

bool SaveMediaUserSettings()
{
    const UMediaUserSettings& Settings = GetMediaUserSettings();
    return Config::SaveObject(ConfigName, {{"qualityType", Settings.QualityType.toStdString()},
                                           {"savePath", Settings.SavePath.toStdString()},
                                           {"bitRate", Settings.BitRate},
                                           {"frameRate", Settings.FrameRate}});
}
