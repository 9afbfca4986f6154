#include "Plugins/PanoramicCaptureExtend/ScreenshotUserSettings.h"

#include "Platform/Core/Config.h"

namespace {

constexpr const char* ConfigName = "Screenshot";

struct FQualitySize {
    const char* Name;
    int Width;
    int Height;
};

constexpr FQualitySize QualitySizes[] = {
    {"1080P", 1920, 1080}, {"2K", 2560, 1440}, {"4K", 3840, 2160}, {"8K", 7680, 4320}};

void Load(UScreenshotUserSettings& Settings)
{
    const Json Stored = Config::LoadObject(ConfigName);
    if (!Stored.is_object())
        return;
    const auto Read = [&](const char* Key, auto& Field) {
        using Field_t = std::remove_reference_t<decltype(Field)>;
        const auto Found = Stored.find(Key);
        if (Found == Stored.end())
            return;
        if constexpr (std::same_as<Field_t, QString>) {
            if (Found->is_string())
                Field = QString::fromStdString(Found->template get<std::string>());
        } else if constexpr (std::same_as<Field_t, bool>) {
            if (Found->is_boolean())
                Field = Found->template get<bool>();
        } else if (Found->is_number_integer()) {
            Field = Found->template get<int>();
        }
    };
    int Format = static_cast<int>(Settings.ImageType);
    Read("imageType", Format);
    if (Format >= 0 && Format <= static_cast<int>(EImageFormatEx::WebP))
        Settings.ImageType = static_cast<EImageFormatEx>(Format);
    Read("qualityType", Settings.QualityType);
    Read("savePath", Settings.SavePath);
    Read("bAllowRenameSaveFile", Settings.bAllowRenameSaveFile);
    Read("bKeepRatio", Settings.bKeepRatio);
    Read("width", Settings.Width);
    Read("height", Settings.Height);
}

} // namespace

QString UScreenshotUserSettings::GetImageType() const
{
    switch (ImageType) {
    case EImageFormatEx::PNG:
        return "PNG";
    case EImageFormatEx::WebP:
        return "WEBP";
    default:
        return "JPG";
    }
}

void UScreenshotUserSettings::SetImageType(const QString& InImageType)
{
    const QString Name = InImageType.toUpper();
    if (Name == "JPG" || Name == "JPEG")
        ImageType = EImageFormatEx::JPEG;
    else if (Name == "PNG")
        ImageType = EImageFormatEx::PNG;
    else if (Name == "WEBP")
        ImageType = EImageFormatEx::WebP;
}

void UScreenshotUserSettings::SetQualityType(const QString& InQualityType)
{
    QualityType = InQualityType;
    for (const FQualitySize& Size : QualitySizes)
        if (InQualityType.compare(QLatin1String(Size.Name), Qt::CaseInsensitive) == 0) {
            Width = Size.Width;
            Height = Size.Height;
        }
}

UScreenshotUserSettings& GetScreenshotUserSettings()
{
    static UScreenshotUserSettings* const Settings = [] {
        auto* Made = new UScreenshotUserSettings;
        Load(*Made);
        return Made;
    }();
    return *Settings;
}

bool SaveScreenshotUserSettings()
{
    const UScreenshotUserSettings& Settings = GetScreenshotUserSettings();
    return Config::SaveObject(ConfigName, {{"imageType", static_cast<int>(Settings.ImageType)},
                                           {"qualityType", Settings.QualityType.toStdString()},
                                           {"savePath", Settings.SavePath.toStdString()},
                                           {"bAllowRenameSaveFile", Settings.bAllowRenameSaveFile},
                                           {"bKeepRatio", Settings.bKeepRatio},
                                           {"width", Settings.Width},
                                           {"height", Settings.Height}});
}
