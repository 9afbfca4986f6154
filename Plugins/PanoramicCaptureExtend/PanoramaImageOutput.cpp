#include "Plugins/PanoramicCaptureExtend/PanoramaImageOutput.h"

#include "Platform/Core/Files.h"
#include "Plugins/PanoramicCaptureExtend/CubeMapImages.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace PanoramaImageOutput {
namespace {

constexpr int CoverSide = 256;
constexpr int FaceQuality = 80;

bool WriteFile(const QString& Path, const std::vector<uchar>& Bytes)
{
    return Files::Write(Path, QByteArrayView(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
}

// An empty quality encodes without loss.
bool Encode(const cv::Mat& Image, const QString& Path, std::optional<int> Quality)
{
    std::vector<uchar> Bytes;
    try {
        const std::vector<int> Parameters =
            Quality ? std::vector<int>{cv::IMWRITE_WEBP_QUALITY, *Quality} : std::vector<int>{};
        if (Image.empty() || !cv::imencode(".webp", Image, Bytes, Parameters))
            Bytes.clear();
    } catch (const cv::Exception& Error) {
        qWarning().noquote() << "A panorama picture could not be encoded:" << Error.what();
        Bytes.clear();
    }
    if (!Bytes.empty() && WriteFile(Path, Bytes))
        return true;
    qWarning().noquote() << "A panorama picture could not be written to" << Path;
    QFile::remove(Path);
    return false;
}

} // namespace

QString FaceName(ECubeFaceEx Face)
{
    static const QString Names[] = {"PosX_Left", "NegX_Right", "PosY_Top", "NegY_Bottom", "PosZ_Back", "NegZ_Front"};
    const auto Index = static_cast<std::size_t>(Face);
    return Index < std::size(Names) ? Names[Index] : QString();
}

bool IsSphereVersion(const QString& Version)
{
    return Version.compare("v2", Qt::CaseInsensitive) == 0;
}

bool Write(const FCubeMapImages& Images, const QString& Folder, const QString& Version)
{
    if (!QDir().mkpath(Folder)) {
        qWarning().noquote() << "No folder can be made for a panorama's pictures:" << Folder;
        return false;
    }
    bool bAll = true;
    cv::Mat Cover;
    if (const auto Front = Images.Faces.find(ECubeFaceEx::CubeFace_NegZ); Front != Images.Faces.end()) {
        try {
            cv::resize(Front->second, Cover, cv::Size(CoverSide, CoverSide), 0, 0, cv::INTER_LINEAR);
        } catch (const cv::Exception& Error) {
            qWarning().noquote() << "A panorama's cover could not be made:" << Error.what();
        }
    }
    bAll &= Encode(Cover, Folder + "/cover.webp", std::nullopt);
    if (IsSphereVersion(Version)) {
        const int Side = Images.Faces.empty() ? 0 : Images.Faces.begin()->second.rows;
        cv::Mat Sphere;
        if (Side > 0) {
            Sphere = cv::Mat(2 * Side, 4 * Side, CV_8UC4, cv::Scalar(0, 0, 0, 255));
            if (!CubeToEquirect::Convert(Sphere, Images.Faces, false))
                Sphere.release();
        }
        return Encode(Sphere, Folder + "/sphere.webp", FaceQuality) && bAll;
    }
    for (int Index = 0; Index < static_cast<int>(ECubeFaceEx::CubeFace_MAX); ++Index) {
        const auto Face = static_cast<ECubeFaceEx>(Index);
        const auto Found = Images.Faces.find(Face);
        bAll &= Encode(Found == Images.Faces.end() ? cv::Mat() : Found->second, Folder + "/" + FaceName(Face) + ".webp",
                       FaceQuality);
    }
    return bAll;
}

} // namespace PanoramaImageOutput
